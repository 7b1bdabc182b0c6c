/*
 * TDsnPartner links a component to a register through a QPointer, joins that register's partners
 * and leaves them when destroyed. Once activated with a register, TDsnSelect creates one
 * TSelectionManager and adds it as a receiver of the register's target list. The manager mirrors
 * each Add, Clear, Delete and ItemDeath into its own list and reports the list and the operation
 * to OnChangeSelected. Selecting from code goes through the register, so the manager hears of it
 * the same way.
 */
#include "designer/widgets/DsnSelect.h"

#include "designer/widgets/DsnRegister.h"

TDsnPartner::TDsnPartner(QObject *owner) : QObject(owner) {}

TDsnPartner::~TDsnPartner()
{
    if (m_register)
        m_register->RemovePartner(this);
}

void TDsnPartner::SetDsnRegister(TDsnRegister *reg)
{
    m_register = reg;
    if (reg)
        reg->AddPartner(this);
}

void TSelectionManager::ItemDeath(int index)
{
    // A dead item's slot is set to null rather than removed, so later indexes still match.
    // Out-of-range indexes are ignored but still reported.
    if (index >= 0 && index < m_items.size())
        m_items[index] = nullptr;
    Report(TSelectOperation::opItemDeath);
}

void TSelectionManager::Add(QWidget *component)
{
    m_items.append(component);
    Report(TSelectOperation::opAdd);
}

void TSelectionManager::Clear()
{
    m_items.clear();
    Report(TSelectOperation::opClear);
}

void TSelectionManager::Delete(int index)
{
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
    Report(TSelectOperation::opDelete);
}

void TSelectionManager::Report(TSelectOperation operation)
{
    // Changes are reported only when OnChangeSelected is set.
    if (m_owner->OnChangeSelected)
        m_owner->OnChangeSelected(m_owner, TSelectedComponents(m_items), operation);
}

TDsnSelect::~TDsnSelect()
{
    if (m_manager && DsnRegister())
        DsnRegister()->RemoveReceiver(m_manager.get());
}

void TDsnSelect::SetActive(bool active)
{
    TDsnPartner::SetActive(active);
    // The manager is created only once; deactivating keeps it and its receiver link.
    if (active && DsnRegister() && !m_manager) {
        m_manager = std::make_unique<TSelectionManager>(this);
        DsnRegister()->AddReceiver(m_manager.get());
    }
}

void TDsnSelect::SelectComponent(QWidget *component)
{
    if (!Active() || !DsnRegister() || !DsnRegister()->CanDesign(component))
        return;
    DsnRegister()->SelectOnly(component);
}

void TDsnSelect::SelectComponents(const QList<QWidget *> &components)
{
    if (!Active() || !DsnRegister())
        return;
    TDsnRegister *reg = DsnRegister();
    // Nothing changes unless some component can be designed. When one can, every listed component,
    // undesignable ones included, replaces the selection.
    const bool any = std::any_of(components.cbegin(), components.cend(),
                                 [reg](QWidget *c) { return reg->CanDesign(c); });
    if (!any)
        return;
    TTargetList *list = reg->EnsureTargetList();
    list->Clear();
    for (QWidget *component : components)
        list->Add(component);
    list->Update();
}
