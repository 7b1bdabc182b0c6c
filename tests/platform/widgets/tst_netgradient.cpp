/*
 * Checks NetGradientBands, which splits an area into colour bands for a begin colour, an end
 * colour, a fill direction and a colour count, and the TNetGradient widget that paints those
 * bands. For one or more colours the returned list holds one more entry than the count, and that
 * extra entry starts past the area. Zero colours give a single band. The data-driven test gets its
 * rows from twoColoursSplitTheArea_data through QFETCH. The widget tests clear the caption first,
 * so no text covers the sampled pixels.
 */
#include "ZentTest.h"

#include "platform/widgets/NetGradient.h"

class TestNetGradient : public QObject {
    Q_OBJECT

    const QColor m_begin = QColor(0, 0, 0);
    const QColor m_end = QColor(200, 100, 250);

private slots:
    void oneColourIsTheBeginColour()
    {
        // One colour: the whole 100x20 area is a single begin-coloured band, followed by an entry
        // whose left edge is x=100, just outside the area.
        const auto bands = NetGradientBands(m_begin, m_end, fdLeftToRight, 1, QSize(100, 20));
        QCOMPARE(bands.size(), 2);
        QCOMPARE(bands.at(0), (GradientBand{QRect(0, 0, 100, 20), m_begin}));
        QCOMPARE(bands.at(1).rect.left(), 100); // past the area
    }

    void twoColoursSplitTheArea_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<bool>("reversed");
        // The reversed directions expect the same rectangles as the forward ones and only swap the
        // colours. Width 100 splits into 50+50, and height 20 splits into 10+10.
        QTest::newRow("left to right") << int(fdLeftToRight) << QRect(0, 0, 50, 20)
                                       << QRect(50, 0, 50, 20) << false;
        QTest::newRow("right to left") << int(fdRightToLeft) << QRect(0, 0, 50, 20)
                                       << QRect(50, 0, 50, 20) << true;
        QTest::newRow("top to bottom") << int(fdTopToBottom) << QRect(0, 0, 100, 10)
                                       << QRect(0, 10, 100, 10) << false;
        QTest::newRow("bottom to top") << int(fdBottomToTop) << QRect(0, 0, 100, 10)
                                       << QRect(0, 10, 100, 10) << true;
    }

    void twoColoursSplitTheArea()
    {
        QFETCH(int, direction);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        QFETCH(bool, reversed);

        // The data column is declared as int, so the direction is cast back to TFillDirection
        // here.
        const auto bands =
            NetGradientBands(m_begin, m_end, TFillDirection(direction), 2, QSize(100, 20));

        QCOMPARE(bands.size(), 3);
        QCOMPARE(bands.at(0).rect, first);
        QCOMPARE(bands.at(1).rect, second);
        QCOMPARE(bands.at(0).color, reversed ? m_end : m_begin);
        QCOMPARE(bands.at(1).color, reversed ? m_begin : m_end);
    }

    void manyColoursRunFromBeginToEndWithoutGaps()
    {
        const auto bands = NetGradientBands(m_begin, m_end, fdLeftToRight, 255, QSize(400, 25));
        QCOMPARE(bands.size(), 256);
        QCOMPARE(bands.first().color, m_begin);
        QCOMPARE(bands.at(254).color, m_end);
        // Worked number for k=127 and N=255: 127/254 is exactly one half, so (200, 100, 250)
        // becomes (100, 50, 125).
        QCOMPARE(bands.at(127).color, QColor(100, 50, 125)); // k·(end − begin)/(N − 1), rounded
        // QRect::right() is left+width-1, so each band starting at the previous right()+1 means no
        // gaps and no overlaps between bands.
        for (int k = 1; k < bands.size(); ++k)
            QCOMPARE(bands.at(k).rect.left(), bands.at(k - 1).rect.right() + 1);
        // Band 254 is the last one inside the area and ends at column 399 of 400. Band 255 is the
        // entry past the area.
        QCOMPARE(bands.at(254).rect.right(), 399);
    }

    void noColoursFillTheAreaWithoutDividingByZero()
    {
        // With zero colours the result is one band covering the whole area in the begin colour.
        const auto bands = NetGradientBands(m_begin, m_end, fdTopToBottom, 0, QSize(100, 20));
        QCOMPARE(bands, QList<GradientBand>({{QRect(0, 0, 100, 20), m_begin}}));

        TNetGradient banner;
        banner.SetCaption(QString());
        banner.SetBeginColor(Qt::red);
        banner.SetNumberOfColors(0);
        const QImage image = banner.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        // (399, 24) is the bottom-right pixel of the 400x25 default size checked in
        // paintsTheBands.
        QCOMPARE(image.pixelColor(399, 24), QColor(Qt::red));
    }

    void paintsTheBands()
    {
        TNetGradient banner;
        QCOMPARE(banner.size(), QSize(400, 25));
        QCOMPARE(banner.Caption(), QStringLiteral("TNetGradient"));
        QCOMPARE(banner.BeginColor(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(int(banner.NumberOfColors()), 255);
        QVERIFY(banner.font().bold());

        banner.SetCaption(QString());
        banner.SetBeginColor(Qt::white);
        banner.SetEndColor(Qt::blue);
        banner.SetNumberOfColors(2);
        // With two colours going right to left, the left half gets the end colour (blue) and the
        // right half gets the begin colour (white), matching the reversed data rows.
        banner.SetFillDirection(fdRightToLeft);
        const QImage image = banner.grab().toImage();
        QCOMPARE(image.pixelColor(10, 12), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(390, 12), QColor(Qt::white));
    }
};

ZENT_TEST_MAIN_GUI(TestNetGradient)
#include "tst_netgradient.moc"
