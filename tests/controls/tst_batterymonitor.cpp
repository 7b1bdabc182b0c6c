/*
 * Tests the battery gauge control: how the power-status flag byte and percentage become a flag and
 * a level, the band thresholds that pick colours, and the rectangles of outline, terminal, level
 * and text. It also covers the mirrored gradient image of the body and the painted result. The
 * geometry and image helpers are free functions the control paints with, so each is checked alone
 * before whole widgets are rendered. The last test feeds a scripted power-status source to follow
 * the monitor timer from StartMonitor to a timeout and the OnBatteryLevel signal.
 */
#include "ZentTest.h"

#include "RenderedWidget.h"

#include "controls/widgets/BatteryMonitor.h"
#include "platform/widgets/SystemColors.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

// Builds a power status with only the two fields the gauge reads.
TSystemPowerStatus status(quint8 flag, quint8 percent)
{
    return TSystemPowerStatus{.batteryFlag = flag, .batteryLifePercent = percent};
}

// Counts pixels of exactly that colour inside the area, with both edges inclusive.
int countColour(const QImage &image, const QRect &area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class TestBatteryMonitor : public QObject {
    Q_OBJECT
private slots:
    void flagsAndLevels_data()
    {
        QTest::addColumn<int>("flagByte");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("level");
        // In the flag byte, bit 1 is high, 2 low, 4 critical and 8 charging; 128 means no battery
        // and 255 unknown.
        QTest::newRow("high") << 1 << 80 << int(TBatteryFlag::bfHigh) << 80;
        QTest::newRow("low") << 2 << 20 << int(TBatteryFlag::bfLow) << 20;
        QTest::newRow("critical") << 4 << 3 << int(TBatteryFlag::bfCritical) << 3;
        QTest::newRow("charging") << 8 << 45 << int(TBatteryFlag::bfCharging) << 45;
        // A percentage of 255 means unknown: charging or no battery read it as 100, while an
        // unknown status reads 0.
        QTest::newRow("charging, percent unknown") << 8 << 255 << int(TBatteryFlag::bfCharging) << 100;
        // When bits combine, charging outranks high and critical outranks low; a byte with none of
        // them reads as high.
        QTest::newRow("high and charging") << 9 << 90 << int(TBatteryFlag::bfCharging) << 90;
        QTest::newRow("low and critical") << 6 << 2 << int(TBatteryFlag::bfCritical) << 2;
        QTest::newRow("neither high nor low") << 0 << 50 << int(TBatteryFlag::bfHigh) << 50;
        QTest::newRow("desktop without battery") << 128 << 255 << int(TBatteryFlag::bfNoBattery) << 100;
        QTest::newRow("unknown") << 255 << 255 << int(TBatteryFlag::bfUnknown) << 0;
    }

    void flagsAndLevels()
    {
        QFETCH(int, flagByte);
        QFETCH(int, percent);
        QFETCH(int, flag);
        QFETCH(int, level);
        const TBatteryFlag read = BatteryFlagOf(quint8(flagByte));
        QCOMPARE(int(read), flag);
        QCOMPARE(BatteryLevelOf(read, quint8(percent)), level);
    }

    void bands_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("band");
        // With thresholds 50 and 20, a boundary belongs to the lower band: 50 is still middle and
        // 20 is still low.
        QTest::newRow("at the middle threshold") << 50 << int(TBatteryBand::Middle);
        QTest::newRow("above it") << 51 << int(TBatteryBand::High);
        QTest::newRow("above the low threshold") << 21 << int(TBatteryBand::Middle);
        QTest::newRow("at the low threshold") << 20 << int(TBatteryBand::Low);
        QTest::newRow("empty") << 0 << int(TBatteryBand::Low);
    }

    void bands()
    {
        QFETCH(int, percent);
        QFETCH(int, band);
        QCOMPARE(int(BatteryBandOf(percent, 50, 20)), band);
    }

    void geometry_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("polo");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QRect>("outline");
        QTest::addColumn<QRect>("terminal");
        QTest::addColumn<QRect>("level");
        QTest::addColumn<QRect>("text");
        const int v = int(TBatteryOrientation::Vertical), h = int(TBatteryOrientation::Horizontal);
        // 40 x 60, border 2, edge 5.
        QTest::newRow("vertical, half") << v << 0 << 50 << QRect(0, 0, 40, 60) << QRect(5, 0, 30, 0)
                                        << QRect(3, 32, 34, 25) << QRect(0, 30, 40, 30);
        // A polo of 6 takes the outline's top 6 rows for the terminal. In every vertical row the
        // level rect ends at y 57, three pixels inside the outline, and grows upward: 32 + 25, 10
        // + 47 and 44 + 13.
        QTest::newRow("vertical, terminal") << v << 6 << 100 << QRect(0, 6, 40, 54) << QRect(5, 0, 30, 6)
                                            << QRect(3, 10, 34, 47) << QRect(0, 30, 40, 30);
        // length 50 x 33 % = 16.5, rounded down.
        QTest::newRow("vertical, a third") << v << 6 << 33 << QRect(0, 6, 40, 54) << QRect(5, 0, 30, 6)
                                           << QRect(3, 44, 34, 13) << QRect(0, 30, 40, 30);
        // Horizontally the terminal sits on the right from x 34 and the level grows rightward from
        // x 3. The text rect starts a quarter down, at 15, instead of half-way, at 30.
        QTest::newRow("horizontal, terminal") << h << 6 << 50 << QRect(0, 0, 34, 60) << QRect(34, 5, 6, 50)
                                              << QRect(3, 3, 12, 54) << QRect(0, 15, 40, 45);
    }

    void geometry()
    {
        QFETCH(int, orientation);
        QFETCH(int, polo);
        QFETCH(int, percent);
        QFETCH(QRect, outline);
        QFETCH(QRect, terminal);
        QFETCH(QRect, level);
        QFETCH(QRect, text);
        const QRect client(0, 0, 40, 60);
        const auto o = TBatteryOrientation(orientation);
        QCOMPARE(BatteryOutlineRect(client, o, polo), outline);
        QCOMPARE(BatteryTerminalRect(client, o, polo, 5), terminal);
        QCOMPARE(BatteryLevelRect(client, o, 2, polo, percent), level);
        QCOMPARE(BatteryTextRect(client, o), text);
    }

    // From colour at both edges, to colour in the middle.
    void mirroredGradient()
    {
        const TColor from = 0xFFFFFF;       // white
        const TColor to = 0x0000FF;         // red
        // Horizontal means the gradient runs down the rows, each row sharing one colour. TColor
        // values are in blue-green-red order, which is why 0x0000FF is red.
        const QImage rows = BatteryLevelImage(QSize(3, 9), TBatteryOrientation::Horizontal, from, to);
        QCOMPARE(rows.size(), QSize(3, 9));
        // h = 4, steps (0, -63, -63).
        const QList<QColor> expected{{255, 255, 255}, {255, 192, 192}, {255, 129, 129}, {255, 66, 66}, {255, 0, 0},
                                     {255, 63, 63},   {255, 126, 126}, {255, 189, 189}, {255, 252, 252}};
        // The middle row is exactly the target, although 66 − 63 would give 3. The lower half
        // climbs back by 63 from there, so the last row stops at 252, not 255.
        for (int y = 0; y < 9; ++y) {
            QCOMPARE(rows.pixelColor(0, y), expected.at(y));
            QCOMPARE(rows.pixelColor(2, y), expected.at(y));
        }
        // Vertical turns the gradient across columns instead, with column 4 of 9 as the middle.
        const QImage columns = BatteryLevelImage(QSize(9, 2), TBatteryOrientation::Vertical, from, to);
        QCOMPARE(columns.pixelColor(4, 1), QColor(255, 0, 0));
        QCOMPARE(columns.pixelColor(0, 0), QColor(255, 255, 255));
        // A body one pixel wide gives a null image.
        QVERIFY(BatteryLevelImage(QSize(1, 9), TBatteryOrientation::Vertical, from, to).isNull());
    }

    // A part of the body is that part of the whole: a gauge far larger than
    // the screen paints only what shows.
    void partOfTheBodyIsThatPartOfTheWhole_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("part");
        // Each part must equal the same crop of the whole image, so painting only an exposed part
        // never changes its colours; the last row reaches past the image.
        QTest::newRow("rows, middle") << int(TBatteryOrientation::Horizontal) << QSize(30, 21) << QRect(5, 7, 10, 9);
        QTest::newRow("rows, even thickness") << int(TBatteryOrientation::Horizontal) << QSize(12, 20) << QRect(0, 10, 12, 10);
        QTest::newRow("columns, edge") << int(TBatteryOrientation::Vertical) << QSize(25, 40) << QRect(20, 0, 5, 40);
        QTest::newRow("columns, past the end") << int(TBatteryOrientation::Vertical) << QSize(25, 40) << QRect(20, 30, 50, 50);
    }

    void partOfTheBodyIsThatPartOfTheWhole()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QRect, part);
        const auto o = TBatteryOrientation(orientation);
        const QImage whole = BatteryLevelImage(size, o, 0xFFFFFF, 0x0000FF);
        const QImage piece = BatteryLevelImage(size, o, 0xFFFFFF, 0x0000FF, part);
        // The expected piece is cut from the whole after the part is clipped to the image bounds.
        QCOMPARE(piece, whole.copy(part.intersected(QRect(QPoint(0, 0), size))));
        // A part starting at the image's right edge has nothing inside it and gives a null image.
        QVERIFY(BatteryLevelImage(size, o, 0xFFFFFF, 0x0000FF, QRect(size.width(), 0, 5, 5)).isNull());
    }

    void hugeGaugePaintsTheShownCorner()
    {
        TBatteryMonitor huge;
        // Only a 20 × 20 region of this 40000 × 40000 widget is rendered.
        huge.resize(40000, 40000);
        huge.SetPorcentagem(100);
        // Only the shown corner is painted: the outline and the body's edge.
        QImage corner(20, 20, QImage::Format_RGB32);
        corner.fill(Qt::black);
        huge.render(&corner, QPoint(), QRegion(0, 0, 20, 20));
        QCOMPARE(QColor(corner.pixel(0, 0)), QColor(ToQColor(huge.BorderColor())));
        // (10, 19) is already inside the full body, at its white edge.
        QCOMPARE(QColor(corner.pixel(10, 19)), QColor(Qt::white));
    }

    void paintsBandColours()
    {
        TBatteryMonitor gauge;
        gauge.resize(40, 60);
        QImage image = zenttest::RenderedOver(gauge);
        // Middle band: white at the edge, 0x38BDF5 in the middle of the body.
        QCOMPARE(image.pixelColor(3, 45), QColor(Qt::white));
        // QColor takes red first, so the TColor 0x38BDF5 reads as 0xF5, 0xBD, 0x38.
        QCOMPARE(image.pixelColor(20, 45), QColor(0xF5, 0xBD, 0x38));
        QCOMPARE(image.pixelColor(20, 20), zenttest::TestBackground); // above the level
        QCOMPARE(image.pixelColor(0, 20), QColor(0, 0, 0x80));   // navy outline

        // 51 is above the middle threshold and 20 is at the low one, as in the bands table, so the
        // body's middle takes each band's end colour.
        gauge.SetPorcentagem(51);
        QCOMPARE(zenttest::RenderedOver(gauge).pixelColor(20, 45), QColor(0, 0, 0x80)); // high band ends in navy
        gauge.SetPorcentagem(20);
        QCOMPARE(zenttest::RenderedOver(gauge).pixelColor(20, 50), QColor(0x84, 0, 0)); // low band ends in 0x84

        // Outline without body.
        gauge.SetPorcentagem(0);
        image = zenttest::RenderedOver(gauge);
        QCOMPARE(image.pixelColor(20, 50), zenttest::TestBackground);
        QCOMPARE(image.pixelColor(0, 50), QColor(0, 0, 0x80));
    }

    void smallGaugesDrawOnlyTheBadge()
    {
        TBatteryMonitor gauge;
        gauge.resize(11, 40);
        const QColor background(10, 200, 10);
        // At 11 pixels wide nothing is painted: every pixel keeps the background.
        QCOMPARE(countColour(zenttest::RenderedOver(gauge, background), QRect(0, 0, 11, 40), background), 11 * 40);
        gauge.SetShowOrder(true);
        // With the order badge on, some pixels change, so the badge is drawn even though the gauge
        // itself is not.
        QVERIFY(countColour(zenttest::RenderedOver(gauge, background), QRect(0, 0, 11, 40), background) < 11 * 40);
    }

    void percentageTextPosition_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("textTop");
        QTest::newRow("horizontal: a quarter down") << int(TBatteryOrientation::Horizontal) << 20;
        QTest::newRow("vertical: half-way down") << int(TBatteryOrientation::Vertical) << 40;
    }

    void percentageTextPosition()
    {
        QFETCH(int, orientation);
        QFETCH(int, textTop);
        TBatteryMonitor gauge;
        gauge.resize(100, 80);
        gauge.SetOrientation(TBatteryOrientation(orientation));
        gauge.SetPorcentagem(0);
        gauge.SetFontColor(0x0000FF);
        gauge.SetFontSize(12);
        gauge.SetShowPercentage(TShowPerc::spShow);
        const QImage image = zenttest::RenderedOver(gauge);
        // The font colour 0x0000FF is red, so the text must lie wholly below textTop. A quarter of
        // 80 is 20 and half is 40, matching the text rects in geometry.
        QCOMPARE(countColour(image, QRect(0, 0, 100, textTop), QColor(Qt::red)), 0);
        QVERIFY(countColour(image, QRect(0, textTop, 100, 80 - textTop), QColor(Qt::red)) > 0);
    }

    void startReadsNowThenEveryMinute()
    {
        TBatteryMonitor gauge;
        int reads = 0;
        TSystemPowerStatus next = status(128, 255);
        // The source counts its calls and returns whatever next holds at call time, so the status
        // can change between reads.
        gauge.SetPowerStatusSource([&] {
            ++reads;
            return next;
        });
        // Before StartMonitor there is no timer, so both setters are dropped: the interval stays 0
        // and enable stays false.
        gauge.SetMonitorInterval(5000); // no timer yet: nothing
        gauge.SetMonitorEnable(true);
        QCOMPARE(gauge.MonitorInterval(), 0);
        QVERIFY(!gauge.MonitorEnable());
        QCOMPARE(reads, 0);

        // StartMonitor reads at once and arms a single QTimer child at 60000 ms; a no-battery
        // status reads as 100.
        gauge.StartMonitor();
        QCOMPARE(reads, 1);
        QCOMPARE(gauge.Porcentagem(), 100); // no battery
        QCOMPARE(gauge.MonitorInterval(), 60000);
        QVERIFY(gauge.MonitorEnable());
        const QList<QTimer *> timers = gauge.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);

        next = status(255, 255);
        gauge.StartMonitor(); // reads again, keeps its timer
        QCOMPARE(reads, 2);
        // An unknown status reads as level 0.
        QCOMPARE(gauge.Porcentagem(), 0);
        QCOMPARE(gauge.findChildren<QTimer *>().size(), 1);

        // Changing the interval of a running monitor switches it off until it is enabled again.
        gauge.SetMonitorInterval(5000);
        QVERIFY(!gauge.MonitorEnable());
        QCOMPARE(gauge.MonitorInterval(), 5000);
        gauge.SetMonitorEnable(true);
        QVERIFY(gauge.MonitorEnable());

        QSignalSpy levels(&gauge, &TBatteryMonitor::OnBatteryLevel);
        next = status(2, 17);
        // Invoking timeout directly runs the periodic read; the signal carries the flag and the
        // level, here low and 17.
        QVERIFY(QMetaObject::invokeMethod(timers.first(), "timeout"));
        QCOMPARE(gauge.Porcentagem(), 17);
        QCOMPARE(levels.size(), 1);
        QCOMPARE(levels.at(0).at(0).value<TBatteryFlag>(), TBatteryFlag::bfLow);
        QCOMPARE(levels.at(0).at(1).toUInt(), 17u);
    }
};

ZENT_TEST_MAIN_GUI(TestBatteryMonitor)
#include "tst_batterymonitor.moc"
