/*
 * Checks the clock widget's text formats in each locale, how its timer is switched on, what a tick
 * shows and reports, and how it paints its background and text. Each test sets a clock source
 * lambda so the moment is fixed, then reads the result from Caption, from the OnTimer and OnAlarm
 * signals, or from colours in a render over a known background.
 */
#include "ZentTest.h"

#include "PixelChecks.h"

#include "controls/widgets/SimpleClock.h"

#include <QSignalSpy>

namespace {

// Two moments one second and one millisecond apart on the same day, so a tick shows which of them
// it reports.
const QDateTime morning(QDate(2024, 3, 5), QTime(9, 7, 5, 250));
const QDateTime later(QDate(2024, 3, 5), QTime(9, 7, 6, 251));

} // namespace

class TestSimpleClock : public QObject {
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Brazilian Portuguese gives day/month/year with zero-padded fields and a 24-hour time to
        // the second; milliseconds are dropped.
        QTest::newRow("date") << int(TDateTimeKind::dkDate) << QStringLiteral("05/03/2024");
        QTest::newRow("time") << int(TDateTimeKind::dkTime) << QStringLiteral("09:07:05");
        QTest::newRow("date and time") << int(TDateTimeKind::dkDateTime) << QStringLiteral("05/03/2024 09:07:05");
    }

    void texts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QCOMPARE(ClockText(morning, TDateTimeKind(kind), QLocale(QLocale::Portuguese, QLocale::Brazil)), text);
    }

    void noTimeZoneInTheLongTime()
    {
        const QString text = ClockText(morning, TDateTimeKind::dkTime, QLocale(QLocale::English, QLocale::UnitedStates));
        // The English time has no leading zero on the hour, and the missing 't' and the length cap
        // rule out an appended time zone name.
        QVERIFY2(text.startsWith(QLatin1String("9:07:05")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char('t')) && text.size() <= 10, qPrintable(text));
    }

    void startEnablesTheTimer()
    {
        TSimpleClock clock;
        QVERIFY(!clock.ClockEnable());
        QCOMPARE(clock.ClockInterval(), 1000);
        // StartClock enables the 1000 ms timer; a second call leaves it enabled.
        clock.StartClock();
        QVERIFY(clock.ClockEnable());
        clock.StartClock();
        QVERIFY(clock.ClockEnable());
        clock.SetClockEnable(false);
        QVERIFY(!clock.ClockEnable());
    }

    void handlersStartTheClock()
    {
        TSimpleClock clock;
        QVERIFY(!clock.ClockEnable());
        // Connecting any handler to OnTimer is enough to enable the clock.
        connect(&clock, &TSimpleClock::OnTimer, this, [] {});
        QVERIFY(clock.ClockEnable());
    }

    void tickShowsTheMomentAndReportsTheOneBefore()
    {
        TSimpleClock clock;
        QDateTime now = morning;
        clock.SetClockSource([&] { return now; });
        clock.SetDateFormat(TDateTimeKind::dkDateTime);
        clock.ClockTick(); // the first tick reports the creation time
        now = later;
        QSignalSpy alarms(&clock, &TSimpleClock::OnAlarm);
        QSignalSpy ticks(&clock, &TSimpleClock::OnTimer);
        // The caption takes the new moment, while OnAlarm carries the moment of the tick before,
        // down to its 250 ms, with one OnTimer per tick.
        clock.ClockTick();
        QCOMPARE(clock.Caption(), ClockText(later, TDateTimeKind::dkDateTime));
        QVERIFY(clock.Caption().contains(QLatin1Char(' ')));
        QCOMPARE(ticks.size(), 1);
        QCOMPARE(alarms.size(), 1);
        const QList<QVariant> parts = alarms.at(0);
        QCOMPARE(parts.at(0).toUInt(), 2024u);
        QCOMPARE(parts.at(1).toUInt(), 3u);
        QCOMPARE(parts.at(2).toUInt(), 5u);
        QCOMPARE(parts.at(3).toUInt(), 9u);
        QCOMPARE(parts.at(4).toUInt(), 7u);
        QCOMPARE(parts.at(5).toUInt(), 5u);
        QCOMPARE(parts.at(6).toUInt(), 250u);
    }

    void paintShowsTheCurrentMoment()
    {
        TSimpleClock clock;
        clock.resize(200, 30);
        clock.SetClockSource([] { return morning; });
        clock.SetDateFormat(TDateTimeKind::dkDate);
        // Rendering alone refreshes the caption from the clock source, with no tick.
        zenttest::RenderedOver(clock);
        QCOMPARE(clock.Caption(), ClockText(morning, TDateTimeKind::dkDate));
    }

    void opaqueStylePaintsTheBackground()
    {
        TSimpleClock clock;
        clock.resize(200, 30);
        clock.SetClockSource([] { return morning; });
        const QColor background(10, 200, 10);
        // In the default style the corner pixel shows the background through; csOpaque fills it
        // with the palette's Window colour.
        QCOMPARE(zenttest::RenderedOver(clock, background).pixelColor(199, 29), background);
        clock.SetClockStyle(TClockStyle::csOpaque);
        const QColor window = clock.palette().color(QPalette::Window);
        QVERIFY(window != background);
        QCOMPARE(zenttest::RenderedOver(clock, background).pixelColor(199, 29), window);
    }

    void textColourAndAlignment()
    {
        TSimpleClock clock;
        clock.resize(300, 30);
        clock.SetClockSource([] { return morning; });
        // 0x0000FF renders as red, so the text's bounds can be found by colour.
        clock.SetFontColor(0x0000FF);
        clock.SetFontSize(14);
        auto redText = [&] { return zenttest::ColourBounds(zenttest::RenderedOver(clock), Qt::red); };
        const QRect left = redText();
        QVERIFY(!left.isNull() && left.left() < 10);
        clock.SetAlignment(TAlignment::taCenter);
        const QRect centred = redText();
        // Centred text sits around x 150, half of the 300 pixel width, to within 10 pixels.
        QVERIFY(centred.left() > 100);
        QVERIFY(qAbs((centred.left() + centred.right()) / 2 - 150) < 10);
    }
};

ZENT_TEST_MAIN_GUI(TestSimpleClock)
#include "tst_simpleclock.moc"
