#pragma once

// Used by the start programs of bench_designer: tells on standard output
// the first time a main window is exposed, then ends the program.

#include <QApplication>
#include <QWindow>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

// Under callgrind, the counts up to the exposure are dumped on their own, so
// a profile of the start leaves out what runs after it.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZENT_MARK_EXPOSED() CALLGRIND_DUMP_STATS_AT("exposed")
#else
#define ZENT_MARK_EXPOSED() ((void)0)
#endif

class ExposedNotice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_told && event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(watched);
            QMainWindow *main = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (window && top->windowHandle() == window)
                    main = qobject_cast<QMainWindow *>(top);
            }
            if (main && window->isExposed()) {
                m_told = true;
                ZENT_MARK_EXPOSED();
                std::printf("exposed\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    bool m_told = false;
};
