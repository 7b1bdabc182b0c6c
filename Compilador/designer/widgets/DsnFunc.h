#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TObjInfo;

// Lists of property names with captions, as the inspector and the context
// menu keep them.

// Splits lines "name|caption" into names and captions (both cleared first);
// a line without a bar goes whole to both.
void SplitPropList(const QStringList &lines, QStringList &names, QStringList &captions);
// The caption at the position of name in names; empty when it is not there.
QString PropCaption(const QString &name, const QStringList &names, const QStringList &captions);
// Moves the names listed in order (with their values) to the front of names,
// in the order's order; the others follow as they were.
void OrderByList(const QStringList &order, QStringList &names, QStringList &values);

// The shown names (in their order, as the objects spell them) that every one
// of the objects has; with two or more objects the exclusions are left out.
QStringList CommonNames(const QList<TObjInfo> &objects, const QStringList &shownNames,
                        const QStringList &exclusions);

// The merged properties of several objects, worked out at once: the shown
// names every object has (the exclusions left out from the second object on),
// in shown-names order, and per name the first object's text, emptied for
// numbers, enumerations and sets that differ and for class and event
// properties; differing strings keep the first object's text.
void MergeProps(const QList<QWidget *> &objects, const QStringList &shownNames, const QStringList &exclusions,
                QStringList &values, QStringList &names);
