#include "controls/OrderBadge.h"

#include <QFontMetrics>
#include <QPainter>

QFont OrderBadgeFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(6);
    return font;
}

QRect OrderBadgeRect(const QRect &bounds, QSize textSize, TBadgeCorner corner)
{
    const int w = textSize.width() + 2;
    const int h = textSize.height();
    const bool right = corner == TBadgeCorner::TopRight || corner == TBadgeCorner::BottomRight;
    const bool bottom = corner == TBadgeCorner::BottomLeft || corner == TBadgeCorner::BottomRight;
    const int left = right ? bounds.left() + bounds.width() - w : bounds.left();
    const int top = bottom ? bounds.top() + bounds.height() - h : bounds.top();
    return QRect(left, top, w, h);
}

void DrawOrderBadge(QPainter &painter, const QRect &bounds, int number, TBadgeCorner corner)
{
    const QString text = QString::number(number);
    const QFont font = OrderBadgeFont();
    const QFontMetrics metrics(font, painter.device());
    const QRect box =
        OrderBadgeRect(bounds, QSize(metrics.horizontalAdvance(text), metrics.height()), corner);

    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, Qt::white);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QPoint(box.left() + 1, box.top() + metrics.ascent()), text);
    painter.restore();
}
