#include "platform/widgets/WindowOwnership.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Scopes nest on the GUI thread only.
DialogInvoker *innermostInvoker = nullptr;

// Set on a window whose owner this code gave, so that the link is dropped
// when the window hides and it is free to open above another window next time.
constexpr const char *OwnerGivenProperty = "zentDialogOwnerGiven";

bool canOwnDialogs(const QWidget *window)
{
    if (!window || !window->isVisible())
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

enum class Ownership { None, AboveInvoker, AboveMainWindow };

// What a window without a parent widget stays above. The X11 platform tells
// the window manager the owner of dialogs and tool windows only: a plain
// window (Qt::Window) that must stay above another is made a dialog.
Ownership ownershipOf(const QWidget *widget)
{
    if (!widget->isWindow() || widget->parentWidget())
        return Ownership::None;
    switch (widget->windowType()) {
    case Qt::Dialog:
    case Qt::Window:
    case Qt::Sheet:
        return Ownership::AboveInvoker;
    case Qt::Tool:
        return Ownership::AboveMainWindow;
    default:
        return Ownership::None;
    }
}

// Whether `window` already stays, directly or through others, above `dialog`.
bool staysAbove(const QWindow *window, const QWindow *dialog)
{
    for (const QWindow *w = window; w; w = w->transientParent()) {
        if (w == dialog)
            return true;
    }
    return false;
}

// A dialog, a message box, a chooser, or any window shown modally.
bool isDialog(const QWidget *widget)
{
    return widget->isWindow()
        && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet || widget->isModal());
}

// The window a dialog gives the activation back to once it is gone: the
// one it was opened from when that one is on the screen again (a scope
// named it), else the one it was opened above (its transient parent); the
// program's modal window instead while another one is open. Null when
// there is none on the screen.
QWidget *windowToGiveBackTo(const QWidget *dialog, QWidget *openedFrom, const QWindow *openedAbove)
{
    QWidget *found = canOwnDialogs(openedFrom) ? openedFrom : nullptr;
    if (!found && openedAbove) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != dialog && window->windowHandle() == openedAbove) {
                found = window;
                break;
            }
        }
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != dialog)
        found = modal;
    if (!canOwnDialogs(found) || found->isMinimized())
        return nullptr;
    return found;
}

} // namespace

QWidget *InvokingWindow(QWidget *fallback)
{
    QWidget *modal = QApplication::activeModalWidget();
    for (DialogInvoker *scope = innermostInvoker; scope; scope = scope->m_outer) {
        if (modal && modal != scope->m_modalAtStart)
            break;
        QWidget *window = scope->m_window ? scope->m_window->window() : nullptr;
        if (canOwnDialogs(window))
            return window;
    }
    if (canOwnDialogs(modal))
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && canOwnDialogs(active->window()))
        return active->window();
    QWidget *own = fallback ? fallback->window() : nullptr;
    return canOwnDialogs(own) ? own : nullptr;
}

DialogInvoker::DialogInvoker(QWidget *window)
    : m_window(window)
    , m_modalAtStart(QApplication::activeModalWidget())
    , m_outer(innermostInvoker)
{
    innermostInvoker = this;
}

DialogInvoker::~DialogInvoker()
{
    innermostInvoker = m_outer;
}

QWidget *DialogInvoker::innermostWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    for (DialogInvoker *scope = innermostInvoker; scope; scope = scope->m_outer) {
        if (modal && modal != scope->m_modalAtStart)
            return nullptr;
        if (scope->m_window)
            return scope->m_window->window();
    }
    return nullptr;
}

DialogOwnership::DialogOwnership(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

DialogOwnership::~DialogOwnership()
{
    qApp->removeEventFilter(this);
}

bool DialogOwnership::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType()) {
        m_lastActivated = static_cast<QWidget *>(watched);
        return false;
    }
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == m_mainWindow)
        return false;
    const Ownership ownership = ownershipOf(widget);
    if (type == QEvent::Show && widget->isWindow()
        && (isDialog(widget) || ownership == Ownership::AboveInvoker)) {
        ++m_standingShows;
        m_lastStanding = widget;
    }
    if (isDialog(widget)) {
        if (type == QEvent::Show)
            m_openers.insert(widget, DialogInvoker::innermostWindow());
        else
            giveActivationBack(widget, m_openers.take(widget));
    }
    if (ownership == Ownership::None)
        return false;
    QWindow *handle = widget->windowHandle();
    if (!handle)
        return false;
    if (type == QEvent::Hide) {
        if (widget->property(OwnerGivenProperty).toBool()) {
            handle->setTransientParent(nullptr);
            widget->setProperty(OwnerGivenProperty, false);
        }
        return false;
    }
    // The show event comes before the window is mapped, so the window
    // manager learns the owner together with the window.
    QWidget *owner = ownership == Ownership::AboveInvoker ? InvokingWindow(m_mainWindow) : m_mainWindow.data();
    if (owner == widget || (owner && staysAbove(owner->windowHandle(), handle)))
        owner = canOwnDialogs(m_mainWindow) ? m_mainWindow.data() : nullptr;
    if (!owner || !owner->windowHandle() || staysAbove(owner->windowHandle(), handle))
        return false;
    handle->setTransientParent(owner->windowHandle());
    widget->setProperty(OwnerGivenProperty, true);
    return false;
}

void DialogOwnership::giveActivationBack(QWidget *dialog, QPointer<QWidget> openedFrom)
{
    // Left to itself the window manager may activate any window of the
    // program (openbox takes the main window rather than a tool window such
    // as an editor): the keys would then go elsewhere than where the user
    // was. Only a dialog the user was in gives the activation away.
    if (!dialog->isModal() && m_lastActivated != dialog && QApplication::activeWindow() != dialog)
        return;
    const QWindow *handle = dialog->windowHandle();
    const QPointer<const QWindow> openedAbove = handle ? handle->transientParent() : nullptr;
    const QPointer<QWidget> gone = dialog;
    const quint64 showsAtClose = m_standingShows;
    // Once the dialog is off the screen and the command that opened it has
    // gone on (it may open another one, or show the window it came from
    // again): asked while the dialog is still there, the window manager
    // would hand the request to the dialog itself.
    QMetaObject::invokeMethod(
        this,
        [this, gone, openedFrom, openedAbove, showsAtClose] {
            if (gone && gone->isVisible())
                return;
            QWidget *window = windowToGiveBackTo(gone, openedFrom, openedAbove);
            if (!window || shownOver(window, showsAtClose))
                return;
            window->activateWindow();
            window->raise();
        },
        Qt::QueuedConnection);
}

bool DialogOwnership::shownOver(const QWidget *window, quint64 showsBefore) const
{
    // The command went on to show a window of its own (the progress of a
    // long step that runs before the event loop turns again): raising the
    // dialog's opener now would bury it.
    return m_standingShows != showsBefore && m_lastStanding && m_lastStanding != window
           && m_lastStanding->isVisible();
}

void BringWindowBack(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

void BringWindowBackActive(QWidget *window)
{
    if (!window)
        return;
    BringWindowBack(window);
    window->activateWindow();
}
