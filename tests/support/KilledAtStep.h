#pragma once

#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace zenttest {

// Whether the threads of the pool that painting uses have ended, their
// exit done too: a child process has only the thread that forks it, so work
// given to the pool's threads, or a lock one of them held while it ended,
// would wait in the child for ever.
inline bool PoolThreadsEnded()
{
    if (!QThreadPool::globalInstance()->waitForDone(10000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        bool pooled = false;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            pooled = pooled || FileBytes(tasks.filePath(task + QStringLiteral("/comm"))).startsWith("Thread (pooled)");
        if (!pooled)
            return true;
        QThread::msleep(1);
    }
    return false;
}


// How a child process of RunKilledAtStep ended.
enum class ChildEnd {
    Killed,   // it stopped at the step asked, as a kill at that moment would
    Finished, // the work had fewer steps and ended well
    Failed,   // the work ended and said it failed
    Lost,     // no child, or it died otherwise (a signal, the alarm of a hang)
};

// Runs work in a child process that ends itself, at once and without any
// tidying, at the step-th call of the step function work is given (the
// first call is step 1): the files then show what a kill at that moment
// leaves. work returns whether it succeeded. A child that hangs is ended by
// an alarm after a minute, so a hang fails the test instead of blocking it.
// The child has only the thread that forks: work must not wait on another
// thread of the test.
inline ChildEnd RunKilledAtStep(int step, const std::function<bool(const std::function<void()> &nextStep)> &work)
{
    constexpr int KilledStatus = 42;
    const pid_t child = ::fork();
    if (child < 0)
        return ChildEnd::Lost;
    if (child == 0) {
        ::alarm(60);
        int steps = 0;
        const std::function<void()> nextStep = [&] {
            if (++steps == step)
                ::_exit(KilledStatus);
        };
        ::_exit(work(nextStep) ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildEnd::Lost;
    switch (WEXITSTATUS(status)) {
    case 0:
        return ChildEnd::Finished;
    case KilledStatus:
        return ChildEnd::Killed;
    default:
        return ChildEnd::Failed;
    }
}

} // namespace zenttest
