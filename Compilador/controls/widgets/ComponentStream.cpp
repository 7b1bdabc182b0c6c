#include "controls/widgets/ComponentStream.h"

#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <cstring>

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

// ---------------------------------------------------------------- values of properties

bool integerOf(const TStreamValue &value, qint64 &out)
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

bool intOf(const TStreamValue &value, int &out)
{
    qint64 wide = 0;
    if (!integerOf(value, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    out = int(wide);
    return true;
}

bool textOf(const TStreamValue &value, QString &out)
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

bool floatOf(const TStreamValue &value, double &out)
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
        if (!integerOf(value, wide))
            return false;
        out = double(wide);
        return true;
    }
    }
}

bool colorOf(const TStreamValue &value, TColor &out)
{
    if (value.type == TValueType::vaIdent)
        return colorOfName(value.text, out);
    return intOf(value, out);
}


bool isPicture(const TPublishedProperty &property)
{
    return property.typeName == "TPNGObject";
}

bool isFont(const TPublishedProperty &property)
{
    return property.typeName == "TFont";
}

bool isActionList(const TPublishedProperty &property)
{
    return property.typeName == "TGFuncoes";
}

const TPublishedProperty *findIn(const TPropertyTable &table, const QByteArray &name)
{
    for (const TPublishedProperty &property : table) {
        if (property.name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    }
    return nullptr;
}

// The property of a control by its streamed name (without a nested part).
const TPublishedProperty *findProperty(const TScreenControl *control, const QByteArray &name)
{
    if (const TPublishedProperty *p = findIn(TScreenControl::ControlProperties(), name))
        return p;
    if (const TPublishedProperty *p = findIn(control->PublishedProperties(), name))
        return p;
    return findIn(control->StreamedFields(), name);
}

// Action list items: one collection item per action, its fields by name;
// a field left blank is not written.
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
                intOf(streamed.value, action.*field.number);
            else
                textOf(streamed.value, action.*field.text);
        }
    }
    return action;
}

constexpr TFontStyle fontStyleBits[] = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                        TFontStyle::fsStrikeOut};
const QStringList &fontStyleNames()
{
    static const QStringList names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return names;
}

std::vector<TStreamProperty> fontEntries(const QByteArray &prefix, const QFont &font)
{
    std::vector<TStreamProperty> entries;
    entries.push_back({prefix + ".Name", TStreamValue::String(font.family())});
    if (font.pixelSize() > 0)
        entries.push_back({prefix + ".Height", TStreamValue::Integer(-font.pixelSize())});
    else
        entries.push_back({prefix + ".Size", TStreamValue::Integer(font.pointSize())});
    QStringList style;
    if (font.bold())
        style << fontStyleNames().at(0);
    if (font.italic())
        style << fontStyleNames().at(1);
    if (font.underline())
        style << fontStyleNames().at(2);
    if (font.strikeOut())
        style << fontStyleNames().at(3);
    entries.push_back({prefix + ".Style", TStreamValue::Set(style)});
    return entries;
}

bool applyFontEntry(TScreenControl *control, const QByteArray &nested, const TStreamValue &value)
{
    QFont font = control->font();
    int number = 0;
    QString text;
    if (nested.compare("Name", Qt::CaseInsensitive) == 0) {
        if (!textOf(value, text))
            return false;
        font.setFamily(text);
    } else if (nested.compare("Height", Qt::CaseInsensitive) == 0) {
        if (!intOf(value, number) || number == 0)
            return false;
        font.setPixelSize(qAbs(number));
    } else if (nested.compare("Size", Qt::CaseInsensitive) == 0) {
        if (!intOf(value, number) || number <= 0)
            return false;
        font.setPointSize(number);
    } else if (nested.compare("Style", Qt::CaseInsensitive) == 0) {
        if (value.type != TValueType::vaSet)
            return false;
        TFontStyles styles;
        for (const QString &name : value.setNames) {
            const int bit = ValueNameIndex(fontStyleNames(), name);
            if (bit < 0)
                return false;
            styles |= fontStyleBits[bit];
        }
        font.setBold(styles.testFlag(TFontStyle::fsBold));
        font.setItalic(styles.testFlag(TFontStyle::fsItalic));
        font.setUnderline(styles.testFlag(TFontStyle::fsUnderline));
        font.setStrikeOut(styles.testFlag(TFontStyle::fsStrikeOut));
    } else {
        return false;
    }
    control->setFont(font);
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The streamed value of a plain property, or none.
bool plainValue(const TScreenControl *control, const TPublishedProperty &property, TStreamValue &out)
{
    const QVariant value = control->property(property.name.constData());
    if (!value.isValid())
        return false;
    switch (property.kind) {
    case TTypeKind::tkInteger:
        if (property.typeName == "TColor") {
            const TColor color = PropertyStorageInt(value);
            const char *name = colorName(color);
            out = name ? TStreamValue::Ident(QString::fromLatin1(name)) : TStreamValue::Integer(color);
            return true;
        }
        out = TStreamValue::Integer(value.toLongLong());
        return true;
    case TTypeKind::tkEnumeration: {
        if (IsBooleanEnumeration(property)) {
            out = TStreamValue::Boolean(value.toBool());
            return true;
        }
        const int index = PropertyStorageInt(value);
        if (index < 0 || index >= property.valueNames.size())
            return false;
        out = TStreamValue::Ident(property.valueNames.at(index));
        return true;
    }
    case TTypeKind::tkSet: {
        const int bits = PropertyStorageInt(value);
        QStringList names;
        for (int i = 0; i < property.valueNames.size() && i < 32; ++i) {
            if (bits & (1 << i))
                names << property.valueNames.at(i);
        }
        out = TStreamValue::Set(names);
        return true;
    }
    case TTypeKind::tkFloat:
        out = TStreamValue::Float(value.toDouble());
        return true;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        out = TStreamValue::String(value.toString());
        return true;
    case TTypeKind::tkDynArray:
        if (isActionList(property)) {
            out.type = TValueType::vaCollection;
            for (const TFuncoes &action : value.value<TGFuncoes>())
                out.items.push_back(actionItem(action));
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool applyPlain(TScreenControl *control, const TPublishedProperty &property, const TStreamValue &value)
{
    const char *name = property.name.constData();
    switch (property.kind) {
    case TTypeKind::tkInteger: {
        if (property.typeName == "TColor") {
            TColor color = 0;
            return colorOf(value, color) && control->setProperty(name, QVariant::fromValue(color));
        }
        int number = 0;
        return intOf(value, number) && control->setProperty(name, number);
    }
    case TTypeKind::tkEnumeration: {
        if (IsBooleanEnumeration(property)) {
            if (value.type != TValueType::vaFalse && value.type != TValueType::vaTrue)
                return false;
            return control->setProperty(name, value.type == TValueType::vaTrue);
        }
        if (value.type != TValueType::vaIdent)
            return false;
        const int index = ValueNameIndex(property.valueNames, value.text);
        return index >= 0 && control->setProperty(name, index);
    }
    case TTypeKind::tkSet: {
        if (value.type != TValueType::vaSet)
            return false;
        int bits = 0;
        for (const QString &element : value.setNames) {
            const int index = ValueNameIndex(property.valueNames, element);
            if (index < 0 || index >= 32)
                return false;
            bits |= 1 << index;
        }
        return control->setProperty(name, bits);
    }
    case TTypeKind::tkFloat: {
        double number = 0;
        return floatOf(value, number) && control->setProperty(name, number);
    }
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: {
        QString text;
        return textOf(value, text) && control->setProperty(name, text);
    }
    case TTypeKind::tkDynArray: {
        if (!isActionList(property) || value.type != TValueType::vaCollection)
            return false;
        TGFuncoes actions;
        for (const auto &item : value.items)
            actions.append(actionOfItem(item));
        return control->setProperty(name, QVariant::fromValue(actions));
    }
    default:
        return false;
    }
}

QByteArray encoded(const TStreamValue &value)
{
    QByteArray bytes;
    TComponentWriter writer(&bytes);
    writer.WriteValue(value);
    return bytes;
}

// Builds one record and the records inside it; a class that is not a screen
// control builds nothing.
QWidget *build(const TComponentRecord &record, QWidget *parent, const TComponentReadHooks &hooks, bool topLevel)
{
    TScreenControl *control = CreateScreenControl(record.className, parent);
    if (!control)
        return nullptr;
    QPointer<TScreenControl> guard(control);
    QString name = QString::fromLatin1(record.name);
    if (hooks.setName)
        hooks.setName(control, name);
    if (!guard)
        return nullptr;
    control->setObjectName(name);
    for (const TStreamProperty &property : record.properties)
        ApplyStreamProperty(control, property);
    for (const TComponentRecord &child : record.children)
        build(child, control, hooks, false);
    if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
        control->show();
    if (topLevel && hooks.componentRead)
        hooks.componentRead(control);
    return guard.data();
}

bool classesKnown(const std::vector<TComponentRecord> &records, QString *error)
{
    for (const TComponentRecord &record : records) {
        if (!IsScreenControlClass(record.className)) {
            if (error)
                *error = QStringLiteral("classe desconhecida: %1").arg(QString::fromLatin1(record.className));
            return false;
        }
        if (!classesKnown(record.children, error))
            return false;
    }
    return true;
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

TComponentWriter::TComponentWriter(QByteArray *out) : m_out(out) {}

TComponentWriter::~TComponentWriter() = default;

void TComponentWriter::WriteSignature()
{
    m_out->append(ComponentSignature, 4);
}

void TComponentWriter::WriteListEnd()
{
    m_out->append('\0');
}

void TComponentWriter::WriteShortText(const QByteArray &text)
{
    const QByteArray cut = text.left(255);
    m_out->append(char(cut.size()));
    m_out->append(cut);
}

void TComponentWriter::WriteComponent(const TScreenControl *control)
{
    WriteComponent(control, control->objectName());
}

void TComponentWriter::WriteComponent(const TScreenControl *control, const QString &name)
{
    WriteShortText(ScreenControlClassName(control));
    WriteShortText(name.toLatin1());
    WriteProperties(control);
    WriteListEnd();
    for (QObject *child : control->children()) {
        const auto *inner = qobject_cast<const TScreenControl *>(child);
        if (inner && !inner->isWindow())
            WriteComponent(inner);
    }
    WriteListEnd();
}

const TScreenControl *TComponentWriter::Reference(const TScreenControl *control)
{
    const QByteArray className = ScreenControlClassName(control);
    auto found = m_references.find(className);
    if (found == m_references.end())
        found = m_references.emplace(className, std::unique_ptr<TScreenControl>(CreateScreenControl(className))).first;
    return found->second.get();
}

void TComponentWriter::WriteProperties(const TScreenControl *control)
{
    const TScreenControl *reference = Reference(control);
    auto write = [this, control, reference](const TPublishedProperty &property, bool always) {
        for (const TStreamProperty &entry : StreamEntries(control, property.name)) {
            if (!always) {
                bool same = false;
                if (reference) {
                    for (const TStreamProperty &initial : StreamEntries(reference, property.name)) {
                        if (initial.name == entry.name)
                            same = encoded(initial.value) == encoded(entry.value);
                    }
                } else if (property.initial.isValid()) {
                    same = control->property(property.name.constData()) == property.initial;
                }
                if (same)
                    continue;
            }
            WriteShortText(entry.name);
            WriteValue(entry.value);
        }
    };
    for (const TPublishedProperty &property : TScreenControl::ControlProperties())
        write(property, true);
    for (const TPublishedProperty &property : control->PublishedProperties()) {
        if (!property.streamedLast)
            write(property, false);
    }
    for (const TPublishedProperty &property : control->PublishedProperties()) {
        if (property.streamedLast)
            write(property, false);
    }
    for (const TPublishedProperty &property : control->StreamedFields())
        write(property, true);
}

void TComponentWriter::WriteValue(const TStreamValue &value)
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

QByteArray WriteComponentList(const QList<const TScreenControl *> &controls)
{
    QByteArray stream;
    TComponentWriter writer(&stream);
    for (const TScreenControl *control : controls) {
        writer.WriteSignature();
        writer.WriteComponent(control);
    }
    writer.WriteListEnd();
    return stream;
}

// ---------------------------------------------------------------- reader

std::vector<TStreamProperty> StreamEntries(const TScreenControl *control, const QByteArray &propertyName)
{
    const TPublishedProperty *property = findProperty(control, propertyName);
    if (!property || property->kind == TTypeKind::tkMethod)
        return {};
    if (isFont(*property))
        return fontEntries(property->name, control->font());
    if (isPicture(*property)) {
        const QImage image = control->property(property->name.constData()).value<QImage>();
        if (image.isNull())
            return {};
        return {{property->name + ".Data", TStreamValue::Binary(pngBytes(image))}};
    }
    TStreamValue value;
    if (!plainValue(control, *property, value))
        return {};
    return {{property->name, value}};
}

bool ApplyStreamProperty(TScreenControl *control, const TStreamProperty &streamed)
{
    const qsizetype dot = streamed.name.indexOf('.');
    const QByteArray base = dot < 0 ? streamed.name : streamed.name.left(dot);
    const QByteArray nested = dot < 0 ? QByteArray() : streamed.name.mid(dot + 1);
    const TPublishedProperty *property = findProperty(control, base);
    if (!property || property->kind == TTypeKind::tkMethod)
        return false;
    if (isFont(*property))
        return !nested.isEmpty() && applyFontEntry(control, nested, streamed.value);
    if (isPicture(*property)) {
        if (nested.compare("Data", Qt::CaseInsensitive) != 0 || streamed.value.type != TValueType::vaBinary)
            return false;
        QImage image;
        if (!image.loadFromData(streamed.value.binary, "PNG"))
            return false;
        return control->setProperty(property->name.constData(), image);
    }
    if (!nested.isEmpty())
        return false;
    return applyPlain(control, *property, streamed.value);
}

TComponentReadResult ReadComponentList(const QByteArray &stream, QWidget *parent, const TComponentReadHooks &hooks,
                                       TUnknownClasses unknown)
{
    TComponentReadResult result;
    std::vector<TComponentRecord> records;
    if (!ParseComponentList(stream, records, &result.error))
        return result;
    if (unknown == TUnknownClasses::Refuse && !classesKnown(records, &result.error))
        return result;
    for (const TComponentRecord &record : records) {
        if (QWidget *component = build(record, parent, hooks, true))
            result.components.append(component);
    }
    return result;
}
