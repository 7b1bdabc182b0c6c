/*
 * Hands XmlAttributeFormat's ASCII values to QXmlStreamWriter; a suffix other than '\0' is
 * appended to the name, so "Fill" with 'g' becomes "Fillg".
 */
#include "core/files/XmlAttributeWriter.h"

XmlAttributeWriter::XmlAttributeWriter(QXmlStreamWriter &xml, ColourStyle colours)
    : XmlAttributeFormat(colours), m_xml(xml)
{
}

void XmlAttributeWriter::writeAsciiAttribute(const QString &name, char suffix, QLatin1String value)
{
    m_value = value;
    if (suffix == '\0') {
        m_xml.writeAttribute(name, m_value);
        return;
    }
    m_name = name;
    m_name += QLatin1Char(suffix);
    m_xml.writeAttribute(m_name, m_value);
}
