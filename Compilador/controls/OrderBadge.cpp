/*
 * Draws a control's order number as red text on a white box in one corner of a rectangle.
 * OrderBadgeRect places the box from the measured size of the text. The first DrawOrderBadge
 * measures and paints directly on the painter. The second measures through MeasureText and passes
 * the painting to OpaquePaintCache, which may copy a kept picture instead. Both draw the text one
 * pixel in from the box's left edge, on the font's ascent line.
 */
#include "controls/OrderBadge.h"

#include "controls/OpaquePaintCache.h"
#include "controls/TextMeasure.h"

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
    // The two extra pixels leave a one-pixel margin on each side of the text, which starts at
    // box.left() + 1. For example, bounds (10,20,100,50), text 12x9 and TopRight give left =
    // 10+100-14 = 96 and top = 20, so the box is (96,20,14,9).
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


void DrawOrderBadge(QPainter &painter, const QRect &bounds, int number, TBadgeCorner corner,
                    const QFont &widgetFont)
{
    const QString text = QString::number(number);
    // Built once on the first call; every later call reuses the same font object.
    static const QFont badgeFont = OrderBadgeFont();
    const MeasuredText measured = MeasureText(badgeFont, painter.device(), text);
    const QRect box = OrderBadgeRect(bounds, QSize(measured.advance, measured.height), corner);
    // Both the cache key and the routine draw with this font, so the kept picture and the direct
    // paint use the same font.
    const QFont font = OpaquePaintCache::EffectiveFont(badgeFont, widgetFont);

    // Clipped to the box as the badge painted directly is; a picture of the
    // box needs no clip unless the painter clips already.
    const bool clipped = painter.hasClipping();
    if (clipped) {
        painter.save();
        painter.setClipRect(box);
    }
    // The key holds the number with its own "badge " mark and the effective font; the drawing-font
    // slot stays a default QFont.
    OpaquePaintCache::Paint(painter, box, {QStringLiteral("badge ") + text, font, QFont()},
                            [&](QPainter &on, const QRect &area) {
                                // When clipped is set, the routine relies on the clip already
                                // placed on painter above. Otherwise it clips to area itself, so
                                // the clip is applied once in either case.
                                if (!clipped) {
                                    on.save();
                                    on.setClipRect(area);
                                }
                                on.fillRect(area, Qt::white);
                                on.setFont(font);
                                on.setPen(QColor(255, 0, 0));
                                on.drawText(QPoint(area.left() + 1, area.top() + measured.ascent), text);
                                if (!clipped)
                                    on.restore();
                            });
    if (clipped)
        painter.restore();
}
