/*
 * Converts between the component stream's bytes and plain TComponentRecord/TStreamValue trees, in
 * both directions. ParseComponentList runs a TStreamParser over the bytes. The parser keeps one
 * read position and the first error, and recurses component → properties → values, with a depth
 * cap. ComponentStreamWriter appends the same layout to a caller's QByteArray in the mirror order.
 * The remaining functions build and read single values: integers sized to fit, strings by
 * character set, colours by name or number, and action lists as collections.
 */
#include "controls/ComponentStreamFormat.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {


// Deeper nesting than this (lists, collections, child components) is refused
// rather than followed: no control is nested that deep.
constexpr int MaxNesting = 32;

// ---------------------------------------------------------------- colours

struct TColorName {
    TColor color;
    const char *name;
};

// Sets the high bit over the index, so sysColor(5) is 0x80000005; these never collide with the
// plain values above.
constexpr TColor sysColor(int index)
{
    return TColor(0x80000000u | quint32(index));
}

// Colours written by name rather than by value.
const TColorName colorNames[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {sysColor(0), "clScrollBar"},
    {sysColor(1), "clBackground"},
    {sysColor(2), "clActiveCaption"},
    {sysColor(3), "clInactiveCaption"},
    {sysColor(4), "clMenu"},
    {sysColor(5), "clWindow"},
    {sysColor(6), "clWindowFrame"},
    {sysColor(7), "clMenuText"},
    {sysColor(8), "clWindowText"},
    {sysColor(9), "clCaptionText"},
    {sysColor(10), "clActiveBorder"},
    {sysColor(11), "clInactiveBorder"},
    {sysColor(12), "clAppWorkSpace"},
    {sysColor(13), "clHighlight"},
    {sysColor(14), "clHighlightText"},
    {sysColor(15), "clBtnFace"},
    {sysColor(16), "clBtnShadow"},
    {sysColor(17), "clGrayText"},
    {sysColor(18), "clBtnText"},
    {sysColor(19), "clInactiveCaptionText"},
    {sysColor(20), "clBtnHighlight"},
    {sysColor(21), "cl3DDkShadow"},
    {sysColor(22), "cl3DLight"},
    {sysColor(23), "clInfoText"},
    {sysColor(24), "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},
};

// Linear search returning the first entry with an equal value, or null when the colour has no
// name.
const char *colorName(TColor color)
{
    for (const TColorName &entry : colorNames) {
        if (entry.color == color)
            return entry.name;
    }
    return nullptr;
}

// Matching ignores case, so "CLRED" and "clred" both give the clRed entry; color is left untouched
// on a miss.
bool colorOfName(const QString &name, TColor &color)
{
    for (const TColorName &entry : colorNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            color = entry.color;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- numbers

void appendLittleEndian(QByteArray &out, quint64 value, int bytes)
{
    // Low byte first; bits above 8 * bytes are dropped, so writing 0x1234 with bytes 1 gives only
    // 0x34.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// The inverse of appendLittleEndian: bytes 0x34, 0x12 give 0x1234. The caller must ensure that
// bytes bytes are readable.
quint64 littleEndian(const char *data, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= quint64(quint8(data[i])) << (8 * i);
    return value;
}

// The 10-byte extended format: 64-bit mantissa with an explicit integer bit,
// 15-bit exponent biased by 16383, sign bit.
QByteArray toExtended(double value)
{
    // Zero (of either sign) keeps mantissa and exponent at 0; the sign bit is still set below for
    // negative zero.
    quint64 mantissa = 0;
    quint16 exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        mantissa = 0xC000000000000000ull;
        exponent = 0x7FFF;
    } else if (std::isinf(value)) {
        mantissa = 0x8000000000000000ull;
        exponent = 0x7FFF;
    } else if (value != 0) {
        int e = 0;
        // For 1.0, frexp gives m 0.5 and e 1, so the mantissa is 0.5 * 2^64 = 0x8000000000000000,
        // which has the top, integer bit set.
        const double m = std::frexp(std::fabs(value), &e); // value = m * 2^e, 0.5 <= m < 1
        mantissa = quint64(std::ldexp(m, 64));
        // Continuing 1.0: 1 - 1 + 16383 = 16383 (0x3FFF), the biased exponent of 2^0.
        exponent = quint16(e - 1 + 16383);
    }
    if (negative)
        exponent |= 0x8000;
    QByteArray out;
    appendLittleEndian(out, mantissa, 8);
    appendLittleEndian(out, exponent, 2);
    return out;
}

// Reads 8 mantissa bytes and then the sign-and-exponent word; data must have 10 readable bytes,
// which ReadValue checks with Need(10).
double fromExtended(const char *data)
{
    const quint64 mantissa = littleEndian(data, 8);
    const quint16 word = quint16(littleEndian(data + 8, 2));
    const bool negative = word & 0x8000;
    const int exponent = word & 0x7FFF;
    double value = 0;
    // The shift drops the explicit integer bit, so a mantissa of 0x8000000000000000 reads as
    // infinity and any other fraction as NaN.
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else if (mantissa != 0)
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    // The mantissa is scaled as a 64-bit integer, hence the extra -63: 0x8000000000000000 with
    // exponent 16383 gives 2^63 * 2^-63 = 1.
    return negative ? -value : value;
}

// Bytes of an integer value of that type; 0 for the other types.
int integerWidth(TValueType type)
{
    // Currency is stored as an 8-byte integer, like vaInt64; the writer also takes its widths from
    // this table.
    constexpr std::pair<TValueType, int> widths[] = {
        {TValueType::vaInt8, 1},  {TValueType::vaInt16, 2},    {TValueType::vaInt32, 4},
        {TValueType::vaInt64, 8}, {TValueType::vaCurrency, 8},
    };
    for (const auto &[integerType, bytes] : widths) {
        if (integerType == type)
            return bytes;
    }
    return 0;
}

// The integer types a component's position or an item's order is written in.
bool isSmallInteger(TValueType type)
{
    // vaInt64 is excluded, so an 8-byte position or order value makes the read fail.
    return type == TValueType::vaInt8 || type == TValueType::vaInt16 || type == TValueType::vaInt32;
}

// A value of the type with its content in the given member.
template <class T>
TStreamValue valueWith(TValueType type, T TStreamValue::*member, const T &content)
{
    // Sets the type and the one content member chosen by pointer-to-member; all other members keep
    // their defaults.
    TStreamValue v;
    v.type = type;
    v.*member = content;
    return v;
}

// The string types; identifiers are not among them.
bool isString(TValueType type)
{
    // vaIdent is left out, so StreamText refuses identifiers and colour names.
    return type == TValueType::vaString || type == TValueType::vaLString || type == TValueType::vaWString
           || type == TValueType::vaUTF8String;
}

// Checks UTF-16 code units, so any character at 128 or above, including surrogates, counts as not
// ASCII.
bool isPlainAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- parsing

class TStreamParser {
public:
    // Holds a reference to data, so the array must outlive the parser; ParseComponentList keeps
    // both in one scope.
    explicit TStreamParser(const QByteArray &data) : m_data(data) {}

    // Each list item starts with the 4 signature bytes; the zero byte that ends the whole list is
    // consumed by ReadItemsToEnd.
    bool ReadList(std::vector<TComponentRecord> &records)
    {
        return ReadItemsToEnd([&](quint8) {
            if (!Need(4))
                return false;
            // The peeked first byte is ignored; the full 4 bytes are compared instead, so a stray
            // byte fails here rather than being taken as a component.
            if (std::memcmp(m_data.constData() + m_pos, ComponentSignature, 4) != 0)
                return Fail(QStringLiteral("assinatura de componente inválida"));
            m_pos += 4;
            return ReadInto(records, [&](TComponentRecord &record) { return ReadComponent(record, 0); });
        });
    }

    QString Error() const { return m_error; }

private:
    // Only the first reason is kept, with the position where it arose, because outer readers fail
    // in turn as the error unwinds. Returning false lets callers write return Fail(...).
    bool Fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason + QStringLiteral(" (posição %1)").arg(m_pos);
        return false;
    }

    // Compared in qint64 against the bytes left, so a huge or negative count from a corrupt length
    // fails instead of wrapping; every read goes through here.
    bool Need(qint64 bytes)
    {
        if (bytes < 0 || bytes > qint64(m_data.size()) - qint64(m_pos))
            return Fail(QStringLiteral("dados de componentes incompletos"));
        return true;
    }

    bool PeekByte(quint8 &value)
    {
        if (!Need(1))
            return false;
        value = quint8(m_data.at(m_pos));
        return true;
    }

    bool ReadByte(quint8 &value)
    {
        if (!PeekByte(value))
            return false;
        ++m_pos;
        return true;
    }

    bool ReadBytes(qint64 count, QByteArray &out)
    {
        if (!Need(count))
            return false;
        // mid copies exactly count bytes, since Need has confirmed they are there.
        out = m_data.mid(m_pos, qsizetype(count));
        m_pos += qsizetype(count);
        return true;
    }

    bool ReadFixed(int bytes, quint64 &value)
    {
        if (!Need(bytes))
            return false;
        value = littleEndian(m_data.constData() + m_pos, bytes);
        m_pos += bytes;
        return true;
    }

    // A little-endian two's complement integer of 1 to 8 bytes.
    bool ReadSigned(int bytes, qint64 &value)
    {
        quint64 raw = 0;
        if (!ReadFixed(bytes, raw))
            return false;
        // The value is shifted to the top of the 64 bits and back, which copies the sign bit: 2
        // bytes 0xFFFE give 0xFFFE000000000000 and then -2.
        const int unused = 64 - 8 * bytes;
        value = qint64(raw << unused) >> unused;
        return true;
    }

    // Items up to the zero byte that ends their list, which is consumed;
    // readItem is given the first byte of each item, not yet consumed.
    template <class ReadItem>
    bool ReadItemsToEnd(ReadItem readItem)
    {
        // Only peeks, so a non-zero byte is left for readItem to consume as part of its item.
        // Running out of data before the zero fails through PeekByte.
        for (;;) {
            quint8 next = 0;
            if (!PeekByte(next))
                return false;
            if (next == 0) {
                ++m_pos;
                return true;
            }
            if (!readItem(next))
                return false;
        }
    }

    // One item read by read, appended to items when whole.
    template <class T, class Read>
    static bool ReadInto(std::vector<T> &items, Read read)
    {
        // A failed read drops the partial item, so vectors hold only complete items.
        T item;
        if (!read(item))
            return false;
        items.push_back(std::move(item));
        return true;
    }

    // A length byte limits the text to 255 bytes; a zero length reads an empty text without
    // failing.
    bool ReadShortText(QByteArray &text)
    {
        quint8 length = 0;
        return ReadByte(length) && ReadBytes(length, text);
    }

    bool ReadLength(qint64 &length)
    {
        // A 4-byte signed length; 0xFFFFFFFF reads as -1 and is refused, not taken as 4 gigabytes.
        if (!ReadSigned(4, length))
            return false;
        if (length < 0)
            return Fail(QStringLiteral("comprimento negativo"));
        return true;
    }

    // A 32-bit count of units of unitBytes each, then the units.
    bool ReadCounted(int unitBytes, QByteArray &bytes)
    {
        qint64 length = 0;
        // For vaWString unitBytes is 2, so a count of 3 reads 6 bytes. The length is at most 2^31
        // - 1, so the product fits qint64.
        return ReadLength(length) && ReadBytes(length * unitBytes, bytes);
    }

    // The prefix of an inherited, inline or positioned child, if any, and
    // the position it gives.
    bool SkipChildPrefix(int depth)
    {
        quint8 next = 0;
        if (!PeekByte(next))
            return false;
        // A first byte below 0xF0 is the class name's length byte and is left in place.
        if ((next & 0xF0) != 0xF0)
            return true;
        ++m_pos;
        // Bit 0x02 means a small integer follows the flag byte; it is read and checked, and its
        // value is dropped. 0xF2 reads one; 0xF1 reads none.
        return !(next & 0x02) || ReadSmallInteger(depth, QStringLiteral("posição de componente inválida"));
    }

    // A string or identifier: a length byte or a 32-bit count, then ANSI,
    // UTF-8 or UTF-16 characters.
    bool ReadText(TStreamValue &value)
    {
        QByteArray bytes;
        // Only vaString and vaIdent use a length byte; vaLString, vaUTF8String and vaWString use a
        // 32-bit count.
        const bool counted = value.type != TValueType::vaString && value.type != TValueType::vaIdent;
        const int unitBytes = value.type == TValueType::vaWString ? 2 : 1;
        if (!(counted ? ReadCounted(unitBytes, bytes) : ReadShortText(bytes)))
            return false;
        if (value.type == TValueType::vaUTF8String)
            value.text = QString::fromUtf8(bytes);
        else if (value.type == TValueType::vaWString)
            value.text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
        else
            value.text = QString::fromLatin1(bytes);
        return true;
    }

    bool ReadComponent(TComponentRecord &record, int depth)
    {
        // depth grows by one for each child level and each nested value, which keeps hostile
        // nesting from exhausting the stack.
        if (depth > MaxNesting)
            return Fail(QStringLiteral("componentes aninhados demais"));
        if (!SkipChildPrefix(depth) || !ReadShortText(record.className) || !ReadShortText(record.name))
            return false;
        // A zero length byte here would end a child list, so an empty class name can only mean a
        // malformed record.
        if (record.className.isEmpty())
            return Fail(QStringLiteral("componente sem classe"));
        if (!ReadProperties(record.properties, depth))
            return false;
        // Each child starts with a non-zero byte, either a prefix flag or a class name length, so
        // the zero that ends the children is not mistaken for one.
        return ReadItemsToEnd([&](quint8) {
            return ReadInto(record.children, [&](TComponentRecord &child) { return ReadComponent(child, depth + 1); });
        });
    }

    bool ReadProperties(std::vector<TStreamProperty> &properties, int depth)
    {
        // Property names are length-prefixed, so an empty name is read as the list end; properties
        // read back never have empty names.
        return ReadItemsToEnd([&](quint8) {
            return ReadInto(properties, [&](TStreamProperty &property) {
                return ReadShortText(property.name) && ReadValue(property.value, depth + 1);
            });
        });
    }

    // A value that must be a small integer (a position, an order), read and
    // dropped; any other value fails with the reason given.
    bool ReadSmallInteger(int depth, const QString &reason)
    {
        TStreamValue number;
        if (!ReadValue(number, depth + 1))
            return false;
        // The value is read in full first, so the stream stays aligned even when its type is
        // wrong.
        return isSmallInteger(number.type) || Fail(reason);
    }

    bool ReadValue(TStreamValue &value, int depth)
    {
        if (depth > MaxNesting)
            return Fail(QStringLiteral("valores aninhados demais"));
        quint8 type = 0;
        if (!ReadByte(type))
            return false;
        // Any byte is cast here; a value with no case below falls through to the unknown-type
        // failure after the switch.
        value.type = TValueType(type);
        quint64 raw = 0;
        QByteArray bytes;
        // vaNull read as a value is accepted with no content; only ReadItemsToEnd treats a zero
        // byte as an end.
        switch (value.type) {
        case TValueType::vaNull:
        case TValueType::vaNil:
        case TValueType::vaFalse:
        case TValueType::vaTrue:
            return true;
        case TValueType::vaList:
            return ReadItemsToEnd([&](quint8) {
                return ReadInto(value.list, [&](TStreamValue &item) { return ReadValue(item, depth + 1); });
            });
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64:
        case TValueType::vaCurrency:
            // integerWidth gives 1 to 8 here, since only integer types reach this case.
            return ReadSigned(integerWidth(value.type), value.integer);
        case TValueType::vaExtended:
            if (!Need(10))
                return false;
            // Need(10) has just guaranteed the bytes that fromExtended reads directly.
            value.number = fromExtended(m_data.constData() + m_pos);
            m_pos += 10;
            return true;
        case TValueType::vaSingle: {
            if (!ReadFixed(4, raw))
                return false;
            const quint32 bits = quint32(raw);
            float f = 0;
            // The 4 bytes are taken as IEEE single bits and widened to double.
            std::memcpy(&f, &bits, sizeof f);
            value.number = f;
            return true;
        }
        case TValueType::vaDate: {
            if (!ReadFixed(8, raw))
                return false;
            double d = 0;
            // The 8 bytes are reinterpreted as a double without conversion.
            std::memcpy(&d, &raw, sizeof d);
            value.number = d;
            return true;
        }
        case TValueType::vaString:
        case TValueType::vaIdent:
        case TValueType::vaLString:
        case TValueType::vaUTF8String:
        case TValueType::vaWString:
            return ReadText(value);
        case TValueType::vaBinary:
            return ReadCounted(1, value.binary);
        case TValueType::vaSet:
            // Names are read until an empty one; each is Latin-1, and an empty set is just the
            // terminating zero length byte.
            for (;;) {
                if (!ReadShortText(bytes))
                    return false;
                if (bytes.isEmpty())
                    return true;
                value.setNames << QString::fromLatin1(bytes);
            }
        case TValueType::vaCollection:
            // next is the item's first byte: vaList starts the properties directly, and anything
            // else must be an order value, e.g. 0x02 followed by one int8 byte, then vaList.
            return ReadItemsToEnd([&](quint8 next) {
                const QString badItem = QStringLiteral("item de coleção inválido");
                // An item may carry its order value first.
                if (next != quint8(TValueType::vaList) && !ReadSmallInteger(depth, badItem))
                    return false;
                quint8 listBegin = 0;
                if (!ReadByte(listBegin))
                    return false;
                // Only reached after an optional order value; the item's properties must open with
                // vaList.
                if (listBegin != quint8(TValueType::vaList))
                    return Fail(badItem);
                return ReadInto(value.items, [&](std::vector<TStreamProperty> &item) {
                    return ReadProperties(item, depth + 1);
                });
            });
        }
        return Fail(QStringLiteral("tipo de valor desconhecido %1").arg(type));
    }

    // The parser's shared state: the read position only moves forward, and m_error stays as the
    // first failure.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

// Action list items: one collection item per action, its fields by name.

struct TActionField {
    // Each entry sets exactly one of number and text; which one decides whether the field is
    // streamed as an integer or a string.
    const char *name;
    int TFuncoes::*number;
    QString TFuncoes::*text;
};

// The table order is the order in which actionItem writes the fields.
const TActionField actionFields[] = {
    {"Funcao", &TFuncoes::funcao, nullptr},   {"SubFuncao", &TFuncoes::subfuncao, nullptr},
    {"PntCena", &TFuncoes::pntcena, nullptr}, {"Modulo", nullptr, &TFuncoes::modulo},
    {"Descricao", nullptr, &TFuncoes::descricao}, {"Continuo", &TFuncoes::continuo, nullptr},
    {"Tipo", &TFuncoes::tipo, nullptr},       {"Acao", &TFuncoes::acao, nullptr},
};

std::vector<TStreamProperty> actionItem(const TFuncoes &action)
{
    // A default TFuncoes gives the blank value of each integer field, so only changed integers are
    // written.
    const TFuncoes blank;
    std::vector<TStreamProperty> item;
    for (const TActionField &field : actionFields) {
        // A numeric field equal to its blank value falls to the text test, which fails because
        // text is null, so nothing is written.
        if (field.number && action.*field.number != blank.*field.number)
            item.push_back({field.name, TStreamValue::Integer(action.*field.number)});
        else if (field.text && !(action.*field.text).isEmpty())
            item.push_back({field.name, TStreamValue::String(action.*field.text)});
    }
    return item;
}

// Fields an item does not have stay blank; unknown fields and values that do
// not fit are skipped.
TFuncoes actionOfItem(const std::vector<TStreamProperty> &item)
{
    TFuncoes action;
    for (const TStreamProperty &streamed : item) {
        for (const TActionField &field : actionFields) {
            // Names match ignoring case; when a field is repeated, a later occurrence that reads
            // correctly overwrites an earlier one.
            if (streamed.name.compare(field.name, Qt::CaseInsensitive) != 0)
                continue;
            // StreamInt and StreamText leave the field untouched on a type mismatch, so a bad
            // value keeps the blank default.
            if (field.number)
                StreamInt(streamed.value, action.*field.number);
            else
                StreamText(streamed.value, action.*field.text);
        }
    }
    return action;
}

} // namespace

// ---------------------------------------------------------------- values

TStreamValue TStreamValue::Integer(qint64 value)
{
    TStreamValue v;
    // Picks the narrowest type: 127 is vaInt8, 200 is vaInt16, 40000 is vaInt32 and 3000000000 is
    // vaInt64.
    if (value >= -128 && value <= 127)
        v.type = TValueType::vaInt8;
    else if (value >= -32768 && value <= 32767)
        v.type = TValueType::vaInt16;
    else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        v.type = TValueType::vaInt32;
    else
        v.type = TValueType::vaInt64;
    v.integer = value;
    return v;
}

TStreamValue TStreamValue::Boolean(bool value)
{
    TStreamValue v;
    v.type = value ? TValueType::vaTrue : TValueType::vaFalse;
    return v;
}

TStreamValue TStreamValue::Ident(const QString &name)
{
    return valueWith(TValueType::vaIdent, &TStreamValue::text, name);
}

TStreamValue TStreamValue::String(const QString &text)
{
    TStreamValue v;
    v.text = text;
    // Non-ASCII text becomes UTF-8 whatever its length. ASCII text of 256 or more characters goes
    // to vaLString, because vaString's length byte would cut it at 255.
    if (!isPlainAscii(text))
        v.type = TValueType::vaUTF8String;
    else if (text.size() < 256)
        v.type = TValueType::vaString;
    else
        v.type = TValueType::vaLString;
    return v;
}

TStreamValue TStreamValue::Binary(const QByteArray &bytes)
{
    return valueWith(TValueType::vaBinary, &TStreamValue::binary, bytes);
}

TStreamValue TStreamValue::Float(double value)
{
    return valueWith(TValueType::vaExtended, &TStreamValue::number, value);
}

TStreamValue TStreamValue::Set(const QStringList &names)
{
    return valueWith(TValueType::vaSet, &TStreamValue::setNames, names);
}

bool ParseComponentList(const QByteArray &stream, std::vector<TComponentRecord> &records, QString *error)
{
    TStreamParser parser(stream);
    std::vector<TComponentRecord> read;
    // On failure records is left as it was; only a full parse replaces it.
    if (!parser.ReadList(read)) {
        if (error)
            *error = parser.Error();
        return false;
    }
    // Moving the vector in means a caller never sees a partly parsed list.
    records = std::move(read);
    return true;
}

// ---------------------------------------------------------------- writer

void ComponentStreamWriter::writeSignature()
{
    // Writes the 4 characters without the string literal's terminating zero.
    m_out->append(ComponentSignature, 4);
}

void ComponentStreamWriter::writeListEnd()
{
    m_out->append('\0');
}

void ComponentStreamWriter::writeShortText(const QByteArray &text)
{
    // Cuts to 255 bytes, so the length byte always matches the bytes that follow; writeValue
    // relies on this for vaString and vaIdent.
    const QByteArray cut = text.left(255);
    m_out->append(char(cut.size()));
    m_out->append(cut);
}

void ComponentStreamWriter::writeProperties(const std::vector<TStreamProperty> &properties)
{
    for (const TStreamProperty &property : properties) {
        writeShortText(property.name);
        writeValue(property.value);
    }
    writeListEnd();
}

void ComponentStreamWriter::writeCounted(qsizetype count, const QByteArray &bytes)
{
    // The count is written as 4 bytes little-endian; for vaWString it counts characters while
    // bytes is empty and the characters are written afterwards.
    appendLittleEndian(*m_out, quint64(count), 4);
    m_out->append(bytes);
}

void ComponentStreamWriter::writeRecord(const TComponentRecord &record)
{
    // No child prefix byte is ever written, so records come back from the parser in the same
    // shape.
    writeShortText(record.className);
    writeShortText(record.name);
    writeProperties(record.properties);
    // Each child ends with its own zero byte, and the parent's zero follows below.
    for (const TComponentRecord &child : record.children)
        writeRecord(child);
    writeListEnd();
}

void ComponentStreamWriter::writeValue(const TStreamValue &value)
{
    // The type byte decides the layout that follows; the value must hold its content in the member
    // its type uses.
    m_out->append(char(value.type));
    switch (value.type) {
    case TValueType::vaNull:
    case TValueType::vaNil:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
        return;
    case TValueType::vaList:
        for (const TStreamValue &item : value.list)
            writeValue(item);
        writeListEnd();
        return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
    case TValueType::vaCurrency:
        // Only the low integerWidth bytes are written, so the type must be wide enough: vaInt8
        // with 300 writes 0x2C.
        appendLittleEndian(*m_out, quint64(value.integer), integerWidth(value.type));
        return;
    case TValueType::vaExtended:
        m_out->append(toExtended(value.number));
        return;
    case TValueType::vaSingle: {
        // Narrowing to float may lose precision.
        const float f = float(value.number);
        quint32 bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        appendLittleEndian(*m_out, bits, 4);
        return;
    }
    case TValueType::vaDate: {
        quint64 bits = 0;
        std::memcpy(&bits, &value.number, sizeof bits);
        appendLittleEndian(*m_out, bits, 8);
        return;
    }
    case TValueType::vaString:
    case TValueType::vaIdent:
        // Characters outside Latin-1 do not survive toLatin1, and the text is cut at 255 bytes.
        writeShortText(value.text.toLatin1());
        return;
    case TValueType::vaLString: {
        const QByteArray bytes = value.text.toLatin1();
        writeCounted(bytes.size(), bytes);
        return;
    }
    case TValueType::vaUTF8String: {
        const QByteArray bytes = value.text.toUtf8();
        writeCounted(bytes.size(), bytes);
        return;
    }
    case TValueType::vaWString:
        // The count is in UTF-16 code units, which is what the parser multiplies by 2 when
        // reading.
        writeCounted(value.text.size(), QByteArray());
        for (QChar c : value.text)
            appendLittleEndian(*m_out, c.unicode(), 2);
        return;
    case TValueType::vaBinary:
        writeCounted(value.binary.size(), value.binary);
        return;
    case TValueType::vaSet:
        for (const QString &name : value.setNames)
            writeShortText(name.toLatin1());
        // The empty name ends the set, as ReadValue expects.
        writeShortText(QByteArray());
        return;
    case TValueType::vaCollection:
        for (const auto &item : value.items) {
            // Items are written with no order value, so the parser's vaList branch reads them.
            m_out->append(char(TValueType::vaList));
            writeProperties(item);
        }
        writeListEnd();
        return;
    }
}


QByteArray WriteComponentRecords(const std::vector<TComponentRecord> &records)
{
    QByteArray stream;
    ComponentStreamWriter writer(&stream);
    for (const TComponentRecord &record : records) {
        writer.writeSignature();
        writer.writeRecord(record);
    }
    // An empty vector gives just this zero byte, which parses back as an empty list.
    writer.writeListEnd();
    return stream;
}

QByteArray EncodedStreamValue(const TStreamValue &value)
{
    QByteArray bytes;
    // The writer is a temporary that appends to bytes and ends with the statement.
    ComponentStreamWriter(&bytes).writeValue(value);
    return bytes;
}

// ---------------------------------------------------------------- readings

bool StreamInteger(const TStreamValue &value, qint64 &out)
{
    // Currency is an integer in the stream but not a reading of one.
    if (integerWidth(value.type) == 0 || value.type == TValueType::vaCurrency)
        return false;
    out = value.integer;
    return true;
}

bool StreamInt(const TStreamValue &value, int &out)
{
    qint64 wide = 0;
    // Values outside int range, e.g. 3000000000 read from vaInt64, give false and leave out
    // unchanged.
    if (!StreamInteger(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = int(wide);
    return true;
}

bool StreamText(const TStreamValue &value, QString &out)
{
    if (!isString(value.type))
        return false;
    out = value.text;
    return true;
}

bool StreamFloat(const TStreamValue &value, double &out)
{
    switch (value.type) {
    case TValueType::vaExtended:
    case TValueType::vaSingle:
    case TValueType::vaDate:
        out = value.number;
        return true;
    case TValueType::vaCurrency:
        // Currency counts ten-thousandths: 15000 gives 1.5.
        out = double(value.integer) / 10000.0;
        return true;
    default: {
        qint64 wide = 0;
        if (!StreamInteger(value, wide))
            return false;
        out = double(wide);
        return true;
    }
    }
}

bool StreamColor(const TStreamValue &value, TColor &out)
{
    // An identifier is read only as a colour name; any other type must be an integer that fits an
    // int.
    if (value.type == TValueType::vaIdent)
        return colorOfName(value.text, out);
    return StreamInt(value, out);
}


const char *StreamColorName(TColor color)
{
    return colorName(color);
}

TStreamValue StreamColorValue(TColor color)
{
    const char *name = colorName(color);
    // clRed (0x0000FF) becomes an identifier; 0x123456 has no name and becomes vaInt32 1193046.
    return name ? TStreamValue::Ident(QString::fromLatin1(name)) : TStreamValue::Integer(color);
}

TStreamValue ActionListValue(const TGFuncoes &actions)
{
    TStreamValue value;
    value.type = TValueType::vaCollection;
    // One collection item per action, in list order; an empty list gives a collection with no
    // items.
    for (const TFuncoes &action : actions)
        value.items.push_back(actionItem(action));
    return value;
}

bool StreamActionList(const TStreamValue &value, TGFuncoes &out)
{
    // A non-collection leaves out unchanged; a collection with no items gives an empty list.
    if (value.type != TValueType::vaCollection)
        return false;
    TGFuncoes actions;
    for (const auto &item : value.items)
        actions.append(actionOfItem(item));
    // Built separately and then assigned, so out changes only on success.
    out = actions;
    return true;
}
