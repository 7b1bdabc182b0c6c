#pragma once

#include "core/files/XmlAttributeFormat.h"

#include <QString>
#include <QXmlStreamWriter>

// Writes a document of the program's XML files through QXmlStreamWriter,
// the attribute values as XmlAttributeFormat gives them.
class XmlAttributeWriter : public XmlAttributeFormat<XmlAttributeWriter> {
public:
    explicit XmlAttributeWriter(QXmlStreamWriter &xml, ColourStyle colours = ColourAsNumber);

    void writeStartDocument() { m_xml.writeStartDocument(); }
    void writeStartElement(const QString &tag) { m_xml.writeStartElement(tag); }
    void writeEmptyElement(const QString &tag) { m_xml.writeEmptyElement(tag); }
    void writeEndElement() { m_xml.writeEndElement(); }
    void writeEndDocument() { m_xml.writeEndDocument(); }

    // A formatted value into the document (XmlAttributeFormat).
    void writeAsciiAttribute(const QString &name, char suffix, QLatin1String value);
    void writeTextAttribute(const QString &name, const QString &text) { m_xml.writeAttribute(name, text); }

private:
    QXmlStreamWriter &m_xml;
    // Reused for every number and name with a suffix, so writing one
    // allocates nothing.
    QString m_value;
    QString m_name;
};
