#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class TLightTimerDispatcher;

// A light millisecond timer: a plain object, not a QObject of its own. All
// light timers share one dispatcher object that receives the system's timer
// events and routes each tick to its timer. The dispatcher exists while at
// least one light timer does. GUI thread only.
class TSimpleTimer {
public:
    using TNotifyEvent = std::function<void(TSimpleTimer *sender)>;

    TSimpleTimer();
    TSimpleTimer(quint32 interval, TNotifyEvent handler);
    ~TSimpleTimer();
    TSimpleTimer(const TSimpleTimer &) = delete;
    TSimpleTimer &operator=(const TSimpleTimer &) = delete;

    // Marked running. Enabling with interval 0 does nothing.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    quint32 Interval() const { return m_interval; }
    // On a running timer a new interval restarts it; 0 stops the ticks while
    // the timer stays marked running, and a later non-zero interval resumes.
    void SetInterval(quint32 interval);

    const TNotifyEvent &OnTimer() const { return m_onTimer; }
    // Clearing the handler of a running timer stops its ticks (the mark
    // stays); assigning one again does not restart them.
    void SetOnTimer(TNotifyEvent handler);

    // Set by the control that owns the timer; forgotten when that object goes.
    QObject *UserData() const { return m_userData; }
    void SetUserData(QObject *object) { m_userData = object; }

    // Whether a system timer is running for this timer, so ticks will come.
    bool IsTicking() const { return m_systemTimerId != 0; }

    // The shared dispatcher; null while no light timer exists.
    static QObject *SharedDispatcher();

private:
    friend class TLightTimerDispatcher;
    void StartSystemTimer();
    void StopSystemTimer();

    int m_systemTimerId = 0;
    bool m_enabled = false;
    quint32 m_interval = 1000;
    TNotifyEvent m_onTimer;
    QPointer<QObject> m_userData;
};
