/*
 * Links selection participants to each other and forwards every selection change along those
 * links. TReceiveTargets keeps a list of peers. AddReceiver makes each link mutual, and
 * destruction removes this object from every peer. TTargetList changes its own entries first and
 * then calls the same operation on a snapshot of its receivers, so a receiver may unlink itself
 * during the call.
 */
#include "designer/widgets/DsnList.h"

#include <QWidget>

TReceiveTargets::~TReceiveTargets()
{
    // This side is emptied first, and each peer is then told to drop this object from its own
    // list.
    const QList<TReceiveTargets *> linked = m_receivers;
    m_receivers.clear();
    for (TReceiveTargets *receiver : linked)
        receiver->RemoveReceiver(this);
}

void TReceiveTargets::RemoveReceiver(TReceiveTargets *receiver)
{
    m_receivers.removeAll(receiver);
}

void TReceiveTargets::AddReceiver(TReceiveTargets *receiver)
{
    // When A links B, A appends B and calls B.AddReceiver(A). B appends A and calls
    // A.AddReceiver(B), which finds B already listed and returns, ending the recursion.
    if (!receiver || receiver == this || m_receivers.contains(receiver))
        return;
    m_receivers.append(receiver);
    receiver->AddReceiver(this);
}

void TTargetList::ItemDeath(int index)
{
    // The entry is nulled instead of removed, so later indexes stay valid for the receivers.
    // GetItem then returns null for it and Items skips it.
    if (index >= 0 && index < m_items.size())
        m_items[index] = nullptr;
    const QList<TReceiveTargets *> receivers = Receivers(); // a receiver may unlink itself
    for (TReceiveTargets *receiver : receivers)
        receiver->ItemDeath(index);
}

void TTargetList::Add(QWidget *component)
{
    m_items.append(component);
    const QList<TReceiveTargets *> receivers = Receivers(); // a receiver may unlink itself
    for (TReceiveTargets *receiver : receivers)
        receiver->Add(component);
}

void TTargetList::Clear()
{
    m_items.clear();
    const QList<TReceiveTargets *> receivers = Receivers(); // a receiver may unlink itself
    for (TReceiveTargets *receiver : receivers)
        receiver->Clear();
}

void TTargetList::Delete(int index)
{
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
    // Receivers are called even for an out-of-range index.
    const QList<TReceiveTargets *> receivers = Receivers(); // a receiver may unlink itself
    for (TReceiveTargets *receiver : receivers)
        receiver->Delete(index);
}

void TTargetList::Update()
{
    const QList<TReceiveTargets *> receivers = Receivers(); // a receiver may unlink itself
    for (TReceiveTargets *receiver : receivers)
        receiver->Update();
}

int TTargetList::IndexOf(const QWidget *component) const
{
    return int(m_items.indexOf(component));
}

QList<QWidget *> TTargetList::Items() const
{
    QList<QWidget *> live;
    for (QWidget *item : m_items) {
        if (item)
            live.append(item);
    }
    return live;
}
