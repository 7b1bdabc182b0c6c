#include "controls/OrderBadge.h"

#include "controls/OpaquePaintCache.h"

#include <QFontMetrics>
#include <QHash>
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

namespace {

struct BadgeText {
    QSize size;
    int ascent = 0;
};

// Measuring a number lays it out: each is measured once per resolution.
BadgeText MeasuredBadge(const QString &text, const QPaintDevice *device)
{
    static QHash<QString, BadgeText> measured;
    const QString key = text + QLatin1Char('|') + QString::number(device ? device->logicalDpiY() : 0);
    const auto found = measured.constFind(key);
    if (found != measured.cend())
        return *found;
    const QFontMetrics metrics(OrderBadgeFont(), const_cast<QPaintDevice *>(device));
    const BadgeText badge{QSize(metrics.horizontalAdvance(text), metrics.height()), metrics.ascent()};
    if (measured.size() > 4096)
        measured.clear();
    measured.insert(key, badge);
    return badge;
}

} // namespace

void DrawOrderBadge(QPainter &painter, const QRect &bounds, int number, TBadgeCorner corner,
                    const QFont &widgetFont)
{
    const QString text = QString::number(number);
    const BadgeText measured = MeasuredBadge(text, painter.device());
    const QRect box = OrderBadgeRect(bounds, measured.size, corner);
    const QFont font = OpaquePaintCache::EffectiveFont(OrderBadgeFont(), widgetFont);

    painter.save();
    painter.setClipRect(box);
    OpaquePaintCache::Paint(painter, box, {QStringLiteral("badge ") + text, font, QFont()},
                            [&](QPainter &on, const QRect &area) {
                                on.fillRect(area, Qt::white);
                                on.setFont(font);
                                on.setPen(QColor(255, 0, 0));
                                on.drawText(QPoint(area.left() + 1, area.top() + measured.ascent), text);
                            });
    painter.restore();
}
