#include "platform/widgets/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Until a window is first shown its frame is a guess: once the window
// manager has framed it, the window is made to fill the planned frame.
class FrameFitter : public QObject {
public:
    static constexpr const char *Name = "zentFrameFitter";

    FrameFitter(QWidget *window, const QRect &frame)
        : QObject(window)
        , m_frame(frame)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide) {
            finish(window);
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) || !window->isVisible())
            return false;
        // Only a frame that has settled: one read while the window manager
        // still frames the old size would make the window grow by its size.
        const std::optional<QMargins> margins = SettledFrameMargins(window->geometry(), window->frameGeometry());
        if (!margins || margins->isNull())
            return false;
        finish(window);
        const QSize client = m_frame.size().shrunkBy(*margins).expandedTo(QSize(1, 1));
        if (window->size() != client)
            window->resize(client);
        if (window->pos() != m_frame.topLeft())
            window->move(m_frame.topLeft());
        return false;
    }

private:
    void finish(QWidget *window)
    {
        window->removeEventFilter(this);
        deleteLater();
    }

    QRect m_frame;
};

} // namespace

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

QRect CentredPreferringArea(const QSize &size, const QRect &workArea, const QRect &preferred)
{
    const QRect centred = CentredWindowRect(size, workArea, workArea);
    if (preferred.isValid() && preferred.width() >= size.width() && preferred.height() >= size.height())
        return KeptOnScreen(centred, preferred);
    return centred;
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
    const QWidget *shownOwner = owner && owner->isVisible() ? owner : nullptr;
    const QRect area = WorkAreaOf(shownOwner ? shownOwner : window);
    const QRect over = shownOwner ? shownOwner->frameGeometry() : area;
    // The frame's own margins are known once the window has been shown;
    // until then the owner's stand for them.
    const QSize frame = window->size().grownBy(FrameMargins(window, shownOwner));
    const QRect placed = CentredWindowRect(frame, over, area);
    // Shown again, a window moved by its frame would come back one frame lower.
    PlaceFrameAt(window, placed.topLeft(), shownOwner);
}

std::optional<QMargins> SettledFrameMargins(const QRect &client, const QRect &frame)
{
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return std::nullopt;
    // A frame is a border and a title bar, never most of the window.
    if (2 * (margins.left() + margins.right()) > frame.width() || 2 * (margins.top() + margins.bottom()) > frame.height())
        return std::nullopt;
    return margins;
}

QRect FrameKeptOnScreen(const QRect &frame, const QRect &workArea)
{
    return KeptOnScreen(QRect(frame.topLeft(), frame.size().boundedTo(workArea.size())), workArea);
}

QMargins FrameMargins(const QWidget *window, const QWidget *reference)
{
    const auto margins = [](const QWidget *w) {
        return SettledFrameMargins(w->geometry(), w->frameGeometry()).value_or(QMargins());
    };
    // A window never shown has no frame yet: its size is the client's.
    if (window && window->isWindow()) {
        const QMargins own = margins(window);
        if (!own.isNull())
            return own;
    }
    if (reference && reference->isWindow() && reference->isVisible())
        return margins(reference);
    return {};
}

void SetFrameGeometry(QWidget *window, const QRect &planned, const QWidget *reference)
{
    if (!window)
        return;
    const QScreen *screen = QGuiApplication::screenAt(planned.center());
    const QRect frame = FrameKeptOnScreen(planned, screen ? screen->availableGeometry() : WorkAreaOf(window));
    delete window->findChild<QObject *>(QLatin1String(FrameFitter::Name), Qt::FindDirectChildrenOnly);
    if (FrameMargins(window).isNull())
        new FrameFitter(window, frame);
    const QMargins margins = FrameMargins(window, reference);
    window->resize(frame.size().shrunkBy(margins).expandedTo(QSize(1, 1)));
    // A window's position is that of its frame: before the first show the
    // window manager is asked to put the frame there.
    window->move(frame.topLeft());
}

void PlaceFrameAt(QWidget *window, const QPoint &frameTopLeft, const QWidget *reference)
{
    if (!window)
        return;
    const QMargins margins = FrameMargins(window, reference);
    window->setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window->size()));
}

int ScreenBottomOf(const QWidget *widget)
{
    return widget ? widget->mapToGlobal(QPoint(0, widget->height())).y() : 0;
}
