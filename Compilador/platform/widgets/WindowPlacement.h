#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

class QWidget;

// Where a window of `size` goes centred over `over`, moved as little as
// needed to lie inside the work area (its top-left corner always does, so
// a window taller or wider than the screen still shows its title bar).
QRect CentredWindowRect(const QSize &size, const QRect &over, const QRect &workArea);

// The same rectangle kept inside the work area.
QRect KeptOnScreen(const QRect &window, const QRect &workArea);

// A frame of `size` centred on the work area, moved as little as needed into
// `preferred` (a part of the work area kept clear of other windows) when it
// fits there.
QRect CentredPreferringArea(const QSize &size, const QRect &workArea, const QRect &preferred);

// The work area of the screen the widget is on (the primary screen when
// it has none yet).
QRect WorkAreaOf(const QWidget *widget);

// Centres the window over its owner when the owner is shown, else on its
// screen, and keeps it on the screen.
void CentreWindow(QWidget *window, const QWidget *owner = nullptr);

// What a frame adds around a client area, when it can be trusted: no side
// negative and the sides together less than half the frame. While a window
// manager still frames a window's old size around a new client, the sides
// read negative (or too large); such a frame has not settled yet.
std::optional<QMargins> SettledFrameMargins(const QRect &client, const QRect &frame);

// A frame no larger than the work area, moved as little as needed into it.
QRect FrameKeptOnScreen(const QRect &frame, const QRect &workArea);

// What the window manager's frame adds around a window's client area: the
// window's own frame once it has been shown and has settled, else that of
// `reference` (a shown window of the program, whose title bar and borders
// are alike), else nothing.
QMargins FrameMargins(const QWidget *window, const QWidget *reference = nullptr);

// Places a window so that its frame, title bar included, covers `planned`
// kept on its screen's work area; the client area is what the frame leaves.
// Until the window manager has framed the window, a frame that has not
// settled is never taken for its own.
void SetFrameGeometry(QWidget *window, const QRect &planned, const QWidget *reference = nullptr);

// Puts a window's frame, title bar included, at `frameTopLeft`, its size
// kept. The window is placed by its client area and the frame the window
// manager gave it (before its first show, `reference`'s): a window that was
// on the screen before and is moved by its frame while hidden would have
// that frame counted twice when it shows again, and come back lower.
void PlaceFrameAt(QWidget *window, const QPoint &frameTopLeft, const QWidget *reference = nullptr);

// The screen row just below the widget (its bottom edge on the screen + 1).
int ScreenBottomOf(const QWidget *widget);
