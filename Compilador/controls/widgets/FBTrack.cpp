#include "controls/widgets/FBTrack.h"

#include <QMouseEvent>
#include <QPainter>

TFBTrack::TFBTrack(QWidget *parent) : TAdvNTBar(parent) {}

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
    if (!m_timer && !m_binding.modulo.isEmpty() && m_binding.canal != -1) {
        m_timer = std::make_unique<TSimpleTimer>();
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
