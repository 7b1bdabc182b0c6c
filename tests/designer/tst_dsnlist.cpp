/*
 * Tests TTargetList, which holds widgets and also passes each list operation on to the
 * TReceiveTargets linked to it. The first test links two logging receivers and checks three
 * things: a repeated or null link is ignored, every operation arrives in link order, and how slots
 * read afterwards. The second test checks that destroying either side of a link removes it from
 * the other side.
 */
#include "ZentTest.h"

#include "designer/widgets/DsnList.h"

#include <QWidget>

#include <memory>

namespace {

// Writes every operation it receives to a shared log.
class LoggingReceiver : public TReceiveTargets {
public:
    // Each entry is the receiver's name followed by the operation, so the shared log shows who
    // heard what and in which order. The log is held by reference and must outlive the receiver.
    LoggingReceiver(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}
    void ItemDeath(int index) override { m_log << m_name + ":death" + QString::number(index); }
    void Add(QWidget *component) override { m_log << m_name + ":add" + component->objectName(); }
    void Clear() override { m_log << m_name + ":clear"; }
    void Delete(int index) override { m_log << m_name + ":delete" + QString::number(index); }
    void Update() override { m_log << m_name + ":update"; }

private:
    QString m_name;
    QStringList &m_log;
};

} // namespace

class TestDsnList : public QObject {
    Q_OBJECT
private slots:
    void operationsReachReceiversInLinkOrder()
    {
        QStringList log;
        TTargetList list;
        LoggingReceiver first(QStringLiteral("1"), log);
        LoggingReceiver second(QStringLiteral("2"), log);
        list.AddReceiver(&first);
        list.AddReceiver(&second);
        list.AddReceiver(&first); // already linked
        list.AddReceiver(nullptr);
        // The link is recorded on the receiver's side too, and only once despite the repeated
        // call.
        QCOMPARE(first.Receivers(), QList<TReceiveTargets *>{&list});

        QWidget a;
        a.setObjectName(QStringLiteral("a"));
        QWidget b;
        b.setObjectName(QStringLiteral("b"));
        list.Add(&a);
        list.Add(&b);
        // After ItemDeath(0), slot 0 reads as null while Items() lists only b, so the death
        // empties the slot without moving b into it; Delete(0) then removes the slot.
        list.ItemDeath(0);
        QCOMPARE(list.GetItem(0), nullptr);
        QCOMPARE(list.Items(), QList<QWidget *>{&b});
        list.Delete(0);
        list.Update();
        list.Clear();
        QCOMPARE(log, (QStringList{"1:adda", "2:adda", "1:addb", "2:addb", "1:death0", "2:death0",
                                   "1:delete0", "2:delete0", "1:update", "2:update", "1:clear",
                                   "2:clear"}));
        QCOMPARE(list.GetCount(), 0);
        QCOMPARE(list.GetItem(5), nullptr);
        QCOMPARE(list.IndexOf(&a), -1);
    }

    void aFreedReceiverUnlinksItself()
    {
        QStringList log;
        TTargetList list;
        auto receiver = std::make_unique<LoggingReceiver>(QStringLiteral("r"), log);
        list.AddReceiver(receiver.get());
        // Freeing the receiver unlinks it, so the Update below reaches nobody and the log stays
        // empty.
        receiver.reset();
        QVERIFY(list.Receivers().isEmpty());
        list.Update();
        QVERIFY(log.isEmpty());

        auto other = std::make_unique<LoggingReceiver>(QStringLiteral("o"), log);
        {
            TTargetList shortLived;
            shortLived.AddReceiver(other.get());
        }
        QVERIFY(other->Receivers().isEmpty());
    }
};

ZENT_TEST_MAIN_GUI(TestDsnList)
#include "tst_dsnlist.moc"
