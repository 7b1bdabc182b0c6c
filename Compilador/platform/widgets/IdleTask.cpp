/*
 * Runs a stored job at once when ProgramActivity reports idle; otherwise it marks itself waiting
 * and tries again later. A retry comes from ProgramActivity's markReleased signal, or when an
 * application-wide filter sees a top-level window hide or a window become unblocked. Every retry
 * is queued, so it runs after the event that set it off has been handled, and one wait ends in at
 * most one run of the job.
 */
#include "platform/widgets/IdleTask.h"

#include "platform/widgets/ProgramActivity.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

IdleTask::IdleTask(std::function<void()> job, QObject *parent)
    : QObject(parent)
    , m_job(std::move(job))
{
    // Queued, so retry runs after the code that released the mark has returned, not in the middle
    // of it.
    connect(&ProgramActivity::instance(), &ProgramActivity::markReleased, this, &IdleTask::retry,
            Qt::QueuedConnection);
}

IdleTask::~IdleTask()
{
    cancel();
}

void IdleTask::runWhenIdle()
{
    if (m_waiting)
        return;
    if (ProgramActivity::instance().busy()) {
        wait();
        return;
    }
    m_job();
}

void IdleTask::wait()
{
    m_waiting = true;
    // A modal window or popup opened without a mark ends with a window
    // hidden (and the windows it blocked unblocked).
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void IdleTask::cancel()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void IdleTask::retry()
{
    // If the program is busy again (another mark, another modal window), the task keeps waiting
    // for the next trigger.
    if (!m_waiting || ProgramActivity::instance().busy())
        return;
    // Clears the waiting state before running the job, so a job that calls runWhenIdle again can
    // start a new wait instead of being ignored.
    cancel();
    m_job();
}

bool IdleTask::eventFilter(QObject *watched, QEvent *event)
{
    const bool windowGone = event->type() == QEvent::Hide && watched->isWidgetType()
                            && static_cast<QWidget *>(watched)->isWindow();
    // The filter never consumes an event. Any top-level hide queues a retry, and that retry does
    // nothing unless the program has become idle.
    if (windowGone || event->type() == QEvent::WindowUnblocked)
        QMetaObject::invokeMethod(this, &IdleTask::retry, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
