#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QPainter;

// The order badge: a control's drawing-order number in red 6 pt "Arial" on a
// white box in one corner of the control.

enum class TBadgeCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

QFont OrderBadgeFont();

// The white box for a number whose text measures textSize: two pixels wider
// than the text, as high as it, in the given corner of bounds.
QRect OrderBadgeRect(const QRect &bounds, QSize textSize, TBadgeCorner corner);

void DrawOrderBadge(QPainter &painter, const QRect &bounds, int number, TBadgeCorner corner);
// The same for a painter on a widget with widgetFont, from a kept picture of
// the badge where that gives the same pixels: a screen repaints many badges.
void DrawOrderBadge(QPainter &painter, const QRect &bounds, int number, TBadgeCorner corner,
                    const QFont &widgetFont);
