/*
 * Exercises TCtrlZObj, a bounded undo history of screen snapshots. AddState stores a before and an
 * after snapshot per step, and Undo and Redo move the current entry. Each move passes the entry
 * and a packed state word to OnCommand, while GetState gives the same fill, position and
 * availability fields. The object can also forward key events from an owner widget to handlers set
 * on it.
 */
#include "ZentTest.h"

#include "controls/widgets/CtrlZ.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// A snapshot tagged by its screen name, so the tests can read the history.
std::unique_ptr<TCtrlZItem> snap(const QString &tag)
{
    // Only the screen name is set; it is the tag that tags() and currentTag() read back.
    auto item = std::make_unique<TCtrlZItem>();
    item->screen.nome = tag;
    return item;
}

QString tags(const TCtrlZObj &h)
{
    QStringList out;
    for (int i = 0; i < h.Count(); ++i)
        out << h.At(i)->screen.nome;
    return out.join(QLatin1Char(','));
}

QString currentTag(const TCtrlZObj &h)
{
    return h.Current() ? h.Current()->screen.nome : QStringLiteral("-");
}

// Runs "b<n>/a<n>" steps, "U" undos and "R" redos.
void play(TCtrlZObj &h, const QString &script)
{
    // Tokens are split on spaces with empty parts dropped; any token other than U or R is one
    // step, so "3" adds b3 and then a3.
    for (const QString &op : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (op == QLatin1String("U"))
            h.Undo();
        else if (op == QLatin1String("R"))
            h.Redo();
        else
            h.AddState(snap(QLatin1Char('b') + op), snap(QLatin1Char('a') + op));
    }
}

} // namespace

class TestCtrlZ : public QObject {
    Q_OBJECT
private slots:
    void emptyHistory()
    {
        TCtrlZObj h;
        // 131840 is 2*65536 + 3*256 + 0, packed as in undoDeliversEntryAndPackedState: fill 0,
        // position 3, availability 2.
        QCOMPARE(h.GetState().packed(), 131840u);
        // A non-null marker that is never dereferenced, so the null check afterwards proves that
        // Undo on an empty history still called OnCommand with no entry.
        const TCtrlZItem *delivered = reinterpret_cast<const TCtrlZItem *>(1);
        quint32 state = 0;
        h.OnCommand = [&](TCtrlZObj *, const TCtrlZItem *item, quint32 s) {
            delivered = item;
            state = s;
        };
        h.Undo();
        QCOMPARE(delivered, nullptr);
        QCOMPARE(state, 131840u);
    }

    // Each row: max size, script, expected entries, current entry, fill, position, availability.
    void sequences_data()
    {
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("availability");

        QTest::newRow("first step") << 20 << "1" << "b1,a1" << "a1" << 1 << 1 << 0;
        // Each step after the first replaces the previous after snapshot with its own pair, so
        // three steps leave four entries.
        QTest::newRow("three steps") << 20 << "1 2 3" << "b1,b2,b3,a3" << "a3" << 1 << 1 << 0;
        QTest::newRow("one undo") << 20 << "1 2 3 U" << "b1,b2,b3,a3" << "b3" << 1 << 2 << 3;
        QTest::newRow("back to start") << 20 << "1 2 3 U U U" << "b1,b2,b3,a3" << "b1" << 1 << 0 << 1;
        // An undo at the start keeps b1 current and leaves position and availability unchanged.
        QTest::newRow("undo past start") << 20 << "1 2 3 U U U U" << "b1,b2,b3,a3" << "b1" << 1 << 0 << 1;
        QTest::newRow("redo") << 20 << "1 2 3 U U R" << "b1,b2,b3,a3" << "b3" << 1 << 2 << 3;
        // A redo with nothing ahead changes nothing.
        QTest::newRow("redo past end") << 20 << "1 R" << "b1,a1" << "a1" << 1 << 1 << 0;
        // The new pair replaces the entry that was current; what lay ahead stays for redo.
        QTest::newRow("step after undo") << 20 << "1 2 3 U U 4" << "b1,b4,a4,b3,a3" << "a4" << 1 << 2 << 3;
        QTest::newRow("redo into old entries") << 20 << "1 2 3 U U 4 R" << "b1,b4,a4,b3,a3" << "b3" << 1 << 2 << 3;
        // Reaching the max size sets fill to 2, while the rows below their bound show 1.
        QTest::newRow("at the bound") << 4 << "1 2 3" << "b1,b2,b3,a3" << "a3" << 2 << 1 << 0;
        // Past the bound the oldest entry is dropped, so four entries with max 3 keep b2, b3 and
        // a3.
        QTest::newRow("oldest trimmed") << 3 << "1 2 3" << "b2,b3,a3" << "a3" << 2 << 1 << 0;
        // Entries ahead of the current one are trimmed before old ones, so a3 is dropped and b1 is
        // kept.
        QTest::newRow("redo entries trimmed first") << 4 << "1 2 3 U U 4" << "b1,b4,a4,b3" << "a4" << 2 << 2 << 3;
    }
    void sequences()
    {
        QFETCH(int, maxSize);
        QFETCH(QString, script);
        TCtrlZObj h;
        h.SetMaxSize(maxSize);
        play(h, script);
        QTEST(tags(h), "entries");
        QTEST(currentTag(h), "current");
        const TControlZState s = h.GetState();
        QTEST(int(s.fill), "fill");
        QTEST(int(s.position), "position");
        QTEST(int(s.availability), "availability");
    }

    void twentyFiveStepsKeepTwenty()
    {
        // No SetMaxSize is called here, so the default bound applies: 25 steps would make 26
        // entries, and 20 remain, ending with a25.
        TCtrlZObj h;
        for (int i = 1; i <= 25; ++i)
            h.AddState(snap(QStringLiteral("b%1").arg(i)), snap(QStringLiteral("a%1").arg(i)));
        QCOMPARE(h.Count(), 20);
        QCOMPARE(h.At(19)->screen.nome, QStringLiteral("a25"));
        QCOMPARE(currentTag(h), QStringLiteral("a25"));
        QCOMPARE(h.GetState().fill, quint8(2));
    }

    void undoDeliversEntryAndPackedState()
    {
        TCtrlZObj h;
        play(h, QStringLiteral("1 2"));
        QString delivered;
        quint32 state = 0;
        h.OnCommand = [&](TCtrlZObj *, const TCtrlZItem *item, quint32 s) {
            delivered = item->screen.nome;
            state = s;
        };
        // After "1 2" the current entry is a2; one undo delivers b2 with fill 1, position 2 and
        // availability 3.
        h.Undo();
        QCOMPARE(delivered, QStringLiteral("b2"));
        QCOMPARE(state, 1u + 256u * 2 + 65536u * 3);
    }

    void clearHistory()
    {
        TCtrlZObj h;
        play(h, QStringLiteral("1 2"));
        // Clearing returns the packed state to the empty-history value checked in emptyHistory.
        h.ClearHistory();
        QCOMPARE(h.Count(), 0);
        QCOMPARE(h.Current(), nullptr);
        QCOMPARE(h.GetState().packed(), 131840u);
    }

    void keyForwardingToOwner()
    {
        QWidget owner;
        // Built with the owner widget, so key presses on the owner reach the handlers set here.
        TCtrlZObj h(&owner);
        int downs = 0;
        h.SetOnKeyDown([&](QKeyEvent *e) { downs += e->key() == Qt::Key_Z; });
        QVERIFY(bool(h.OnKeyDown()));
        QTest::keyPress(&owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(downs, 1);

        // Turning forwarding off empties OnKeyDown and stops the counting; turning it on again
        // restores the same handler without setting it anew.
        h.SetSetOwnerKeyDown(false);
        QVERIFY(!h.OnKeyDown());
        QTest::keyPress(&owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(downs, 1);

        h.SetSetOwnerKeyDown(true);
        QTest::keyPress(&owner, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(downs, 2);
    }

    void noOwnerNoForwarding()
    {
        TCtrlZObj h;
        h.SetOnKeyUp([](QKeyEvent *) {});
        // Without an owner the key-up handler is not kept, so OnkeyUp stays empty after
        // SetOnKeyUp.
        QVERIFY(!h.OnkeyUp());
    }
};

ZENT_TEST_MAIN_GUI(TestCtrlZ)
#include "tst_ctrlz.moc"
