#pragma once

#include "core/util/Conversions.h"
#include "platform/errors/XmlErrorText.h"

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

// Reads an XML document from device element by element, handing each start
// element to reader.startElement(name, attributes) and each end to
// reader.endElement(); names are matched exactly, prefixes included. The
// reader may throw ConversionError for a value it cannot take. What went
// wrong, in a sentence for the user, or empty when the whole document was
// read.
template <class Reader>
QString ScanXmlElements(QIODevice *device, Reader &reader)
{
    QXmlStreamReader xml(device);
    xml.setNamespaceProcessing(false);
    try {
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                reader.startElement(xml.qualifiedName(), xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                reader.endElement();
                break;
            default:
                break;
            }
        }
    } catch (const ConversionError &e) {
        return QStringLiteral("valor inválido na linha %1: %2.")
            .arg(xml.lineNumber())
            .arg(QString::fromStdString(e.what()));
    }
    if (xml.hasError())
        return QStringLiteral("o arquivo não é um XML válido (linha %1, coluna %2: %3).")
            .arg(xml.lineNumber())
            .arg(xml.columnNumber())
            .arg(XmlErrorText(xml));
    return {};
}
