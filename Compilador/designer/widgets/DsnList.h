#pragma once

#include <QList>

class QWidget;

// A party that takes part in selection changes. Receivers are linked both
// ways; a receiver being destroyed unlinks itself from all of them.
class TReceiveTargets {
public:
    TReceiveTargets() = default;
    virtual ~TReceiveTargets();
    TReceiveTargets(const TReceiveTargets &) = delete;
    TReceiveTargets &operator=(const TReceiveTargets &) = delete;

    // Entry index is being destroyed: it must not be touched any more.
    virtual void ItemDeath(int index) = 0;
    virtual void Add(QWidget *component) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    // The selection was changed or its controls were edited.
    virtual void Update() = 0;

    void RemoveReceiver(TReceiveTargets *receiver);
    // Ignored for null or an already linked receiver; the link is mutual.
    void AddReceiver(TReceiveTargets *receiver);
    const QList<TReceiveTargets *> &Receivers() const { return m_receivers; }

private:
    QList<TReceiveTargets *> m_receivers;
};

// The selection list: each operation changes its own entries first and then
// runs on every linked receiver, in link order.
class TTargetList : public TReceiveTargets {
public:
    void ItemDeath(int index) override;
    void Add(QWidget *component) override;
    void Clear() override;
    void Delete(int index) override;
    void Update() override;

    int GetCount() const { return int(m_items.size()); }
    // Null past the end, and for an entry reported dead.
    QWidget *GetItem(int index) const { return m_items.value(index); }
    int IndexOf(const QWidget *component) const;
    // The live entries, in selection order.
    QList<QWidget *> Items() const;

private:
    QList<QWidget *> m_items;
};
