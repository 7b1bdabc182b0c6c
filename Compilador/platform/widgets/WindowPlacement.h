#pragma once

#include <QRect>

class QWidget;

// Where a window of `size` goes centred over `over`, moved as little as
// needed to lie inside the work area (its top-left corner always does, so
// a window taller or wider than the screen still shows its title bar).
QRect CentredWindowRect(const QSize &size, const QRect &over, const QRect &workArea);

// The same rectangle kept inside the work area.
QRect KeptOnScreen(const QRect &window, const QRect &workArea);

// The work area of the screen the widget is on (the primary screen when
// it has none yet).
QRect WorkAreaOf(const QWidget *widget);

// Centres the window over its owner when the owner is shown, else on its
// screen, and keeps it on the screen.
void CentreWindow(QWidget *window, const QWidget *owner = nullptr);
