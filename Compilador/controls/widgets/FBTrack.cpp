/*
 * Runs the feedback slider. StartRunning binds it to its module's feedback row, shows the channel
 * value at once, installs the poll tick, wires the mouse signals to the runner and then calls
 * StartFeedback, which makes the timer. Interval, enabled flag and handler are kept in fields and
 * pushed to the timer only once it exists, so they can be set before or after it is made. A press
 * sends the level and sets Executou, so the next polls leave the thumb where the user put it.
 */
#include "controls/widgets/FBTrack.h"

#include "controls/widgets/ControlRunner.h"
#include "controls/widgets/FeedbackPolling.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A new slider is continuous, of no module type, monitoring nothing.
TControlBinding initialBinding()
{
    TControlBinding binding;
    binding.continuo = 1;
    binding.tipo = -1;
    binding.monitoring = TMonitoringText(QStringLiteral("Nenhum"));
    return binding;
}

} // namespace

TFBTrack::TFBTrack(QWidget *parent) : TAdvNTBar(parent), BoundControlFields(initialBinding()) {}

TFBTrack::~TFBTrack() = default;

void TFBTrack::SetTimerInterval(quint32 interval)
{
    m_timerInterval = interval;
    if (m_timer)
        m_timer->SetInterval(interval);
}

void TFBTrack::SetTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    if (m_timer)
        m_timer->SetEnabled(enabled);
}

void TFBTrack::SetOnTimer(TSimpleTimer::TNotifyEvent handler)
{
    m_onTimer = std::move(handler);
    if (m_timer)
        m_timer->SetOnTimer(m_onTimer);
}

void TFBTrack::StartFeedback()
{
    // The timer is made at most once. A slider with no module name or with channel -1 never gets
    // one, and later calls only repaint.
    if (!m_timer && !m_binding.modulo.isEmpty() && m_binding.canal != -1) {
        m_timer = std::make_unique<TSimpleTimer>();
        // The tick finds this slider again through the user data.
        m_timer->SetUserData(this);
        m_timer->SetInterval(m_timerInterval);
        m_timer->SetOnTimer(m_onTimer);
        m_timer->SetEnabled(true);
    }
    repaint();
}

void TFBTrack::PaintOverlay(QPainter &painter)
{
    PaintOrderBadge(painter);
}

void TFBTrack::mousePressEvent(QMouseEvent *event)
{
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (m_timer)
        m_timer->SetEnabled(false);
    TAdvNTBar::mousePressEvent(event);
}

void TFBTrack::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_timer)
        m_timer->SetEnabled(true);
    emit OnMouseUp(event->button(), event->modifiers(), event->position().toPoint());
    TAdvNTBar::mouseReleaseEvent(event);
}

void TFBTrack::StartRunning(ControlRunner &runner)
{
    SetModuloIdx(runner.feedbackModuleIndex(Modulo()));
    const TFeedbackChannelReader reader = runner.channelReader();
    if (CanalP() != -1 && reader) {
        if (const auto value = reader(ModuloIdx(), CanalP()))
            SetPosicao(FeedbackPercent(*value));
    }
    SetOnTimer(FeedbackPollTick(reader));
    QObject *context = runner.connectionContext();
    // The lambdas hold runner by reference, so runner must outlive these connections, which last
    // until this slider or the context object is destroyed.
    connect(this, &TFBTrack::OnMouseDown, context, [&runner, this] { runner.controlPressed(this); });
    connect(this, &TFBTrack::OnMouseUp, context, [&runner, this] { runner.controlReleased(this); });
    StartFeedback();
}

void TFBTrack::Press(ControlRunner &runner)
{
    // Only the low byte of the channel goes out; for example, CanalP 260 is sent as channel 4.
    runner.sendModuleCommand(Modulo(), CanalP() & 0xFF, ModuleLevelOfPercent(Posicao()));
    SetExecutou(SkippedPollsAfterSend);
}

void TFBTrack::PollFeedback(const TFeedbackChannelReader &reader)
{
    // After a press sets Executou to 4, the next four ticks only count it down from 4 to 0, and
    // the fifth tick reads the channel.
    if (Executou() > 0) {
        SetExecutou(Executou() - 1);
        return;
    }
    if (const std::optional<int> percent = ReadFeedbackPercent(reader, ModuloIdx(), CanalP()))
        SetPosicao(*percent);
}
