#pragma once

#include "controls/widgets/AdvNTBar.h"
#include "controls/FeedbackBinding.h"
#include "controls/SimpleTimer.h"
#include "core/model/Types_Zent.h"

#include <memory>

// The slider bound to a module channel: the binding fields, the light timer
// that polls the channel once started, the pause of that polling while the
// pointer holds the slider, the action list and the order badge.
class TFBTrack : public TAdvNTBar, public BoundControlFields {
    Q_OBJECT
public:
    explicit TFBTrack(QWidget *parent = nullptr);
    ~TFBTrack() override;

    // Polling period in ms.
    quint32 TimerInterval() const { return m_timerInterval; }
    void SetTimerInterval(quint32 interval);
    bool TimerEnabled() const { return m_timerEnabled; }
    void SetTimerEnabled(bool enabled);
    // Handler of the polling timer; given to the timer at once when it exists.
    const TSimpleTimer::TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TSimpleTimer::TNotifyEvent handler);
    // The polling timer, once StartFeedback made it.
    TSimpleTimer *LightTimer() const { return m_timer.get(); }

    // Number of coming polls that leave the position alone (after the user
    // moved the slider and its value was sent).
    int Executou() const { return m_executou; }
    void SetExecutou(int count) { m_executou = count; }

    // Running: bound to its module's row of the feedback table and showing
    // its channel at once, polling it (StartFeedback). Held down, it sends
    // its level again and again; a press sends it once and leaves the next
    // polls alone. Its action list is the device's business.
    void StartRunning(ControlRunner &runner) override;
    void Press(ControlRunner &runner) override;
    bool RepeatsWhileHeld() const override { return true; }
    bool ShowsModuleFeedback() const override { return true; }
    // Counts down the skipped polls (Executou) or sets Posicao to the channel
    // value as a percentage.
    void PollFeedback(const TFeedbackChannelReader &reader) override;
    // Polls left alone after the slider sent its level, so the module can
    // catch up.
    static constexpr int SkippedPollsAfterSend = 4;

    // Starts a bound slider (module name and channel set): a light timer with
    // TimerInterval and OnTimer, made once and enabled whatever TimerEnabled
    // says. Repaints in every case.
    Q_INVOKABLE void StartFeedback();

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void PaintOverlay(QPainter &painter) override;
    // Polling pauses while the pointer holds the slider.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<TSimpleTimer> m_timer;
    TSimpleTimer::TNotifyEvent m_onTimer;
    quint32 m_timerInterval = 2000;
    bool m_timerEnabled = false;
    int m_executou = 0;
};
