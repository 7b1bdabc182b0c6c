#include "platform/widgets/DialogPlacement.h"

#include "platform/widgets/WindowOwnership.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace {

// Set on a dialog placed here while it shows: the place is not one the code
// chose, so the next showing is placed again.
constexpr const char *PlacedProperty = "zentPlacedOnShow";

// The window the dialog belongs to, on the screen; null when there is none.
QWidget *ownerOf(const QWidget *dialog, QWidget *mainWindow)
{
    QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QWindow *above = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
    if (!owner && above) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != dialog && window->windowHandle() == above) {
                owner = window;
                break;
            }
        }
    }
    if (!owner)
        owner = InvokingWindow(mainWindow);
    return owner && owner != dialog && owner->isVisible() ? owner : nullptr;
}

} // namespace

DialogPlacement::DialogPlacement(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

DialogPlacement::~DialogPlacement()
{
    qApp->removeEventFilter(this);
}

bool DialogPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::ShowToParent)
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    if (type == QEvent::ShowToParent) {
        // As the dialog's own centring does: the place taken at the show is
        // not a place the code chose.
        if (dialog->property(PlacedProperty).toBool()) {
            dialog->setProperty(PlacedProperty, false);
            dialog->setAttribute(Qt::WA_Moved, false);
        }
        return false;
    }
    // The dialog would centre itself here, moving its frame: shown a second
    // time it would come back one frame lower. Placed here by its client
    // area, it comes back where it was.
    if (dialog->testAttribute(Qt::WA_Moved) || event->spontaneous())
        return false;
    const QWidget *owner = ownerOf(dialog, m_mainWindow);
    const QRect area = WorkAreaOf(owner ? owner : dialog);
    // The dialog's own frame once it has been shown; before, the frame the
    // window manager gave the last dialog (a tool window's may differ), else
    // its owner's.
    QMargins margins = FrameMargins(dialog);
    if (margins.isNull())
        margins = m_dialogFrame.isNull() ? FrameMargins(nullptr, owner ? owner : m_mainWindow.data()) : m_dialogFrame;
    else
        m_dialogFrame = margins;
    const QRect placed =
        CentredWindowRect(dialog->size().grownBy(margins), owner ? owner->frameGeometry() : area, area);
    // Placed by its client area: see PlaceFrameAt.
    dialog->setGeometry(QRect(placed.topLeft() + QPoint(margins.left(), margins.top()), dialog->size()));
    dialog->setProperty(PlacedProperty, true);
    return false;
}
