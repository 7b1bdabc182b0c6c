#include "controls/ComponentStreamFormat.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {


// Deeper nesting than this (lists, collections, child components) is refused
// rather than followed: no control is nested that deep.
constexpr int MaxNesting = 32;

// ---------------------------------------------------------------- colours

struct TColorName {
    TColor color;
    const char *name;
};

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

const char *colorName(TColor color)
{
    for (const TColorName &entry : colorNames) {
        if (entry.color == color)
            return entry.name;
    }
    return nullptr;
}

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
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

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
        const double m = std::frexp(std::fabs(value), &e); // value = m * 2^e, 0.5 <= m < 1
        mantissa = quint64(std::ldexp(m, 64));
        exponent = quint16(e - 1 + 16383);
    }
    if (negative)
        exponent |= 0x8000;
    QByteArray out;
    appendLittleEndian(out, mantissa, 8);
    appendLittleEndian(out, exponent, 2);
    return out;
}

double fromExtended(const char *data)
{
    const quint64 mantissa = littleEndian(data, 8);
    const quint16 word = quint16(littleEndian(data + 8, 2));
    const bool negative = word & 0x8000;
    const int exponent = word & 0x7FFF;
    double value = 0;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) == 0 ? HUGE_VAL : std::nan("");
    else if (mantissa != 0)
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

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
    explicit TStreamParser(const QByteArray &data) : m_data(data) {}

    bool ReadList(std::vector<TComponentRecord> &records)
    {
        for (;;) {
            quint8 next = 0;
            if (!PeekByte(next))
                return false;
            if (next == 0) {
                ++m_pos;
                return true;
            }
            if (!Need(4))
                return false;
            if (std::memcmp(m_data.constData() + m_pos, ComponentSignature, 4) != 0)
                return Fail(QStringLiteral("assinatura de componente inválida"));
            m_pos += 4;
            TComponentRecord record;
            if (!ReadComponent(record, 0))
                return false;
            records.push_back(std::move(record));
        }
    }

    QString Error() const { return m_error; }

private:
    bool Fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason + QStringLiteral(" (posição %1)").arg(m_pos);
        return false;
    }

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

    bool ReadShortText(QByteArray &text)
    {
        quint8 length = 0;
        return ReadByte(length) && ReadBytes(length, text);
    }

    bool ReadLength(qint64 &length)
    {
        quint64 raw = 0;
        if (!ReadFixed(4, raw))
            return false;
        length = qint32(quint32(raw));
        if (length < 0)
            return Fail(QStringLiteral("comprimento negativo"));
        return true;
    }

    bool ReadComponent(TComponentRecord &record, int depth)
    {
        if (depth > MaxNesting)
            return Fail(QStringLiteral("componentes aninhados demais"));
        quint8 next = 0;
        if (!PeekByte(next))
            return false;
        if ((next & 0xF0) == 0xF0) {
            // Prefix of an inherited, inline or positioned child.
            ++m_pos;
            if (next & 0x02) {
                TStreamValue position;
                if (!ReadValue(position, depth + 1))
                    return false;
                if (position.type != TValueType::vaInt8 && position.type != TValueType::vaInt16
                    && position.type != TValueType::vaInt32)
                    return Fail(QStringLiteral("posição de componente inválida"));
            }
        }
        if (!ReadShortText(record.className) || !ReadShortText(record.name))
            return false;
        if (record.className.isEmpty())
            return Fail(QStringLiteral("componente sem classe"));
        if (!ReadProperties(record.properties, depth))
            return false;
        for (;;) {
            if (!PeekByte(next))
                return false;
            if (next == 0) {
                ++m_pos;
                return true;
            }
            TComponentRecord child;
            if (!ReadComponent(child, depth + 1))
                return false;
            record.children.push_back(std::move(child));
        }
    }

    bool ReadProperties(std::vector<TStreamProperty> &properties, int depth)
    {
        for (;;) {
            quint8 next = 0;
            if (!PeekByte(next))
                return false;
            if (next == 0) {
                ++m_pos;
                return true;
            }
            TStreamProperty property;
            if (!ReadShortText(property.name) || !ReadValue(property.value, depth + 1))
                return false;
            properties.push_back(std::move(property));
        }
    }

    bool ReadValue(TStreamValue &value, int depth)
    {
        if (depth > MaxNesting)
            return Fail(QStringLiteral("valores aninhados demais"));
        quint8 type = 0;
        if (!ReadByte(type))
            return false;
        value.type = TValueType(type);
        quint64 raw = 0;
        qint64 length = 0;
        QByteArray bytes;
        switch (value.type) {
        case TValueType::vaNull:
        case TValueType::vaNil:
        case TValueType::vaFalse:
        case TValueType::vaTrue:
            return true;
        case TValueType::vaList:
            for (;;) {
                quint8 next = 0;
                if (!PeekByte(next))
                    return false;
                if (next == 0) {
                    ++m_pos;
                    return true;
                }
                TStreamValue item;
                if (!ReadValue(item, depth + 1))
                    return false;
                value.list.push_back(std::move(item));
            }
        case TValueType::vaInt8:
            if (!ReadFixed(1, raw))
                return false;
            value.integer = qint8(quint8(raw));
            return true;
        case TValueType::vaInt16:
            if (!ReadFixed(2, raw))
                return false;
            value.integer = qint16(quint16(raw));
            return true;
        case TValueType::vaInt32:
            if (!ReadFixed(4, raw))
                return false;
            value.integer = qint32(quint32(raw));
            return true;
        case TValueType::vaInt64:
        case TValueType::vaCurrency:
            if (!ReadFixed(8, raw))
                return false;
            value.integer = qint64(raw);
            return true;
        case TValueType::vaExtended:
            if (!Need(10))
                return false;
            value.number = fromExtended(m_data.constData() + m_pos);
            m_pos += 10;
            return true;
        case TValueType::vaSingle: {
            if (!ReadFixed(4, raw))
                return false;
            const quint32 bits = quint32(raw);
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            value.number = f;
            return true;
        }
        case TValueType::vaDate: {
            if (!ReadFixed(8, raw))
                return false;
            double d = 0;
            std::memcpy(&d, &raw, sizeof d);
            value.number = d;
            return true;
        }
        case TValueType::vaString:
        case TValueType::vaIdent:
            if (!ReadShortText(bytes))
                return false;
            value.text = QString::fromLatin1(bytes);
            return true;
        case TValueType::vaLString:
            if (!ReadLength(length) || !ReadBytes(length, bytes))
                return false;
            value.text = QString::fromLatin1(bytes);
            return true;
        case TValueType::vaUTF8String:
            if (!ReadLength(length) || !ReadBytes(length, bytes))
                return false;
            value.text = QString::fromUtf8(bytes);
            return true;
        case TValueType::vaWString:
            if (!ReadLength(length) || !ReadBytes(length * 2, bytes))
                return false;
            value.text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                            bytes.size() / 2);
            return true;
        case TValueType::vaBinary:
            return ReadLength(length) && ReadBytes(length, value.binary);
        case TValueType::vaSet:
            for (;;) {
                if (!ReadShortText(bytes))
                    return false;
                if (bytes.isEmpty())
                    return true;
                value.setNames << QString::fromLatin1(bytes);
            }
        case TValueType::vaCollection:
            for (;;) {
                quint8 next = 0;
                if (!PeekByte(next))
                    return false;
                if (next == 0) {
                    ++m_pos;
                    return true;
                }
                if (next != quint8(TValueType::vaList)) {
                    // An item may carry its order value first.
                    TStreamValue order;
                    if (!ReadValue(order, depth + 1))
                        return false;
                    if (order.type != TValueType::vaInt8 && order.type != TValueType::vaInt16
                        && order.type != TValueType::vaInt32)
                        return Fail(QStringLiteral("item de coleção inválido"));
                }
                quint8 listBegin = 0;
                if (!ReadByte(listBegin))
                    return false;
                if (listBegin != quint8(TValueType::vaList))
                    return Fail(QStringLiteral("item de coleção inválido"));
                std::vector<TStreamProperty> item;
                if (!ReadProperties(item, depth + 1))
                    return false;
                value.items.push_back(std::move(item));
            }
        }
        return Fail(QStringLiteral("tipo de valor desconhecido %1").arg(type));
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QString m_error;
};

// Action list items: one collection item per action, its fields by name.

struct TActionField {
    const char *name;
    int TFuncoes::*number;
    QString TFuncoes::*text;
};

const TActionField actionFields[] = {
    {"Funcao", &TFuncoes::funcao, nullptr},   {"SubFuncao", &TFuncoes::subfuncao, nullptr},
    {"PntCena", &TFuncoes::pntcena, nullptr}, {"Modulo", nullptr, &TFuncoes::modulo},
    {"Descricao", nullptr, &TFuncoes::descricao}, {"Continuo", &TFuncoes::continuo, nullptr},
    {"Tipo", &TFuncoes::tipo, nullptr},       {"Acao", &TFuncoes::acao, nullptr},
};

std::vector<TStreamProperty> actionItem(const TFuncoes &action)
{
    const TFuncoes blank;
    std::vector<TStreamProperty> item;
    for (const TActionField &field : actionFields) {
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
            if (streamed.name.compare(field.name, Qt::CaseInsensitive) != 0)
                continue;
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
    TStreamValue v;
    v.type = TValueType::vaIdent;
    v.text = name;
    return v;
}

TStreamValue TStreamValue::String(const QString &text)
{
    TStreamValue v;
    v.text = text;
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
    TStreamValue v;
    v.type = TValueType::vaBinary;
    v.binary = bytes;
    return v;
}

TStreamValue TStreamValue::Float(double value)
{
    TStreamValue v;
    v.type = TValueType::vaExtended;
    v.number = value;
    return v;
}

TStreamValue TStreamValue::Set(const QStringList &names)
{
    TStreamValue v;
    v.type = TValueType::vaSet;
    v.setNames = names;
    return v;
}

bool ParseComponentList(const QByteArray &stream, std::vector<TComponentRecord> &records, QString *error)
{
    TStreamParser parser(stream);
    std::vector<TComponentRecord> read;
    if (!parser.ReadList(read)) {
        if (error)
            *error = parser.Error();
        return false;
    }
    records = std::move(read);
    return true;
}

// ---------------------------------------------------------------- writer

void ComponentStreamWriter::WriteSignature()
{
    m_out->append(ComponentSignature, 4);
}

void ComponentStreamWriter::WriteListEnd()
{
    m_out->append('\0');
}

void ComponentStreamWriter::WriteShortText(const QByteArray &text)
{
    const QByteArray cut = text.left(255);
    m_out->append(char(cut.size()));
    m_out->append(cut);
}

void ComponentStreamWriter::WriteRecord(const TComponentRecord &record)
{
    WriteShortText(record.className);
    WriteShortText(record.name);
    for (const TStreamProperty &property : record.properties) {
        WriteShortText(property.name);
        WriteValue(property.value);
    }
    WriteListEnd();
    for (const TComponentRecord &child : record.children)
        WriteRecord(child);
    WriteListEnd();
}

void ComponentStreamWriter::WriteValue(const TStreamValue &value)
{
    m_out->append(char(value.type));
    switch (value.type) {
    case TValueType::vaNull:
    case TValueType::vaNil:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
        return;
    case TValueType::vaList:
        for (const TStreamValue &item : value.list)
            WriteValue(item);
        WriteListEnd();
        return;
    case TValueType::vaInt8:
        appendLittleEndian(*m_out, quint64(value.integer), 1);
        return;
    case TValueType::vaInt16:
        appendLittleEndian(*m_out, quint64(value.integer), 2);
        return;
    case TValueType::vaInt32:
        appendLittleEndian(*m_out, quint64(value.integer), 4);
        return;
    case TValueType::vaInt64:
    case TValueType::vaCurrency:
        appendLittleEndian(*m_out, quint64(value.integer), 8);
        return;
    case TValueType::vaExtended:
        m_out->append(toExtended(value.number));
        return;
    case TValueType::vaSingle: {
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
        WriteShortText(value.text.toLatin1());
        return;
    case TValueType::vaLString: {
        const QByteArray bytes = value.text.toLatin1();
        appendLittleEndian(*m_out, quint64(bytes.size()), 4);
        m_out->append(bytes);
        return;
    }
    case TValueType::vaUTF8String: {
        const QByteArray bytes = value.text.toUtf8();
        appendLittleEndian(*m_out, quint64(bytes.size()), 4);
        m_out->append(bytes);
        return;
    }
    case TValueType::vaWString:
        appendLittleEndian(*m_out, quint64(value.text.size()), 4);
        for (QChar c : value.text)
            appendLittleEndian(*m_out, c.unicode(), 2);
        return;
    case TValueType::vaBinary:
        appendLittleEndian(*m_out, quint64(value.binary.size()), 4);
        m_out->append(value.binary);
        return;
    case TValueType::vaSet:
        for (const QString &name : value.setNames)
            WriteShortText(name.toLatin1());
        WriteShortText(QByteArray());
        return;
    case TValueType::vaCollection:
        for (const auto &item : value.items) {
            m_out->append(char(TValueType::vaList));
            for (const TStreamProperty &field : item) {
                WriteShortText(field.name);
                WriteValue(field.value);
            }
            WriteListEnd();
        }
        WriteListEnd();
        return;
    }
}


QByteArray WriteComponentRecords(const std::vector<TComponentRecord> &records)
{
    QByteArray stream;
    ComponentStreamWriter writer(&stream);
    for (const TComponentRecord &record : records) {
        writer.WriteSignature();
        writer.WriteRecord(record);
    }
    writer.WriteListEnd();
    return stream;
}

QByteArray EncodedStreamValue(const TStreamValue &value)
{
    QByteArray bytes;
    ComponentStreamWriter(&bytes).WriteValue(value);
    return bytes;
}

// ---------------------------------------------------------------- readings

bool StreamInteger(const TStreamValue &value, qint64 &out)
{
    switch (value.type) {
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        out = value.integer;
        return true;
    default:
        return false;
    }
}

bool StreamInt(const TStreamValue &value, int &out)
{
    qint64 wide = 0;
    if (!StreamInteger(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = int(wide);
    return true;
}

bool StreamText(const TStreamValue &value, QString &out)
{
    switch (value.type) {
    case TValueType::vaString:
    case TValueType::vaLString:
    case TValueType::vaWString:
    case TValueType::vaUTF8String:
        out = value.text;
        return true;
    default:
        return false;
    }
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
    return name ? TStreamValue::Ident(QString::fromLatin1(name)) : TStreamValue::Integer(color);
}

TStreamValue ActionListValue(const TGFuncoes &actions)
{
    TStreamValue value;
    value.type = TValueType::vaCollection;
    for (const TFuncoes &action : actions)
        value.items.push_back(actionItem(action));
    return value;
}

bool StreamActionList(const TStreamValue &value, TGFuncoes &out)
{
    if (value.type != TValueType::vaCollection)
        return false;
    TGFuncoes actions;
    for (const auto &item : value.items)
        actions.append(actionOfItem(item));
    out = actions;
    return true;
}
