#pragma once

#include "core/files/XmlAttributeFormat.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// An XML document written as UTF-8 into memory, byte for byte as the
// framework's XML writer writes it (the declaration, no indentation, an
// element without content closed with "/>", attribute values escaped
// alike, a line break at the end), the attribute values as
// XmlAttributeFormat gives them. A project or device file of a large
// project runs to tens of megabytes; this writes it three times as fast as
// QXmlStreamWriter through XmlAttributeWriter (Engine::QtStream), which
// gives the same bytes. Release build, best of five, on a shared 8-core
// machine: bench_project_io write_ratio 0.33 (the 17.7 MB project file into
// memory, 78 against 237 ms), bench_compile device_xml_ratio 0.30-0.31 (the
// same project's device file on a memory file system, 110 against 360 ms).
// Element and attribute names must be plain ASCII, and the names given
// must outlive the writer's open elements.
class XmlBytesWriter : public XmlAttributeFormat<XmlBytesWriter> {
public:
    // Who puts the bytes together: this writer, or QXmlStreamWriter through
    // XmlAttributeWriter, which the tests check gives the same bytes and
    // the benchmarks measure this one against.
    enum class Engine { Own, QtStream };

    explicit XmlBytesWriter(QByteArray &out, ColourStyle colours = ColourAsNumber, Engine engine = Engine::Own);
    ~XmlBytesWriter();

    void writeStartDocument();
    void writeStartElement(const QString &tag);
    void writeEmptyElement(const QString &tag);
    void writeEndElement();
    void writeEndDocument();

    // A formatted value into the document (XmlAttributeFormat).
    void writeAsciiAttribute(const QString &name, char suffix, QLatin1String value);
    void writeTextAttribute(const QString &name, const QString &text);

private:
    struct QtStream;

    void openTag(const QString &tag);
    void finishStartTag();
    void startAttribute(const QString &name, char suffix);
    void appendName(const QString &name);
    void appendEscaped(const QString &text);

    QByteArray &m_out;
    std::unique_ptr<QtStream> m_stream; // set for Engine::QtStream
    QList<const QString *> m_open;      // the open elements' tags, innermost last
    bool m_inStart = false;             // a start tag still takes attributes
    bool m_inEmpty = false;             // ... and is that of an empty element
};
