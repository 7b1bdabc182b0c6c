#pragma once

#include <QObject>

class QWidget;

// While a step holds the window's thread, a window's close asked from its
// frame is refused: no command may start in the middle of the work. Input
// stays queued until the work is done.
class ClosesHeldBack : public QObject {
public:
    ClosesHeldBack();
    ~ClosesHeldBack() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Serves the window system's pending paints (never the user's input) for a
// moment, then paints window at once: the windows a question that just
// closed covered paint again, instead of the question's picture staying on
// the screen while a long step holds the thread.
void RepaintWhatWasCovered(QWidget *window);
