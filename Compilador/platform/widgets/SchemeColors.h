#pragma once

#include <QColor>
#include <QList>

class QWidget;

// How a window's setter puts a colour scheme on its parts: panels take the
// scheme's shade as background, texts and buttons its accent.
void SetPanelColor(QWidget *panel, const QColor &color);
void SetTextColor(const QList<QWidget *> &widgets, const QColor &color);

// The accent as text on a white face: a light accent (the dark scheme's)
// would vanish there, so it gives way to black.
QColor AccentOnWhite(const QColor &accent);
