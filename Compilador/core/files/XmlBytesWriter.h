#pragma once

#include "core/files/ProjectFileSchema.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An XML document written as UTF-8 into memory, byte for byte as the
// framework's XML writer writes it (the declaration, no indentation, an
// element without content closed with "/>", attribute values escaped
// alike, a line break at the end), with the attribute values of the
// program's files written as XmlAttributeWriter writes them (characters
// XML 1.0 cannot carry left out). A project or device file of a large
// project runs to tens of megabytes; this writes it several times faster.
// Element and attribute names must be plain ASCII, and the names given
// must outlive the writer's open elements.
class XmlBytesWriter {
public:
    enum ColourStyle {
        ColourAsNumber,
        ColourAsBytes, // name + "r", "g", "b", low byte first
    };

    explicit XmlBytesWriter(QByteArray &out, ColourStyle colours = ColourAsNumber) : m_out(out), m_colours(colours) {}

    void writeStartDocument();
    void writeStartElement(const QString &tag);
    void writeEmptyElement(const QString &tag);
    void writeEndElement();
    void writeEndDocument();

    void writeNumber(const QString &name, int value) { writeNumber(name, QChar(), value); }
    void writeText(const QString &name, const QString &value);
    void writeFlag(const QString &name, bool value);
    void writeColour(const QString &name, TColor value);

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

private:
    void openTag(const QString &tag);
    void finishStartTag();
    void startAttribute(const QString &name, QChar suffix);
    void writeNumber(const QString &name, QChar suffix, int value);
    void appendName(const QString &name);
    void appendEscaped(const QString &text);

    QByteArray &m_out;
    ColourStyle m_colours;
    QList<const QString *> m_open; // the open elements' tags, innermost last
    bool m_inStart = false;        // a start tag still takes attributes
    bool m_inEmpty = false;        // ... and is that of an empty element
};
