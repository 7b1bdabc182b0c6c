/*
 * Exercises the feedback track bar control through Qt Test data-driven slots. It covers the
 * published property table, the thickness and bar-offset arithmetic, and the surface layout that
 * places the bar, the completed part and the thumb. It also checks rendered pixels, position
 * clamping, orientation swaps, dragging, the monitoring text, the polling timer and stream round
 * trips. Several changes act in two steps: FeedBackRate, Maximo and orientation change at once,
 * while Posicao and the widget size follow only at the next paint (Rendered) or at Settle. Pixel
 * tests dress the slider in three pure colours so that shadeOf can tell the bar, the completed
 * part and the thumb apart.
 */
#include "DressedFeedbackControls.h"
#include "PixelChecks.h"
#include "PropertyTableCheck.h"
#include "ZentTest.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/FeedbackPolling.h"
#include "controls/OrderBadge.h"

#include <QFontMetrics>
#include <QSignalSpy>

#include <limits>

using namespace zenttest;

namespace {

// Pure colours, as colour values (red in the low byte).
constexpr TColor red = 0x0000FF;
constexpr TColor green = 0x00FF00;
constexpr TColor blue = 0xFF0000;

// A slider whose bar is red, completed part blue and thumb green.
void dress(TFeedBackTrackBar &slider, TTrackBarOrientation orientation)
{
    // Gives radius 10 and bar width 12 on a 200 by 40 (or 40 by 200) slider. The border colour is
    // zero, which shadeOf reports as Other.
    slider.SetOrientacao(orientation);
    slider.resize(orientation == TTrackBarOrientation::trHorizontal ? QSize(200, 40) : QSize(40, 200));
    slider.SetRaio(10);
    slider.SetBarWidth(12);
    slider.SetColorBar(red);
    slider.SetColorCompletedBar(blue);
    slider.SetColorThumb(green);
    slider.SetColorBorder(0);
}

enum class TShade { Bar, Completed, Thumb, Other };

// Which of the three colours a pixel leans to; gradients start white, so the
// leading channel tells.
TShade shadeOf(QRgb pixel)
{
    // A channel must exceed both others by more than 60 to count. For example, (200, 100, 100) is
    // Bar because 200 > 160, while (150, 100, 100) is Other. White, grey and black also give
    // Other, so the white start of each gradient never counts as a level.
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > g + 60 && r > b + 60)
        return TShade::Bar;
    if (b > r + 60 && b > g + 60)
        return TShade::Completed;
    if (g > r + 60 && g > b + 60)
        return TShade::Thumb;
    return TShade::Other;
}

// The deep end of the bar's gradient, one pixel inside its border, at a
// point along the bar.
QPoint deepInBar(const TTrackBarGeometry &g, bool vertical, int along)
{
    // Samples two pixels in from the bar's far edge across its thickness: the right side when
    // vertical, the bottom when horizontal. `along` is the x coordinate, or the y coordinate when
    // vertical.
    return vertical ? QPoint(g.bar.right() - 2, along) : QPoint(along, g.bar.bottom() - 2);
}

void tick(TSimpleTimer *timer)
{
    // A failure here marks the test failed but returns only from this helper. The handler is
    // called with the timer itself, as a real tick would call it.
    QVERIFY(timer);
    QVERIFY(timer->OnTimer());
    timer->OnTimer()(timer);
}

QStringList streamedNames(const TScreenControl &control)
{
    std::vector<TComponentRecord> records;
    // Round-trips the control through the component stream and collects the property names written
    // for its single record. A property absent from the list was not written.
    ParseComponentList(WriteComponentList({&control}), records, nullptr);
    QStringList names;
    for (const TStreamProperty &p : records.at(0).properties)
        names << QString::fromLatin1(p.name);
    return names;
}

} // namespace

class TestFeedBackTrackBar : public QObject {
    Q_OBJECT
private slots:
    void propertyTable_data()
    {
        // Rows are listed in the published table's order. The size check at the end fails if the
        // table gains or loses a row.
        AddPropertyColumns();
        TPropertyRowsBuilder r;
        const auto vertical = QVariant::fromValue(TTrackBarOrientation::trVertical);
        r.Row("Align", 0, 0);
        r.Row("Anchors", 0x3, 0x3); // akLeft, akTop
        r.Row("ColorBar", TColor(16777215), TColor(16777215));
        r.Row("ColorCompletedBar", TColor(16660777), TColor(16660777));
        r.Row("ColorThumb", TColor(16660777), TColor(16660777));
        r.Row("ColorBorder", TColor(0), TColor(0));
        r.Row("BarWidth", 10, 10);
        r.Row("ThumbImage", QString());
        r.Row("DragCursor", -12, -12);
        r.Row("DragKind", 0, 0);
        r.Row("DragMode", 0, 0);
        r.Row("Enabled", true, true);
        r.Row("Constraints");
        r.Row("HelpContext", 0, 0);
        r.Row("Hint", QString());
        r.Row("Maximo", 100, 100);
        r.Row("Minimo", 0, 0);
        r.Row("Monitoramento", QStringLiteral("Nenhum"));
        r.Row("Orientacao", vertical, vertical);
        r.Row("ParentCtl3D", true, true);
        r.Row("ParentShowHint", true, true);
        r.Row("PageSize", 1, 1);
        r.Row("PopupMenu");
        r.Row("Posicao", 50, 50);
        r.Row("Raio", 18, 18);
        r.Row("ShowHint", false, false);
        r.Row("ShowFocus", false, false);
        r.Row("TabOrder", -1, -1);
        r.Row("TabStop", true, true);
        r.Row("Visible", true, true);
        r.Row("CanalP", -1, -1);
        r.Row("Continuo", 1, 1);
        r.Row("Descricao", QString());
        r.Row("Tipo", -1, -1);
        r.Row("TimerEnabled", false, false);
        r.Row("FeedBackRate", 50);
        r.Row("TimerInterval", 2000u, 2000u);
        r.Row("Modulo", QString());
        r.Row("ModuloIdx", -1, -1);
        r.Row("PntCena", -1, -1);
        r.Row("Executou", 0, 0);
        r.Row("ThumbPNGImage", QImage());
        for (const char *event : {"OnContextPopup", "OnChange", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver",
                                  "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                                  "OnStartDock", "OnStartDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp",
                                  "OnDrawTick", "OnGetTrackHint", "OnTimer"})
            r.Row(event);
        QCOMPARE(TFeedBackTrackBar::PropertyTable().size(), r.Count());
    }

    void propertyTable()
    {
        // Each row checks a freshly constructed slider, so no row sees another row's changes.
        QFETCH(int, index);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, streamDefault);
        TFeedBackTrackBar slider;
        CheckPropertyRow(slider, index, name, initial, streamDefault);
    }

    void unpublishedFields()
    {
        TFeedBackTrackBar slider;
        // ZentFuncoes is the only streamed field outside the published table. No polling timer
        // exists before StartFeedback. Of the published rows, only Monitoramento is marked to be
        // streamed last.
        QVERIFY(slider.ZentFuncoes().isEmpty());
        QCOMPARE(slider.StreamedFields().size(), 1);
        QCOMPARE(slider.StreamedFields().at(0).name, QByteArray("ZentFuncoes"));
        QVERIFY(!slider.LightTimer());
        const TPropertyTable &table = slider.PublishedProperties();
        for (const TPublishedProperty &p : table)
            QCOMPARE(p.streamedLast, p.name == "Monitoramento");
    }

    void thickness_data()
    {
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("raio");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("settled");
        QTest::addColumn<int>("barOffset");
        // The settled thickness is the largest of three values: the given thickness, twice Raio
        // plus 4, and BarWidth plus 2. So 2*18+4 = 40 and 50+2 = 52. The bar offset is (settled -
        // BarWidth) / 2 - 2 with integer division, so (41-10)/2-2 = 13 and (52-50)/2-2 = -1.
        QTest::newRow("grows for the thumb") << 20 << 18 << 10 << 40 << 13;
        QTest::newRow("grows for a wide bar") << 20 << 18 << 50 << 52 << -1;
        QTest::newRow("thick enough") << 60 << 18 << 10 << 60 << 23;
        QTest::newRow("odd room truncates") << 41 << 18 << 10 << 41 << 13;
        // Twice the int maximum would overflow, so the expected thickness stays at the int
        // maximum, and its offset is (INT_MAX-10)/2-2 = 1073741816.
        QTest::newRow("radius too large to double") << 20 << std::numeric_limits<int>::max() << 10
                                                    << std::numeric_limits<int>::max() << 1073741816;
    }

    void thickness()
    {
        QFETCH(int, thickness);
        QFETCH(int, raio);
        QFETCH(int, barWidth);
        QFETCH(int, settled);
        QFETCH(int, barOffset);
        QCOMPARE(SliderThickness(thickness, raio, barWidth), settled);
        QCOMPARE(SliderBarOffset(settled, barWidth), barOffset);
    }

    void growsAtItsNextPaint_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QSize>("settled");
        // The ints are cast to TTrackBarOrientation; the rows call 0 horizontal and 1 vertical.
        QTest::newRow("horizontal, for the thumb") << 0 << 10 << QSize(100, 40);
        QTest::newRow("horizontal, for the bar") << 0 << 50 << QSize(100, 52);
        QTest::newRow("vertical, for the thumb") << 1 << 10 << QSize(40, 100);
    }

    void growsAtItsNextPaint()
    {
        QFETCH(int, orientation);
        QFETCH(int, barWidth);
        QFETCH(QSize, settled);
        TFeedBackTrackBar slider;
        slider.SetOrientacao(TTrackBarOrientation(orientation));
        slider.resize(orientation == 0 ? QSize(100, 20) : QSize(20, 100));
        slider.SetBarWidth(barWidth);
        // The default Raio of 18 needs a thickness of 40, more than the 20 given. Only the cross
        // dimension grows; the length of 100 is kept.
        QCOMPARE(slider.Raio(), 18);
        // Nothing grows before painting. The resize happens during the paint that Rendered
        // triggers.
        QVERIFY(slider.size() != settled);
        Rendered(slider);
        QCOMPARE(slider.size(), settled);
    }

    // The bar lies across the middle; the thumb's centre marks the position,
    // with the minimum at the left or at the bottom.
    void layout_data()
    {
        // A thumb of 20 in a length of 100 travels 80, so its leading edge sits position * 80 /
        // 100 from the minimum end. Horizontally, 50 gives a left edge of 40; vertically, 25 gives
        // a top of 80 - 20 = 60. The bar is inset 2 at each end (2 to 97) and sits at
        // SliderBarOffset(40, 10) + 2 = 15 across. The completed part runs from the bar's minimum
        // end to the thumb centre, e.g. 50 - 2 = 48 wide at the middle.
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("thumb");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("completed");
        QTest::newRow("horizontal minimum") << false << 0 << QRect(0, 10, 20, 20) << QRect(2, 15, 96, 10)
                                            << QRect(2, 15, 8, 10);
        QTest::newRow("horizontal middle") << false << 50 << QRect(40, 10, 20, 20) << QRect(2, 15, 96, 10)
                                           << QRect(2, 15, 48, 10);
        QTest::newRow("horizontal maximum") << false << 100 << QRect(80, 10, 20, 20) << QRect(2, 15, 96, 10)
                                            << QRect(2, 15, 88, 10);
        QTest::newRow("vertical minimum") << true << 0 << QRect(10, 80, 20, 20) << QRect(15, 2, 10, 96)
                                          << QRect(15, 90, 10, 8);
        QTest::newRow("vertical quarter") << true << 25 << QRect(10, 60, 20, 20) << QRect(15, 2, 10, 96)
                                          << QRect(15, 70, 10, 28);
    }

    void layout()
    {
        QFETCH(bool, vertical);
        QFETCH(int, position);
        QFETCH(QRect, thumb);
        QFETCH(QRect, bar);
        QFETCH(QRect, completed);
        TTrackBarSurface surface;
        surface.SetVertical(vertical);
        surface.SetMaximum(100);
        surface.SetPosition(position);
        surface.Look().thumbSize = 20;
        surface.Look().barSize = 10;
        // Set by hand because the surface is laid out directly, with no widget to settle its
        // thickness.
        surface.Look().barOffset = SliderBarOffset(40, 10);
        const QSize client = vertical ? QSize(40, 100) : QSize(100, 40);
        const TTrackBarGeometry g = surface.Layout(client);
        QCOMPARE(g.thumb, thumb);
        QCOMPARE(g.bar, bar);
        QCOMPARE(g.completed, completed);
        // PositionAt inverts Layout: the thumb centre maps back to the position it was drawn for.
        QCOMPARE(surface.PositionAt(g.thumbCentre, client), position);
    }

    void rangeWithoutWidthKeepsTheThumbAtTheStart()
    {
        TTrackBarSurface surface;
        // With a range of zero width, the position stays 0, the thumb stays at the start, and any
        // point maps back to 0.
        surface.SetMaximum(0);
        surface.Look().thumbSize = 20;
        QCOMPARE(surface.Position(), 0);
        QCOMPARE(surface.Layout(QSize(100, 40)).thumb.left(), 0);
        QCOMPARE(surface.PositionAt(QPoint(90, 20), QSize(100, 40)), 0);
        // No room to travel either.
        surface.SetMaximum(100);
        // A client 20 wide equals the thumb size, leaving no travel, so even with a range of 100
        // the answer is 0.
        QCOMPARE(surface.PositionAt(QPoint(5, 5), QSize(20, 40)), 0);
    }

    void levelsAreDrawn_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("position");
        // Four positions per orientation cover both ends and a point in each half.
        for (int orientation : {0, 1})
            for (int position : {0, 30, 75, 100})
                QTest::addRow("%s at %d", orientation == 0 ? "horizontal" : "vertical", position)
                    << orientation << position;
    }

    void levelsAreDrawn()
    {
        QFETCH(int, orientation);
        QFETCH(int, position);
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation(orientation));
        slider.SetPosicao(position);
        const QImage image = Rendered(slider);
        const bool vertical = orientation == 1;
        // The layout is taken after Rendered, once the size has settled.
        const TTrackBarGeometry g = slider.Surface().Layout(slider.size());
        const int centre = vertical ? g.thumbCentre.y() : g.thumbCentre.x();
        const int radius = slider.Raio();
        QCOMPARE(shadeOf(image.pixel(g.thumbCentre)), TShade::Thumb);
        // Completed part from the minimum's end to the thumb, bar beyond it.
        const int minEnd = vertical ? g.bar.bottom() - 3 : g.bar.left() + 3;
        const int maxEnd = vertical ? g.bar.top() + 3 : g.bar.right() - 3;
        const int towardsMax = vertical ? -1 : 1;
        if (position > 30)
            QCOMPARE(shadeOf(image.pixel(deepInBar(g, vertical, minEnd))), TShade::Completed);
        if (position < 75)
            QCOMPARE(shadeOf(image.pixel(deepInBar(g, vertical, maxEnd))), TShade::Bar);
        if (position > 0 && position < 100) {
            // Radius plus 2 lands just past the thumb's edge on either side: behind it the bar is
            // completed, ahead of it plain bar. towardsMax is -1 vertically because the minimum
            // lies at the bottom.
            QCOMPARE(shadeOf(image.pixel(deepInBar(g, vertical, centre - towardsMax * (radius + 2)))),
                     TShade::Completed);
            QCOMPARE(shadeOf(image.pixel(deepInBar(g, vertical, centre + towardsMax * (radius + 2)))), TShade::Bar);
        }
        // Transparent outside bar and thumb.
        QVERIFY(Near(image.pixel(vertical ? QPoint(0, maxEnd) : QPoint(maxEnd, 0)), Qt::white));
    }

    void thumbPictureReplacesTheDrawnThumb()
    {
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation::trHorizontal);
        // The 8 by 8 picture is drawn centred on the thumb centre in place of the green thumb.
        slider.SetThumbPNGImage(Solid(QSize(8, 8), Qt::magenta));
        QImage image = Rendered(slider);
        const TTrackBarGeometry g = slider.Surface().Layout(slider.size());
        QVERIFY(AllPixels(image, QRect(g.thumbCentre - QPoint(4, 4), QSize(8, 8)), Qt::magenta));
        QCOMPARE(slider.ThumbPNGImage().size(), QSize(8, 8));
        slider.SetThumbImage(QStringLiteral("TB_1_2_3.png"));
        // Clearing drops both the file name and the decoded picture, so the next paint returns to
        // the drawn thumb.
        slider.ClearThumbImage();
        QVERIFY(slider.ThumbImage().isEmpty());
        QVERIFY(slider.ThumbPNGImage().isNull());
        image = Rendered(slider);
        QCOMPARE(shadeOf(image.pixel(g.thumbCentre)), TShade::Thumb);
    }

    void orderBadgeIsDrawnLast()
    {
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation::trHorizontal);
        slider.SetPosicao(100); // thumb in the top-right corner's way
        slider.SetOrderIndex(7);
        slider.SetShowOrder(true);
        const QImage image = Rendered(slider);
        // The expected box comes from OrderBadgeRect, using the width and height of "7" in the
        // badge font at the top-right corner.
        const QFontMetrics metrics(OrderBadgeFont(), &slider);
        const QRect box = OrderBadgeRect(slider.rect(), QSize(metrics.horizontalAdvance(QStringLiteral("7")), metrics.height()),
                                         TBadgeCorner::TopRight);
        // Its left column must be all white and some pixel inside must differ from white. Together
        // these show the badge covers the thumb beneath it there.
        QVERIFY(AllPixels(image, QRect(box.left(), box.top(), 1, box.height()), Qt::white));
        QVERIFY(PixelsDifferentFrom(image, box, Qt::white) > 0);
    }

    void positionIsKeptInTheRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("above the maximum") << 150 << 100;
        QTest::newRow("below the minimum") << -5 << 0;
        QTest::newRow("inside") << 73 << 73;
    }

    void positionIsKeptInTheRange()
    {
        QFETCH(int, value);
        QFETCH(int, stored);
        TFeedBackTrackBar slider;
        slider.SetPosicao(value);
        // Out-of-range values are clamped to Minimo 0 and Maximo 100 at once, and FeedBackRate
        // holds the same clamped value.
        QCOMPARE(slider.Posicao(), stored);
        QCOMPARE(slider.FeedBackRate(), stored);
    }

    void aNarrowerRangeMovesTheThumbAtOnce()
    {
        TFeedBackTrackBar slider;
        slider.SetPosicao(80);
        // Shrinking Maximo to 60 clamps FeedBackRate immediately. Settle then applies it to
        // Posicao without any painting.
        slider.SetMaximo(60);
        QCOMPARE(slider.FeedBackRate(), 60);
        QCOMPARE(slider.Posicao(), 80); // follows at the next paint
        slider.Settle();
        QCOMPARE(slider.Posicao(), 60);
    }

    void feedBackRateMovesTheThumbAndPosicaoFollowsAtPaint()
    {
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation::trHorizontal);
        Rendered(slider);
        QSignalSpy changes(&slider, &TFeedBackTrackBar::OnChange);
        // OnChange fires once for the FeedBackRate change; the count is not checked again after
        // the paint that moves Posicao from 50 to 20.
        slider.SetFeedBackRate(20);
        QCOMPARE(slider.FeedBackRate(), 20);
        QCOMPARE(slider.Posicao(), 50);
        QCOMPARE(changes.count(), 1);
        Rendered(slider);
        QCOMPARE(slider.Posicao(), 20);
    }

    void orientationSwapsTheSizeOnceAtTheNextPaint()
    {
        TFeedBackTrackBar slider;
        // Painting once first matters. A later orientation change then swaps width and height at
        // the next paint only, and the third paint leaves the size alone.
        slider.resize(44, 200);
        Rendered(slider);
        QCOMPARE(slider.size(), QSize(44, 200));
        slider.SetOrientacao(TTrackBarOrientation::trHorizontal);
        QCOMPARE(slider.size(), QSize(44, 200));
        Rendered(slider);
        QCOMPARE(slider.size(), QSize(200, 44));
        Rendered(slider);
        QCOMPARE(slider.size(), QSize(200, 44));
    }

    // A slider being set up (a copy, a stored slider) keeps the size it is given.
    void orientationSetBeforeTheFirstPaintKeepsTheSize()
    {
        // Setting the orientation before any paint queues no swap, so 200 by 44 stays.
        TFeedBackTrackBar slider;
        slider.SetOrientacao(TTrackBarOrientation::trHorizontal);
        slider.resize(200, 44);
        Rendered(slider);
        QCOMPARE(slider.size(), QSize(200, 44));
    }

    void draggingMovesTheThumb()
    {
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation::trHorizontal);
        Rendered(slider);
        const QSize client = slider.size();
        // Press and release each set FeedBackRate to the position under the pointer, while Posicao
        // catches up only at the next paint.
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(40, 20));
        QCOMPARE(slider.FeedBackRate(), slider.Surface().PositionAt(QPoint(40, 20), client));
        QTest::mouseMove(&slider, QPoint(150, 20));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(150, 20));
        QCOMPARE(slider.FeedBackRate(), slider.Surface().PositionAt(QPoint(150, 20), client));
        Rendered(slider);
        QCOMPARE(slider.Posicao(), slider.FeedBackRate());
    }

    void monitoringText()
    {
        TFeedBackTrackBar slider;
        QCOMPARE(slider.Monitoramento(), QStringLiteral("Nenhum"));
        // The stored text is kept for CanalP 99. With CanalP 1 and a Modulo, the text names the
        // module and shows the channel as CanalP + 1, so 1 reads as 2.
        slider.SetCanalP(99);
        QCOMPARE(slider.Monitoramento(), QStringLiteral("Nenhum")); // the stored text starts so
        slider.SetCanalP(1);
        slider.SetModulo(QStringLiteral("Dimmer01"));
        QCOMPARE(slider.Monitoramento(), QStringLiteral("Dimmer01 | Canal: 2"));
        slider.SetMonitoramento(QStringLiteral("Temperatura"));
        // Once Monitoramento has been set by hand, the same CanalP of 99 gives an empty text
        // instead.
        slider.SetCanalP(99);
        QCOMPARE(slider.Monitoramento(), QString());
    }

    // Started only when a module name and a channel are bound; the module's
    // row is not needed to start, but a missing row is never read.
    void startRules_data()
    {
        // Row 0 holds valores[2] = 100, and the bound row expects Posicao 40 after one tick. Rows
        // that start no timer, or whose tick reads nothing, keep the default Posicao of 50.
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<int>("canal");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("polls");
        QTest::addColumn<int>("shown");
        QTest::newRow("bound") << QStringLiteral("Dimmer01") << 2 << 0 << true << 40;
        QTest::newRow("no module name") << QString() << 2 << 0 << false << 50;
        QTest::newRow("no channel") << QStringLiteral("Dimmer01") << -1 << 0 << false << 50;
        QTest::newRow("module not in the table") << QStringLiteral("Dimmer02") << 2 << -1 << true << 50;
        QTest::newRow("free text binding") << QStringLiteral("Dimmer01") << 99 << 0 << true << 50;
    }

    void startRules()
    {
        QFETCH(QString, modulo);
        QFETCH(int, canal);
        QFETCH(int, row);
        QFETCH(bool, polls);
        QFETCH(int, shown);
        TModulosFeedBack module;
        // Only channel 2 of the single module row holds a value. The handler reads it through
        // ReadFeedbackTable by module row and channel.
        module.valores[2] = 100;
        const TModulosFeedBackGeral table{module};
        TFeedBackTrackBar slider;
        slider.SetModulo(modulo);
        slider.SetCanalP(canal);
        slider.SetModuloIdx(row);
        slider.SetTimerInterval(1800);
        slider.SetOnTimer(SliderTick([&table](int m, int c) { return ReadFeedbackTable(table, m, c); }));
        slider.StartFeedback();
        // The timer exists exactly when polling starts. It runs enabled at the given interval
        // while the TimerEnabled flag stays false.
        QCOMPARE(slider.LightTimer() != nullptr, polls);
        QVERIFY(!slider.TimerEnabled()); // the timer runs whatever the flag says
        if (!polls)
            return;
        QVERIFY(slider.LightTimer()->Enabled());
        QCOMPARE(slider.LightTimer()->Interval(), 1800u);
        // UserData holds the slider itself.
        QCOMPARE(slider.LightTimer()->UserData(), &slider);
        tick(slider.LightTimer());
        QCOMPARE(slider.Posicao(), shown);
        TSimpleTimer *timer = slider.LightTimer();
        // A second StartFeedback keeps the existing timer rather than creating another.
        slider.StartFeedback();
        QCOMPARE(slider.LightTimer(), timer);
    }

    void timerSettingsReachARunningTimer()
    {
        TFeedBackTrackBar slider;
        slider.SetModulo(QStringLiteral("Dimmer01"));
        // A module name and CanalP 0 are enough to start polling, with no table or handler set.
        slider.SetCanalP(0);
        slider.StartFeedback();
        TSimpleTimer *timer = slider.LightTimer();
        QVERIFY(timer && timer->IsTicking());
        // Interval and the enabled flag pass straight to the running timer, and a new OnTimer
        // handler replaces the old one on the same timer.
        slider.SetTimerInterval(3000);
        QCOMPARE(timer->Interval(), 3000u);
        slider.SetTimerEnabled(false);
        QVERIFY(!timer->Enabled());
        slider.SetTimerEnabled(true);
        int ticks = 0;
        slider.SetOnTimer([&ticks](TSimpleTimer *) { ++ticks; });
        tick(timer);
        QCOMPARE(ticks, 1);
    }

    // The pointer's events come first on press, the pause of the polling
    // next; on release the polling resumes before the event.
    void holdingThePointerPausesPolling()
    {
        // Each handler records whether the timer was enabled. Both record true, which shows
        // OnMouseDown fires before the pause and OnMouseUp after the resume. While the pointer is
        // held, the timer is both disabled and not ticking.
        TFeedBackTrackBar slider;
        dress(slider, TTrackBarOrientation::trHorizontal);
        slider.SetModulo(QStringLiteral("Dimmer01"));
        slider.SetCanalP(0);
        slider.StartFeedback();
        TSimpleTimer *timer = slider.LightTimer();
        QList<bool> runningAtEvent;
        connect(&slider, &TFeedBackTrackBar::OnMouseDown, this, [&] { runningAtEvent << timer->Enabled(); });
        connect(&slider, &TFeedBackTrackBar::OnMouseUp, this, [&] { runningAtEvent << timer->Enabled(); });
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(!timer->Enabled());
        QVERIFY(!timer->IsTicking());
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(timer->Enabled());
        QVERIFY(timer->IsTicking());
        QCOMPARE(runningAtEvent, (QList<bool>{true, true}));
    }

    void releasedSliderSkipsItsNextPolls()
    {
        // Executou counts polls to skip. From 4, each of four ticks lowers it by one, down to 0,
        // and leaves Posicao at 30. The fifth tick reads the table's 250, and the test expects
        // Posicao 100.
        TModulosFeedBack module;
        module.valores[0] = 250;
        const TModulosFeedBackGeral table{module};
        TFeedBackTrackBar slider;
        slider.SetModulo(QStringLiteral("Dimmer01"));
        slider.SetCanalP(0);
        slider.SetModuloIdx(0);
        slider.SetOnTimer(SliderTick([&table](int m, int c) { return ReadFeedbackTable(table, m, c); }));
        slider.StartFeedback();
        slider.SetPosicao(30);
        slider.SetExecutou(4);
        for (int left = 3; left >= 0; --left) {
            tick(slider.LightTimer());
            QCOMPARE(slider.Executou(), left);
            QCOMPARE(slider.Posicao(), 30);
        }
        tick(slider.LightTimer());
        QCOMPARE(slider.Posicao(), 100);
    }

    // The thumb picture reads back, so a copy shows it too.
    void copyKeepsTheThumbPicture()
    {
        // The slider is written and read back as a new control under target. The 6 by 7 size and a
        // magenta pixel at (3, 3) must survive the trip.
        TFeedBackTrackBar slider;
        slider.SetThumbPNGImage(Solid(QSize(6, 7), Qt::magenta));
        QWidget target;
        const TComponentReadResult result = ReadComponentList(WriteComponentList({&slider}), &target, {});
        auto *copy = qobject_cast<TFeedBackTrackBar *>(result.components.value(0));
        QVERIFY(copy);
        QCOMPARE(copy->ThumbPNGImage().size(), QSize(6, 7));
        QCOMPARE(copy->ThumbPNGImage().pixelColor(3, 3), QColor(Qt::magenta));
    }

    // A copy of a slider that has been painted, and so settled, paints the
    // same and keeps every value.
    void copyOfAPaintedSliderSettlesTheSame()
    {
        // The copy must arrive already at 150 by 44, paint pixel for pixel like the original, and
        // not resize at its own first paint.
        TFeedBackTrackBar original;
        DressSlider(original);
        original.resize(150, 20); // too thin: grows to 44 at its paint
        Rendered(original);
        QCOMPARE(original.size(), QSize(150, 44));
        QWidget target;
        const TComponentReadResult result = ReadComponentList(WriteComponentList({&original}), &target, {});
        auto *copy = qobject_cast<TFeedBackTrackBar *>(result.components.value(0));
        QVERIFY(copy);
        QCOMPARE(copy->size(), QSize(150, 44));
        QCOMPARE(Rendered(*copy), Rendered(original));
        QCOMPARE(copy->size(), QSize(150, 44));
        QCOMPARE(copy->Orientacao(), TTrackBarOrientation::trHorizontal);
    }

    // Values equal to the constructor's are not written; others are, and
    // come back.
    void streamWritesWhatDiffers()
    {
        // 18 equals the constructor's Raio, so setting it explicitly still writes nothing; 25
        // differs and is written.
        TFeedBackTrackBar slider;
        slider.SetRaio(18);
        QVERIFY(!streamedNames(slider).contains(QStringLiteral("Raio")));
        slider.SetRaio(25);
        QVERIFY(streamedNames(slider).contains(QStringLiteral("Raio")));
    }
};

ZENT_TEST_MAIN_GUI(TestFeedBackTrackBar)
#include "tst_feedbacktrackbar.moc"
