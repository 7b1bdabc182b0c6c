#include "core/files/XmlBytesWriter.h"

#include <charconv>

void XmlBytesWriter::writeStartDocument()
{
    m_out += R"(<?xml version="1.0" encoding="UTF-8"?>)";
}

void XmlBytesWriter::writeStartElement(const QString &tag)
{
    openTag(tag);
    m_open.append(&tag);
}

void XmlBytesWriter::writeEmptyElement(const QString &tag)
{
    openTag(tag);
    m_inEmpty = true;
}

void XmlBytesWriter::writeEndElement()
{
    if (m_open.isEmpty())
        return;
    const QString *tag = m_open.takeLast();
    if (m_inStart && !m_inEmpty) {
        m_out += "/>";
        m_inStart = false;
        return;
    }
    finishStartTag();
    m_out += "</";
    appendName(*tag);
    m_out += '>';
}

void XmlBytesWriter::writeEndDocument()
{
    while (!m_open.isEmpty())
        writeEndElement();
    finishStartTag();
    m_out += '\n';
}

void XmlBytesWriter::writeText(const QString &name, const QString &value)
{
    startAttribute(name, QChar());
    appendEscaped(value);
    m_out += '"';
}

void XmlBytesWriter::writeFlag(const QString &name, bool value)
{
    startAttribute(name, QChar());
    m_out += value ? "True\"" : "False\"";
}

void XmlBytesWriter::writeColour(const QString &name, TColor value)
{
    if (m_colours == ColourAsNumber) {
        writeNumber(name, value);
        return;
    }
    // The high byte (system colour flag) has no place in the three bytes.
    const quint32 bits = quint32(value);
    writeNumber(name, u'r', int(bits & 0xFF));
    writeNumber(name, u'g', int((bits >> 8) & 0xFF));
    writeNumber(name, u'b', int((bits >> 16) & 0xFF));
}

void XmlBytesWriter::openTag(const QString &tag)
{
    finishStartTag();
    m_out += '<';
    appendName(tag);
    m_inStart = true;
    m_inEmpty = false;
}

void XmlBytesWriter::finishStartTag()
{
    if (!m_inStart)
        return;
    m_out += m_inEmpty ? "/>" : ">";
    m_inStart = m_inEmpty = false;
}

void XmlBytesWriter::startAttribute(const QString &name, QChar suffix)
{
    m_out += ' ';
    appendName(name);
    if (!suffix.isNull())
        m_out += char(suffix.unicode());
    m_out += "=\"";
}

void XmlBytesWriter::writeNumber(const QString &name, QChar suffix, int value)
{
    startAttribute(name, suffix);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_out.append(digits, end - digits);
    m_out += '"';
}

void XmlBytesWriter::appendName(const QString &name)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + name.size());
    char *out = m_out.data() + at;
    for (const QChar c : name)
        *out++ = char(c.unicode());
}

// Markup and line-break characters as references, and the characters XML
// 1.0 cannot carry left out.
void XmlBytesWriter::appendEscaped(const QString &text)
{
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    qsizetype run = -1; // start of a run of characters beyond ASCII
    auto flushRun = [&](qsizetype end) {
        if (run >= 0)
            m_out += QStringView(c + run, end - run).toUtf8();
        run = -1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80) {
            const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(c[i + 1].unicode());
            if (pair) {
                if (run < 0)
                    run = i;
                ++i;
                continue;
            }
            if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
                flushRun(i);
                continue;
            }
            if (run < 0)
                run = i;
            continue;
        }
        flushRun(i);
        switch (u) {
        case '<': m_out += "&lt;"; break;
        case '>': m_out += "&gt;"; break;
        case '&': m_out += "&amp;"; break;
        case '"': m_out += "&quot;"; break;
        case '\t': m_out += "&#9;"; break;
        case '\n': m_out += "&#10;"; break;
        case '\r': m_out += "&#13;"; break;
        default:
            if (u >= 0x20)
                m_out += char(u);
        }
    }
    flushRun(n);
}
