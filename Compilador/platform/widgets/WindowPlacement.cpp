#include "platform/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect KeptOnScreen(const QRect &window, const QRect &workArea)
{
    QRect kept = window;
    if (kept.right() > workArea.right())
        kept.moveRight(workArea.right());
    if (kept.bottom() > workArea.bottom())
        kept.moveBottom(workArea.bottom());
    if (kept.left() < workArea.left())
        kept.moveLeft(workArea.left());
    if (kept.top() < workArea.top())
        kept.moveTop(workArea.top());
    return kept;
}

QRect CentredWindowRect(const QSize &size, const QRect &over, const QRect &workArea)
{
    QRect window(QPoint(0, 0), size);
    window.moveCenter(over.center());
    return KeptOnScreen(window, workArea);
}

QRect WorkAreaOf(const QWidget *widget)
{
    const QScreen *screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void CentreWindow(QWidget *window, const QWidget *owner)
{
    if (!window)
        return;
    const QRect area = WorkAreaOf(owner && owner->isVisible() ? owner : window);
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : area;
    // The frame's own size is known once the window has been shown.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    const QRect placed = CentredWindowRect(frame, over, area);
    window->move(placed.topLeft());
}
