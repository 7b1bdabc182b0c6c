#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Which window a dialog belongs to. A dialog, message box or chooser opens
// above the window the user worked in when it was asked for, and takes the
// focus from it; the window manager keeps it above that window.

// The window a dialog opened now belongs above: the window of the innermost
// living DialogInvoker, unless a modal window opened since; else the
// program's modal window; else its active window; else `fallback`'s window
// when that is shown. Null when there is none.
QWidget *InvokingWindow(QWidget *fallback = nullptr);

// While it lives, the dialogs that the code it wraps opens belong above
// `window`: a window's command that asks or chooses through a service
// shared with other windows names itself as the one asking.
class DialogInvoker {
public:
    explicit DialogInvoker(QWidget *window);
    ~DialogInvoker();
    DialogInvoker(const DialogInvoker &) = delete;
    DialogInvoker &operator=(const DialogInvoker &) = delete;

    // The window of the innermost living scope, on the screen or not,
    // unless a modal window opened since; null when there is none. A
    // closed editor that shows a dialog and comes back once it is done
    // stays the one to give the activation back to.
    static QWidget *innermostWindow();

private:
    friend QWidget *InvokingWindow(QWidget *fallback);
    QPointer<QWidget> m_window;
    // The modal window open when the scope began: one opened later wins.
    QPointer<QWidget> m_modalAtStart;
    DialogInvoker *m_outer = nullptr;
};

// Which window the program's windows without a parent widget (made once at
// start) stay above, given each time one is shown, before the window manager
// sees it: a dialog stays above the invoking window (the main window when
// there is none); a tool window (Qt::Tool: the menu tree, the palette, the
// inspector, the verification window) stays above the main window, and so
// never above other programs. When a dialog the user was in closes (any
// dialog, message box or chooser, with a parent widget or without), the
// window it was opened above is active again, unless the command went on to
// show another dialog or window of that kind, which is left on top. While it
// lives it watches every window of the application.
class DialogOwnership : public QObject {
public:
    explicit DialogOwnership(QWidget *mainWindow);
    ~DialogOwnership() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveActivationBack(QWidget *dialog, QPointer<QWidget> openedFrom);
    // Whether a dialog or window that stays above another was shown since
    // `showsBefore` and is still on the screen, other than `window`.
    bool shownOver(const QWidget *window, quint64 showsBefore) const;

    QPointer<QWidget> m_mainWindow;
    // The window the application activated last.
    QPointer<QWidget> m_lastActivated;
    // The window each dialog on the screen was opened from, when a scope
    // named it.
    QHash<const QWidget *, QPointer<QWidget>> m_openers;
    // Shows of dialogs and windows that stay above another, and the last one.
    quint64 m_standingShows = 0;
    QPointer<QWidget> m_lastStanding;
};

// Brings a window back to the user: restored when minimised, shown and
// raised above its neighbours.
void BringWindowBack(QWidget *window);

// Brings a window back and makes it the active window, so that the keys go
// to it: the window a command opened for the user to work in. A window not
// mapped yet is activated once the window system has mapped it.
void BringWindowBackActive(QWidget *window);
