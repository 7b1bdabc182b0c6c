#pragma once

// Used by the start programs of bench_designer and bench_memory: tells on
// standard output the first time the awaited window is exposed (the main
// window, or a top-level window of a given class), then hands over to what
// the program does next, which by default is to end.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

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
    // The awaited window: a QMainWindow when className is empty.
    explicit ExposedNotice(const char *className = nullptr, QObject *parent = nullptr)
        : QObject(parent), m_className(className)
    {
    }

    // What runs once the window is exposed; ending the program when unset.
    void setThen(std::function<void()> then) { m_then = std::move(then); }

    // The start programs' choice from their arguments: "--dialog" awaits the
    // start dialog instead of the main window.
    static const char *awaitedClass(int argc, char *argv[])
    {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--dialog") == 0)
                return "TFormInicial";
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_told && event->type() == QEvent::Expose) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed() && isAwaited(window)) {
                m_told = true;
                ZENT_MARK_EXPOSED();
                std::printf("exposed\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, m_then ? m_then : [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    bool isAwaited(QWindow *window) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != window)
                continue;
            if (!m_className)
                return qobject_cast<QMainWindow *>(top) != nullptr;
            return top->inherits(m_className);
        }
        return false;
    }

    const char *m_className;
    std::function<void()> m_then;
    bool m_told = false;
};
