#include "designer/widgets/PaletteKinds.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "platform/widgets/SystemColors.h"

#include <QHash>
#include <QIcon>
#include <QPainter>

#include <memory>

namespace {

constexpr int PictureSize = 32;

// The prototypes' settings; everything else keeps the class's defaults.
void presetPushButton(TPNGButton &b)
{
    b.resize(9, 50);
    b.SetButtonLayout(TPNGButtonLayout::Acima);
    b.SetButtonStyle(TPNGButtonStyle::Caixa);
    b.SetColor(12895428);
    b.SetFontColor(clWindowText);
    b.SetFontSize(8);
    b.SetComando(TAcao::Telas);
}

void presetCamera(TNImage &c)
{
    c.resize(9, 50);
    c.SetAutoSize(false);
    c.SetPicturePosition(TPicturePosition::bpTopLeft);
    c.SetIntervalo(0);
}

QFont arial11px()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

void presetFeedbackButton(TPNGFeedBack &b)
{
    b.resize(9, 50);
    b.setFont(arial11px());
    b.SetMonitoramento(QStringLiteral("Nenhum"));
    b.SetButtonLayout(TPNGFeedBackLayout::fbAcima);
    b.SetButtonStyle(TPNGFeedBackStyle::fbCaixa);
    b.SetFeedBackMode(TFeedBack::fbTexto);
    b.SetColor(12895428);
    b.SetFontColor(clWindowText);
    b.SetFontSize(8);
    b.SetFontType(QStringLiteral("Arial"));
    b.SetTextoOn(QStringLiteral("On"));
    b.SetTextoOff(QStringLiteral("Off"));
    b.SetModuloIndex(-1);
    b.SetCanalP(-1);
    b.SetTipoP(0);
    b.SetValorFeed(-1);
}

void presetClock(TSimpleClock &c)
{
    c.resize(12, 12);
    c.SetAlignment(TAlignment::taLeftJustify);
    c.SetFontType(QStringLiteral("Arial"));
    c.setFont(arial11px());
}

void presetBattery(TBatteryMonitor &b)
{
    b.resize(12, 12);
    b.SetLowColotTo(132);
    b.SetFontType(QStringLiteral("Arial"));
    b.SetMonitorInterval(0);
    b.SetMonitorEnable(false);
}

void presetSignalGauge(TWebMonitor &m)
{
    m.setGeometry(0, 8, 17, 42);
    m.SetFontColor(clBlack);
    m.SetFontStyleBits(0);
    m.SetFontType(QStringLiteral("Arial"));
    m.SetHighSignalColor(clBlack);
    m.SetLowSignalColor(clBlack);
    m.SetSectionNumbers(3);
    m.SetShowSignal(TShowSignal::sHide);
}

void presetWebPage(TKivWebBrowserPanel &p)
{
    p.resize(9, 50); // made without bevels
}

void presetSlider(TFeedBackTrackBar &s)
{
    s.resize(40, 9);
    s.SetMonitoramento(QStringLiteral("Nenhum"));
    s.SetFeedBackRate(10);
}

template <class T>
bool preset(TScreenControl *control, void (*apply)(T &))
{
    auto *typed = qobject_cast<T *>(control);
    if (typed)
        apply(*typed);
    return typed != nullptr;
}

void applyPresets(TScreenControl *control)
{
    preset(control, presetPushButton) || preset(control, presetCamera) || preset(control, presetFeedbackButton)
        || preset(control, presetClock) || preset(control, presetBattery) || preset(control, presetSignalGauge)
        || preset(control, presetWebPage) || preset(control, presetSlider);
}

bool offered(const QByteArray &className)
{
    for (const TPaletteKind &kind : PaletteKinds()) {
        if (className == kind.className)
            return true;
    }
    return false;
}

// The size a kind is rendered at for its picture, before it is scaled down.
QSize renderSize(const QByteArray &className)
{
    if (className == "TFeedBackTrackBar")
        return {64, 20};
    if (className == "TSimpleClock")
        return {64, 24};
    if (className == "TBatteryMonitor")
        return {28, 48};
    if (className == "TWebMonitor")
        return {48, 40};
    return {64, 48};
}

} // namespace

const std::array<TPaletteKind, 8> &PaletteKinds()
{
    static const std::array<TPaletteKind, 8> kinds{{
        {"DsnButton1", {41, 0}, "Inserir Botão", "TPNGButton"},
        {"DsnButton2", {82, 0}, "Inserir Câmera de Monitoramento", "TNImage"},
        {"DsnButton3", {123, 0}, "Inserir Botão de FeedBack", "TPNGFeedBack"},
        {"DsnButton4", {164, 0}, "Inserir Página de Web", "TKivWebBrowserPanel"},
        {"DsnButton5", {205, 0}, "Inserir Slider", "TFeedBackTrackBar"},
        {"DsnButton6", {0, 41}, "Inserir Relógio", "TSimpleClock"},
        {"DsnButton7", {41, 41}, "Inserir Medidor de Bateria", "TBatteryMonitor"},
        {"DsnButton8", {82, 41}, "Inserir Monitor de Sinal de Rede", "TWebMonitor"},
    }};
    return kinds;
}

QString PrototypeName(const QByteArray &className)
{
    return QStringLiteral("Dpst_") + QString::fromLatin1(className);
}

TScreenControl *MakePalettePrototype(const QByteArray &className, QWidget *deposit)
{
    if (!offered(className))
        return nullptr;
    TScreenControl *prototype = CreateScreenControl(className, deposit);
    if (!prototype)
        return nullptr;
    prototype->setObjectName(PrototypeName(className));
    applyPresets(prototype);
    return prototype;
}

QPixmap PaletteKindPicture(const QByteArray &className)
{
    // The icon theme's picture of the kind, in the ribbon's style; without
    // the theme, a small rendering of the control itself.
    static const QHash<QByteArray, QString> themed{
        {"TPNGButton", QStringLiteral("insert-button")},
        {"TNImage", QStringLiteral("camera-web")},
        {"TPNGFeedBack", QStringLiteral("checkbox")},
        {"TKivWebBrowserPanel", QStringLiteral("text-html")},
        {"TFeedBackTrackBar", QStringLiteral("view-media-equalizer")},
        {"TSimpleClock", QStringLiteral("clock")},
        {"TBatteryMonitor", QStringLiteral("battery-100")},
        {"TWebMonitor", QStringLiteral("network-wireless")},
    };
    const QIcon icon = QIcon::fromTheme(themed.value(className));
    if (!icon.isNull())
        return icon.pixmap(PictureSize, PictureSize);

    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    std::unique_ptr<TScreenControl> sample(CreateScreenControl(className));
    if (!sample)
        return picture;
    applyPresets(sample.get());
    // The two buttons look alike but for their text.
    if (auto *button = qobject_cast<TPictureButton *>(sample.get()))
        button->SetCaption(className == "TPNGFeedBack" ? QStringLiteral("On") : QStringLiteral("OK"));
    sample->resize(renderSize(className));
    const QPixmap rendering = sample->grab();
    const QPixmap scaled = rendering.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.drawPixmap((PictureSize - scaled.width()) / 2, (PictureSize - scaled.height()) / 2, scaled);
    return picture;
}
