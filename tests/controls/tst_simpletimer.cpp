/*
 * Checks the timer wrapper: when enabling takes hold and when the timer actually ticks, its
 * defaults, what a tick hands its handler, how user data follows its object, and how one shared
 * dispatcher is created and destroyed along with the timers. The rules test replays a
 * space-separated list of steps against one timer and compares the enabled mark with the ticking
 * state, which can differ.
 */
#include "ZentTest.h"

#include "controls/SimpleTimer.h"

#include <memory>

class TestSimpleTimer : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<uint>("interval");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ticking");

        // Enabled is the mark the caller set and ticking is whether the timer runs: interval 0
        // refuses the mark, a later interval 0 or a cleared handler stops ticking while the mark
        // stays, and only a new enable or a new interval restarts it, not a new handler alone.
        QTest::newRow("new timer") << 1000u << true << "" << false << false;
        QTest::newRow("enabled") << 1000u << true << "enable" << true << true;
        QTest::newRow("enabled without handler") << 1000u << false << "enable" << true << true;
        QTest::newRow("interval 0 is never enabled") << 0u << true << "enable" << false << false;
        QTest::newRow("disabled") << 1000u << true << "enable disable" << false << false;
        QTest::newRow("interval 0 stops, mark stays") << 1000u << true << "enable 0" << true << false;
        QTest::newRow("interval back resumes") << 1000u << true << "enable 0 1000" << true << true;
        // Changing the interval of a disabled timer never enables it.
        QTest::newRow("interval of a stopped timer") << 1000u << true << "500" << false << false;
        QTest::newRow("clearing the handler stops") << 1000u << true << "enable clear" << true << false;
        QTest::newRow("a new handler does not restart")
            << 1000u << true << "enable clear handler" << true << false;
        QTest::newRow("enabling again restarts")
            << 1000u << true << "enable clear handler enable" << true << true;
        QTest::newRow("a new interval restarts") << 1000u << true << "enable clear 500" << true << true;
        // Built with interval 0, the first enable is refused; once the interval is 1000, a second
        // enable takes.
        QTest::newRow("enabling after interval 0 then 1000")
            << 0u << true << "enable 1000 enable" << true << true;
    }

    void rules()
    {
        QFETCH(uint, interval);
        QFETCH(bool, handler);
        QFETCH(QString, steps);
        QFETCH(bool, enabled);
        QFETCH(bool, ticking);

        const TSimpleTimer::TNotifyEvent tick = [](TSimpleTimer *) {};
        TSimpleTimer timer(interval, handler ? tick : nullptr);
        // Any step other than the four words is parsed as an interval.
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("enable"))
                timer.SetEnabled(true);
            else if (step == QLatin1String("disable"))
                timer.SetEnabled(false);
            else if (step == QLatin1String("clear"))
                timer.SetOnTimer(nullptr);
            else if (step == QLatin1String("handler"))
                timer.SetOnTimer(tick);
            else
                timer.SetInterval(step.toUInt());
        }
        QCOMPARE(timer.Enabled(), enabled);
        QCOMPARE(timer.IsTicking(), ticking);
    }

    void defaults()
    {
        TSimpleTimer timer;
        QCOMPARE(timer.Interval(), 1000u);
        QVERIFY(!timer.Enabled());
        QVERIFY(!timer.OnTimer());
        QCOMPARE(timer.UserData(), nullptr);
    }

    void tickNamesItsTimer()
    {
        QObject owner;
        TSimpleTimer *seen = nullptr;
        QObject *seenOwner = nullptr;
        TSimpleTimer timer(1, [&](TSimpleTimer *sender) {
            seen = sender;
            seenOwner = sender->UserData();
        });
        timer.SetUserData(&owner);
        // A 1 ms interval lets QTRY wait for a real tick; the handler receives the timer itself
        // and reads back its user data.
        timer.SetEnabled(true);
        QTRY_COMPARE(seen, &timer);
        QCOMPARE(seenOwner, &owner);
    }

    void userDataForgottenWithItsObject()
    {
        TSimpleTimer timer;
        auto owner = std::make_unique<QObject>();
        timer.SetUserData(owner.get());
        // Destroying the user-data object clears the pointer instead of leaving it dangling.
        owner.reset();
        QCOMPARE(timer.UserData(), nullptr);
    }

    void sharedDispatcherLivesWithTheTimers()
    {
        // No dispatcher exists before the first timer; all timers share one, it goes only with the
        // last timer, and the next timer creates a fresh one.
        QCOMPARE(TSimpleTimer::SharedDispatcher(), nullptr);
        int destroyed = 0;
        auto a = std::make_unique<TSimpleTimer>();
        QObject *dispatcher = TSimpleTimer::SharedDispatcher();
        QVERIFY(dispatcher);
        connect(dispatcher, &QObject::destroyed, this, [&] { ++destroyed; });
        auto b = std::make_unique<TSimpleTimer>();
        auto c = std::make_unique<TSimpleTimer>(5, [](TSimpleTimer *) {});
        c->SetEnabled(true);
        QCOMPARE(TSimpleTimer::SharedDispatcher(), dispatcher);

        a.reset();
        b.reset();
        QCOMPARE(destroyed, 0);
        c.reset();
        QCOMPARE(destroyed, 1);
        QCOMPARE(TSimpleTimer::SharedDispatcher(), nullptr);

        TSimpleTimer again;
        QVERIFY(TSimpleTimer::SharedDispatcher());
        connect(TSimpleTimer::SharedDispatcher(), &QObject::destroyed, this, [&] { ++destroyed; });
        // The fresh dispatcher stays alive while a timer holds it.
        QCOMPARE(destroyed, 1);
    }

    void handlerMayFreeTheLastTimer()
    {
        int destroyed = 0;
        std::unique_ptr<TSimpleTimer> timer;
        // The handler destroys its own timer during the tick; the dispatcher pointer clears at
        // once, but its destroyed signal is awaited with QTRY.
        timer = std::make_unique<TSimpleTimer>(1, [&](TSimpleTimer *) { timer.reset(); });
        connect(TSimpleTimer::SharedDispatcher(), &QObject::destroyed, this, [&] { ++destroyed; });
        timer->SetEnabled(true);
        QTRY_VERIFY(!timer);
        QCOMPARE(TSimpleTimer::SharedDispatcher(), nullptr);
        QTRY_COMPARE(destroyed, 1);
    }
};

ZENT_TEST_MAIN_GUI(TestSimpleTimer)
#include "tst_simpletimer.moc"
