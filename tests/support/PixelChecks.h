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

// What tells a picture shown on screen from the one expected: a different
// size, or the first pixel where a channel differs by more than one step
// once both are in premultiplied alpha, the form a pixmap holds. Empty when
// they match. A picture that went through a pixmap rounds its translucent
// pixels on the way back by a step one way or the other, as the processor's
// code path has it; the same conversion on both sides and one step of
// leeway leave only a real difference.
inline QString PictureDifference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("%1x%2 picture where %3x%4 is expected")
            .arg(shown.width()).arg(shown.height()).arg(expected.width()).arg(expected.height());
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto near = [](QRgb p, QRgb q) {
        return qAbs(qAlpha(p) - qAlpha(q)) <= 1 && qAbs(qRed(p) - qRed(q)) <= 1
            && qAbs(qGreen(p) - qGreen(q)) <= 1 && qAbs(qBlue(p) - qBlue(q)) <= 1;
    };
    for (int y = 0; y < a.height(); ++y) {
        const auto *shownRow = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *expectedRow = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (!near(shownRow[x], expectedRow[x]))
                return QStringLiteral("at (%1,%2) premultiplied #%3 where #%4 is expected")
                    .arg(x).arg(y)
                    .arg(shownRow[x], 8, 16, QLatin1Char('0'))
                    .arg(expectedRow[x], 8, 16, QLatin1Char('0'));
        }
    }
    return {};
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
