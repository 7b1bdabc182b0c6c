/*
 * Checks the signal gauge's standalone helpers (level from adapter status, lit band count, band
 * geometry, lit colour, text box) and then its painting and polling. A scripted gauge replaces the
 * adapter query with a list of answers that can also throw, so PollSignal and the one-second poll
 * timer can be driven without a real adapter. The level starts at 50 and changes only through
 * successful polls.
 */
#include "ZentTest.h"

#include "PixelChecks.h"

#include "controls/widgets/WebMonitor.h"

#include <QSignalSpy>
#include <QTimer>

#include <stdexcept>

namespace {

// A status with a wireless adapter present; the dBm reading may be missing.
TWirelessStatus wireless(bool connected, std::optional<int> dbm)
{
    TWirelessStatus status;
    status.wirelessAdapterFound = true;
    status.connected = connected;
    status.signalDbm = dbm;
    return status;
}

// A status with no wireless adapter, holding only the IP flag of each wired adapter.
TWirelessStatus wired(QList<bool> ipEnabled)
{
    TWirelessStatus status;
    status.adaptersIpEnabled = ipEnabled;
    return status;
}

// Polls of a gauge answered by a list of readings.
struct ScriptedSignal {
    QList<std::optional<TWirelessStatus>> answers;
    bool throwNext = false;
    std::optional<TWirelessStatus> operator()()
    {
        if (throwNext)
            throw std::runtime_error("consulta falhou");
        // An empty script gives no answer, as a failed query does.
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

// A gauge whose polls read its script instead of the machine's adapters.
struct ScriptedGauge : TWebMonitor {
    ScriptedSignal script;
    ScriptedGauge() { SetWirelessSource([this] { return script(); }); }
};

} // namespace

class TestWebMonitor : public QObject {
    Q_OBJECT
private slots:
    void levels_data()
    {
        QTest::addColumn<TWirelessStatus>("status");
        QTest::addColumn<int>("level");
        // The rows move two levels per dBm, clamped to 0..100: -50 gives 85, -42 and above reach
        // 100, -92 gives 1 and -93 falls to 0.
        QTest::newRow("-50 dBm") << wireless(true, -50) << 85;
        QTest::newRow("-42 dBm") << wireless(true, -42) << 100;
        QTest::newRow("-30 dBm") << wireless(true, -30) << 100;
        QTest::newRow("-93 dBm") << wireless(true, -93) << 0;
        QTest::newRow("-92 dBm") << wireless(true, -92) << 1;
        // Without a connection, or without a reading, the level is 0.
        QTest::newRow("connected without reading") << wireless(true, std::nullopt) << 0;
        QTest::newRow("not connected") << wireless(false, -40) << 0;
        // Without wireless, the last wired adapter alone decides: an IP gives 100, while no IP or
        // no adapter gives 0.
        QTest::newRow("only a wired adapter with IP") << wired({true}) << 100;
        QTest::newRow("the last adapter decides") << wired({true, false}) << 0;
        QTest::newRow("no adapter at all") << wired({}) << 0;
    }

    void levels()
    {
        QFETCH(TWirelessStatus, status);
        QFETCH(int, level);
        QCOMPARE(SignalLevelOf(status), level);
    }

    void litBands_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("lit");
        // Lit bands are level times sections over 100, rounded half to even: 1.5 gives 2, 2.5
        // gives 2 and 0.5 gives 0.
        QTest::newRow("half of three, to even") << 50 << 3 << 2;
        QTest::newRow("all") << 100 << 3 << 3;
        QTest::newRow("none") << 0 << 3 << 0;
        QTest::newRow("half of five, to even") << 50 << 5 << 2;
        QTest::newRow("a tenth of five, to even") << 10 << 5 << 0;
        QTest::newRow("no bands") << 80 << 0 << 0;
    }

    void litBands()
    {
        QFETCH(int, level);
        QFETCH(int, sections);
        QFETCH(int, lit);
        QCOMPARE(SignalLitBands(level, sections), lit);
    }

    void bandGeometry()
    {
        const QRect client(0, 0, 17, 42);
        // Thickness for 17x42 is 2 and never drops below 1; the centre sits at half the width,
        // with y equal to the height.
        QCOMPARE(SignalBandThickness(client.size()), 2);
        QCOMPARE(SignalCentre(client), QPoint(8, 42));
        QCOMPARE(SignalBandThickness(QSize(4, 4)), 1);
        // Radii 0-2, 4-6 and 8-10.
        const QList<QPair<int, int>> radii{{0, 2}, {4, 6}, {8, 10}};
        for (int band = 0; band < 3; ++band) {
            const QPolygon polygon = SignalBandPolygon(band, 2, QPoint(8, 42));
            // Each band polygon has 32 points; the checks pin the inner point straight up and the
            // outer points at 135, 90 and 45 degrees.
            QCOMPARE(polygon.size(), 32);
            QCOMPARE(polygon.at(7), QPoint(8, 42 - radii.at(band).first));   // inner, straight up
            QCOMPARE(polygon.at(16), QPoint(8 - qRound(radii.at(band).second * M_SQRT1_2),
                                            42 - qRound(radii.at(band).second * M_SQRT1_2))); // outer, 135 degrees
            QCOMPARE(polygon.at(23), QPoint(8, 42 - radii.at(band).second)); // outer, straight up
            QCOMPARE(polygon.at(31), QPoint(8 + qRound(radii.at(band).second * M_SQRT1_2),
                                            42 - qRound(radii.at(band).second * M_SQRT1_2))); // outer, 45 degrees
        }
    }

    void litColour()
    {
        const TColor red = 0x0000FF, green = 0x008000;
        // One lit band takes no step, so it is the low colour itself.
        QCOMPARE(SignalLitColour(red, green, 5, 1), red);
        // Steps (-51, 25, 0): five lit bands are nearly green.
        QCOMPARE(SignalLitColour(red, green, 5, 5), TColor(51 | (100 << 8)));
        // With no sections, the low colour comes back unchanged.
        QCOMPARE(SignalLitColour(red, green, 0, 0), red);
    }

    void textBox()
    {
        // The box sits at the bottom left with its width two pixels short of the text: its top is
        // 30 - 12 = 18 and its width 20 - 2 = 18.
        QCOMPARE(SignalTextRect(QRect(0, 0, 40, 30), QSize(20, 12)), QRect(0, 18, 18, 12));
    }

    void paintsLitAndUnlitBands()
    {
        TWebMonitor gauge;
        gauge.resize(100, 100); // thickness 14: radii 0-14, 28-42, 56-70 around (50, 100)
        gauge.SetLowSignalColor(0x0000FF);
        gauge.SetHighSignalColor(0x00FF00);
        const QColor background(10, 200, 10);
        const QImage image = zenttest::RenderedOver(gauge, background);
        const QColor lit(170, 85, 0); // one step from red towards lime
        // At the default level 50, two of three bands are lit, and every lit band takes the colour
        // for two lit bands, one step of 255/3 = 85 from red; the third band is grey.
        QCOMPARE(image.pixelColor(50, 93), lit);
        QCOMPARE(image.pixelColor(50, 65), lit);
        QCOMPARE(image.pixelColor(50, 37), QColor(0x80, 0x80, 0x80));
        QCOMPARE(image.pixelColor(50, 79), background); // gap
        QCOMPARE(image.pixelColor(50, 20), background); // beyond the last band
        QCOMPARE(image.pixelColor(5, 95), background);  // below 45 degrees

        // With no sections, no band is drawn.
        gauge.SetSectionNumbers(0);
        const QImage none = zenttest::RenderedOver(gauge, background);
        QCOMPARE(none.pixelColor(50, 93), background);
    }

    void percentageInTheBottomLeftCorner()
    {
        TWebMonitor gauge;
        gauge.resize(120, 60);
        gauge.SetSectionNumbers(0);
        gauge.SetFontColor(0x0000FF);
        gauge.SetFontSize(14);
        // sShow draws the level as text, 50% at first, in the bottom-left box; sHide empties it.
        gauge.SetShowSignal(TShowSignal::sShow);
        const QImage image = zenttest::RenderedOver(gauge);
        QCOMPARE(gauge.LevelText(), QStringLiteral("50%"));
        const QRect red = zenttest::ColourBounds(image, Qt::red);
        QVERIFY(!red.isNull() && red.top() > 30);
        const QFontMetrics metrics(gauge.TextFont(), &gauge);
        // The red ink ends before the text's full advance less 2, matching the narrower box.
        QVERIFY(red.right() < metrics.horizontalAdvance(QStringLiteral("50%")) - 2);
        gauge.SetShowSignal(TShowSignal::sHide);
        QVERIFY(gauge.LevelText().isEmpty());
    }

    void pollChangesTheLevelOnlyAcrossThresholds()
    {
        ScriptedGauge gauge;
        QSignalSpy polls(&gauge, &TWebMonitor::OnSignalTimer);
        auto pollWith = [&](int dbm) {
            gauge.script.answers << wireless(true, dbm);
            gauge.PollSignal();
        };
        pollWith(-57); // 71
        QCOMPARE(gauge.Level(), 71);
        pollWith(-53); // 79: still 71
        QCOMPARE(gauge.Level(), 71);
        pollWith(-62); // 61: crosses 66
        QCOMPARE(gauge.Level(), 61);
        // OnSignalTimer fires on every successful poll, even one that leaves the level unchanged.
        QCOMPARE(polls.size(), 3);
    }

    void failedQueriesKeepTheLevel()
    {
        ScriptedGauge gauge;
        QSignalSpy polls(&gauge, &TWebMonitor::OnSignalTimer);
        gauge.PollSignal(); // no answer
        QCOMPARE(gauge.Level(), 50);
        gauge.script.throwNext = true;
        gauge.PollSignal();
        QCOMPARE(gauge.Level(), 50);
        // Neither an empty answer nor a throw emits OnSignalTimer or moves the level from 50.
        QCOMPARE(polls.size(), 0);
    }

    void startPollsEverySecond()
    {
        ScriptedGauge gauge;
        QVERIFY(!gauge.PollTimer());
        // StartMonitor creates an active 1000 ms QTimer once; a second call keeps the same timer.
        gauge.StartMonitor();
        const QTimer *timer = gauge.PollTimer();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(timer->isActive());
        gauge.StartMonitor();
        QCOMPARE(gauge.PollTimer(), timer);
        gauge.script.answers << wired({true});
        // Invoking the timer's timeout signal by hand runs a poll at once, reading the scripted
        // wired answer.
        QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer *>(timer), "timeout"));
        QCOMPARE(gauge.Level(), 100);
    }
};

ZENT_TEST_MAIN_GUI(TestWebMonitor)
#include "tst_webmonitor.moc"
