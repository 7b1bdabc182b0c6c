/*
 * Helpers that turn "name|caption" lists into parallel name and caption lists, look captions up,
 * move chosen names to the front, and merge the properties of several selected widgets into one
 * name list and one value list. MergeProps wraps each widget in a TObjInfo, asks CommonNames which
 * shown names all of them share, and then compares each shared property's value across the
 * objects. OrderByList keeps a values list lined up with the names it reorders.
 */
#include "designer/widgets/DsnFunc.h"

#include "designer/widgets/DsnInfo.h"

#include <QWidget>

void SplitPropList(const QStringList &lines, QStringList &names, QStringList &captions)
{
    names.clear();
    captions.clear();
    for (const QString &line : lines) {
        // Only the first bar splits, so "a|b|c" gives the name "a" and the caption "b|c".
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0) {
            names << line;
            captions << line;
        } else {
            names << line.left(bar);
            captions << line.mid(bar + 1);
        }
    }
}

QString PropCaption(const QString &name, const QStringList &names, const QStringList &captions)
{
    // A missing name gives index -1, and value(-1) returns an empty string; a captions list
    // shorter than names does the same.
    return captions.value(names.indexOf(name));
}

void OrderByList(const QStringList &order, QStringList &names, QStringList &values)
{
    // Walking the order backwards and moving each name to position 0 leaves the names in the
    // order's order: with names [a,b,c] and order [c,a], 'a' goes to the front, then 'c', giving
    // [c,a,b].
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        const int at = ValueNameIndex(names, order.at(i));
        if (at < 0)
            continue;
        names.move(at, 0);
        // Values are moved only when there is a value at that position, so a shorter values list
        // is never indexed out of range.
        if (at < values.size())
            values.move(at, 0);
    }
}

QStringList CommonNames(const QList<TObjInfo> &objects, const QStringList &shownNames,
                        const QStringList &exclusions)
{
    QStringList names;
    if (objects.isEmpty())
        return names;
    for (const QString &shown : shownNames) {
        if (objects.size() > 1 && ValueNameIndex(exclusions, shown) >= 0)
            continue;
        bool everyHas = true;
        for (const TObjInfo &info : objects)
            everyHas = everyHas && info.IndexOfName(shown) >= 0;
        if (everyHas && ValueNameIndex(names, shown) < 0)
            names << QString::fromLatin1(objects.first().FindProperty(shown)->name);
    }
    return names;
}

void MergeProps(const QList<QWidget *> &objects, const QStringList &shownNames, const QStringList &exclusions,
                QStringList &values, QStringList &names)
{
    values.clear();
    QList<TObjInfo> infos;
    for (QWidget *object : objects)
        infos.append(TObjInfo(object));
    names = CommonNames(infos, shownNames, exclusions);
    for (const QString &name : std::as_const(names)) {
        const TMyPropInfo first = infos.first().GetProp(infos.first().IndexOfName(name));
        QString value = first.Value;
        for (qsizetype i = 1; i < infos.size(); ++i) {
            const TMyPropInfo other = infos.at(i).GetProp(infos.at(i).IndexOfName(name));
            // Plain kinds lose their text when any other object's value differs; non-plain kinds
            // that are not strings lose it as soon as a second object exists, whatever the values;
            // string kinds always keep the first object's text.
            if (IsPlainKind(first.Kind) ? other.Value != first.Value : !IsStringKind(first.Kind))
                value.clear();
        }
        values << value;
    }
}
