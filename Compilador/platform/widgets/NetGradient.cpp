/*
 * Paints a banner filled with a banded colour gradient and writes a caption on top.
 * NetGradientBands splits the length along the fill direction into integer bands using a rounded
 * multiply-divide, and interpolates each colour channel per band. The setters repaint only when a
 * value changes, through RepaintOnChange. paintEvent draws the bands into a pixmap, copies it to
 * the widget, and then writes the caption at its text offsets.
 */
#include "platform/widgets/NetGradient.h"

#include "platform/widgets/RepaintOnChange.h"

#include <QPainter>
#include <QPixmap>

#include <cstdlib>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    const qint64 product = qint64(a) * b;
    // Adding half the divisor before the truncating division rounds the magnitude, and the sign is
    // put back afterwards. Example: mulDiv(1, 5, 2) gives (5 + 1) / 2 = 3, and mulDiv(-1, 5, 2)
    // gives -3.
    const qint64 half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const qint64 q = (std::llabs(product) + half) / std::llabs(c);
    return int(negative ? -q : q);
}

int channel(int begin, int end, int k, int n)
{
    if (n < 2)
        return begin;
    // Band k of n gets begin plus k/(n-1) of the span. Example, from 0 to 255 with n = 4: k = 1
    // gives 85, k = 3 gives 255, and the extra band k = 4 gives 340, clamped to 255.
    return qBound(0, begin + mulDiv(k, end - begin, n - 1), 255);
}

} // namespace

QList<GradientBand> NetGradientBands(const QColor &begin, const QColor &end,
                                     TFillDirection direction, int numberOfColors, QSize size)
{
    QColor from = begin;
    QColor to = end;
    // Reversed directions swap the colours rather than the geometry, so band 0 always starts at
    // the left or top edge.
    if (direction == fdRightToLeft || direction == fdBottomToTop)
        std::swap(from, to);

    const int n = numberOfColors;
    // With zero or negative colours there is one band over the whole area, in the start colour
    // after the swap.
    if (n <= 0)
        return {{QRect(QPoint(0, 0), size), from}};

    const bool horizontal = direction == fdLeftToRight || direction == fdRightToLeft;
    const int length = horizontal ? size.width() : size.height();
    QList<GradientBand> bands;
    bands.reserve(n + 1);
    // Makes n + 1 bands. For length 10 and n = 4 the edges are 0, 3, 5, 8, 10, 13, so the last
    // band lies wholly outside the area.
    for (int k = 0; k <= n; ++k) {
        const int a = mulDiv(k, length, n);
        const int b = mulDiv(k + 1, length, n);
        const QRect rect = horizontal ? QRect(a, 0, b - a, size.height())
                                      : QRect(0, a, size.width(), b - a);
        const QColor color(channel(from.red(), to.red(), k, n),
                           channel(from.green(), to.green(), k, n),
                           channel(from.blue(), to.blue(), k, n));
        bands.append({rect, color});
    }
    return bands;
}

TNetGradient::TNetGradient(QWidget *parent)
    : QWidget(parent)
    , m_endColor(palette().color(QPalette::Button))
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    resize(400, 25);
}

void TNetGradient::SetBeginColor(const QColor &value)
{
    RepaintOnChange(this, m_beginColor, value);
}

void TNetGradient::SetEndColor(const QColor &value)
{
    RepaintOnChange(this, m_endColor, value);
}

void TNetGradient::SetFillDirection(TFillDirection value)
{
    RepaintOnChange(this, m_direction, value);
}

void TNetGradient::SetNumberOfColors(quint8 value)
{
    RepaintOnChange(this, m_numberOfColors, value);
}

void TNetGradient::SetCaption(const QString &value)
{
    RepaintOnChange(this, m_caption, value);
}

void TNetGradient::SetTextLeft(int value)
{
    RepaintOnChange(this, m_textLeft, value);
}

void TNetGradient::SetTextTop(int value)
{
    RepaintOnChange(this, m_textTop, value);
}

void TNetGradient::paintEvent(QPaintEvent *)
{
    // An empty widget would give a null pixmap, so painting stops here.
    if (width() <= 0 || height() <= 0)
        return;
    // Bands go to an off-screen picture first so the banner never flickers.
    QPixmap buffer(size());
    {
        QPainter bandPainter(&buffer);
        const auto bands =
            NetGradientBands(m_beginColor, m_endColor, m_direction, m_numberOfColors, size());
        for (const GradientBand &band : bands)
            bandPainter.fillRect(band.rect, band.color);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, buffer);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // The text box runs from the offset to the widget's right and bottom edges, and its size is
    // never negative.
    const QRect textRect(m_textLeft, m_textTop, qMax(0, width() - m_textLeft),
                         qMax(0, height() - m_textTop));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
