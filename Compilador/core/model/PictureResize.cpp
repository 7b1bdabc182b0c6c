#include "core/model/PictureResize.h"

#include "core/model/ModelHelpers.h"
#include "core/model/PngColorType.h"

#include <QDir>
#include <QPixelFormat>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Only pictures with colour samples are rescaled: those a PNG file keeps as
// colour type RGB or RGB with alpha. The file's own type decides when it
// is known; decoded, a grey picture with alpha looks like a colour one.
bool isColourPicture(const QImage &picture)
{
    const int fileType = RecordedPngColorType(picture);
    if (fileType >= 0)
        return fileType == PngRgb || fileType == PngRgba;
    const QPixelFormat::ColorModel model = picture.pixelFormat().colorModel();
    return model == QPixelFormat::RGB || model == QPixelFormat::BGR;
}

// Two bilinear weights for one target position; every step in single
// precision, as the rescale has always been done.
struct Tap {
    int low = 0;
    int high = 0;
    float lowWeight = 0.0f;
    float highWeight = 0.0f;
};

Tap tapFor(int target, float scale, int sourceSize)
{
    const float position = float(target) / scale;
    const int whole = int(position);
    const float fraction = position - float(whole);
    Tap tap;
    // The divisor keeps position below sourceSize - 1; the clamp holds even
    // where rounding would reach the last sample.
    tap.low = std::clamp(whole, 0, sourceSize - 1);
    tap.high = std::min(tap.low + 1, sourceSize - 1);
    tap.lowWeight = 1.0f - fraction;
    tap.highWeight = fraction;
    return tap;
}

int blend(int s00, int s01, int s10, int s11, const Tap &column, const Tap &row)
{
    float sum = 0.0f;
    sum += float(s00) * (column.lowWeight * row.lowWeight);
    sum += float(s01) * (column.lowWeight * row.highWeight);
    sum += float(s10) * (column.highWeight * row.lowWeight);
    sum += float(s11) * (column.highWeight * row.highWeight);
    return int(std::clamp<qint64>(RoundToInt(sum), 0, 255));
}

// The bilinear resample both rescales share: target (x, y) samples the
// source at (x (old width - 1) / new width, y (old height - 1) / new height).
QImage resampled(const QImage &picture, int newWidth, int newHeight)
{
    const int oldWidth = picture.width();
    const int oldHeight = picture.height();
    const bool withAlpha = picture.hasAlphaChannel();
    const QImage::Format format = withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage source = picture.convertToFormat(format);
    QImage target(newWidth, newHeight, format);
    if (source.isNull() || target.isNull())
        return {};

    const float sx = float(newWidth) / float(oldWidth - 1);
    const float sy = float(newHeight) / float(oldHeight - 1);
    std::vector<Tap> columns(static_cast<size_t>(newWidth));
    for (int x = 0; x < newWidth; ++x)
        columns[size_t(x)] = tapFor(x, sx, oldWidth);

    for (int y = 0; y < newHeight; ++y) {
        const Tap row = tapFor(y, sy, oldHeight);
        const QRgb *top = reinterpret_cast<const QRgb *>(source.constScanLine(row.low));
        const QRgb *bottom = reinterpret_cast<const QRgb *>(source.constScanLine(row.high));
        QRgb *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < newWidth; ++x) {
            const Tap &column = columns[size_t(x)];
            const QRgb p00 = top[column.low];
            const QRgb p01 = bottom[column.low];
            const QRgb p10 = top[column.high];
            const QRgb p11 = bottom[column.high];
            const int r = blend(qRed(p00), qRed(p01), qRed(p10), qRed(p11), column, row);
            const int g = blend(qGreen(p00), qGreen(p01), qGreen(p10), qGreen(p11), column, row);
            const int b = blend(qBlue(p00), qBlue(p01), qBlue(p10), qBlue(p11), column, row);
            const int a = withAlpha ? blend(qAlpha(p00), qAlpha(p01), qAlpha(p10), qAlpha(p11), column, row)
                                    : 255;
            out[x] = qRgba(r, g, b, a);
        }
    }
    return target;
}

} // namespace

void ResizePNG(QImage &picture, double factor)
{
    if (picture.isNull() || !(factor > 0.0) || !std::isfinite(factor))
        return;
    const int oldWidth = picture.width();
    const int oldHeight = picture.height();
    const double wantedWidth = std::ceil(oldWidth * factor);
    const double wantedHeight = std::ceil(oldHeight * factor);
    if (wantedWidth > INT_MAX || wantedHeight > INT_MAX)
        return;
    int newWidth = int(wantedWidth);
    int newHeight = int(wantedHeight);
    if (newWidth <= 2 && newHeight <= 2) {
        newWidth = oldWidth;
        newHeight = oldHeight;
    }
    if (!isColourPicture(picture) || oldWidth < 2 || oldHeight < 2)
        return;

    QImage target = resampled(picture, newWidth, newHeight);
    if (target.isNull())
        return;
    RecordPngColorType(target, RecordedPngColorType(picture));
    picture = target;
}

void ResizePngToSize(QImage &picture, int width, int height)
{
    if (picture.isNull() || width < 1 || height < 1)
        return;
    // Any colour type is taken: a grey or palette picture comes out as a
    // colour one, so a converted project has every picture at its new size.
    QImage target = resampled(picture, width, height);
    if (target.isNull())
        return;
    RecordPngColorType(target, target.hasAlphaChannel() ? PngRgba : PngRgb);
    picture = target;
}

bool ResizePngFile(const QString &source, const QString &target, double widthFactor, double heightFactor,
                   QSize *newSize, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!(widthFactor > 0.0) || !(heightFactor > 0.0) || !std::isfinite(widthFactor)
        || !std::isfinite(heightFactor))
        return fail(QStringLiteral("Fator de escala inválido."));
    QImage picture;
    if (!LoadPngPicture(source, &picture))
        return fail(QStringLiteral("Não foi possível ler a imagem \"%1\".").arg(QDir::toNativeSeparators(source)));
    const double wantedWidth = std::ceil(picture.width() * widthFactor);
    const double wantedHeight = std::ceil(picture.height() * heightFactor);
    if (wantedWidth > INT_MAX || wantedHeight > INT_MAX)
        return fail(QStringLiteral("Imagem grande demais: \"%1\".").arg(QDir::toNativeSeparators(source)));
    const QSize size{int(wantedWidth), int(wantedHeight)};
    // Tiny results keep the picture's own size.
    if (size.width() > 2 && size.height() > 2)
        ResizePngToSize(picture, size.width(), size.height());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return fail(QStringLiteral("Não foi possível gravar a imagem \"%1\".").arg(QDir::toNativeSeparators(target)));
    if (newSize)
        *newSize = size;
    return true;
}
