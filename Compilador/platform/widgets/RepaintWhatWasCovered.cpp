#include "platform/widgets/RepaintWhatWasCovered.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace {

// How long the window system may take to tell what a closed question
// uncovered.
constexpr int UncoverWaitMs = 150;

} // namespace

ClosesHeldBack::ClosesHeldBack()
{
    QCoreApplication::instance()->installEventFilter(this);
}

ClosesHeldBack::~ClosesHeldBack()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ClosesHeldBack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void RepaintWhatWasCovered(QWidget *window)
{
    if (QCoreApplication::instance()) {
        const ClosesHeldBack held;
        const QDeadlineTimer deadline(UncoverWaitMs);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QThread::msleep(5);
        }
    }
    if (window)
        window->repaint();
}
