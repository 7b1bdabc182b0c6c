#include "controls/OpaquePaintCache.h"

#include <QCache>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace OpaquePaintCache {
namespace {

// Pictures bigger than this are painted each time rather than kept.
constexpr qsizetype LargestKept = 512 * 1024;
constexpr qsizetype KeptBytes = 8 * 1024 * 1024;

// A kept picture stands only for the same texts and fonts painted over the
// same size on a target of the same pixel format and resolution, with the
// same render hints and text direction.
struct FullKey {
    Key key;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    int dpiX = 0;
    int dpiY = 0;
    QPainter::RenderHints hints;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const FullKey &) const = default;
};

size_t qHash(const FullKey &full, size_t seed = 0)
{
    return qHashMulti(seed, full.key.text, full.key.font, full.key.drawingFont, full.size, int(full.format),
                      full.dpiX, full.dpiY, full.hints, int(full.direction));
}

QCache<FullKey, QImage> &pictures()
{
    static QCache<FullKey, QImage> cache(KeptBytes);
    return cache;
}

int renders = 0;

bool wholePixels(qreal value)
{
    return value == std::floor(value);
}

// The picture painted on when a kept copy can stand for painting on it
// directly; null otherwise.
const QImage *copyableTarget(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || !painter.device())
        return nullptr;
    const QPaintDevice *target = engine->paintDevice();
    if (!target || target->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(target);
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || !wholePixels(transform.dx()) || !wholePixels(transform.dy()))
        return nullptr;
    if (image->devicePixelRatio() != 1.0 || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.testRenderHint(QPainter::Antialiasing))
        return nullptr;
    return image;
}

} // namespace

void Paint(QPainter &painter, const QRect &rect, const Key &key, const Routine &routine)
{
    const QImage *target = copyableTarget(painter);
    const qsizetype bytes = qsizetype(rect.width()) * rect.height() * 4;
    if (!target || rect.isEmpty() || bytes > LargestKept) {
        routine(painter, rect);
        return;
    }
    const QPaintDevice *device = painter.device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const FullKey fullKey{key, rect.size(), target->format(), dpiX, dpiY, painter.renderHints(),
                          painter.layoutDirection()};
    if (const QImage *kept = pictures().object(fullKey)) {
        painter.drawImage(rect.topLeft(), *kept);
        return;
    }
    auto picture = std::make_unique<QImage>(rect.size(), target->format());
    picture->setDotsPerMeterX(qRound(dpiX / 0.0254));
    picture->setDotsPerMeterY(qRound(dpiY / 0.0254));
    if (picture->isNull() || picture->logicalDpiX() != dpiX || picture->logicalDpiY() != dpiY) {
        routine(painter, rect);
        return;
    }
    {
        QPainter onPicture(picture.get());
        onPicture.setRenderHints(painter.renderHints());
        onPicture.setLayoutDirection(painter.layoutDirection());
        routine(onPicture, QRect(QPoint(0, 0), rect.size()));
    }
    ++renders;
    painter.drawImage(rect.topLeft(), *picture);
    pictures().insert(fullKey, picture.release(), bytes);
}

QFont EffectiveFont(const QFont &font, const QFont &widgetFont)
{
    QFont effective = font.resolve(widgetFont);
    // Nothing left for the painter to fill in, whichever device it paints.
    effective.setResolveMask(QFont::AllPropertiesResolved);
    return effective;
}

int RenderCount()
{
    return renders;
}

void Clear()
{
    pictures().clear();
}

} // namespace OpaquePaintCache
