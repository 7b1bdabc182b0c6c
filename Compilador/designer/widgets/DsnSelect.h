#pragma once

#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnTypes.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TDsnRegister;
class TDsnSelect;

// A component told whenever its register is switched on or off.
class TDsnPartner : public QObject {
    Q_OBJECT
public:
    explicit TDsnPartner(QObject *owner = nullptr);
    ~TDsnPartner() override;

    TDsnRegister *DsnRegister() const { return m_register; }
    // Links to reg and joins its partners; null only clears the link.
    void SetDsnRegister(TDsnRegister *reg);
    bool Active() const { return m_active; }
    virtual void SetActive(bool active) { m_active = active; }

private:
    QPointer<TDsnRegister> m_register;
    bool m_active = false;
};

// Keeps its own copy of the selection and reports each change to its
// TDsnSelect's OnChangeSelected.
class TSelectionManager : public TReceiveTargets {
public:
    explicit TSelectionManager(TDsnSelect *owner) : m_owner(owner) {}

    void ItemDeath(int index) override;
    void Add(QWidget *component) override;
    void Clear() override;
    void Delete(int index) override;
    void Update() override {}

private:
    void Report(TSelectOperation operation);

    TDsnSelect *m_owner;
    QList<QWidget *> m_items;
};

// Selection events and selecting from code.
class TDsnSelect : public TDsnPartner {
    Q_OBJECT
public:
    using TDsnPartner::TDsnPartner;
    ~TDsnSelect() override;

    void SetActive(bool active) override;
    // Makes component the only selected control when it can be designed.
    virtual void SelectComponent(QWidget *component);
    // Selects the whole list when at least one of its components can be designed.
    virtual void SelectComponents(const QList<QWidget *> &components);

    TChangeSelected OnChangeSelected;

private:
    std::unique_ptr<TSelectionManager> m_manager;
};
