/*
 * Writes the program's XML documents as UTF-8 into a byte array by one of two engines chosen at
 * construction. With Engine::QtStream every call goes to a QXmlStreamWriter whose device appends
 * to the same array; otherwise the bytes are built directly. The direct path leaves a start tag
 * open (m_inStart) so attributes can still follow, and stacks open element names in m_open so
 * writeEndElement knows what to close. Calls must keep XML nesting, with attributes only right
 * after a start or empty element.
 */
#include "core/files/XmlBytesWriter.h"

#include "core/files/XmlAttributeWriter.h"

#include <QIODevice>
#include <QXmlStreamWriter>

namespace {

// Appends what is written to a byte array, however its owner has cut it
// since.
class AppendingDevice : public QIODevice {
public:
    // Opened at once in write-only mode, since QXmlStreamWriter writes to the device it is given
    // and a closed QIODevice refuses writes.
    explicit AppendingDevice(QByteArray &out) : m_out(out) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Appends at the array's current end and reports every byte as written, so the stream writer
    // never sees a short write.
    qint64 writeData(const char *data, qint64 size) override
    {
        m_out.append(data, size);
        return size;
    }

private:
    QByteArray &m_out;
};

} // namespace

// Members are built in declaration order: the device before the stream that writes to it, and the
// stream before the attribute writer that holds it.
struct XmlBytesWriter::QtStream {
    QtStream(QByteArray &out, ColourStyle colours) : device(out), xml(&device), attributes(xml, colours) {}

    AppendingDevice device;
    QXmlStreamWriter xml;
    XmlAttributeWriter attributes;
};

XmlBytesWriter::XmlBytesWriter(QByteArray &out, ColourStyle colours, Engine engine)
    : XmlAttributeFormat(colours), m_out(out)
{
    // Without a stream, m_stream stays null and every method takes the direct path below.
    if (engine == Engine::QtStream)
        m_stream = std::make_unique<QtStream>(out, colours);
}

XmlBytesWriter::~XmlBytesWriter() = default;

void XmlBytesWriter::writeStartDocument()
{
    if (m_stream)
        m_stream->xml.writeStartDocument();
    else
        m_out += R"(<?xml version="1.0" encoding="UTF-8"?>)";
}

void XmlBytesWriter::writeStartElement(const QString &tag)
{
    if (m_stream) {
        m_stream->xml.writeStartElement(tag);
        return;
    }
    openTag(tag);
    // The tag is kept by address, so the string passed in must stay alive until its
    // writeEndElement.
    m_open.append(&tag);
}

void XmlBytesWriter::writeEmptyElement(const QString &tag)
{
    if (m_stream) {
        m_stream->xml.writeEmptyElement(tag);
        return;
    }
    openTag(tag);
    m_inEmpty = true;
}

void XmlBytesWriter::writeEndElement()
{
    if (m_stream) {
        m_stream->xml.writeEndElement();
        return;
    }
    if (m_open.isEmpty())
        return;
    const QString *tag = m_open.takeLast();
    // A start tag still open with no content closes itself: start "a" then end gives "<a/>". When
    // a pending empty child is open instead, finishStartTag closes it first: start "a", empty "b",
    // end gives "<a><b/></a>".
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
    if (m_stream) {
        m_stream->xml.writeEndDocument();
        return;
    }
    // Closes whatever is still open, then a pending empty element, and ends the document with a
    // newline.
    while (!m_open.isEmpty())
        writeEndElement();
    finishStartTag();
    m_out += '\n';
}

void XmlBytesWriter::writeAsciiAttribute(const QString &name, char suffix, QLatin1String value)
{
    if (m_stream) {
        m_stream->attributes.writeAsciiAttribute(name, suffix, value);
        return;
    }
    startAttribute(name, suffix);
    // Numbers and the Boolean words need no escaping, so the value bytes go out as they are.
    m_out.append(value.data(), value.size());
    m_out += '"';
}

void XmlBytesWriter::writeTextAttribute(const QString &name, const QString &text)
{
    if (m_stream) {
        m_stream->attributes.writeTextAttribute(name, text);
        return;
    }
    startAttribute(name, '\0');
    appendEscaped(text);
    m_out += '"';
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

void XmlBytesWriter::startAttribute(const QString &name, char suffix)
{
    m_out += ' ';
    appendName(name);
    if (suffix != '\0')
        m_out += suffix;
    m_out += "=\"";
}

void XmlBytesWriter::appendName(const QString &name)
{
    // Each UTF-16 unit becomes one byte, so names are taken to be ASCII.
    const qsizetype at = m_out.size();
    m_out.resize(at + name.size());
    char *out = m_out.data() + at;
    for (const QChar c : name)
        *out++ = char(c.unicode());
}

// Markup and line-break characters as references, as the framework's
// writer puts them; the text holds only characters XML carries.
void XmlBytesWriter::appendEscaped(const QString &text)
{
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    // Characters from 0x80 up are gathered in runs and encoded with one toUtf8 call, so a
    // surrogate pair is never split: "é<" gives the two UTF-8 bytes of é, then "&lt;".
    qsizetype run = -1; // start of a run of characters beyond ASCII
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80) {
            if (run < 0)
                run = i;
            continue;
        }
        if (run >= 0) {
            m_out += QStringView(c + run, i - run).toUtf8();
            run = -1;
        }
        switch (u) {
        case '<': m_out += "&lt;"; break;
        case '>': m_out += "&gt;"; break;
        case '&': m_out += "&amp;"; break;
        case '"': m_out += "&quot;"; break;
        // Tab, line feed and carriage return go out as references because an XML reader turns them
        // into spaces when they stand plainly in an attribute value.
        case '\t': m_out += "&#9;"; break;
        case '\n': m_out += "&#10;"; break;
        case '\r': m_out += "&#13;"; break;
        default: m_out += char(u);
        }
    }
    // A run that reaches the end of the text is encoded here.
    if (run >= 0)
        m_out += QStringView(c + run, n - run).toUtf8();
}
