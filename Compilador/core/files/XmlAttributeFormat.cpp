#include "core/files/XmlAttributeFormat.h"

#include <algorithm>

namespace {

// How many characters of text, from i, make the next character that XML
// 1.0 carries (two for a surrogate pair); 0 when the one at i is not such.
qsizetype xmlCharacterAt(const QChar *text, qsizetype i, qsizetype n)
{
    const char16_t u = text[i].unicode();
    if (u >= 0x20 && u < 0xD800)
        return 1;
    if (u < 0x20)
        return u == 0x9 || u == 0xA || u == 0xD ? 1 : 0;
    if (QChar::isHighSurrogate(u))
        return i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()) ? 2 : 0;
    return QChar::isLowSurrogate(u) || u == 0xFFFE || u == 0xFFFF ? 0 : 1;
}

} // namespace

bool IsXmlSafe(const QString &text)
{
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype length = xmlCharacterAt(c, i, n);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QString XmlSafeCopy(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype length = xmlCharacterAt(c, i, n);
        out.append(c + i, length);
        i += std::max<qsizetype>(length, 1);
    }
    return out;
}
