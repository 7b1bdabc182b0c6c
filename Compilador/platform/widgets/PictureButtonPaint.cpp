/*
 * Lays out and paints picture buttons. LayoutButtonContent centres the picture and the caption,
 * stacks them or sets them side by side according to the layout, and shifts them for the pressed
 * look. PaintButtonFace fills a box face, chooses a raised or sunken PaintFrame3D, and returns the
 * inner rectangle for the content. MakeDisabledImage fades a picture's alpha and keeps the last
 * few small faded copies, keyed by the source's cache key.
 */
#include "platform/widgets/PictureButtonPaint.h"

#include "platform/widgets/SystemColors.h"

#include <QList>
#include <QPainter>

TButtonContentRects LayoutButtonContent(QSize clientSize, QSize pictureSize, QSize captionSize,
                                        TPNGButtonLayout layout, bool pressedLook)
{
    const int width = clientSize.width();
    const int height = clientSize.height();
    const int pw = pictureSize.width();
    const int cw = captionSize.width();
    const int ch = captionSize.height();
    // A caption adds room between picture and text, even without a picture.
    const int ph = pictureSize.height() + (captionSize.height() > 0 ? 4 : 0);
    // s is the pressed-look shift. It is added to X here and to Y after the switch; the
    // side-by-side layouts recompute X without it, so there the content moves only down.
    const int s = pressedLook ? 4 : 0;

    // Integer division truncates toward zero, so an oversized picture gets a
    // negative offset rounded up.
    int pictureX = (width - pw) / 2 + s;
    int captionX = (width - cw) / 2 + s;
    int captionY = (height - ch) / 2;
    int pictureY = (height - ph) / 2;

    switch (layout) {
    case TPNGButtonLayout::Acima:
        // Picture and caption are centred together as one stack. Example: height 40, picture 16
        // plus 4 for the caption gives ph = 20, caption 13; pictureY = (40 - 20 - 13) / 2 = 3 and
        // captionY = 23.
        pictureY = (height - ph - ch) / 2;
        captionY = pictureY + ph;
        break;
    case TPNGButtonLayout::Abaixo:
        captionY = (height - ph - ch) / 2;
        pictureY = captionY + ch;
        break;
    case TPNGButtonLayout::Esquerda:
        pictureX = (width - pw - cw) / 2;
        // Leaves five pixels between picture and caption when they sit side by side.
        captionX = pictureX + pw + 5;
        break;
    case TPNGButtonLayout::Direita:
        captionX = (width - pw - cw) / 2;
        pictureX = captionX + cw + 5;
        break;
    case TPNGButtonLayout::Fundo:
        break;
    }
    pictureY += s;
    captionY += s;

    return {QRect(QPoint(pictureX, pictureY), pictureSize), QRect(QPoint(captionX, captionY), captionSize)};
}

void PaintFrame3D(QPainter &painter, const QRect &rect, bool raised)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    const QColor &topLeft = raised ? light : dark;
    const QColor &bottomRight = raised ? dark : light;
    const int l = rect.left();
    const int t = rect.top();
    const int w = rect.width();
    const int h = rect.height();
    // The top and left edges stop one pixel short, so the bottom-right colour takes the corners
    // the edges share.
    painter.fillRect(QRect(l, t, w - 1, 1), topLeft);
    painter.fillRect(QRect(l, t, 1, h - 1), topLeft);
    painter.fillRect(QRect(l + w - 1, t, 1, h), bottomRight);
    painter.fillRect(QRect(l, t + h - 1, w, 1), bottomRight);
}

QRect PaintButtonFace(QPainter &painter, const QRect &rect, const TButtonFace &face)
{
    bool framed = false;
    bool raised = true;
    // A box face is always filled and framed. The pressed look fills it with the shadow colour but
    // keeps the frame raised.
    if (face.box) {
        painter.fillRect(rect, ToQColor(face.pressedLook ? clBtnShadow : face.color));
        framed = true;
    } else if (!face.disabled) {
        if (face.pressedLook) {
            framed = true;
            raised = false;
        } else if (face.pointerInside || face.pressed) {
            framed = true;
        }
    }
    if (!framed)
        return rect;
    PaintFrame3D(painter, rect, raised);
    // The content area starts inside the one-pixel frame.
    return rect.adjusted(1, 1, -1, -1);
}

namespace {

QImage disabledCopy(const QImage &source)
{
    // Tested before the conversion, because the ARGB32 copy no longer has a colour table.
    const bool palette = source.colorCount() > 0;
    QImage target = source.convertToFormat(QImage::Format_ARGB32);
    if (palette)
        return target;
    for (int y = 0; y < target.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x]) / 3);
    }
    return target;
}

} // namespace

QImage MakeDisabledImage(const QImage &source)
{
    if (source.isNull())
        return QImage();
    // The buttons of a screen mostly share a few decoded pictures: each is
    // made disabled once. A picture's cache key changes whenever its pixels
    // do, and the copies kept share their data with the buttons showing them.
    struct Made {
        qint64 key;
        QImage disabled;
    };
    static QList<Made> recent;
    constexpr qsizetype Kept = 8;
    constexpr qsizetype KeptBytes = 256 * 1024;
    const qint64 key = source.cacheKey();
    // A hit moves the entry to the front, so the list stays ordered by last use and the oldest
    // entry is dropped first.
    for (qsizetype i = 0; i < recent.size(); ++i) {
        if (recent.at(i).key == key) {
            if (i > 0)
                recent.move(i, 0);
            return recent.constFirst().disabled;
        }
    }
    QImage disabled = disabledCopy(source);
    // Large pictures are rarely shared; they are not kept after their button.
    if (disabled.sizeInBytes() > KeptBytes)
        return disabled;
    recent.prepend({key, disabled});
    // Keeps at most Kept entries; adding a ninth drops the least recently used.
    if (recent.size() > Kept)
        recent.removeLast();
    return disabled;
}
