#pragma once

// What the start programs do once their awaited window is exposed (see
// ExposedNotice.h): "--rss" stays idle for a while and prints the resident
// set ("rss_kib N"); the program's own start also takes "--open FILE",
// which then opens that project and prints the resident set again
// ("rss_open_kib N").

#include "ExposedNotice.h"
#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>

namespace startoptions {

// Long enough for everything a start defers by a timer to have run.
constexpr int IdleMs = 1500;

inline bool has(int argc, char *argv[], const char *option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

inline QString valueOf(int argc, char *argv[], const char *option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// Sets what the notice does after the exposure from the arguments; open
// opens a project file and tells whether it could.
inline void apply(ExposedNotice &notice, int argc, char *argv[],
                  const std::function<bool(const QString &)> &open = {})
{
    if (!has(argc, argv, "--rss"))
        return;
    const QString project = valueOf(argc, argv, "--open");
    // Timers, not a loop of their own: the start dialog runs its own loop
    // meanwhile, and the measures must run inside it.
    notice.setThen([project, open] {
        QTimer::singleShot(IdleMs, qApp, [project, open] {
            std::printf("rss_kib %lld\n", ProcessStatusKiB("VmRSS"));
            std::fflush(stdout);
            if (project.isEmpty() || !open) {
                QCoreApplication::exit(0);
                return;
            }
            if (!open(project)) {
                std::fprintf(stderr, "could not open %s\n", qPrintable(project));
                QCoreApplication::exit(1);
                return;
            }
            QTimer::singleShot(IdleMs, qApp, [] {
                std::printf("rss_open_kib %lld\n", ProcessStatusKiB("VmRSS"));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    });
}

} // namespace startoptions
