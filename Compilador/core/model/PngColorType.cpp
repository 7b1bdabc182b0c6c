#include "core/model/PngColorType.h"

#include <QFile>

namespace {

// A text key of the picture; not written back to any file.
const QString ColorTypeKey = QStringLiteral("Zent.PngColorType");

const QByteArray &pngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return signature;
}

} // namespace

int PngColorType(const QByteArray &data)
{
    // Signature (8), IHDR length (4) and name (4), width (4), height (4),
    // bit depth (1), then the colour type.
    constexpr int ColorTypeOffset = 25;
    if (data.size() <= ColorTypeOffset || !data.startsWith(pngSignature()) || data.mid(12, 4) != "IHDR")
        return -1;
    return quint8(data.at(ColorTypeOffset));
}

bool LoadPngPicture(const QString &path, QImage *picture)
{
    QFile file(path);
    if (!picture || !file.open(QIODevice::ReadOnly))
        return false;
    return LoadPngPictureData(file.readAll(), picture);
}

bool LoadPngPictureData(const QByteArray &data, QImage *picture)
{
    if (!picture || !picture->loadFromData(data, "PNG"))
        return false;
    RecordPngColorType(*picture, PngColorType(data));
    return true;
}

int RecordedPngColorType(const QImage &picture)
{
    bool ok = false;
    const int type = picture.text(ColorTypeKey).toInt(&ok);
    return ok ? type : -1;
}

void RecordPngColorType(QImage &picture, int colorType)
{
    if (colorType >= 0)
        picture.setText(ColorTypeKey, QString::number(colorType));
}
