#include "controls/ControlRecordContext.h"

#include "core/model/ModelHelpers.h"
#include "core/model/PictureResize.h"
#include "core/model/PngColorType.h"
#include "core/util/FileRoutines.h"

#include <QCache>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>


namespace {

// A picture file this small holds no picture.
constexpr qint64 MinimumPictureBytes = 9;

int ClampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Record names are file names inside the pictures folder; anything that
// could reach outside it is not read.
bool IsBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

constexpr qint64 DefaultDecodedBudget = qint64(32) << 20;

// The pictures kept between loads, each with the bytes of the file it was
// decoded from: a file is read at every load (cheap), decoded only when
// its bytes changed. Costs are in KiB.
class DecodedPictures {
public:
    struct Entry {
        QByteArray file;
        QImage picture;
    };

    const QImage *find(const QString &key, const QByteArray &file)
    {
        Entry *entry = m_cache.object(key);
        if (!entry)
            return nullptr;
        if (entry->file != file) {
            m_cache.remove(key);
            return nullptr;
        }
        return &entry->picture;
    }
    void insert(const QString &key, const QByteArray &file, const QImage &picture)
    {
        const qsizetype bytes = file.size() + picture.sizeInBytes();
        m_cache.insert(key, new Entry{file, picture}, std::max<qsizetype>(1, bytes / 1024));
    }
    void clear() { m_cache.clear(); }
    void setBudget(qint64 bytes) { m_cache.setMaxCost(std::max<qint64>(0, bytes / 1024)); }

private:

    QCache<QString, Entry> m_cache{int(DefaultDecodedBudget / 1024)};
};

DecodedPictures &decodedPictures()
{
    static DecodedPictures pictures;
    return pictures;
}

} // namespace

void ControlRecordContext::forgetDecodedPictures()
{
    decodedPictures().clear();
}

void ControlRecordContext::setDecodedPictureBudget(qint64 bytes)
{
    decodedPictures().setBudget(bytes);
}

void ControlRecordContext::setZoomFactor(double factor)
{
    m_zoomFactor = (std::isfinite(factor) && factor > 0.0) ? factor : 1.0;
}

void ControlRecordContext::setImagesFolder(const QString &folder)
{
    m_imagesFolder = folder;
    if (!m_imagesFolder.isEmpty() && !m_imagesFolder.endsWith(QLatin1Char('/')))
        m_imagesFolder += QLatin1Char('/');
}

int ControlRecordContext::scaleToZoom(int length) const
{
    return scaleLength(length, m_zoomFactor);
}

int ControlRecordContext::unscaleFromZoom(int length) const
{
    return unscaleLength(length, m_zoomFactor);
}

int ControlRecordContext::scaleLength(int length, double factor)
{
    if (factor == 1.0 || !std::isfinite(factor) || factor <= 0.0)
        return length;
    return ClampToInt(RoundToInt(double(length) * factor));
}

int ControlRecordContext::unscaleLength(int length, double factor)
{
    if (factor == 1.0 || !std::isfinite(factor) || factor <= 0.0)
        return length;
    return ClampToInt(RoundToInt(double(length) / factor));
}

QRect ControlRecordContext::scaledRect(int left, int top, int width, int height) const
{
    return QRect(scaleToZoom(left), scaleToZoom(top), scaleToZoom(width), scaleToZoom(height));
}

QRect ControlRecordContext::unscaledRect(const QRect &displayed) const
{
    return QRect(unscaleFromZoom(displayed.x()), unscaleFromZoom(displayed.y()), unscaleFromZoom(displayed.width()),
                 unscaleFromZoom(displayed.height()));
}

void ControlRecordContext::scalePngToZoom(QImage &picture) const
{
    if (m_zoomFactor != 1.0)
        ResizePNG(picture, m_zoomFactor);
}

QImage ControlRecordContext::loadPicture(const QString &name) const
{
    if (!IsBareFileName(name))
        return {};
    const QString path = m_imagesFolder + name;
    const QString key = path + QLatin1Char('|') + QString::number(m_zoomFactor, 'g', 17);
    if (m_pictures) {
        const auto found = m_pictures->constFind(key);
        if (found != m_pictures->cend())
            return *found;
    }
    QImage picture;
    QFile file(path);
    const QByteArray bytes = FileSizeOf(path) >= MinimumPictureBytes && file.open(QIODevice::ReadOnly)
                                 ? file.readAll()
                                 : QByteArray();
    if (bytes.size() >= MinimumPictureBytes) {
        if (const QImage *kept = decodedPictures().find(key, bytes)) {
            picture = *kept;
        } else if (LoadPngPictureData(bytes, &picture)) {
            scalePngToZoom(picture);
            decodedPictures().insert(key, bytes, picture);
        } else {
            picture = QImage();
        }
    }
    if (m_pictures)
        m_pictures->insert(key, picture);
    return picture;
}

QString ControlRecordContext::fontNameOrDefault(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("Arial") : name;
}
