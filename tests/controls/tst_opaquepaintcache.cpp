/*
 * Checks that pictures kept by OpaquePaintCache give the same pixels as painting directly. Each
 * case paints a Canvas once with the plain drawing call and once with the call that takes the
 * widget font. Both are rendered through rendered() into a padded image and compared.
 * OpaquePaintCache::RenderCount() shows that the first cached paint draws once and later paints
 * only copy. init() clears the cache before every test. MeasureText is checked against
 * QFontMetrics, and a scaled painter must not use the cache at all.
 */
#include "ZentTest.h"

#include "controls/OpaquePaintCache.h"
#include "controls/OrderBadge.h"
#include "controls/PlaceholderText.h"
#include "controls/TextMeasure.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace {

// A widget that paints what it is given over a pattern, so that a picture
// that does not cover its area shows.
class Canvas : public QWidget {
public:
    // Set by each test before rendering; paintEvent calls it unconditionally, so it must hold a
    // target whenever the canvas is rendered.
    std::function<void(QPainter &, const QWidget &)> paint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Two-pixel blue bands every four rows: any pixel the picture under test leaves unpainted
        // shows a band or the gap between bands, so a kept picture with a short or see-through
        // area would not compare equal.
        for (int y = 0; y < height(); y += 4)
            painter.fillRect(0, y, width(), 2, QColor(40, 90, 200));
        paint(painter, *this);
    }
};

// The canvas painted into a picture of the given format, moved by offset.
QImage rendered(Canvas &canvas, QImage::Format format, QPoint offset)
{
    // The image is larger than the canvas by the offset plus a 3-pixel margin, and green marks
    // everything the canvas does not cover; a 40 x 30 canvas at offset (7, 3) gives a 50 x 36
    // image, so a copy placed at the wrong offset changes the comparison.
    QImage image(canvas.size() + QSize(offset.x(), offset.y()) + QSize(3, 3), format);
    image.fill(QColor(10, 200, 10));
    // An empty QRegion renders the whole widget; without DrawWindowBackground in the flags, the
    // green stays wherever the widget paints nothing.
    canvas.render(&image, offset, QRegion(), QWidget::DrawChildren);
    return image;
}

QFont widgetFont(const QString &name)
{
    // Any name other than "bold" or "serif", such as "plain", gives the default font.
    QFont font;
    if (name == QLatin1String("bold"))
        font.setBold(true);
    else if (name == QLatin1String("serif"))
        font = QFont(QStringLiteral("Serif"), 11);
    return font;
}

} // namespace

// Badges and placeholder boxes painted from kept pictures give the pixels
// that painting them directly gives.
class TestOpaquePaintCache : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // RenderCount is compared against a baseline, but a picture kept by an earlier test would
        // turn the expected first render into a copy.
        OpaquePaintCache::Clear();
    }

    void badgeFromThePictureEqualsTheBadgePainted_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("corner");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("offset");
        // Rows vary the digit count, the corner, both image formats and the offset, so the kept
        // picture is checked for size and placement.
        QTest::newRow("0 top right") << 0 << int(TBadgeCorner::TopRight) << "plain"
                                     << int(QImage::Format_RGB32) << QPoint(0, 0);
        QTest::newRow("17 moved") << 17 << int(TBadgeCorner::TopRight) << "plain"
                                  << int(QImage::Format_ARGB32_Premultiplied) << QPoint(7, 3);
        QTest::newRow("203 bold widget") << 203 << int(TBadgeCorner::BottomLeft) << "bold"
                                         << int(QImage::Format_RGB32) << QPoint(1, 0);
        QTest::newRow("4096 serif widget") << 4096 << int(TBadgeCorner::BottomRight) << "serif"
                                           << int(QImage::Format_ARGB32_Premultiplied) << QPoint(0, 5);
    }
    void badgeFromThePictureEqualsTheBadgePainted()
    {
        QFETCH(int, number);
        QFETCH(int, corner);
        QFETCH(QString, font);
        QFETCH(int, format);
        QFETCH(QPoint, offset);
        Canvas canvas;
        canvas.resize(40, 30);
        canvas.setFont(widgetFont(font));
        const auto badgeCorner = TBadgeCorner(corner);
        // Reference: the badge is drawn straight onto the painter, without the widget font
        // argument.
        canvas.paint = [&](QPainter &painter, const QWidget &) {
            DrawOrderBadge(painter, canvas.rect(), number, badgeCorner);
        };
        const QImage direct = rendered(canvas, QImage::Format(format), offset);

        // The same badge through the call that takes the widget font; this is the path RenderCount
        // counts.
        canvas.paint = [&](QPainter &painter, const QWidget &widget) {
            DrawOrderBadge(painter, canvas.rect(), number, badgeCorner, widget.font());
        };
        const int before = OpaquePaintCache::RenderCount();
        QCOMPARE(rendered(canvas, QImage::Format(format), offset), direct);
        // Painted once for keeping, then copied.
        QCOMPARE(OpaquePaintCache::RenderCount(), before + 1);
        // The second render must come from the kept picture: equal pixels and an unchanged count.
        QCOMPARE(rendered(canvas, QImage::Format(format), offset), direct);
        QCOMPARE(OpaquePaintCache::RenderCount(), before + 1);
    }

    void placeholderFromThePictureEqualsTheBoxPainted_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QSize>("size");
        // Cases cover one line, two lines, text wider than its box and a serif font at another
        // point size.
        QTest::newRow("one line") << "Não definida" << QString() << "plain" << 7 << QSize(80, 40);
        QTest::newRow("two lines") << "Portaria Página Web definida: " << "http://127.0.0.1/" << "plain" << 7
                                   << QSize(150, 60);
        QTest::newRow("wider than the box") << "Imagem definida:" << "http://127.0.0.1:8080/camera/1.jpg"
                                            << "bold" << 7 << QSize(48, 40);
        QTest::newRow("serif widget") << "Câmera" << QString() << "serif" << 8 << QSize(60, 33);
    }
    void placeholderFromThePictureEqualsTheBoxPainted()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, font);
        QFETCH(int, pointSize);
        QFETCH(QSize, size);
        Canvas canvas;
        canvas.resize(size);
        canvas.setFont(widgetFont(font));
        canvas.paint = [&](QPainter &painter, const QWidget &widget) {
            PaintWhiteBox(painter, widget.rect());
            PaintCentredLines(painter, widget.rect(), PlaceholderFont(widget.font(), pointSize), first, second);
        };
        // Both formats run against the same cache without clearing it, and each must still cost
        // exactly one fresh render.
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const QImage direct = rendered(canvas, format, QPoint(2, 1));
            // Saved so direct painting can be restored at the end of the pass; otherwise the next
            // format's reference would itself be painted through the cache.
            const auto paintDirectly = canvas.paint;
            canvas.paint = [&](QPainter &painter, const QWidget &widget) {
                PaintPlaceholder(painter, widget.rect(), PlaceholderFont(widget.font(), pointSize), first, second,
                                 widget.font());
            };
            const int before = OpaquePaintCache::RenderCount();
            QCOMPARE(rendered(canvas, format, QPoint(2, 1)), direct);
            QCOMPARE(rendered(canvas, format, QPoint(2, 1)), direct);
            QCOMPARE(OpaquePaintCache::RenderCount(), before + 1);
            canvas.paint = paintDirectly;
        }
    }

    void measuredTextEqualsTheMetrics_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("caption") << "B12" << "plain" << 8;
        QTest::newRow("empty") << QString() << "bold" << 10;
        QTest::newRow("accents") << "Ação já" << "serif" << 14;
    }
    void measuredTextEqualsTheMetrics()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(int, pointSize);
        QWidget widget;
        QFont measuredFont = widgetFont(font);
        measuredFont.setPointSize(pointSize);
        // A QFontMetrics built for the widget device is the reference that every MeasureText field
        // must equal.
        const QFontMetrics metrics(measuredFont, &widget);
        // Asked twice: the second answer is the kept one.
        for (int i = 0; i < 2; ++i) {
            const MeasuredText measured = MeasureText(measuredFont, &widget, text);
            QCOMPARE(measured.advance, metrics.horizontalAdvance(text));
            QCOMPARE(measured.height, metrics.height());
            QCOMPARE(measured.ascent, metrics.ascent());
        }
        // Another size is measured afresh.
        QFont bigger = measuredFont;
        bigger.setPointSize(pointSize * 2);
        // Doubling the point size must give the new font's height, not the answer kept for the
        // first size.
        QCOMPARE(MeasureText(bigger, &widget, text).height, QFontMetrics(bigger, &widget).height());
    }

    void scaledPaintingIsNotCopied()
    {
        Canvas canvas;
        canvas.resize(40, 30);
        canvas.paint = [&](QPainter &painter, const QWidget &widget) {
            painter.scale(2, 2);
            DrawOrderBadge(painter, QRect(0, 0, 20, 15), 5, TBadgeCorner::TopLeft, widget.font());
        };
        // With the painter scaled by 2 the cache is not used: the count stays at its baseline.
        const int before = OpaquePaintCache::RenderCount();
        const QImage image = rendered(canvas, QImage::Format_RGB32, QPoint());
        QCOMPARE(OpaquePaintCache::RenderCount(), before);
        canvas.paint = [&](QPainter &painter, const QWidget &) {
            painter.scale(2, 2);
            DrawOrderBadge(painter, QRect(0, 0, 20, 15), 5, TBadgeCorner::TopLeft);
        };
        // The output still equals the plain badge drawn under the same scale.
        QCOMPARE(rendered(canvas, QImage::Format_RGB32, QPoint()), image);
    }
};

ZENT_TEST_MAIN_GUI(TestOpaquePaintCache)
#include "tst_opaquepaintcache.moc"
