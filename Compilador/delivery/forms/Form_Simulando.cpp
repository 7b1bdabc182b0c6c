#include "delivery/forms/Form_Simulando.h"

#include "core/util/ReplaceSeam.h"
#include "platform/sound/SoundPlayer.h"

#include "controls/widgets/ControlKinds.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/WindowPlacement.h"
#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "designer/widgets/DsnStage.h"
#include "platform/widgets/WindowColumn.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Action kinds the simulator carries out.
enum ActionKind { KindScreen = 0, KindScene = 1, KindModule = 2, KindTiming = 4, KindSystem = 5, KindSound = 6 };

constexpr int PauseBetweenActions = 150;

} // namespace

TFormSimulando::TFormSimulando(QWidget *parent)
    : QDialog(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_codec(nullptr)
{
    setWindowTitle(QStringLiteral("Simulando"));
    connect(&m_link, &TModuleUdpLink::sendFailed, this, &TFormSimulando::ReportSendFailure);

    auto *layout = EdgeToEdgeColumn(this);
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
    // A missing or unplayable file plays nothing.
    PlaySound = [](const QString &file) { WaveSoundPlayer().playToEnd(file); };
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
    for (TScreenControl *control : std::as_const(m_controls)) {
        control->hide();
        control->setObjectName(QString());
        control->deleteLater();
    }
    m_controls.clear();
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

    // Kind by kind in the simulator's order, each kind in array order.
    QList<const ControlKind *> kinds;
    for (const ControlKind &kind : ControlKinds())
        kinds.append(&kind);
    std::stable_sort(kinds.begin(), kinds.end(), [](const ControlKind *a, const ControlKind *b) {
        return a->object->simulatorRank < b->object->simulatorRank;
    });
    static const TJanelas noStoredCopy;
    m_controls.clear();
    for (const ControlKind *kind : std::as_const(kinds)) {
        for (qsizetype i = 0; i < kind->object->count(m_current); ++i) {
            TScreenControl *control = m_codec.CreateObject(*kind, m_current, i, noStoredCopy, Menus, true);
            if (const std::optional<QString> caption = control->WindowCaption())
                setWindowTitle(*caption);
            m_controls.append(control);
        }
    }

    RestoreStoredOrder(m_controls);
    StartControls();

    bool showsFeedback = false;
    for (const TScreenControl *control : std::as_const(m_controls))
        showsFeedback = showsFeedback || control->ShowsModuleFeedback();
    if (showsFeedback)
        m_timerFeedBack.start();
    m_stage->update();
}

void TFormSimulando::StartControls()
{
    for (TScreenControl *control : std::as_const(m_controls)) {
        control->setToolTip(QString());
        control->SetShowHint(false);
        // Made on a stage that is already on screen.
        control->show();
        control->StartRunning(*this);
    }
}

int TFormSimulando::feedbackModuleIndex(const QString &name) const
{
    TModulosFeedBackGeral *table = m_link.FeedbackTable();
    return table ? FindFeedbackModule(name, *table) : -1;
}

TFeedbackChannelReader TFormSimulando::channelReader() const
{
    TModulosFeedBackGeral *table = m_link.FeedbackTable();
    return [table](int moduleIndex, int channel) -> std::optional<quint8> {
        if (!table)
            return std::nullopt;
        return ReadFeedbackTable(*table, moduleIndex, channel);
    };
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

void TFormSimulando::controlPressed(TScreenControl *control)
{
    if (!control->RepeatsWhileHeld())
        return;
    m_held = control;
    m_timerContinuo.start();
}

void TFormSimulando::controlReleased(TScreenControl *control)
{
    if (control->RepeatsWhileHeld()) {
        m_timerContinuo.stop();
        m_held.clear();
    }
    control->Press(*this);
}

void TFormSimulando::sendModuleCommand(const QString &module, int function, int value)
{
    m_link.SendModuleCommand(module, function, value);
}

void TFormSimulando::TimerContinuoTimer()
{
    TScreenControl *held = m_held.data();
    if (!held) {
        m_timerContinuo.stop();
        return;
    }
    held->Press(*this);
}

void TFormSimulando::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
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
    // Only pressable controls carry actions the simulator runs; a slider's
    // are the device's business.
    if (const auto *pressed = qobject_cast<TScreenControl *>(control))
        runActionList(pressed->PressActions());
}

void TFormSimulando::runActionList(const TGFuncoes &actions)
{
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
