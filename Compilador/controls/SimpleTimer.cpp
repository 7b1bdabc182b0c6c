/*
 * Runs every light timer from one shared QObject dispatcher. Each TSimpleTimer acquires the
 * dispatcher when built and releases it when destroyed, so a use count frees the dispatcher along
 * with the last timer. Enabling a timer starts a system timer on the dispatcher and records its
 * id. The dispatcher maps each tick's id back to its timer and calls that timer's handler.
 */
#include "controls/SimpleTimer.h"

#include <QHash>
#include <QTimerEvent>

#include <chrono>
#include <limits>

// Receives the system timer events of every light timer.
class TLightTimerDispatcher : public QObject {
public:
    static TLightTimerDispatcher *Acquire()
    {
        // Created on first use without a Qt parent; the count rises once per timer.
        if (!s_instance)
            s_instance = new TLightTimerDispatcher;
        ++s_instance->m_users;
        return s_instance;
    }

    static void Release()
    {
        // A release with no dispatcher left is ignored; only the release that brings the count to
        // zero frees the dispatcher.
        if (!s_instance || --s_instance->m_users > 0)
            return;
        TLightTimerDispatcher *last = s_instance;
        s_instance = nullptr;
        // Freed from inside one of its own ticks (the handler freed the last
        // timer): it must outlive the tick it is delivering.
        if (last->m_dispatching)
            last->deleteLater();
        else
            delete last;
    }

    static TLightTimerDispatcher *Instance() { return s_instance; }

    int Start(TSimpleTimer *timer, quint32 interval)
    {
        // startTimer takes an int millisecond count, so larger intervals are capped: 0xFFFFFFFF
        // becomes 2147483647.
        const auto ms = std::chrono::milliseconds(
            qMin<quint32>(interval, quint32(std::numeric_limits<int>::max())));
        const int id = startTimer(ms);
        // Id 0 means no system timer started. Nothing is recorded, and the timer then reports that
        // it is not ticking.
        if (id != 0)
            m_timers.insert(id, timer);
        return id;
    }

    void Stop(int id)
    {
        m_timers.remove(id);
        killTimer(id);
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        // A tick whose id is no longer mapped, or whose timer has no handler, is dropped.
        TSimpleTimer *timer = m_timers.value(event->timerId());
        if (!timer || !timer->m_onTimer)
            return;
        // The handler may free its timer or change the handler it runs in.
        const TSimpleTimer::TNotifyEvent handler = timer->m_onTimer;
        m_dispatching = true;
        handler(timer);
        m_dispatching = false;
    }

private:
    TLightTimerDispatcher() = default;

    static inline TLightTimerDispatcher *s_instance = nullptr;
    int m_users = 0;
    bool m_dispatching = false;
    QHash<int, TSimpleTimer *> m_timers;
};

TSimpleTimer::TSimpleTimer() : TSimpleTimer(1000, nullptr) {}

TSimpleTimer::TSimpleTimer(quint32 interval, TNotifyEvent handler)
    : m_interval(interval), m_onTimer(std::move(handler))
{
    // The returned pointer is not kept; timers reach the dispatcher later through Instance().
    TLightTimerDispatcher::Acquire();
}

TSimpleTimer::~TSimpleTimer()
{
    if (m_enabled)
        SetEnabled(false);
    // The system timer is stopped before the dispatcher is released, so no tick can reach this
    // timer after it is gone.
    StopSystemTimer();
    TLightTimerDispatcher::Release();
}

QObject *TSimpleTimer::SharedDispatcher()
{
    return TLightTimerDispatcher::Instance();
}

void TSimpleTimer::StartSystemTimer()
{
    // Any earlier system timer is stopped first, so a timer never holds two ids.
    StopSystemTimer();
    if (TLightTimerDispatcher *dispatcher = TLightTimerDispatcher::Instance())
        m_systemTimerId = dispatcher->Start(this, m_interval);
}

void TSimpleTimer::StopSystemTimer()
{
    if (m_systemTimerId == 0)
        return;
    if (TLightTimerDispatcher *dispatcher = TLightTimerDispatcher::Instance())
        dispatcher->Stop(m_systemTimerId);
    m_systemTimerId = 0;
}

void TSimpleTimer::SetEnabled(bool enabled)
{
    if (enabled) {
        // Interval 0 leaves the timer as it was: neither marked running nor ticking.
        if (m_interval == 0)
            return;
        StartSystemTimer();
        m_enabled = true;
    } else {
        m_enabled = false;
        StopSystemTimer();
    }
}

void TSimpleTimer::SetInterval(quint32 interval)
{
    if (m_interval == interval)
        return;
    m_interval = interval;
    // A stopped timer only stores the interval, which takes effect at the next enable.
    if (!m_enabled)
        return;
    if (m_interval == 0)
        StopSystemTimer();
    else
        StartSystemTimer();
}

void TSimpleTimer::SetOnTimer(TNotifyEvent handler)
{
    m_onTimer = std::move(handler);
    if (!m_onTimer && m_enabled)
        StopSystemTimer();
}
