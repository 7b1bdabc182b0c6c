/*
 * Caches text measurements in a hash inside the function. The key is the font, the device's
 * vertical logical DPI and the text. On a miss the text is measured with QFontMetrics and the
 * result stored.
 */
#include "controls/TextMeasure.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>

namespace {

struct MeasureKey {
    QFont font;
    int dpi = 0;
    QString text;
    bool operator==(const MeasureKey &other) const
    {
        return dpi == other.dpi && text == other.text && font == other.font;
    }
};

size_t qHash(const MeasureKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpi, key.text);
}

// Forgotten all at once when full: captions and numbers are few.
constexpr qsizetype KeptTexts = 4096;

} // namespace

MeasuredText MeasureText(const QFont &font, const QPaintDevice *device, const QString &text)
{
    static QHash<MeasureKey, MeasuredText> measured;
    // A null device uses dpi 0, which forms keys of its own.
    MeasureKey key{font, device ? device->logicalDpiY() : 0, text};
    const auto found = measured.constFind(key);
    if (found != measured.cend())
        return *found;
    const QFontMetrics metrics(font, device);
    const MeasuredText result{metrics.horizontalAdvance(text), metrics.height(), metrics.ascent()};
    // When 4096 entries are held, the whole hash is emptied before the insert, so it never grows
    // past 4096.
    if (measured.size() >= KeptTexts)
        measured.clear();
    measured.insert(std::move(key), result);
    return result;
}
