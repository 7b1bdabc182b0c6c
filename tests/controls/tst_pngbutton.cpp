/*
 * Tests the picture buttons: the pure layout arithmetic in LayoutButtonContent, the pixels
 * TPNGButton draws for each style, state and layout, the order badge, the published property table
 * and action fields, and the faded picture made by MakeDisabledImage. Pointer state is shared by
 * TPNGButton and TPNGFeedBack through TPictureButton. Input comes from synthetic QMouseEvents
 * (hover, drag) or QTest clicks, and state is read back through State() and PointerInside().
 * expectedContent() recomputes where the picture and caption should land from the button's own
 * caption font and size, so the pixel checks follow the font actually used.
 */
#include "PixelChecks.h"
#include "ZentTest.h"

#include "controls/OrderBadge.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "platform/widgets/PictureButtonPaint.h"
#include "platform/widgets/SystemColors.h"

#include <QFontMetrics>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

namespace {

using namespace zenttest;

// Sends a move with no buttons held; the position is widget-local, and the global point is mapped
// from it.
void hover(QWidget &widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A move with the left button held, as while the pointer is grabbed.
void drag(QWidget &widget, QPoint at)
{
    // Differs from hover only in the buttons mask, which carries LeftButton.
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// A button with a blue 10 x 10 picture and a caption, as the layout tests use it.
void dress(TPNGButton &button, const QString &caption)
{
    button.resize(80, 60);
    // Transparente paints no fill, so the tests can expect plain background everywhere outside the
    // picture and caption.
    button.SetButtonStyle(TPNGButtonStyle::Transparente);
    button.SetImageNormal(Solid(QSize(10, 10), Qt::blue));
    button.SetCaption(caption);
    button.SetFontColor(0x00008000); // dark green
    button.SetFontSize(10);
}

TButtonContentRects expectedContent(const TPNGButton &button, bool pressed)
{
    // An empty caption counts as 0 x 0, as in the "no caption" rows of layoutArithmetic; otherwise
    // its size is the advance and line height in CaptionFont, measured for the button.
    QSize captionSize(0, 0);
    if (!button.Caption().isEmpty()) {
        const QFontMetrics metrics(button.CaptionFont(), &button);
        captionSize = QSize(metrics.horizontalAdvance(button.Caption()), metrics.height());
    }
    // Uses the normal picture's size whatever the state.
    return LayoutButtonContent(button.size(), button.ImageNormal().size(), captionSize,
                               button.ButtonLayout(), pressed);
}

} // namespace

class TestPNGButton : public QObject {
    Q_OBJECT
private slots:
    void layoutArithmetic_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("caption");
        QTest::addColumn<QPoint>("pictureAt");
        QTest::addColumn<QPoint>("captionAt");

        // Control 60 x 40; picture 10 x 10; caption 20 x 12.
        const QSize pic(10, 10);
        const QSize cap(20, 12);
        // Acima traced: the stack is 10 + 4 + 12 = 26 high, so the picture starts at (40 - 26) / 2
        // = 7 and the caption at 7 + 10 + 4 = 21; across, they are centred at (60 - 10) / 2 = 25
        // and (60 - 20) / 2 = 20.
        QTest::newRow("Acima") << 0 << false << pic << cap << QPoint(25, 7) << QPoint(20, 21);
        QTest::newRow("Abaixo") << 1 << false << pic << cap << QPoint(25, 19) << QPoint(20, 7);
        QTest::newRow("Esquerda") << 2 << false << pic << cap << QPoint(15, 13) << QPoint(30, 14);
        QTest::newRow("Direita") << 3 << false << pic << cap << QPoint(40, 13) << QPoint(15, 14);
        QTest::newRow("Fundo") << 4 << false << pic << cap << QPoint(25, 13) << QPoint(20, 14);
        // Pressed adds 4 to both coordinates for Acima and Fundo, but only 4 downward for Esquerda
        // and Direita.
        QTest::newRow("Acima pressed") << 0 << true << pic << cap << QPoint(29, 11) << QPoint(24, 25);
        QTest::newRow("Fundo pressed") << 4 << true << pic << cap << QPoint(29, 17) << QPoint(24, 18);
        QTest::newRow("Esquerda pressed moves down only")
            << 2 << true << pic << cap << QPoint(15, 17) << QPoint(30, 18);
        QTest::newRow("Direita pressed moves down only")
            << 3 << true << pic << cap << QPoint(40, 17) << QPoint(15, 18);
        // With no caption the 4-pixel gap is gone: the picture is centred at (40 - 10) / 2 = 15,
        // and the empty caption sits right under it at 25.
        QTest::newRow("no caption") << 0 << false << pic << QSize(0, 0) << QPoint(25, 15) << QPoint(30, 25);
        // The gap stays without a picture: (40 - 16) / 2 = 12 for the empty picture, and the
        // caption sits at 12 + 4 = 16.
        QTest::newRow("caption adds 4 without picture")
            << 0 << false << QSize(0, 0) << cap << QPoint(30, 12) << QPoint(20, 16);
        // (60 - 71) / 2 is -5.5, and integer division gives -5, not -6.
        QTest::newRow("oversized picture truncates toward zero")
            << 4 << false << QSize(71, 10) << QSize(0, 0) << QPoint(-5, 15) << QPoint(30, 20);
    }

    void layoutArithmetic()
    {
        QFETCH(int, layout);
        QFETCH(bool, pressed);
        QFETCH(QSize, picture);
        QFETCH(QSize, caption);
        QFETCH(QPoint, pictureAt);
        QFETCH(QPoint, captionAt);
        // Pure arithmetic on a 60 x 40 control; no widget is involved.
        const TButtonContentRects r =
            LayoutButtonContent(QSize(60, 40), picture, caption, TPNGButtonLayout(layout), pressed);
        QCOMPARE(r.picture, QRect(pictureAt, picture));
        QCOMPARE(r.caption, QRect(captionAt, caption));
    }

    void boxWithoutContentIsFilledAndRaised()
    {
        TPNGButton button;
        button.resize(30, 20);
        // Colours are given as 0x00BBGGRR, so 0x000000FF is red, as the fill check below expects.
        button.SetColor(0x000000FF); // red
        const QImage image = Rendered(button);
        // Inside a one-pixel frame the whole box is fill; the frame is light on the top and left
        // edges and dark on the right and bottom, and the bottom-left corner takes the dark
        // colour.
        QVERIFY(AllPixels(image, QRect(1, 1, 28, 18), Qt::red));
        QVERIFY(Near(image.pixel(0, 0), ToQColor(clBtnHighlight)));
        QVERIFY(Near(image.pixel(0, 18), ToQColor(clBtnHighlight)));
        QVERIFY(Near(image.pixel(29, 0), ToQColor(clBtnShadow)));
        QVERIFY(Near(image.pixel(0, 19), ToQColor(clBtnShadow)));
        QVERIFY(Near(image.pixel(29, 19), ToQColor(clBtnShadow)));
    }

    void transparentWithoutContentDrawsNothing()
    {
        TPNGButton button;
        button.resize(30, 20);
        button.SetButtonStyle(TPNGButtonStyle::Transparente);
        // A cyan backdrop shows that nothing, not even a frame, is drawn without content or
        // pointer.
        const QImage image = Rendered(button, Qt::cyan);
        QCOMPARE(PixelsDifferentFrom(image, image.rect(), Qt::cyan), 0);
    }

    void pictureAndCaptionLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("caption");
        // Layouts 0 to 4, each with and without a caption.
        for (int layout = 0; layout <= 4; ++layout) {
            QTest::addRow("layout %d", layout) << layout << QStringLiteral("Sala");
            QTest::addRow("layout %d without caption", layout) << layout << QString();
        }
    }

    void pictureAndCaptionLayouts()
    {
        QFETCH(int, layout);
        QFETCH(QString, caption);
        TPNGButton button;
        dress(button, caption);
        button.SetButtonLayout(TPNGButtonLayout(layout));
        const TButtonContentRects content = expectedContent(button, false);
        const QImage image = Rendered(button);

        // The caption is drawn over the picture when it lies behind it.
        QImage picture = image;
        if (!caption.isEmpty()) {
            QPainter cover(&picture);
            cover.fillRect(content.caption.adjusted(-1, -1, 1, 1), Qt::blue);
        }
        QVERIFY(AllPixels(picture, content.picture, Qt::blue));
        // Only checks that some caption pixel is not white; glyph shapes are not compared.
        if (!caption.isEmpty())
            QVERIFY(PixelsDifferentFrom(image, content.caption, Qt::white) > 0);
        // Nothing else is drawn (one pixel of slack for glyph edges).
        QImage rest = image;
        QPainter erase(&rest);
        erase.fillRect(content.picture, Qt::white);
        if (!caption.isEmpty())
            erase.fillRect(content.caption.adjusted(-1, -1, 1, 1), Qt::white);
        erase.end();
        QCOMPARE(PixelsDifferentFrom(rest, rest.rect(), Qt::white), 0);
    }

    void pressedLookShiftsContentAndSinksFill()
    {
        TPNGButton button;
        dress(button, QStringLiteral("Luz"));
        button.SetButtonStyle(TPNGButtonStyle::Caixa);
        // Hovering first puts the pointer inside; a press alone leaves PointerInside false, as the
        // next test shows.
        hover(button, QPoint(5, 5));
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.State(), TPNGButton::TButtonState::Pressed);
        QVERIFY(button.PointerInside());

        const TButtonContentRects content = expectedContent(button, true);
        // The same (4, 4) shift that layoutArithmetic expects for pressed Acima and Fundo.
        QCOMPARE(content.picture.topLeft(), expectedContent(button, false).picture.topLeft() + QPoint(4, 4));
        const QImage image = Rendered(button);
        QVERIFY(AllPixels(image, content.picture, Qt::blue));
        // Caixa sinks the fill to the shadow colour inside the frame, while the top-left frame
        // pixel stays light.
        QVERIFY(Near(image.pixel(2, 2), ToQColor(clBtnShadow)));
        QVERIFY(Near(image.pixel(0, 0), ToQColor(clBtnHighlight)));

        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.State(), TPNGButton::TButtonState::Normal);
    }

    void pressedWithoutPointerKeepsNormalFill()
    {
        TPNGButton button;
        dress(button, QString());
        button.SetButtonStyle(TPNGButtonStyle::Caixa);
        // No hover came first, so the press happens with PointerInside false; the box keeps its
        // normal fill and the picture is not shifted.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!button.PointerInside());
        const QImage image = Rendered(button);
        QVERIFY(Near(image.pixel(2, 2), ToQColor(button.Color())));
        QVERIFY(AllPixels(image, expectedContent(button, false).picture, Qt::blue));
    }

    void transparentShowsFramesByPointer()
    {
        TPNGButton button;
        dress(button, QString());
        hover(button, QPoint(5, 5));
        QImage image = Rendered(button);
        // dress sets Transparente: hovering shows a raised frame, and pressing shows a sunken one.
        QVERIFY(Near(image.pixel(0, 0), ToQColor(clBtnHighlight))); // raised
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        image = Rendered(button);
        QVERIFY(Near(image.pixel(0, 0), ToQColor(clBtnShadow))); // sunken
    }

    void hoverShowsImageOver()
    {
        TPNGButton button;
        dress(button, QString());
        // The over picture shows only once the pointer is inside; before that the normal blue
        // picture is drawn.
        button.SetImageOver(Solid(QSize(10, 10), Qt::red));
        QVERIFY(AllPixels(Rendered(button), expectedContent(button, false).picture, Qt::blue));
        hover(button, QPoint(5, 5));
        QVERIFY(AllPixels(Rendered(button), expectedContent(button, false).picture, Qt::red));
    }

    void disabledButtonFadesItsPicture()
    {
        TPNGButton button;
        dress(button, QString());
        button.setEnabled(false);
        QCOMPARE(button.State(), TPNGButton::TButtonState::Disabled);
        // Blue at a third of full opacity over white.
        QVERIFY(AllPixels(Rendered(button), expectedContent(button, false).picture, QColor(170, 170, 255), 2));
        button.setEnabled(true);
        QCOMPARE(button.State(), TPNGButton::TButtonState::Normal);
    }

    void orderBadgeSitsTopRight()
    {
        TPNGButton button;
        button.resize(60, 40);
        button.SetOrderIndex(12);
        button.SetShowOrder(true);
        // The expected box is derived from the text "12" measured in OrderBadgeFont for the
        // button.
        const QFontMetrics metrics(OrderBadgeFont(), &button);
        const QSize text(metrics.horizontalAdvance(QStringLiteral("12")), metrics.height());
        const QRect box = OrderBadgeRect(button.rect(), text, TBadgeCorner::TopRight);
        // The box is two pixels wider than the text and touches the top-right corner, with its
        // right edge at x = 59 of a 60-wide button.
        QCOMPARE(box.width(), text.width() + 2);
        QCOMPARE(box.right(), 59);
        QCOMPARE(box.top(), 0);

        const QImage image = Rendered(button);
        // The badge's left column is white; the count then looks for reddish pixels (red above
        // 200, green below 150) drawn by the number.
        QVERIFY(AllPixels(image, QRect(box.left(), box.top(), 1, box.height()), Qt::white));
        int red = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 150 ? 1 : 0;
        QVERIFY(red > 0);
        // Just outside the box, to the left and below, pixels are not white, so the badge does not
        // spill past its rect.
        QVERIFY(!Near(image.pixel(box.left() - 1, box.top() + 1), Qt::white));
        QVERIFY(!Near(image.pixel(box.right(), box.bottom() + 1), Qt::white));

        button.SetShowOrder(false);
        // With the badge hidden, the box minus its top row and right column, where the frame lies,
        // shows only the button colour.
        QCOMPARE(PixelsDifferentFrom(Rendered(button), box.adjusted(0, 1, -1, 0), ToQColor(button.Color())), 0);
    }

    void badgeCorners_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QRect>("box");
        // For a 7 x 8 text in 60 x 40 the box is 9 x 8; right corners start at 60 - 9 = 51 and
        // bottom ones at 40 - 8 = 32.
        QTest::newRow("top-left") << 0 << QRect(0, 0, 9, 8);
        QTest::newRow("top-right") << 1 << QRect(51, 0, 9, 8);
        QTest::newRow("bottom-left") << 2 << QRect(0, 32, 9, 8);
        QTest::newRow("bottom-right") << 3 << QRect(51, 32, 9, 8);
    }

    void badgeCorners()
    {
        QFETCH(int, corner);
        QFETCH(QRect, box);
        QCOMPARE(OrderBadgeRect(QRect(0, 0, 60, 40), QSize(7, 8), TBadgeCorner(corner)), box);
    }

    void publishedPropertiesMatchTheTable()
    {
        TPNGButton button;
        const QStringList expected{
            "Font", "Visible", "ButtonLayout", "Caption", "ImageNormal", "ImageDown", "ImageOver",
            "ButtonStyle", "Enabled", "ParentShowHint", "ShowHint", "OnMouseDown", "OnClick",
            "OnMouseUp", "OnMouseMove", "OnDblClick", "OnMouseEnter", "OnMouseExit", "Color",
            "FontColor", "FontSize", "FontType", "Texto", "Comando", "Acao", "Funcoes", "ImagemP",
            "ZentFuncoes"};
        QStringList names;
        // Each entry must exist on the metaObject. Method kinds must be signals of the same name.
        // Other kinds must be Qt properties whose current value equals any initial value given.
        // Enumerations must also list value names.
        for (const TPublishedProperty &p : button.PublishedProperties()) {
            names << QString::fromLatin1(p.name);
            const QMetaObject *meta = button.metaObject();
            if (p.kind == TTypeKind::tkMethod) {
                bool signal = false;
                for (int i = 0; i < meta->methodCount(); ++i)
                    signal |= meta->method(i).methodType() == QMetaMethod::Signal
                           && meta->method(i).name() == p.name;
                QVERIFY2(signal, p.name.constData());
                continue;
            }
            QVERIFY2(meta->indexOfProperty(p.name.constData()) >= 0, p.name.constData());
            if (p.initial.isValid())
                QVERIFY2(button.property(p.name.constData()) == p.initial, p.name.constData());
            if (p.kind == TTypeKind::tkEnumeration)
                QVERIFY(!p.valueNames.isEmpty());
        }
        // The names must also appear in exactly this order.
        QCOMPARE(names, expected);
        // Defaults of a fresh button: 23 x 23, Funcao, SubFuncao and PntCena at -1, and Tipo at 0.
        QCOMPARE(button.size(), QSize(23, 23));
        QCOMPARE(button.Funcao(), -1);
        QCOMPARE(button.SubFuncao(), -1);
        QCOMPARE(button.PntCena(), -1);
        QCOMPARE(button.Tipo(), 0);
    }

    void enumerationWritesThroughItsProperty()
    {
        TPNGButton button;
        // Both an enumeration and the numeric Comando value write through setProperty; 2 reads
        // back as TAcao::Individual.
        QVERIFY(button.setProperty("ButtonLayout", QVariant::fromValue(TPNGButtonLayout::Direita)));
        QCOMPARE(button.ButtonLayout(), TPNGButtonLayout::Direita);
        QVERIFY(button.setProperty("Comando", 2));
        QCOMPARE(button.Comando(), TAcao::Individual);
    }

    void actionCountText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QStringLiteral("Nenhuma ação");
        QTest::newRow("one") << 1 << QStringLiteral("1 ação definida");
        QTest::newRow("two") << 2 << QStringLiteral("2 ações definidas");
    }

    void actionCountText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        TPNGButton button;
        // Funcoes is derived from the count given to SetZentFuncoes, in singular or plural
        // wording; writing Funcoes directly leaves the text unchanged.
        button.SetZentFuncoes(TGFuncoes(count));
        QCOMPARE(button.Funcoes(), text);
        button.SetFuncoes(QStringLiteral("x"));
        QCOMPARE(button.Funcoes(), text);
    }

    void changingTheCommandKindResetsIt()
    {
        TPNGButton button;
        button.SetDescricao(QStringLiteral("Cena jantar"));
        button.SetModulo(QStringLiteral("M1"));
        button.SetFuncao(3);
        button.SetContinuo(1);
        QCOMPARE(button.Acao(), QStringLiteral("Cena jantar"));
        button.SetComando(TAcao::Telas);
        QCOMPARE(button.Acao(), QStringLiteral("Cena jantar")); // same kind: kept
        // Cena clears the description and Modulo, resets Funcao and Tipo to -1 and sets Continuo
        // to 0; Tipo is 0 on a fresh button, so -1 shows the reset.
        button.SetComando(TAcao::Cena);
        QVERIFY(button.Acao().isEmpty());
        QVERIFY(button.Modulo().isEmpty());
        QCOMPARE(button.Funcao(), -1);
        QCOMPARE(button.Tipo(), -1);
        QCOMPARE(button.Continuo(), 0);
    }

    void disabledImage_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("faded");
        // Alpha is divided by three with truncation: 255 gives 85, 128 gives 42 and 0 stays 0,
        // while the colour channels are kept.
        QTest::newRow("opaque") << 255 << 85;
        QTest::newRow("half") << 128 << 42;
        QTest::newRow("clear") << 0 << 0;
    }

    void disabledImage()
    {
        QFETCH(int, alpha);
        QFETCH(int, faded);
        QImage source(2, 2, QImage::Format_ARGB32);
        source.fill(qRgba(10, 20, 30, alpha));
        const QImage result = MakeDisabledImage(source);
        QCOMPARE(qAlpha(result.pixel(1, 1)), faded);
        QCOMPARE(qRed(result.pixel(1, 1)), 10);
    }

    void disabledImageFollowsItsPicture()
    {
        QImage source(2, 2, QImage::Format_ARGB32);
        source.fill(qRgba(10, 20, 30, 255));
        const QImage first = MakeDisabledImage(source);
        // Buttons sharing a decoded picture share its disabled look...
        QCOMPARE(MakeDisabledImage(QImage(source)).cacheKey(), first.cacheKey());
        // ...made again once the picture changes.
        source.setPixel(0, 0, qRgba(40, 50, 60, 90));
        // setPixel changes the source's cacheKey, so a new faded image is made: alpha 90 gives 30,
        // and untouched pixels still give 85.
        const QImage changed = MakeDisabledImage(source);
        QCOMPARE(qAlpha(changed.pixel(0, 0)), 30);
        QCOMPARE(qRed(changed.pixel(0, 0)), 40);
        QCOMPARE(qAlpha(changed.pixel(1, 1)), 85);
        // The earlier result is not altered by the change to the source.
        QCOMPARE(qRed(first.pixel(0, 0)), 10);
    }

    void disabledPaletteImageKeepsItsOpacity()
    {
        // A palette image without alpha comes back with an alpha channel but fully opaque, unlike
        // the 255-to-85 fade of ARGB32 input.
        QImage source(2, 2, QImage::Format_Indexed8);
        source.setColorTable({qRgb(0, 0, 255)});
        source.fill(0);
        const QImage result = MakeDisabledImage(source);
        QVERIFY(result.hasAlphaChannel());
        QCOMPARE(qAlpha(result.pixel(0, 0)), 255);
        QCOMPARE(qRgb(0, 0, 255), result.pixel(0, 0));
    }

    // The disabled look always shows the picture the button holds, set
    // before the button was disabled or while it is.
    void disabledLookFollowsThePicture_data()
    {
        QTest::addColumn<bool>("setWhileDisabled");
        QTest::newRow("set, then disabled") << false;
        QTest::newRow("set while disabled") << true;
    }

    void disabledLookFollowsThePicture()
    {
        QFETCH(bool, setWhileDisabled);
        // Resizes, disables and grabs, using the same steps for both buttons so their shots are
        // comparable.
        const auto disabledShot = [](TPNGButton &button) {
            button.resize(40, 30);
            button.setEnabled(false);
            return button.grab().toImage();
        };
        TPNGButton reference;
        reference.SetImageNormal(Solid(QSize(8, 8), Qt::red));
        const QImage expected = disabledShot(reference);

        TPNGButton button;
        button.SetImageNormal(Solid(QSize(8, 8), Qt::blue));
        const QImage blue = disabledShot(button);
        // Ensures the final comparison cannot pass whatever picture is set.
        QVERIFY(blue != expected);
        // In the "set, then disabled" row the button is re-enabled, so the red picture is set
        // while enabled and the button is disabled again inside disabledShot.
        if (!setWhileDisabled)
            button.setEnabled(true);
        button.SetImageNormal(Solid(QSize(8, 8), Qt::red));
        QCOMPARE(disabledShot(button), expected);
        // Equal red pictures give the two buttons equal DisabledImage values.
        QCOMPARE(button.DisabledImage(), reference.DisabledImage());
    }

    void clearingThePicture()
    {
        TPNGButton button;
        button.SetImageNormal(Solid(QSize(4, 4), Qt::blue));
        button.SetImagemP(QStringLiteral("B_1_2_3.png"));
        // ApagaImagem clears the normal picture and the ImagemP name, yet a non-null DisabledImage
        // remains.
        button.ApagaImagem();
        QVERIFY(button.ImageNormal().isNull());
        QVERIFY(button.ImagemP().isEmpty());
        QVERIFY(!button.DisabledImage().isNull());
    }

    void pointerEventsFollowTheButton()
    {
        TPNGButton button;
        button.resize(40, 30);
        QSignalSpy clicks(&button, &TPNGButton::OnClick);
        // A full click inside gives one OnClick.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicks.count(), 1);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        // hover sends no held buttons, yet the state stays Pressed.
        hover(button, QPoint(100, 100)); // dragged out: still pressed
        QCOMPARE(button.State(), TPNGButton::TButtonState::Pressed);
        // Released outside: the state returns to Normal, and no second OnClick is emitted.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(button.State(), TPNGButton::TButtonState::Normal);
        QCOMPARE(clicks.count(), 1);
    }

    void draggingOutEndsThePressedLook_data()
    {
        QTest::addColumn<bool>("feedback");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("pressed");
        QTest::addColumn<QColor>("draggedOut");
        // fill is the colour expected inside the frame of a button whose colour was never set,
        // when it is not drawn as pressed.
        const QColor fill = ToQColor(12895428);
        const QColor shadow = ToQColor(clBtnShadow);
        const QColor light = ToQColor(clBtnHighlight);
        // Caixa: the fill inside the frame; Transparente: the top-left frame pixel.
        QTest::newRow("push Caixa") << false << true << QPoint(2, 2) << shadow << fill;
        QTest::newRow("push Transparente") << false << false << QPoint(0, 0) << shadow << light;
        QTest::newRow("feedback Caixa") << true << true << QPoint(2, 2) << shadow << fill;
        QTest::newRow("feedback Transparente") << true << false << QPoint(0, 0) << shadow << light;
    }
    void draggingOutEndsThePressedLook()
    {
        QFETCH(bool, feedback);
        QFETCH(bool, box);
        QFETCH(QPoint, probe);
        QFETCH(QColor, pressed);
        QFETCH(QColor, draggedOut);
        TPNGButton push;
        TPNGFeedBack fb;
        // Both kinds are driven through their TPictureButton base, whose State(), PointerInside()
        // and OnMouseExit are what the test reads.
        TPictureButton &button = feedback ? static_cast<TPictureButton &>(fb) : push;
        button.resize(60, 40);
        if (feedback)
            fb.SetButtonStyle(box ? TPNGFeedBackStyle::fbCaixa : TPNGFeedBackStyle::fbTransparente);
        else
            push.SetButtonStyle(box ? TPNGButtonStyle::Caixa : TPNGButtonStyle::Transparente);
        QSignalSpy exits(&button, &TPictureButton::OnMouseExit);
        hover(button, QPoint(5, 5));
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Near(Rendered(button).pixel(probe), pressed));

        // Dragged out with the button held: still pressed, no pressed look.
        drag(button, QPoint(100, 100));
        // The pressed state and the pressed look are separate: the state stays Pressed while
        // PointerInside turns false, OnMouseExit fires once and the probe shows the unpressed
        // colour.
        QCOMPARE(button.State(), TPictureButton::TButtonState::Pressed);
        QVERIFY(!button.PointerInside());
        QCOMPARE(exits.count(), 1);
        QVERIFY(Near(Rendered(button).pixel(probe), draggedOut));

        // Back in: the pressed look returns.
        drag(button, QPoint(6, 6));
        QVERIFY(button.PointerInside());
        QVERIFY(Near(Rendered(button).pixel(probe), pressed));

        // Out again and released there: the late leave is not told twice.
        drag(button, QPoint(100, 100));
        // Released outside after a second exit; the Leave sent afterwards must not push the exit
        // count past 2.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 100));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(button.State(), TPictureButton::TButtonState::Normal);
        QCOMPARE(exits.count(), 2);
    }
};

ZENT_TEST_MAIN_GUI(TestPNGButton)
#include "tst_pngbutton.moc"
