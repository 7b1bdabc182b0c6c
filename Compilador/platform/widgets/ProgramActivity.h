#pragma once

#include <QObject>

// Whether the program is in the middle of something the user must finish or
// wait for: a question, dialog or file chooser not answered yet, or a long
// step holding the window's thread. Timers fire inside any dialog's event
// loop, so work that starts by itself (the auto-save) asks here first and,
// while the program is busy, waits (IdleTask).
//
// A question is marked around the routine that asks, not around its box, so
// a question answered from a script counts as open while it is answered;
// Qt's modal windows and open popups count too, marked or not.
class ProgramActivity : public QObject {
    Q_OBJECT
public:
    enum class Kind { Question, Work };

    // Held for as long as a question, dialog or chooser is open (Question)
    // or a long step runs (Work).
    class Mark {
    public:
        explicit Mark(Kind kind = Kind::Question);
        ~Mark();
        Mark(const Mark &) = delete;
        Mark &operator=(const Mark &) = delete;

    private:
        Kind m_kind;
    };

    static ProgramActivity &instance();

    bool questionOpen() const;
    bool working() const { return m_work > 0; }
    bool busy() const { return questionOpen() || working(); }

signals:
    // A mark went: the program may be idle again (or still busy with another).
    // Sent while the routine that held it is still returning, so a receiver
    // that acts on it connects queued, to see the answer given take effect.
    void markReleased();

private:
    ProgramActivity() = default;

    int m_questions = 0;
    int m_work = 0;
};
