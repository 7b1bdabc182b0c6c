#pragma once

#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnList.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class TCustomInspector;

// The merged properties of the selected controls, kept up to date as a
// receiver of the selection list. Names: the shown names every selected
// control has, in shown-names order, without the exclusions while two or more
// are selected. Values: the first control's text; where a further control's
// text differs, "." for strings and empty for other kinds; class, event and
// other kinds are empty whenever two or more are selected.
class TMultiProps : public TReceiveTargets {
public:
    TMultiProps() = default;
    ~TMultiProps() override;

    void ItemDeath(int index) override;
    void Add(QWidget *component) override;
    void Clear() override;
    void Delete(int index) override;
    // Re-reads the values and refreshes the linked inspector.
    void Update() override;

    // Re-reads the values from the controls; the names stay.
    void Refresh();

    void SetNames(const QStringList &names) { m_shownNames = names; }
    void SetCaptions(const QStringList &captions) { m_captions = captions; }
    void SetExclusions(const QStringList &exclusions) { m_exclusions = exclusions; }
    // Links both ways; null only unlinks this side.
    void SetInspector(TCustomInspector *inspector);
    TCustomInspector *Inspector() const { return m_inspector; }

    const QStringList &ShownNames() const { return m_shownNames; }
    const QStringList &Captions() const { return m_captions; }
    const QStringList &Names() const { return m_names; }
    const QStringList &Values() const { return m_values; }
    const QStringList &ClassNames() const { return m_classNames; }
    // The live selected controls, in selection order, each once.
    QList<QWidget *> Objects() const;

private:
    void Merge();
    void ReadValues();

    QStringList m_classNames;
    QStringList m_shownNames;
    QStringList m_captions;
    QStringList m_exclusions;
    QStringList m_names;
    QStringList m_values;
    // Watched: a control freed without a report is never read.
    QList<QPointer<QWidget>> m_objects;
    QPointer<TCustomInspector> m_inspector;
};
