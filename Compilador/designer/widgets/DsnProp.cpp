/*
 * Keeps the merged property names and values of the selected controls as a receiver of the
 * selection list. It holds one watched slot per list entry, so list indices match slot indices.
 * Add and Delete re-run Merge, which rebuilds the class names and the common names and then reads
 * the values. Update and Refresh re-read only the values. The inspector link is kept both ways,
 * and each side drops it only while it still points at this object.
 */
#include "designer/widgets/DsnProp.h"

#include "designer/widgets/DsnFunc.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnLinks.h"

TMultiProps::~TMultiProps()
{
    // Only unlinks an inspector that still points here, so one that has since taken another
    // receiver keeps it.
    if (m_inspector && m_inspector->PropsReceiver() == this)
        m_inspector->SetPropsReceiver(nullptr);
}

void TMultiProps::SetInspector(TCustomInspector *inspector)
{
    // The old inspector is unlinked only when it is replaced and still points at this object;
    // setting the same inspector again just links it once more.
    if (m_inspector && m_inspector != inspector && m_inspector->PropsReceiver() == this)
        m_inspector->SetPropsReceiver(nullptr);
    m_inspector = inspector;
    if (inspector)
        inspector->SetPropsReceiver(this);
}

QList<QWidget *> TMultiProps::Objects() const
{
    QList<QWidget *> objects;
    // Freed controls read as null here and are skipped, and a control held in two slots is listed
    // once in its first position.
    for (const QPointer<QWidget> &object : m_objects) {
        if (object && !objects.contains(object.data()))
            objects << object.data();
    }
    return objects;
}

void TMultiProps::ItemDeath(int index)
{
    // The slot is nulled rather than removed, so later indices still match the selection list
    // until its Delete arrives.
    if (index >= 0 && index < m_objects.size())
        m_objects[index] = nullptr;
}

void TMultiProps::Add(QWidget *component)
{
    // Kept entry for entry with the selection list, so that its indices stay
    // valid; an object already present takes no further part in the merge.
    const bool present = m_objects.contains(component);
    m_objects.append(component);
    if (component && !present)
        Merge();
}

// Only the selection-derived lists are emptied; shown names, captions, exclusions and the
// inspector link stay for the next selection.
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
    // With no live control left, all slots are dropped, dead ones included.
    if (objects.isEmpty()) {
        Clear();
        return;
    }
    QList<TObjInfo> infos;
    for (QWidget *object : objects) {
        infos.append(TObjInfo(object));
        // Class names are kept once each, in the order of the first control of each class.
        if (!m_classNames.contains(infos.last().ClassName()))
            m_classNames << infos.last().ClassName();
    }
    m_names = CommonNames(infos, m_shownNames, m_exclusions);
    ReadValues();
}

void TMultiProps::ReadValues()
{
    m_values.clear();
    const QList<QWidget *> objects = Objects();
    if (objects.isEmpty()) {
        m_names.clear();
        return;
    }
    QList<TObjInfo> infos;
    for (QWidget *object : objects)
        infos.append(TObjInfo(object));
    for (const QString &name : std::as_const(m_names)) {
        const TMyPropInfo first = infos.first().GetProp(infos.first().IndexOfName(name));
        QString value = first.Value;
        // Only plain and string kinds are compared across controls; any other kind shows the first
        // control's text for one control and empty text for more.
        const bool compared = IsPlainKind(first.Kind) || IsStringKind(first.Kind);
        if (!compared && infos.size() > 1)
            value.clear();
        // Once a mismatch is found, later texts are compared with the replacement text. For
        // example, strings "A", "A", "B" give "." and numbers 80, 80, 96 give empty text; a
        // control lacking the name reads as empty text.
        for (qsizetype i = 1; i < infos.size() && compared; ++i) {
            const int at = infos.at(i).IndexOfName(name);
            const QString text = at >= 0 ? infos.at(i).GetProp(at).Value : QString();
            if (text != value)
                value = IsStringKind(first.Kind) ? QStringLiteral(".") : QString();
        }
        m_values << value;
    }
}
