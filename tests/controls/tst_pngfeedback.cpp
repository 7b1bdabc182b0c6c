/*
 * Drives a picture feedback button through its property table, display text, pictures, layout,
 * mouse states, monitoring text and channel polling, and checks each outcome by reading properties
 * or by counting rendered pixels. The helpers dress a transparent 120x60 button with 10x10 solid
 * pictures, recompute the content layout the button should use, build a one-module feedback table
 * and fire a timer's handler at once. Polling tests bind a channel and a module, install a handler
 * that reads the table, call Ativar and then tick the button's timer by hand, so no test waits on
 * the event loop.
 */
#include "PixelChecks.h"
#include "PropertyTableCheck.h"
#include "ZentTest.h"

#include "controls/widgets/FeedbackPolling.h"
#include "controls/widgets/PNGFeedBack.h"
#include "platform/widgets/PictureButtonPaint.h"
#include "platform/widgets/SystemColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

using namespace zenttest;

namespace {

// Solid colours of the two pictures; pixel checks look for them inside the picture rectangle to
// tell which state is drawn.
const QColor onColour = Qt::red;
const QColor offColour = Qt::blue;

// A transparent button with a red on picture and a blue off picture.
void dress(TPNGFeedBack &button, const QString &caption = QString())
{
    button.resize(120, 60);
    // The transparent style paints no face, so a white render holds only the 100 picture pixels
    // plus any caption, which the pixel counts below rely on.
    button.SetButtonStyle(TPNGFeedBackStyle::fbTransparente);
    button.SetImageOn(Solid(QSize(10, 10), onColour));
    button.SetImageOff(Solid(QSize(10, 10), offColour));
    button.SetCaption(caption);
    button.SetFontColor(0x00008000);
    button.SetFontSize(10);
}

QSize textSize(const TPNGFeedBack &button, const QString &text)
{
    // An empty text gets a zero size so the layout reserves no caption area; otherwise the width
    // is the horizontal advance and the height the font's line height.
    if (text.isEmpty())
        return QSize(0, 0);
    const QFontMetrics metrics(button.CaptionFont(), &button);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

TButtonContentRects content(const TPNGFeedBack &button)
{
    // Uses the state picture actually chosen and the current display text, so after a value change
    // the caption rectangle also covers the appended state text.
    return LayoutButtonContent(button.size(), button.StatePicture().size(), textSize(button, button.DisplayText()),
                               TPNGButtonLayout(int(button.ButtonLayout())), false);
}

// A module feedback table of one module whose channel 2 holds value.
TModulosFeedBackGeral tableWith(quint8 value)
{
    TModulosFeedBack module;
    module.nome = QStringLiteral("Dimmer01");
    // Channel 2 is the one the polling tests bind; other channels keep their default contents.
    module.valores[2] = value;
    return {module};
}

void tick(TSimpleTimer *timer)
{
    // Calls the handler directly instead of waiting for the timer, so its effect is visible at
    // once; a missing timer or handler fails the test first.
    QVERIFY(timer);
    QVERIFY(timer->OnTimer());
    timer->OnTimer()(timer);
}

} // namespace

class TestPNGFeedBack : public QObject {
    Q_OBJECT
private slots:
    void propertyTable_data()
    {
        AddPropertyColumns();
        // Each row is checked by its index, so rows must follow the class's property table order.
        TPropertyRowsBuilder r;
        r.Row("Font");
        r.Row("Visible", true, true);
        r.Row("Monitoramento", QStringLiteral("Nenhum"));
        r.Row("ButtonLayout", QVariant::fromValue(TPNGFeedBackLayout::fbAcima));
        r.Row("Caption", QString());
        r.Row("ImageOn", QImage());
        r.Row("ImageOff", QImage());
        r.Row("ButtonStyle", QVariant::fromValue(TPNGFeedBackStyle::fbCaixa));
        r.Row("FeedBackMode", QVariant::fromValue(TFeedBack::fbTexto));
        r.Row("Enabled", true, true);
        r.Row("ParentShowHint", true, true);
        r.Row("ShowHint", false);
        for (const char *event : {"OnMouseDown", "OnClick", "OnMouseUp", "OnMouseMove", "OnDblClick", "OnMouseEnter",
                                  "OnMouseExit"})
            r.Row(event);
        r.Row("Color", TColor(12895428));
        r.Row("FontColor", clWindowText);
        r.Row("FontSize", 8);
        r.Row("FontType", QStringLiteral("Arial"));
        r.Row("Funcoes", QStringLiteral("Nenhuma ação"));
        r.Row("TextoOn", QStringLiteral("On"));
        r.Row("TextoOff", QStringLiteral("Off"));
        r.Row("ImagemOnP", QString());
        r.Row("ImagemOffP", QString());
        r.Row("ModuloP", QString());
        r.Row("ModuloIndex", -1);
        r.Row("CanalP", -1);
        r.Row("TipoP", 0);
        r.Row("ZentFuncoes", QVariant::fromValue(TGFuncoes()));
        r.Row("ValorFeed", -1);
        r.Row("OnTimer");
        // Catches a property added to or removed from the table without a matching row here.
        QCOMPARE(TPNGFeedBack::PropertyTable().size(), r.Count());
    }

    void propertyTable()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, streamDefault);
        // Each row gets a fresh button, so writes from earlier rows cannot leak into the initial
        // values.
        TPNGFeedBack button;
        CheckPropertyRow(button, index, name, initial, streamDefault);
    }

    void newButton()
    {
        TPNGFeedBack button;
        // A new button reports PntCena -1, ValueKind -1, the off state and no polling timer until
        // Ativar.
        QCOMPARE(button.size(), QSize(23, 23));
        QCOMPARE(button.PntCena(), -1);
        QCOMPARE(button.Continuo(), 0);
        QVERIFY(button.Descricao().isEmpty());
        QCOMPARE(button.ValueKind(), -1);
        QVERIFY(button.OffState());
        QVERIFY(!button.LightTimer());
        QCOMPARE(button.State(), TPNGFeedBack::TButtonState::Normal);
        // The monitoring text is the last published value streamed: it reads the channel.
        QVERIFY(TPNGFeedBack::PropertyTable().at(2).streamedLast);
    }

    void stateText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("text");
        // In mode 1, tipo 201 appends the value and a percent sign right after the caption with no
        // space, and tipo 101 appends a space and TextoOn for a nonzero value or TextoOff for 0.
        QTest::newRow("dimmer percent") << 1 << 201 << 40 << QStringLiteral("Sala40%");
        QTest::newRow("relay off") << 1 << 101 << 0 << QStringLiteral("Sala Desligado");
        QTest::newRow("relay on") << 1 << 101 << 1 << QStringLiteral("Sala Ligado");
        // Mode 0, tipo 801 and tipo 0 fall back to the caption alone, whatever the value.
        QTest::newRow("picture mode") << 0 << 201 << 40 << QStringLiteral("Sala");
        QTest::newRow("scheduler kind") << 1 << 801 << 1 << QStringLiteral("Sala");
        QTest::newRow("no type") << 1 << 0 << 1 << QStringLiteral("Sala");
    }

    void stateText()
    {
        QFETCH(int, mode);
        QFETCH(int, tipo);
        QFETCH(int, valor);
        QFETCH(QString, text);
        TPNGFeedBack button;
        button.SetCaption(QStringLiteral("Sala"));
        button.SetFeedBackMode(TFeedBack(mode));
        button.SetTextoOn(QStringLiteral("Ligado"));
        button.SetTextoOff(QStringLiteral("Desligado"));
        button.SetTipoP(tipo);
        QCOMPARE(button.DisplayText(), QStringLiteral("Sala")); // not started: caption only
        // Ativar resets the value to 0, so the text that follows reflects only the value written
        // next.
        button.Ativar();
        button.SetValorFeed(valor);
        QCOMPARE(button.DisplayText(), text);
    }

    void picturesOfTheStates_data()
    {
        QTest::addColumn<bool>("offPicture");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QColor>("shown");
        // Valor -1 writes no value, leaving the default ValorFeed of -1, which still counts as the
        // off state.
        QTest::newRow("designer shows the off picture") << true << -1 << offColour;
        QTest::newRow("off") << true << 0 << offColour;
        QTest::newRow("on") << true << 1 << onColour;
        // Without an off picture, the on picture stands in for the off state.
        QTest::newRow("off without off picture shows on") << false << 0 << onColour;
    }

    void picturesOfTheStates()
    {
        QFETCH(bool, offPicture);
        QFETCH(int, valor);
        QFETCH(QColor, shown);
        TPNGFeedBack button;
        dress(button);
        if (!offPicture)
            button.SetImageOff(QImage());
        if (valor >= 0) {
            button.SetValorFeed(valor);
            // A value of 0 or below sets the off state and 1 clears it.
            QCOMPARE(button.OffState(), valor <= 0);
        }
        const QImage image = Rendered(button);
        // Every pixel of the picture rectangle must carry the expected colour; with no caption,
        // the rest of the render stays white.
        QVERIFY(AllPixels(image, content(button).picture, shown));
        QCOMPARE(PixelsDifferentFrom(image, image.rect(), Qt::white), 100); // the picture only
    }

    // The percentage is drawn after the caption, in the caption's place.
    void percentageIsDrawnAfterTheCaption()
    {
        TPNGFeedBack button;
        dress(button, QStringLiteral("Sala"));
        button.SetTipoP(201);
        button.Ativar();
        button.SetValorFeed(40);
        QCOMPARE(button.DisplayText(), QStringLiteral("Sala40%"));
        const TButtonContentRects rects = content(button);
        // The caption rectangle is sized for the whole 'Sala40%' text, not for the caption alone.
        QCOMPARE(rects.caption.size(), textSize(button, QStringLiteral("Sala40%")));
        const QImage image = Rendered(button);
        const int captionWidth = textSize(button, QStringLiteral("Sala")).width();
        // Skips the caption's own width plus one pixel, so any ink found there belongs to the
        // state text '40%'.
        const QRect stateText = rects.caption.adjusted(captionWidth + 1, 0, 0, 0);
        QVERIFY(PixelsDifferentFrom(image, stateText, Qt::white) > 0);
        // A value of 40 is nonzero, so the on picture is drawn.
        QVERIFY(AllPixels(image, rects.picture, onColour));
        // The picture mode draws the caption alone: less ink.
        const int withState = PixelsDifferentFrom(image, image.rect(), Qt::white);
        // Switching the mode alone drops the state text from DisplayText without touching the
        // value.
        button.SetFeedBackMode(TFeedBack::fbImagem);
        QCOMPARE(button.DisplayText(), QStringLiteral("Sala"));
        const QImage captionOnly = Rendered(button);
        QVERIFY(PixelsDifferentFrom(captionOnly, captionOnly.rect(), Qt::white) < withState);
    }

    void boxFaceAndDisabledText()
    {
        TPNGFeedBack button;
        dress(button, QStringLiteral("Sala"));
        // The box style fills the face with Color and draws a border in the system
        // button-highlight colour, checked at the inner point (2, 2) and the corner (0, 0).
        button.SetButtonStyle(TPNGFeedBackStyle::fbCaixa);
        button.SetColor(0x0000FFFF); // yellow
        QImage image = Rendered(button);
        QVERIFY(Near(image.pixel(2, 2), Qt::yellow));
        QVERIFY(Near(image.pixel(0, 0), ToQColor(clBtnHighlight)));
        button.setEnabled(false);
        QCOMPARE(button.State(), TPNGFeedBack::TButtonState::Disabled);
        image = Rendered(button);
        // No disabled picture exists: the off picture stays as it is.
        QVERIFY(AllPixels(image, content(button).picture, offColour));
    }

    void pressedLookAndHoverAreThePushButtons()
    {
        TPNGFeedBack button;
        dress(button);
        // A move with no button held marks the pointer as inside, as hovering would.
        QMouseEvent move(QEvent::MouseMove, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &move);
        QVERIFY(button.PointerInside());
        // Pressing inside gives the Pressed state, whose picture is drawn 4 pixels right and 4
        // down from its normal layout rectangle.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.State(), TPNGFeedBack::TButtonState::Pressed);
        const QRect normal = content(button).picture;
        QVERIFY(AllPixels(Rendered(button), normal.translated(4, 4), offColour));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(button.State(), TPNGFeedBack::TButtonState::Normal);
    }

    void clearingThePictures()
    {
        TPNGFeedBack button;
        dress(button);
        // The paths are set so the test can see ApagaImagem empty them along with the images.
        button.SetImagemOnP(QStringLiteral("F_1_2_3.png"));
        button.SetImagemOffP(QStringLiteral("F_1_2_4.png"));
        button.ApagaImagem();
        QVERIFY(button.ImageOn().isNull());
        QVERIFY(button.ImageOff().isNull());
        QVERIFY(button.ImagemOnP().isEmpty());
        QVERIFY(button.ImagemOffP().isEmpty());
        // With both pictures cleared and no caption, the transparent button leaves the whole
        // render white.
        QCOMPARE(PixelsDifferentFrom(Rendered(button), button.rect(), Qt::white), 0);
    }

    void monitoringText_data()
    {
        QTest::addColumn<int>("canal");
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("read");
        // On channel 99 the written text is kept as it is; on any other channel the text is built
        // from the module and the channel counted from 1, so channel 2 reads 3.
        QTest::newRow("free text kept for channel 99") << 99 << QStringLiteral("Relé") << QStringLiteral("Clima");
        QTest::newRow("channel counted from 1") << 2 << QStringLiteral("Relé") << QStringLiteral("Relé | Canal: 3");
        // An empty module or a negative channel reads 'Nenhum' whatever was written.
        QTest::newRow("no module") << 2 << QString() << QStringLiteral("Nenhum");
        QTest::newRow("no channel") << -1 << QStringLiteral("Relé") << QStringLiteral("Nenhum");
    }

    void monitoringText()
    {
        QFETCH(int, canal);
        QFETCH(QString, modulo);
        QFETCH(QString, read);
        TPNGFeedBack button;
        button.SetModuloP(modulo);
        button.SetCanalP(canal);
        button.SetMonitoramento(QStringLiteral("Clima"));
        QCOMPARE(button.Monitoramento(), read);
        // Written while not on channel 99, the text was not kept.
        button.SetCanalP(99);
        QCOMPARE(button.Monitoramento(), canal == 99 ? QStringLiteral("Clima") : QString());
    }

    // Ativar starts polling only for a bound button; every start shows the
    // off state with 0; a tick shows the channel's value as a percentage, and
    // a value the table does not hold changes nothing.
    void startAndPoll_data()
    {
        QTest::addColumn<int>("canal");
        QTest::addColumn<int>("modulo");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("polls");
        QTest::addColumn<int>("shown");
        // Raw values scale so that 250 is 100 percent: 100 shows 40, 250 shows 100, and a raw 1
        // still shows 1 rather than 0.
        QTest::newRow("dimmer at 100") << 2 << 0 << 100 << true << 40;
        QTest::newRow("dimmer full") << 2 << 0 << 250 << true << 100;
        QTest::newRow("dimmer at 1") << 2 << 0 << 1 << true << 1;
        QTest::newRow("off") << 2 << 0 << 0 << true << 0;
        // A negative channel or a negative module index leaves the button without a timer.
        QTest::newRow("no channel") << -1 << 0 << 100 << false << 0;
        QTest::newRow("no module") << 2 << -1 << 100 << false << 0;
        // A module index or channel the table does not hold (index 5, channel 99, channel 8) still
        // polls but leaves the value at the 0 set by Ativar.
        QTest::newRow("module missing from the table") << 2 << 5 << 100 << true << 0;
        QTest::newRow("free text binding reads no channel") << 99 << 0 << 100 << true << 0;
        QTest::newRow("channel past the eighth") << 8 << 0 << 100 << true << 0;
    }

    void startAndPoll()
    {
        QFETCH(int, canal);
        QFETCH(int, modulo);
        QFETCH(int, value);
        QFETCH(bool, polls);
        QFETCH(int, shown);
        // The table is declared before the button so it outlives the handler, which captures it by
        // reference.
        const TModulosFeedBackGeral table = tableWith(quint8(value));
        TPNGFeedBack button;
        button.SetCanalP(canal);
        button.SetModuloIndex(modulo);
        button.SetTipoP(201);
        button.SetOnTimer(FeedbackButtonTick([&table](int m, int c) { return ReadFeedbackTable(table, m, c); }));
        // A value written before Ativar shows that the start overwrites it with 0.
        button.SetValorFeed(77);
        button.Ativar();
        QCOMPARE(button.ValorFeed(), 0);
        QVERIFY(button.OffState());
        QCOMPARE(button.ValueKind(), 2);
        QCOMPARE(button.LightTimer() != nullptr, polls);
        if (!polls)
            return;
        // The polling timer runs every 2000 ms, is enabled and ticking at once, and carries the
        // button as its user data.
        QCOMPARE(button.LightTimer()->Interval(), 2000u);
        QVERIFY(button.LightTimer()->Enabled());
        QVERIFY(button.LightTimer()->IsTicking());
        QCOMPARE(button.LightTimer()->UserData(), &button);
        tick(button.LightTimer());
        QCOMPARE(button.ValorFeed(), shown);
        QCOMPARE(button.OffState(), shown == 0);
    }

    void secondStartKeepsTheTimerAndItsHandler()
    {
        const TModulosFeedBackGeral table = tableWith(250);
        TPNGFeedBack button;
        button.SetCanalP(2);
        button.SetModuloIndex(0);
        button.SetOnTimer(FeedbackButtonTick([&table](int m, int c) { return ReadFeedbackTable(table, m, c); }));
        button.Ativar();
        TSimpleTimer *timer = button.LightTimer();
        tick(timer);
        QCOMPARE(button.ValorFeed(), 100);
        // A later handler does not reach the running timer, nor does a second start hand it over.
        int later = 0;
        button.SetOnTimer([&later](TSimpleTimer *) { ++later; });
        // The second start keeps the same timer and again resets the value to 0.
        button.Ativar();
        QCOMPARE(button.LightTimer(), timer);
        QCOMPARE(button.ValorFeed(), 0);
        // The tick still runs the handler from the first start, so the later handler is never
        // called and the channel reads 100 again.
        tick(timer);
        QCOMPARE(later, 0);
        QCOMPARE(button.ValorFeed(), 100);
    }

    void failingReaderIsSwallowed()
    {
        TPNGFeedBack button;
        // Channel 0 and module 0 are bound so that Ativar creates a timer to tick.
        button.SetCanalP(0);
        button.SetModuloIndex(0);
        // The throw happens inside the tick and does not reach the test; the value stays at the 0
        // set by Ativar.
        button.SetOnTimer(FeedbackButtonTick([](int, int) -> std::optional<quint8> {
            throw std::runtime_error("table busy");
        }));
        button.Ativar();
        tick(button.LightTimer());
        QCOMPARE(button.ValorFeed(), 0);
    }

    void valueChangesSetTheOffState_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("off");
        QTest::newRow("zero") << 0 << true;
        QTest::newRow("negative") << -3 << true;
        QTest::newRow("one") << 1 << false;
    }

    void valueChangesSetTheOffState()
    {
        QFETCH(int, value);
        QFETCH(bool, off);
        TPNGFeedBack button;
        // Starting from 50, which is on, shows that every write recomputes the off state rather
        // than only setting it.
        button.SetValorFeed(50);
        QVERIFY(!button.OffState());
        button.SetValorFeed(value);
        QCOMPARE(button.OffState(), off);
    }
};

ZENT_TEST_MAIN_GUI(TestPNGFeedBack)
#include "tst_pngfeedback.moc"
