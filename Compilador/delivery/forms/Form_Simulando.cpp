#include "delivery/forms/Form_Simulando.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/FeedbackBinding.h"
#include "controls/widgets/FeedbackPolling.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "platform/widgets/WindowPlacement.h"
#include "controls/widgets/WebMonitor.h"
#include "controls/widgets/ZentWebBrowser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "designer/widgets/DsnStage.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Action kinds the simulator carries out.
enum ActionKind { KindScreen = 0, KindScene = 1, KindModule = 2, KindTiming = 4, KindSystem = 5, KindSound = 6 };

constexpr int PauseBetweenActions = 150;
// Polls a released slider leaves alone, so the module can catch up.
constexpr int SliderSkippedPolls = 4;

// A level of 0 to 100 as the module's 0 to 250.
int ModuleLevel(int percent)
{
    return int(std::ceil(percent * 2.5));
}

// Plays a wave file to its end; a missing or unplayable file plays nothing.
void PlayWaveToEnd(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return;
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(file));
    QEventLoop loop;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
        else if (effect.status() == QSoundEffect::Ready && !effect.isPlaying())
            effect.play();
    });
    if (effect.status() == QSoundEffect::Ready)
        effect.play();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (effect.status() != QSoundEffect::Error)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TFormSimulando::TFormSimulando(QWidget *parent)
    : QDialog(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_codec(nullptr)
{
    setWindowTitle(QStringLiteral("Simulando"));
    connect(&m_link, &TModuleUdpLink::sendFailed, this, &TFormSimulando::ReportSendFailure);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_surround = new QFrame(this);
    m_surround->setAutoFillBackground(true);
    auto *surroundLayout = new QHBoxLayout(m_surround);
    surroundLayout->setContentsMargins(20, 20, 20, 20);
    m_stage = new TDsnStage(m_surround);
    surroundLayout->addWidget(m_stage, 0, Qt::AlignCenter);
    layout->addWidget(m_surround, 1);

    m_bottomPanel = new QFrame(this);
    m_bottomPanel->setAutoFillBackground(true);
    m_bottomPanel->setFixedHeight(120);
    auto *bottomLayout = new QHBoxLayout(m_bottomPanel);
    m_pad = new QFrame(m_bottomPanel);
    m_pad->setAutoFillBackground(true);
    auto *padLayout = new QHBoxLayout(m_pad);
    auto *home = new QPushButton(QStringLiteral("⌂"), m_pad);
    home->setMinimumSize(60, 60);
    auto *arrows = new QVBoxLayout;
    auto *up = new QPushButton(QStringLiteral("▲"), m_pad);
    auto *middle = new QHBoxLayout;
    auto *left = new QPushButton(QStringLiteral("◀"), m_pad);
    auto *right = new QPushButton(QStringLiteral("▶"), m_pad);
    auto *down = new QPushButton(QStringLiteral("▼"), m_pad);
    middle->addWidget(left);
    middle->addWidget(right);
    arrows->addWidget(up);
    arrows->addLayout(middle);
    arrows->addWidget(down);
    padLayout->addWidget(home);
    padLayout->addLayout(arrows);
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_pad);
    bottomLayout->addStretch();
    layout->addWidget(m_bottomPanel);
    m_padButtons = {home, up, down, left, right};
    connect(home, &QPushButton::clicked, this, &TFormSimulando::Button1Click);
    connect(up, &QPushButton::clicked, this, &TFormSimulando::Button2Click);
    connect(down, &QPushButton::clicked, this, &TFormSimulando::Button3Click);

    m_codec = TScreenCodec(m_stage, this);
    m_codec.SetShowOrder(false);

    m_timer1.setSingleShot(true);
    m_timer1.setInterval(10);
    connect(&m_timer1, &QTimer::timeout, this, &TFormSimulando::Timer1Timer);
    m_timerContinuo.setInterval(500);
    connect(&m_timerContinuo, &QTimer::timeout, this, &TFormSimulando::TimerContinuoTimer);
    m_timerFeedBack.setInterval(FirstStatusPollInterval);
    connect(&m_timerFeedBack, &QTimer::timeout, this, &TFormSimulando::TimerFeedBackTimer);

    Pause = [](int ms) {
        if (ms > 0)
            QThread::msleep(ulong(ms));
    };
    PlaySound = PlayWaveToEnd;
    Quit = [] { QCoreApplication::quit(); };
    RandomDraw = [] { return int(QRandomGenerator::global()->bounded(5)); };
}

TFormSimulando::~TFormSimulando()
{
    m_timerFeedBack.stop();
    m_timerContinuo.stop();
}

bool TFormSimulando::StartListener(QString *error, quint16 port, const QHostAddress &address)
{
    return m_link.Listen(error, port, address);
}

void TFormSimulando::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void TFormSimulando::SetColorScheme(int code)
{
    m_colorScheme = code;
    if (const auto look = LookForScheme(code)) {
        SetPanelColor(m_bottomPanel, look->background);
        SetPanelColor(m_pad, look->background);
        for (QPushButton *button : std::as_const(m_padButtons))
            SetPanelColor(button, look->background);
        SetPanelColor(m_surround, look->accent);
    }
    update();
}

void TFormSimulando::resizeToScreen()
{
    const int width = m_codec.ScaleToZoom(m_screenWidth);
    const int height = m_codec.ScaleToZoom(m_screenHeight);
    m_stage->setFixedSize(width, height);
    resize(width + 40, height + 187);
}

void TFormSimulando::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is no new showing.
    if (event->spontaneous())
        return;
    resizeToScreen();
    // Sized to the device screen only now, so centred only now.
    CentreWindow(this);
    m_menu = m_screen = m_prevMenu = m_prevScreen = 0;
    ClearScreen();
    // A device model without screens shows an empty stage.
    if (!ShowScreen(0, 0))
        m_current = TJanelas{};
}

void TFormSimulando::closeEvent(QCloseEvent *event)
{
    ClearScreen();
    m_timer1.stop();
    m_timerFeedBack.stop();
    m_timerContinuo.stop();
    QDialog::closeEvent(event);
}

bool TFormSimulando::ShowScreen(int menu, int screen)
{
    if (menu < 0 || screen < 0 || menu >= Menus.size() || screen >= Menus.at(menu).janelas.size())
        return false;
    m_menu = menu;
    m_screen = screen;
    m_current = Menus.at(menu).janelas.at(screen);
    ClearScreen();
    BuildScreen();
    return true;
}

void TFormSimulando::ClearScreen()
{
    m_held.clear();
    m_timerContinuo.stop();
    // A control may be the one whose press got here: it goes once its
    // event is over, under no name the next screen could want.
    for (TScreenControl *control : m_codec.OrderList()) {
        control->hide();
        control->setObjectName(QString());
        control->deleteLater();
    }
    m_codec.OrderList().clear();
}

void TFormSimulando::BuildScreen()
{
    m_timerFeedBack.stop();
    m_stage->SetImageNormal(QImage());
    m_stage->SetColor(m_current.cor);
    m_stage->SetImageNome(m_current.imagem);
    const QImage background = m_codec.LoadPicture(m_current.imagem);
    if (!background.isNull())
        m_stage->SetImageNormal(background);

    TScreenControlList &list = m_codec.OrderList();
    list.clear();
    for (const TBotoes &record : std::as_const(m_current.botoes))
        list.append(m_codec.CreateButton(record, Menus));
    for (const TCamera &record : std::as_const(m_current.cameras))
        list.append(m_codec.CreateCamera(record));
    for (const TWeb &record : std::as_const(m_current.webs))
        list.append(CreateWebPage(record));
    for (const TBotoesFB &record : std::as_const(m_current.botoesfb))
        list.append(m_codec.CreateFeedbackButton(record));
    for (const TTrackBars &record : std::as_const(m_current.trackbars))
        list.append(m_codec.CreateSlider(record));
    for (const TClocks &record : std::as_const(m_current.clocks))
        list.append(m_codec.CreateClock(record));
    for (const TBatteryMetter &record : std::as_const(m_current.batteries))
        list.append(m_codec.CreateBattery(record));
    for (const TWebSignalMonitor &record : std::as_const(m_current.signals_))
        list.append(m_codec.CreateSignalMonitor(record));

    RestoreStoredOrder(list);
    StartControls();

    if (!m_current.botoesfb.isEmpty() || !m_current.trackbars.isEmpty())
        m_timerFeedBack.start();
    m_stage->update();
}

TZentWebBrowser *TFormSimulando::CreateWebPage(const TWeb &record)
{
    // The live page, not the designer's placeholder.
    auto *control = new TZentWebBrowser(m_stage);
    control->setObjectName(m_codec.NewComponentName(ScreenObjectPrefix::WebPage, 0));
    control->SetOrderIndex(record.handle);
    control->SetObjectId(record.numeroseed);
    control->SetScreenId(record.seedjanela);
    control->setGeometry(m_codec.ScaleToZoom(record.left), m_codec.ScaleToZoom(record.top),
                         m_codec.ScaleToZoom(record.width), m_codec.ScaleToZoom(record.height));
    control->SetEndereco(record.endereco);
    setWindowTitle(record.caption);
    control->Navigate(record.endereco);
    control->show();
    return control;
}

void TFormSimulando::StartControls()
{
    TModulosFeedBackGeral *table = m_link.FeedbackTable();
    const TFeedbackChannelReader reader = [table](int moduleIndex, int channel) -> std::optional<quint8> {
        if (!table)
            return std::nullopt;
        return ReadFeedbackTable(*table, moduleIndex, channel);
    };
    const auto moduleIndex = [table](const QString &name) {
        return table ? FindFeedbackModule(name, *table) : -1;
    };

    for (TScreenControl *control : m_codec.OrderList()) {
        control->setToolTip(QString());
        control->SetShowHint(false);
        // Made on a stage that is already on screen.
        control->show();
        if (auto *button = qobject_cast<TPNGButton *>(control)) {
            connect(button, &TPNGButton::OnMouseDown, this, [this, button] { ButtonMouseDown(button, button->Continuo()); });
            connect(button, &TPNGButton::OnMouseUp, this, [this, button] { ButtonMouseUp(button, button->Continuo()); });
        } else if (auto *feedback = qobject_cast<TPNGFeedBack *>(control)) {
            feedback->SetModuloIndex(moduleIndex(feedback->ModuloP()));
            feedback->SetOnTimer(FeedbackButtonTick(reader));
            connect(feedback, &TPNGFeedBack::OnMouseDown, this,
                    [this, feedback] { ButtonMouseDown(feedback, feedback->Continuo()); });
            connect(feedback, &TPNGFeedBack::OnMouseUp, this,
                    [this, feedback] { ButtonMouseUp(feedback, feedback->Continuo()); });
            feedback->Ativar();
        } else if (auto *slider = qobject_cast<TFeedBackTrackBar *>(control)) {
            slider->SetModuloIdx(moduleIndex(slider->Modulo()));
            if (slider->CanalP() != -1) {
                if (const auto value = reader(slider->ModuloIdx(), slider->CanalP()))
                    slider->SetPosicao(FeedbackPercent(*value));
            }
            slider->SetOnTimer(SliderTick(reader));
            connect(slider, &TFeedBackTrackBar::OnMouseDown, this, [this, slider] { SliderMouseDown(slider); });
            connect(slider, &TFeedBackTrackBar::OnMouseUp, this, [this, slider] { SliderMouseUp(slider); });
            slider->StartFeedback();
        } else if (auto *camera = qobject_cast<TNImage *>(control)) {
            camera->StartCamera();
        } else if (auto *clock = qobject_cast<TSimpleClock *>(control)) {
            clock->StartClock();
        } else if (auto *battery = qobject_cast<TBatteryMonitor *>(control)) {
            battery->StartMonitor();
        } else if (auto *signal = qobject_cast<TWebMonitor *>(control)) {
            signal->StartMonitor();
        }
    }
}

void TFormSimulando::Button1Click()
{
    m_menu = 0;
    m_screen = 0;
    m_timer1.start();
}

void TFormSimulando::Button2Click()
{
    if (m_menu < 0 || m_menu >= Menus.size())
        return;
    const qsizetype count = Menus.at(m_menu).janelas.size();
    if (m_screen >= 1)
        --m_screen;
    else if (count >= 2)
        m_screen = int(count - 1);
    else
        return;
    m_timer1.start();
}

void TFormSimulando::Button3Click()
{
    if (m_menu < 0 || m_menu >= Menus.size())
        return;
    const qsizetype count = Menus.at(m_menu).janelas.size();
    if (m_screen < count - 1)
        ++m_screen;
    else if (count >= 2)
        m_screen = 0;
    else
        return;
    m_timer1.start();
}

void TFormSimulando::Timer1Timer()
{
    m_timer1.stop();
    ShowScreen(m_menu, m_screen);
}

void TFormSimulando::ButtonMouseDown(QWidget *control, int continuous)
{
    if (continuous != 1)
        return;
    m_held = control;
    m_timerContinuo.start();
}

void TFormSimulando::ButtonMouseUp(QWidget *control, int continuous)
{
    if (continuous == 1) {
        m_timerContinuo.stop();
        m_held.clear();
    }
    RunActions(control);
}

void TFormSimulando::SliderMouseDown(QWidget *slider)
{
    m_held = slider;
    m_timerContinuo.start();
}

void TFormSimulando::SliderMouseUp(QWidget *slider)
{
    m_timerContinuo.stop();
    m_held.clear();
    SendSliderLevel(slider);
}

void TFormSimulando::SendSliderLevel(QWidget *control)
{
    auto *slider = qobject_cast<TFeedBackTrackBar *>(control);
    if (!slider)
        return;
    m_link.SendModuleCommand(slider->Modulo(), slider->CanalP() & 0xFF, ModuleLevel(slider->Posicao()));
    slider->SetExecutou(SliderSkippedPolls);
}

void TFormSimulando::TimerContinuoTimer()
{
    QWidget *held = m_held.data();
    if (!held) {
        m_timerContinuo.stop();
        return;
    }
    if (qobject_cast<TFeedBackTrackBar *>(held))
        SendSliderLevel(held);
    else
        RunActions(held);
}

void TFormSimulando::SetMessageService(std::shared_ptr<MessageService> service)
{
    if (service)
        m_messages = std::move(service);
}

void TFormSimulando::ReportSendFailure(const QString &error)
{
    m_messages->notify(QStringLiteral("suiDialog"),
                       QStringLiteral("Não foi possível enviar o comando aos módulos: ") + error,
                       MessageService::Icon::Error);
}

void TFormSimulando::TimerFeedBackTimer()
{
    m_link.SendStatusRequest();
    m_timerFeedBack.setInterval(StatusPollInterval(RandomDraw ? RandomDraw() : 0));
}

void TFormSimulando::RunActions(QWidget *control)
{
    TGFuncoes actions;
    if (auto *button = qobject_cast<TPNGButton *>(control))
        actions = button->ZentFuncoes();
    else if (auto *feedback = qobject_cast<TPNGFeedBack *>(control))
        actions = feedback->ZentFuncoes();
    else
        return; // a slider's actions are the device's business
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (!RunAction(actions.at(i)))
            return;
        if (i + 1 < actions.size() && Pause)
            Pause(PauseBetweenActions);
    }
}

bool TFormSimulando::RunAction(const TFuncoes &action)
{
    switch (action.acao) {
    case KindScreen:
        if (action.funcao >= 0 && action.subfuncao >= 0 && action.funcao < Menus.size()
            && action.subfuncao < Menus.at(action.funcao).janelas.size()) {
            const int menu = m_menu;
            const int screen = m_screen;
            ShowScreen(action.funcao, action.subfuncao);
            m_prevMenu = menu;
            m_prevScreen = screen;
        }
        break;
    case KindScene:
        m_link.SendSceneCommand(action.funcao);
        break;
    case KindModule:
        switch (action.tipo / 100) {
        case 1:
        case 2:
        case 8:
            m_link.SendModuleCommand(action.modulo, action.funcao, action.subfuncao);
            break;
        case 9:
            m_link.SendIrCommand(action.modulo, action.funcao);
            break;
        default:
            break;
        }
        break;
    case KindTiming:
        if (Pause)
            Pause(action.funcao);
        break;
    case KindSystem:
        if (action.funcao == 0) {
            if (Quit)
                Quit();
            return false;
        }
        if (action.funcao == 1) {
            const int menu = m_menu;
            const int screen = m_screen;
            if (ShowScreen(0, 0)) {
                m_prevMenu = menu;
                m_prevScreen = screen;
            }
        } else if (action.funcao == 2) {
            const int menu = m_menu;
            const int screen = m_screen;
            if (ShowScreen(m_prevMenu, m_prevScreen)) {
                m_prevMenu = menu;
                m_prevScreen = screen;
            }
        }
        break;
    case KindSound:
        if (PlaySound && !action.modulo.isEmpty())
            PlaySound(m_soundsFolder + action.modulo);
        break;
    default:
        break;
    }
    return true;
}
