#pragma once

#include <QColor>
#include <QList>

class QLabel;
class QWidget;
class RibbonBar;

// The look the menu window and its two dialogs take from a colour-scheme
// code: the panels painted with the code read as a colour, the labels in
// the scheme's accent (0x400000, 14211288 or 4210752) and, for the
// dialogs, the ribbon in the scheme's skin. An unknown code changes nothing.
void ApplyMenuTreeLook(int code, const QList<QWidget *> &panels, const QList<QLabel *> &labels,
                       RibbonBar *ribbon = nullptr);
// The label colour of a code; invalid for an unknown code.
QColor MenuTreeLabelColor(int code);
