#include "core/files/XmlAttributeWriter.h"

#include <charconv>

namespace {

// XML 1.0 cannot carry most control characters, unpaired surrogates or the
// two non-characters U+FFFE and U+FFFF; a text holding one would make the
// whole file unreadable, so such characters are left out on the way out.
bool isXmlSafe(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *c = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x20 && u < 0xD800)
            continue;
        if (u < 0x20) {
            if (u != 0x9 && u != 0xA && u != 0xD)
                return false;
        } else if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= n || !QChar::isLowSurrogate(c[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            return false;
        }
    }
    return true;
}

QString xmlSafeCopy(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const bool control = u < 0x20 && u != 0x9 && u != 0xA && u != 0xD;
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

} // namespace

XmlAttributeWriter::XmlAttributeWriter(QXmlStreamWriter &xml, ColourStyle colours) : m_xml(xml), m_colours(colours)
{
    m_number.reserve(16);
}

void XmlAttributeWriter::writeNumber(const QString &name, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const qsizetype n = end - digits;
    m_number.resize(n);
    QChar *out = m_number.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QLatin1Char(digits[i]);
    m_xml.writeAttribute(name, m_number);
}

void XmlAttributeWriter::writeText(const QString &name, const QString &value)
{
    if (isXmlSafe(value))
        m_xml.writeAttribute(name, value);
    else
        m_xml.writeAttribute(name, xmlSafeCopy(value));
}

void XmlAttributeWriter::writeFlag(const QString &name, bool value)
{
    m_xml.writeAttribute(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void XmlAttributeWriter::writeColour(const QString &name, TColor value)
{
    if (m_colours == ColourAsNumber) {
        writeNumber(name, value);
        return;
    }
    // The high byte (system colour flag) has no place in the three bytes.
    const quint32 bits = quint32(value);
    writeNumber(name + QLatin1Char('r'), int(bits & 0xFF));
    writeNumber(name + QLatin1Char('g'), int((bits >> 8) & 0xFF));
    writeNumber(name + QLatin1Char('b'), int((bits >> 16) & 0xFF));
}
