#pragma once

#include <QObject>

#include <functional>

// A job that must not run while the program is busy (ProgramActivity): asked
// to run then, it waits and runs once what kept the program busy has ended
// (the last mark went, a modal window closed), after the event that ended
// it, so the answer just given has taken effect first. One run at a time:
// asking again while it waits changes nothing.
class IdleTask : public QObject {
    Q_OBJECT
public:
    explicit IdleTask(std::function<void()> job, QObject *parent = nullptr);
    ~IdleTask() override;

    // Runs the job at once when the program is idle, else waits for it.
    void runWhenIdle();
    void cancel();
    bool waiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wait();
    void retry();

    std::function<void()> m_job;
    bool m_waiting = false;
};
