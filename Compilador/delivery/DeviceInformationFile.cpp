#include "delivery/DeviceInformationFile.h"

#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Windows-1252 where it differs from Latin-1; 0 for the five bytes it
// leaves undefined (Windows reads them as control characters).
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendUtf8(std::string &out, char16_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A line of Windows-1252 as UTF-8; false when it holds a byte the code page
// does not define.
bool windows1252AsUtf8(QByteArrayView line, std::string *out)
{
    out->clear();
    for (const char byte : line) {
        const auto c = static_cast<unsigned char>(byte);
        char16_t unicode = c;
        if (c >= 0x80 && c < 0xA0) {
            unicode = Windows1252High[c - 0x80];
            if (!unicode)
                return false;
        }
        appendUtf8(*out, unicode);
    }
    return true;
}

// Whether UTF-8 text holds a control character of the range U+0080 to
// U+009F, which no text of a device file has.
bool hasC1Control(QByteArrayView utf8)
{
    for (qsizetype i = 0; i + 1 < utf8.size(); ++i) {
        if (static_cast<unsigned char>(utf8[i]) == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0)
            return true;
    }
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QByteArrayView unquoted(QByteArrayView text)
{
    text = trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.sliced(1, text.size() - 2);
    return text;
}

// Appends the levels of a key path (split by "\" or "/", each trimmed and
// case-folded, empty ones skipped) to a normalised path, "\" between levels.
void appendKeyPathSlowly(std::string &path, QByteArrayView text);

void appendKeyPath(std::string &path, QByteArrayView text)
{
    // ASCII, the usual case, written in place in one pass; anything else
    // goes the long way.
    const size_t base = path.size();
    // Each level takes at most its bytes and the "\" before it.
    path.resize(base + size_t(text.size()) + 1);
    char *const out = path.data();
    size_t at = base;
    size_t levelStart = 0;
    bool inLevel = false;
    for (const char c : text) {
        if (c & 0x80) {
            path.resize(base);
            appendKeyPathSlowly(path, text);
            return;
        }
        if (c == '\\' || c == '/') {
            while (inLevel && at > levelStart && isBlank(out[at - 1]))
                --at;
            inLevel = false;
            continue;
        }
        if (!inLevel) {
            if (isBlank(c))
                continue;
            if (at > 0)
                out[at++] = '\\';
            levelStart = at;
            inLevel = true;
        }
        out[at++] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    while (inLevel && at > levelStart && isBlank(out[at - 1]))
        --at;
    path.resize(at);
}

void appendKeyPathSlowly(std::string &path, QByteArrayView text)
{
    // Each level is appended as it comes, its blanks trimmed, and case-folded
    // whole once it ends.
    size_t levelStart = 0;  // where the level being read starts in path
    bool inLevel = false;   // a character of it was appended
    bool ascii = true;
    const auto endLevel = [&] {
        if (!inLevel)
            return;
        while (path.size() > levelStart && isBlank(path.back()))
            path.pop_back();
        if (!ascii) {
            // Case folding beyond ASCII is Unicode's.
            const std::string level = path.substr(levelStart);
            const QByteArray folded =
                QString::fromUtf8(level.data(), qsizetype(level.size())).toCaseFolded().toUtf8();
            path.replace(levelStart, std::string::npos, folded.constData(), size_t(folded.size()));
        }
        inLevel = false;
        ascii = true;
    };
    for (const char c : text) {
        if (c == '\\' || c == '/') {
            endLevel();
            continue;
        }
        if (!inLevel) {
            if (isBlank(c))
                continue;
            if (!path.empty())
                path += '\\';
            levelStart = path.size();
            inLevel = true;
        }
        if (c >= 'A' && c <= 'Z')
            path += char(c - 'A' + 'a');
        else
            path += c;
        ascii = ascii && (c & 0x80) == 0;
    }
    endLevel();
}

// The end of the line that starts at from: its first CR or LF, or end
// when it has none there. Noted on the way: whether the line holds a byte
// past ASCII, and a control character other than the tab. Eight bytes at a
// time where none of these is among them.
struct LineEnd {
    qsizetype at = 0;
    bool high = false;
    bool control = false;
};
LineEnd lineEnd(const char *data, qsizetype from, qsizetype end)
{
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Highs = 0x8080808080808080ULL;
    LineEnd found;
    qsizetype at = from;
    for (;;) {
        while (end - at >= 8) {
            quint64 word;
            std::memcpy(&word, data + at, 8);
            // A byte below 0x20 or equal to 0x7F marks its high bit here, and
            // so does one that has it; a mark on a byte after one of those
            // only sends the word through the byte by byte look below.
            const quint64 below = (word - 0x20 * Ones) & ~word;
            const quint64 del = ((word ^ (0x7F * Ones)) - Ones) & ~(word ^ (0x7F * Ones));
            if (((below | del | word) & Highs) != 0)
                break;
            at += 8;
        }
        if (at == end)
            break;
        const auto c = static_cast<unsigned char>(data[at]);
        if (c == '\n' || c == '\r')
            break;
        if (c >= 0x80)
            found.high = true;
        else if ((c < 0x20 && c != '\t') || c == 0x7F)
            found.control = true;
        ++at;
    }
    found.at = at;
    return found;
}

quint64 hashOf(const std::string &text)
{
    // Eight bytes at a time, mixed after each.
    constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ULL;
    quint64 hash = text.size() * Multiplier;
    const char *p = text.data();
    size_t left = text.size();
    for (; left >= 8; left -= 8, p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        // The last eight bytes, overlapping those mixed already, when there
        // are as many: a load of a size the compiler knows.
        quint64 word = 0;
        if (text.size() >= 8)
            std::memcpy(&word, text.data() + text.size() - 8, 8);
        else
            for (size_t i = 0; i < left; ++i)
                word = (word << 8) | static_cast<unsigned char>(p[i]);
        hash = (hash ^ word) * Multiplier;
    }
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ULL;
    return hash ^ (hash >> 32);
}

// Slots of the index: a power of two, at least twice as many as names kept,
// so a look-up meets a free slot soon.
constexpr size_t IndexSlots = 32768;
static_assert((IndexSlots & (IndexSlots - 1)) == 0 && IndexSlots >= 2 * DeviceInformationFile::MaxValues);

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void DeviceInformationFile::clearValues()
{
    m_names.clear();
    m_nameList.clear();
    m_values.clear();
    m_index.assign(IndexSlots, -1);
}

qsizetype DeviceInformationFile::find(const std::string &path, quint64 hash) const
{
    if (m_index.empty())
        return -1;
    for (size_t slot = hash & (IndexSlots - 1);; slot = (slot + 1) & (IndexSlots - 1)) {
        const qint32 place = m_index[slot];
        if (place < 0)
            return -1;
        const Name &name = m_nameList[size_t(place)];
        if (name.hash == hash && name.size == qsizetype(path.size())
            && std::memcmp(m_names.data() + name.start, path.data(), path.size()) == 0)
            return place;
    }
}

bool DeviceInformationFile::read(const QString &path)
{
    clearValues();
    m_error.clear();
    m_path = path;
    m_lineNumber = 0;
    m_section.clear();

    QFile file(path);
    if (!file.exists())
        return true; // a device that tells nothing: every value absent
    if (!file.open(QIODevice::ReadOnly))
        return notWhole(u"não foi possível abri-lo (%1)."_s.arg(FileErrorText(file)));
    if (file.size() > MaxFileBytes)
        return notWhole(u"ele passa de %1 MB."_s.arg(MaxFileBytes / (1024 * 1024)));
    return readLines(file);
}

bool DeviceInformationFile::readLines(QIODevice &file)
{
    // Each piece is read after what is left of the line the last one cut,
    // never longer than a line may be.
    constexpr qsizetype PieceBytes = 1024 * 1024;
    std::vector<char> buffer(size_t(PieceBytes + MaxLineLength + 1));
    qsizetype kept = 0;
    qint64 total = 0;
    bool afterCr = false;
    for (;;) {
        const qint64 got = file.read(buffer.data() + kept, PieceBytes);
        if (got < 0)
            return notWhole(u"a leitura falhou (%1)."_s.arg(FileErrorText(file)));
        // The file may have grown since its size was asked.
        total += got;
        if (total > MaxFileBytes)
            return notWhole(u"ele passa de %1 MB."_s.arg(MaxFileBytes / (1024 * 1024)));
        const char *data = buffer.data();
        if (total == got && got >= 2
            && ((data[0] == '\xFF' && data[1] == '\xFE') || (data[0] == '\xFE' && data[1] == '\xFF')))
            return notText(); // UTF-16 or UTF-32
        const qsizetype end = kept + got;
        qsizetype pos = 0;
        while (pos < end) {
            if (afterCr) {
                // The LF of a CR LF ends the line the CR ended.
                afterCr = false;
                if (data[pos] == '\n') {
                    ++pos;
                    continue;
                }
            }
            const LineEnd stop = lineEnd(data, pos, end);
            if (stop.at == end)
                break; // the rest comes with the next piece
            ++m_lineNumber;
            if (stop.at - pos > MaxLineLength)
                return notWhole(u"a linha %1 passa de %2 bytes."_s.arg(m_lineNumber).arg(MaxLineLength));
            if (stop.control)
                return notText();
            if (!takeLine(QByteArrayView(data + pos, stop.at - pos), stop.high))
                return false;
            afterCr = data[stop.at] == '\r';
            pos = stop.at + 1;
        }
        kept = end - pos;
        if (kept > MaxLineLength)
            return notWhole(u"a linha %1 passa de %2 bytes."_s.arg(m_lineNumber + 1).arg(MaxLineLength));
        if (got == 0) {
            if (kept > 0) {
                ++m_lineNumber;
                const LineEnd last = lineEnd(data, pos, end);
                return last.control ? notText() : takeLine(QByteArrayView(data + pos, kept), last.high);
            }
            return true;
        }
        std::memmove(buffer.data(), data + pos, size_t(kept));
    }
}

bool DeviceInformationFile::takeLine(QByteArrayView line, bool high)
{
    // Text has no control characters but the tab (a NUL is UTF-16's, or a
    // binary file's; the caller looked for them), and bytes past ASCII only
    // as UTF-8 or Windows-1252.
    if (high && line.startsWith("\xEF\xBB\xBF")) {
        line = line.sliced(3);
        high = std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
    }
    if (!high)
        return takeText(line);
    if (line.isValidUtf8())
        return hasC1Control(line) ? notText() : takeText(line);
    if (!windows1252AsUtf8(line, &m_decoded))
        return notText();
    return takeText(QByteArrayView(m_decoded.data(), qsizetype(m_decoded.size())));
}

bool DeviceInformationFile::takeText(QByteArrayView text)
{
    text = trimmed(text);
    if (text.isEmpty() || text.front() == ';' || text.front() == '#')
        return true;
    if (text.front() == '[') {
        // A header may be followed by a comment; a line that is neither
        // cannot be read, and its keys could belong to any section.
        const qsizetype close = text.indexOf(']');
        const QByteArrayView after = close < 0 ? QByteArrayView() : trimmed(text.sliced(close + 1));
        if (close < 0 || (!after.isEmpty() && after.front() != ';' && after.front() != '#'))
            return notWhole(u"a linha %1 (\"%2\") não pôde ser lida: um cabeçalho de seção termina em \"]\"."_s
                                .arg(m_lineNumber)
                                .arg(QString::fromUtf8(text.first(std::min<qsizetype>(text.size(), 80)))));
        m_section.clear();
        appendKeyPath(m_section, text.sliced(1, close - 1));
        return true;
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0)
        return true;
    m_key = m_section;
    appendKeyPath(m_key, unquoted(text.first(equals)));
    const QByteArrayView value = trimmed(text.sliced(equals + 1));
    const quint64 hash = hashOf(m_key);
    const qsizetype known = find(m_key, hash);
    if (known >= 0) {
        m_values[size_t(known)].assign(value.data(), size_t(value.size()));
        return true;
    }
    if (qsizetype(m_values.size()) >= MaxValues)
        return notWhole(
            u"ele tem mais de %1 valores."_s.arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaxValues)));
    size_t slot = hash & (IndexSlots - 1);
    while (m_index[slot] >= 0)
        slot = (slot + 1) & (IndexSlots - 1);
    m_index[slot] = qint32(m_nameList.size());
    m_nameList.push_back({hash, qsizetype(m_names.size()), qsizetype(m_key.size())});
    m_names += m_key;
    m_values.emplace_back(value.data(), size_t(value.size()));
    return true;
}

bool DeviceInformationFile::notWhole(const QString &why)
{
    clearValues();
    m_error = u"O arquivo \"%1\" não pôde ser lido inteiro: %2"_s.arg(nativePath(m_path), why);
    return false;
}

bool DeviceInformationFile::notText()
{
    // Read as anything else, it would pass for a device without an install
    // folder, and the export would go to the device's root.
    clearValues();
    m_error = u"O arquivo \"%1\" não pôde ser decodificado: não é um texto em UTF-8 ou ANSI (UTF-16 e arquivos "
              u"binários não são lidos). Grave-o de novo como texto."_s
                  .arg(nativePath(m_path));
    return false;
}

QString DeviceInformationFile::value(const QString &section, const QString &key) const
{
    std::string path;
    appendKeyPath(path, section.toUtf8());
    appendKeyPath(path, key.toUtf8());
    const qsizetype found = find(path, hashOf(path));
    if (found < 0)
        return {};
    const std::string &written = m_values[size_t(found)];
    QByteArray value = unquoted(QByteArrayView(written.data(), qsizetype(written.size()))).toByteArray();
    value.replace("\\\\", "\\");
    // Not null: a value written empty is there.
    return QString::fromUtf8(value.isNull() ? QByteArray("") : value);
}
