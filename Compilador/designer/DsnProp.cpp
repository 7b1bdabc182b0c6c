/*
 * TMultiProps keeps a list of guarded widgets and works out the property names they all share,
 * with one merged value text per name. Add and Delete change that list and call Merge, which
 * rebuilds the class names and names and then calls ReadValues. Refresh and Update only read the
 * values again, and Update also refreshes the linked inspector. Slots whose widget is gone, or
 * that ItemDeath nulled, stay in the list, and Objects skips them.
 */
#include "designer/DsnProp.h"

#include "designer/DsnInfo.h"
#include "designer/DsnLinks.h"

namespace {

bool isStringKind(quint8 kind)
{
    return kind == quint8(TTypeKind::tkString) || kind == quint8(TTypeKind::tkLString) ||
           kind == quint8(TTypeKind::tkWString);
}

// These kinds have their texts compared across the selection; with more than one object, every
// other kind shows an empty value.
bool isComparedKind(quint8 kind)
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
        return isStringKind(kind);
    }
}

// Returns the first case-insensitive match or -1, so that "caption" and "Caption" count as one
// name.
int indexIgnoringCase(const QStringList &list, const QString &name)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TMultiProps::~TMultiProps()
{
    // Unlinks only while the inspector still points here, so a receiver linked after this one is
    // left alone.
    if (m_inspector && m_inspector->PropsReceiver() == this)
        m_inspector->SetPropsReceiver(nullptr);
}

void TMultiProps::SetInspector(TCustomInspector *inspector)
{
    // A different inspector that still points here is released; passing the same inspector only
    // links this object again.
    if (m_inspector && m_inspector != inspector && m_inspector->PropsReceiver() == this)
        m_inspector->SetPropsReceiver(nullptr);
    m_inspector = inspector;
    if (inspector)
        inspector->SetPropsReceiver(this);
}

QList<QWidget *> TMultiProps::Objects() const
{
    QList<QWidget *> objects;
    for (const QPointer<QWidget> &object : m_objects) {
        if (object)
            objects << object.data();
    }
    return objects;
}

void TMultiProps::ItemDeath(int index)
{
    // The slot is nulled rather than removed, so the indexes of the other objects stay valid;
    // names are not merged again until the next Add or Delete.
    if (index >= 0 && index < m_objects.size())
        m_objects[index] = nullptr;
}

void TMultiProps::Add(QWidget *component)
{
    // A widget already in the list is ignored; each accepted widget triggers a full Merge.
    if (!component || m_objects.contains(component))
        return;
    m_objects.append(component);
    Merge();
}

void TMultiProps::Clear()
{
    m_classNames.clear();
    m_names.clear();
    m_values.clear();
    m_objects.clear();
}

void TMultiProps::Delete(int index)
{
    if (index < 0 || index >= m_objects.size())
        return;
    m_objects.removeAt(index);
    Merge();
}

void TMultiProps::Update()
{
    Refresh();
    if (m_inspector)
        m_inspector->Refresh();
}

void TMultiProps::Refresh()
{
    ReadValues();
}

void TMultiProps::Merge()
{
    m_classNames.clear();
    m_names.clear();
    const QList<QWidget *> objects = Objects();
    if (objects.isEmpty()) {
        Clear();
        return;
    }
    QList<TObjInfo> infos;
    for (QWidget *object : objects) {
        infos.append(TObjInfo(object));
        if (!m_classNames.contains(infos.last().ClassName()))
            m_classNames << infos.last().ClassName();
    }
    for (const QString &shown : std::as_const(m_shownNames)) {
        // Exclusions only apply to a multiple selection, so a single object can still show an
        // excluded name.
        if (objects.size() > 1 && indexIgnoringCase(m_exclusions, shown) >= 0)
            continue;
        bool everyHas = true;
        for (const TObjInfo &info : std::as_const(infos))
            everyHas = everyHas && info.IndexOfName(shown) >= 0;
        // The name is stored as the first object's property spells it, so a shown name "caption"
        // is kept as "Caption".
        if (everyHas && indexIgnoringCase(m_names, shown) < 0)
            m_names << QString::fromLatin1(infos.first().FindProperty(shown)->name);
    }
    ReadValues();
}

void TMultiProps::ReadValues()
{
    m_values.clear();
    const QList<QWidget *> objects = Objects();
    if (objects.isEmpty()) {
        // With no live objects the names are dropped too, which keeps Names and Values the same
        // length.
        m_names.clear();
        return;
    }
    QList<TObjInfo> infos;
    for (QWidget *object : objects)
        infos.append(TObjInfo(object));
    for (const QString &name : std::as_const(m_names)) {
        const TMyPropInfo first = infos.first().GetProp(infos.first().IndexOfName(name));
        QString value = first.Value;
        if (!isComparedKind(first.Kind) && infos.size() > 1)
            value.clear();
        // When texts differ, a string kind shows "." and any other compared kind shows empty: Left
        // 10 and 20 gives "", while Caption "A" and "B" gives ".".
        for (qsizetype i = 1; i < infos.size() && isComparedKind(first.Kind); ++i) {
            const int at = infos.at(i).IndexOfName(name);
            const QString text = at >= 0 ? infos.at(i).GetProp(at).Value : QString();
            if (text != value)
                value = isStringKind(first.Kind) ? QStringLiteral(".") : QString();
        }
        // Values line up with m_names by index.
        m_values << value;
    }
}
