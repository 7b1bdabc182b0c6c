/*
 * Paints white boxes with one or two centred black lines of text. CentredOffset and CentredLines
 * compute the positions; PaintWhiteBox and PaintCentredLines do the painting. PaintPlaceholder
 * combines them inside OpaquePaintCache, so a matching kept picture can be copied instead of
 * painting again.
 */
#include "controls/PlaceholderText.h"

#include "controls/OpaquePaintCache.h"

#include <QFontMetrics>
#include <QPainter>

int CentredOffset(int outer, int inner)
{
    // For outer 10 and inner 3 the offset is 3. For outer 3 and inner 10 the difference is -7, and
    // the result is -((7+1)/2) = -4, which is floor(-3.5); plain -7/2 would truncate to -3.
    const int difference = outer - inner;
    // Rounded down, also for a text wider than its area.
    return difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
}

TCentredLines CentredLines(QSize area, QSize firstText, QSize secondText)
{
    TCentredLines lines;
    lines.first = QPoint(CentredOffset(area.width(), firstText.width()),
                         CentredOffset(area.height(), firstText.height()));
    // The second line's top sits 3 pixels below the first line's bottom. It is centred only
    // across, so it can run past the bottom of the area.
    lines.second = QPoint(CentredOffset(area.width(), secondText.width()),
                          lines.first.y() + firstText.height() + 3);
    return lines;
}

void PaintWhiteBox(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // With a zero-width pen, drawRect reaches one pixel further right and down. Shrinking by one
    // pixel keeps the border inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void PaintCentredLines(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                       const QString &second)
{
    PaintCentredLines(painter, rect, font, first, second, font);
}

void PaintCentredLines(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                       const QString &second, const QFont &drawingFont)
{
    // Positions come from font on the target device, while the text is drawn with drawingFont.
    // This keeps the placement the same whichever font does the drawing.
    const QFontMetrics metrics(font, painter.device());
    const QSize firstSize(metrics.horizontalAdvance(first), metrics.height());
    const QSize secondSize(metrics.horizontalAdvance(second), metrics.height());
    const TCentredLines lines = CentredLines(rect.size(), firstSize, secondSize);
    painter.save();
    painter.setFont(drawingFont);
    painter.setPen(Qt::black);
    painter.drawText(rect.topLeft() + lines.first + QPoint(0, metrics.ascent()), first);
    if (!second.isEmpty())
        painter.drawText(rect.topLeft() + lines.second + QPoint(0, metrics.ascent()), second);
    painter.restore();
}

void PaintPlaceholder(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                      const QString &second, const QFont &widgetFont)
{
    const QFont effective = OpaquePaintCache::EffectiveFont(font, widgetFont);
    // The lines are measured with the font as given, as PaintCentredLines does.
    const OpaquePaintCache::Key key{QStringLiteral("placeholder ") + first + QChar(0) + second, font, effective};
    OpaquePaintCache::Paint(painter, rect, key, [&](QPainter &on, const QRect &area) {
        PaintWhiteBox(on, area);
        PaintCentredLines(on, area, font, first, second, effective);
    });
}

// A copy of base in which only the point size changes.
QFont PlaceholderFont(const QFont &base, int pointSize)
{
    QFont font = base;
    font.setPointSize(pointSize);
    return font;
}
