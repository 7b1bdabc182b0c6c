#pragma once

#include "controls/widgets/ControlRunner.h"
#include "core/model/Types_Zent.h"
#include "delivery/ModuleUdpLink.h"
#include "editors/widgets/ScreenCodec.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class MessageService;

class QFrame;
class QPushButton;
class TDsnStage;
class TScreenControl;

// The simulator: runs the compiled screens on the PC with live controls,
// moves between screens, carries out the actions of pressed buttons and
// talks to the automation modules through its UDP link. It runs the live
// controls (ControlRunner): they report their presses and ask it to send.
class TFormSimulando : public QDialog, private ControlRunner {
    Q_OBJECT
public:
    explicit TFormSimulando(QWidget *parent = nullptr);
    ~TFormSimulando() override;

    // The device model of the last compile; read only here.
    TMenu_Geral Menus;

    // The link to the modules. The main window binds its listener when it
    // creates this window (StartListener) and stops start-up on failure.
    TModuleUdpLink &Link() { return m_link; }
    bool StartListener(QString *error, quint16 port = ModuleUdpPort,
                       const QHostAddress &address = QHostAddress(QHostAddress::AnyIPv4));
    // The module feedback table status replies write and controls read.
    void SetFeedbackTable(TModulosFeedBackGeral *table) { m_link.SetFeedbackTable(table); }

    void SetZoomFactor(double factor) { m_codec.SetZoomFactor(factor); }
    void SetImagesFolder(const QString &folder) { m_codec.SetImagesFolder(folder); }
    void SetSoundsFolder(const QString &folder) { m_soundsFolder = folder; }
    // The device's screen size, in device pixels.
    void SetScreenSize(int width, int height);

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    // Where a send the system refused is told.
    MessageService &Messages() const { return *m_messages; }
    void SetMessageService(std::shared_ptr<MessageService> service);

    // Seams: the pause of a timing action and between actions, the sound
    // player (file path, played to its end), the end of the program and the
    // draw of 0 to 4 for the status poll.
    std::function<void(int ms)> Pause;
    std::function<void(const QString &file)> PlaySound;
    std::function<void()> Quit;
    std::function<int()> RandomDraw;

    // The shown screen and the one shown before it.
    int CurrentMenu() const { return m_menu; }
    int CurrentScreen() const { return m_screen; }
    int PreviousMenu() const { return m_prevMenu; }
    int PreviousScreen() const { return m_prevScreen; }
    const TJanelas &CurrentRecord() const { return m_current; }
    // The live controls of the shown screen, in drawing order.
    const TScreenControlList &Controls() const { return m_controls; }
    TDsnStage *Stage() const { return m_stage; }
    QTimer &FeedbackTimer() { return m_timerFeedBack; }
    QTimer &ContinuousTimer() { return m_timerContinuo; }

    // Navigation pad: home, previous and next screen (through the 10 ms timer).
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void BuildScreen();
    void ClearScreen();
    // Runs the action list of a push button, feedback button or slider.
    void RunActions(QWidget *control);

    // Timer ticks: the pad's screen change, a held control's repeat, the
    // status poll.
    void Timer1Timer();
    void TimerContinuoTimer();
    void TimerFeedBackTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StartControls();
    // ControlRunner
    QObject *connectionContext() override { return this; }
    int feedbackModuleIndex(const QString &name) const override;
    TFeedbackChannelReader channelReader() const override;
    // A control that repeats while held becomes the held one until released;
    // a release presses it once more (runs its actions, sends its level).
    void controlPressed(TScreenControl *control) override;
    void controlReleased(TScreenControl *control) override;
    void runActionList(const TGFuncoes &actions) override;
    void sendModuleCommand(const QString &module, int function, int value) override;
    // Shows menu/screen of Menus at once; false when there is no such screen.
    bool ShowScreen(int menu, int screen);
    bool RunAction(const TFuncoes &action);
    void resizeToScreen();

    void ReportSendFailure(const QString &error);

    TModuleUdpLink m_link;
    std::shared_ptr<MessageService> m_messages;
    TDsnStage *m_stage = nullptr;
    QFrame *m_surround = nullptr;
    QFrame *m_bottomPanel = nullptr;
    QFrame *m_pad = nullptr;
    QList<QPushButton *> m_padButtons;
    TScreenCodec m_codec;
    TScreenControlList m_controls;
    QTimer m_timer1;
    QTimer m_timerContinuo;
    QTimer m_timerFeedBack;
    QPointer<TScreenControl> m_held;
    TJanelas m_current;
    int m_menu = 0;
    int m_screen = 0;
    int m_prevMenu = 0;
    int m_prevScreen = 0;
    int m_screenWidth = 240;
    int m_screenHeight = 320;
    int m_colorScheme = 0;
    QString m_soundsFolder;
};
