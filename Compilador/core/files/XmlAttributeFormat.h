#pragma once

#include "core/files/ProjectFileSchema.h"

#include <QLatin1String>
#include <QString>

#include <charconv>

// The colour styles of the program's XML files: the project file keeps a
// colour as one signed number; the device file splits it into its red,
// green and blue bytes.
struct XmlAttributeStyle {
    enum ColourStyle {
        ColourAsNumber,
        ColourAsBytes, // name + "r", "g", "b", low byte first
    };
};

// True when XML 1.0 can carry every character of text. It cannot carry most
// control characters, unpaired surrogates or the two non-characters U+FFFE
// and U+FFFF; a text holding one would make the whole file unreadable.
bool IsXmlSafe(const QString &text);
// text without the characters XML 1.0 cannot carry.
QString XmlSafeCopy(const QString &text);

// How the program's XML files hold attribute values: integers in plain
// decimal, Booleans "True"/"False", texts without the characters XML 1.0
// cannot carry, colours in the writer's style. The one set of rules behind
// both writers (XmlBytesWriter, XmlAttributeWriter): Writer derives from
// XmlAttributeFormat<Writer> and puts each value, formatted, into its
// document through writeAsciiAttribute(name, suffix, value) (a number or a
// Boolean; a suffix other than '\0' follows the name) and
// writeTextAttribute(name, text) (a text XML can carry).
template <typename Writer>
class XmlAttributeFormat : public XmlAttributeStyle {
public:
    void writeNumber(const QString &name, int value) { writeNumber(name, '\0', value); }
    void writeText(const QString &name, const QString &value)
    {
        if (IsXmlSafe(value))
            writer().writeTextAttribute(name, value);
        else
            writer().writeTextAttribute(name, XmlSafeCopy(value));
    }
    void writeFlag(const QString &name, bool value)
    {
        writer().writeAsciiAttribute(name, '\0', value ? QLatin1String("True") : QLatin1String("False"));
    }
    void writeColour(const QString &name, TColor value)
    {
        if (m_colours == ColourAsNumber) {
            writeNumber(name, value);
            return;
        }
        // The high byte (system colour flag) has no place in the three bytes.
        const quint32 bits = quint32(value);
        writeNumber(name, 'r', int(bits & 0xFF));
        writeNumber(name, 'g', int((bits >> 8) & 0xFF));
        writeNumber(name, 'b', int((bits >> 16) & 0xFF));
    }

    template <typename Record>
    void writeField(const AttributeField<Record> &f, const Record &record)
    {
        WriteAttributeField(*this, f, record);
    }
    template <typename Record>
    void writeAttributes(const AttributeTable<Record> &table, const Record &record)
    {
        for (const AttributeField<Record> &f : table)
            writeField(f, record);
    }

protected:
    explicit XmlAttributeFormat(ColourStyle colours) : m_colours(colours) {}

private:
    void writeNumber(const QString &name, char suffix, int value)
    {
        char digits[12];
        const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        writer().writeAsciiAttribute(name, suffix, QLatin1String(digits, end));
    }
    Writer &writer() { return static_cast<Writer &>(*this); }

    ColourStyle m_colours;
};
