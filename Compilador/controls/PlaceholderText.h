#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The white boxes with centred texts that stand in for a camera picture or a
// web page while they have nothing to show.

// The offset that centres a length inside another, rounded down.
int CentredOffset(int outer, int inner);

// Top-left corners of one or two lines of text in an area: the first line
// centred on the area, the second centred across it with its top 3 pixels
// below the first line.
struct TCentredLines {
    QPoint first;
    QPoint second;
    bool operator==(const TCentredLines &) const = default;
};
TCentredLines CentredLines(QSize area, QSize firstText, QSize secondText);

// A white rectangle with a black one-pixel border over rect.
void PaintWhiteBox(QPainter &painter, const QRect &rect);

// The first line, and the second when it is not empty, in black at the
// places CentredLines gives.
void PaintCentredLines(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                       const QString &second = QString());
// The same measured with font and drawn with drawingFont.
void PaintCentredLines(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                       const QString &second, const QFont &drawingFont);

// PaintWhiteBox over rect, then PaintCentredLines, for a painter on a widget
// with widgetFont; from a kept picture where that gives the same pixels.
void PaintPlaceholder(QPainter &painter, const QRect &rect, const QFont &font, const QString &first,
                      const QString &second, const QFont &widgetFont);

// The small font of these texts at the given point size.
QFont PlaceholderFont(const QFont &base, int pointSize);
