#pragma once

#include <QPainterPath>
#include <QPointF>

#include <initializer_list>

// The outline through the given corners, in order, closed back to the first.
inline QPainterPath ClosedPath(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    for (const QPointF &corner : corners) {
        if (path.elementCount() == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}
