#pragma once

// Pixel checks on rendered widgets.

#include "RenderedWidget.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

namespace zenttest {

inline QImage Solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The picture's file bytes in that format, as a file or a download holds
// them.
inline QByteArray EncodedPicture(const QImage &picture, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The picture written to a PNG file.
inline void WritePng(const QString &path, const QImage &picture)
{
    QVERIFY(picture.save(path, "PNG"));
}

// A picture of one colour written to a PNG file.
inline void WritePng(const QString &path, QSize size = QSize(20, 10), QColor colour = Qt::red)
{
    WritePng(path, Solid(size, colour));
}

// The widget drawn over a plain white background.
inline QImage Rendered(QWidget &widget, QColor background = Qt::white)
{
    return RenderedOver(widget, background);
}

inline bool Near(QRgb pixel, QColor expected, int tolerance = 0)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
        && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

inline bool AllPixels(const QImage &image, const QRect &rect, QColor color, int tolerance = 0)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!Near(image.pixel(x, y), color, tolerance))
                return false;
    return true;
}

// The smallest rectangle holding every pixel of exactly that colour; null
// when there is none.
inline QRect ColourBounds(const QImage &image, QColor colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline int PixelsDifferentFrom(const QImage &image, const QRect &rect, QColor color)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += Near(image.pixel(x, y), color) ? 0 : 1;
    return count;
}

} // namespace zenttest
