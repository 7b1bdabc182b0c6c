/*
 * Lays out and paints a track bar and maps points back to positions. Layout turns the position
 * into a fraction of the thumb's travel (the client length less its diameter) and places bar,
 * completed part and thumb from it; Paint draws that geometry and PositionAt inverts the same
 * mapping.
 */
#include "platform/widgets/TrackBarSurface.h"

#include "platform/widgets/SystemColors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Length along the bar and thickness across it.
int along(QSize size, bool vertical)
{
    return vertical ? size.height() : size.width();
}

int across(QSize size, bool vertical)
{
    return vertical ? size.width() : size.height();
}

// A rectangle given along and across the bar.
QRect oriented(int alongStart, int acrossStart, int alongLength, int acrossLength, bool vertical)
{
    return vertical ? QRect(acrossStart, alongStart, acrossLength, alongLength)
                    : QRect(alongStart, acrossStart, alongLength, acrossLength);
}

// Gradient across a bar: top to bottom of a horizontal bar, left to right of
// a vertical one.
QLinearGradient acrossGradient(const QRect &rect, bool vertical, TGradientEnds ends)
{
    // The end point lies one past the last pixel, so the last row or column gets the full end
    // colour.
    QLinearGradient gradient(vertical ? QPointF(rect.left(), 0) : QPointF(0, rect.top()),
                             vertical ? QPointF(rect.right() + 1, 0) : QPointF(0, rect.bottom() + 1));
    gradient.setColorAt(0, ToQColor(ends.from));
    gradient.setColorAt(1, ToQColor(ends.to));
    return gradient;
}

QPainterPath barPath(const QRect &bar, bool vertical, bool rounded)
{
    QPainterPath path;
    const qreal radius = rounded ? across(bar.size(), vertical) / 2.0 : 0;
    path.addRoundedRect(QRectF(bar), radius, radius);
    return path;
}

} // namespace

void TTrackBarSurface::SetMinimum(int minimum)
{
    m_minimum = minimum;
    SetPosition(m_position);
}

void TTrackBarSurface::SetMaximum(int maximum)
{
    m_maximum = maximum;
    SetPosition(m_position);
}

bool TTrackBarSurface::SetPosition(int position)
{
    // The maximum is applied first, so with a minimum above the maximum the position becomes the
    // minimum.
    position = qMax(qMin(position, m_maximum), m_minimum);
    if (position == m_position)
        return false;
    m_position = position;
    return true;
}

TTrackBarGeometry TTrackBarSurface::Layout(QSize client) const
{
    const int length = along(client, m_vertical);
    const int thickness = across(client, m_vertical);
    const int diameter = qMax(0, m_look.thumbSize);
    const int travel = qMax(0, length - diameter);
    // A range without width puts the thumb at the minimum.
    const qint64 span = qint64(m_maximum) - m_minimum;
    const double fraction = span > 0 ? qBound(0.0, double(qint64(m_position) - m_minimum) / double(span), 1.0) : 0.0;
    const int offset = int(std::lround(fraction * travel));
    // A vertical bar counts from the bottom: at the minimum the offset is 0 and the thumb sits at
    // travel, the far end of the top-down axis.
    const int thumbAlong = m_vertical ? travel - offset : offset;

    TTrackBarGeometry g;
    // Example: horizontal client 100 long, thumb 20, range 0 to 10, position 5: travel 80,
    // fraction 0.5, offset 40, thumb from x 40 to 59, centre x 50.
    g.thumb = oriented(thumbAlong, (thickness - diameter) / 2, diameter, diameter, m_vertical);
    g.thumbCentre = oriented(thumbAlong + diameter / 2, thickness / 2, 0, 0, m_vertical).topLeft();

    const int barSize = qMax(0, m_look.barSize);
    // The bar keeps Margin pixels free at each end along, and starts Margin plus barOffset across.
    const int barLength = qMax(0, length - 2 * Margin);
    g.bar = oriented(Margin, m_look.barOffset + Margin, barLength, barSize, m_vertical);

    const int centreAlong = thumbAlong + diameter / 2;
    if (m_vertical) {
        const int top = qBound(g.bar.top(), centreAlong, g.bar.bottom() + 1);
        g.completed = QRect(g.bar.left(), top, barSize, g.bar.bottom() + 1 - top);
    } else {
        const int right = qBound(g.bar.left(), centreAlong, g.bar.right() + 1);
        // Width is the thumb centre less the bar's left edge, clamped into the bar: with the
        // example above, bar left 2 and centre 50 give 48.
        g.completed = QRect(g.bar.left(), g.bar.top(), right - g.bar.left(), barSize);
    }
    return g;
}

int TTrackBarSurface::PositionAt(QPoint point, QSize client) const
{
    const int length = along(client, m_vertical);
    const int diameter = qMax(0, m_look.thumbSize);
    const int travel = qMax(0, length - diameter);
    const qint64 span = qint64(m_maximum) - m_minimum;
    // With no travel or no range every point maps to the minimum.
    if (travel == 0 || span <= 0)
        return m_minimum;
    // Subtracting half the diameter aims at the thumb centre: with the earlier sizes, x 50 gives
    // 40, fraction 0.5, position 5.
    const int at = (m_vertical ? point.y() : point.x()) - diameter / 2;
    double fraction = qBound(0.0, double(at) / travel, 1.0);
    if (m_vertical)
        fraction = 1.0 - fraction;
    // Rounded to the nearest position rather than truncated.
    return int(m_minimum + std::llround(fraction * double(span)));
}

void TTrackBarSurface::Paint(QPainter &painter, QSize client) const
{
    const TTrackBarGeometry g = Layout(client);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QPainterPath bar = barPath(g.bar, m_vertical, m_look.barRounded);
    const QPen barBorder(ToQColor(m_look.barBorderColor), 1);
    if (!g.bar.isEmpty()) {
        painter.setPen(Qt::NoPen);
        // Fill first without a pen, then the completed gradient clipped to its rectangle, then the
        // border on top, so neither fill covers it.
        painter.setBrush(acrossGradient(g.bar, m_vertical, m_look.bar));
        painter.drawPath(bar);
        if (!g.completed.isEmpty()) {
            painter.save();
            painter.setClipRect(g.completed);
            painter.setBrush(acrossGradient(g.bar, m_vertical, m_look.completed));
            painter.drawPath(bar);
            painter.restore();
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(barBorder);
        painter.drawPath(bar);
    }

    // A picture is centred on the thumb centre at its own size, whatever thumbSize is.
    if (!m_look.thumbPicture.isNull()) {
        const QSize size = m_look.thumbPicture.size();
        painter.drawImage(g.thumbCentre - QPoint(size.width() / 2, size.height() / 2), m_look.thumbPicture);
    } else if (!g.thumb.isEmpty()) {
        QLinearGradient mirror(QPointF(0, g.thumb.top()), QPointF(0, g.thumb.bottom() + 1));
        mirror.setColorAt(0, ToQColor(m_look.thumb.from));
        mirror.setColorAt(0.5, ToQColor(m_look.thumb.to));
        // The stop just past 0.5 gives a sharp edge between the upper half and the mirror.
        mirror.setColorAt(0.5001, ToQColor(m_look.thumbMirror.from));
        mirror.setColorAt(1, ToQColor(m_look.thumbMirror.to));
        painter.setBrush(mirror);
        painter.setPen(QPen(ToQColor(m_look.thumbBorderColor), 1));
        // Inset by half a pixel so the 1-pixel antialiased border falls inside the thumb
        // rectangle.
        painter.drawEllipse(QRectF(g.thumb).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}
