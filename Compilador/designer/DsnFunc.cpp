/*
 * Helpers for listing properties: they split "name|caption" lines, look up captions, move listed
 * names to the front, and merge the properties of several selected widgets into the names and
 * values they share. MergeProps reads each widget through TObjInfo and keeps a value only where
 * the widgets' values can stand for all of them.
 */
#include "designer/DsnFunc.h"

#include "designer/DsnInfo.h"

#include <QWidget>

namespace {

// QStringList::indexOf matches with case; here names match without it, the first match winning.
int indexIgnoringCase(const QStringList &list, const QString &name)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isStringKind(quint8 kind)
{
    return kind == quint8(TTypeKind::tkString) || kind == quint8(TTypeKind::tkLString) ||
           kind == quint8(TTypeKind::tkWString);
}

// Kinds whose text values are compared directly across widgets.
bool isPlainKind(quint8 kind)
{
    switch (TTypeKind(kind)) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkFloat:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
        return true;
    default:
        return false;
    }
}

} // namespace

void SplitPropList(const QStringList &lines, QStringList &names, QStringList &captions)
{
    names.clear();
    captions.clear();
    for (const QString &line : lines) {
        // Only the first bar splits: "Left|Pos|x" gives the name "Left" and the caption "Pos|x"; a
        // line without a bar is its own caption.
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
    // Matched with case; an unknown name gives index -1, for which value returns empty text.
    return captions.value(names.indexOf(name));
}

void OrderByList(const QStringList &order, QStringList &names, QStringList &values)
{
    // Walking the order backwards and moving each found name to the front leaves the listed names
    // first, in order: order [A,B] on [C,B,A] gives [B,C,A], then [A,B,C].
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        const int at = indexIgnoringCase(names, order.at(i));
        if (at < 0)
            continue;
        names.move(at, 0);
        // values is moved in step only where it has an entry at that index.
        if (at < values.size())
            values.move(at, 0);
    }
}

void MergeProps(const QList<QWidget *> &objects, const QStringList &shownNames, const QStringList &exclusions,
                QStringList &values, QStringList &names)
{
    values.clear();
    names.clear();
    if (objects.isEmpty())
        return;
    QList<TObjInfo> infos;
    for (QWidget *object : objects)
        infos.append(TObjInfo(object));
    for (const QString &shown : shownNames) {
        // Exclusions apply only to a multiple selection; a single widget lists them too.
        if (objects.size() > 1 && indexIgnoringCase(exclusions, shown) >= 0)
            continue;
        bool everyHas = true;
        for (const TObjInfo &info : std::as_const(infos))
            everyHas = everyHas && info.IndexOfName(shown) >= 0;
        // Listed only if every widget has it, and only once even if shownNames repeats it in
        // another case.
        if (!everyHas || indexIgnoringCase(names, shown) >= 0)
            continue;
        const TMyPropInfo first = infos.first().GetProp(infos.first().IndexOfName(shown));
        QString value = first.Value;
        for (qsizetype i = 1; i < infos.size(); ++i) {
            const TMyPropInfo other = infos.at(i).GetProp(infos.at(i).IndexOfName(shown));
            // Plain kinds keep the value only when all widgets agree; string kinds keep the first
            // widget's value; any other kind is blanked once two widgets are selected.
            if (isPlainKind(first.Kind) && other.Value != first.Value)
                value.clear();
            else if (!isPlainKind(first.Kind) && !isStringKind(first.Kind))
                value.clear();
        }
        // The name is spelled as the first widget spells it, not as shownNames does.
        names << first.Name;
        values << value;
    }
}
