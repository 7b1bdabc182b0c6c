#pragma once

#include "core/files/ProjectFileSchema.h"

#include <QString>
#include <QXmlStreamWriter>

// Writes attribute values the way the program's XML files hold them:
// integers in plain decimal, Booleans "True"/"False", texts without the
// characters XML 1.0 cannot carry. The project file keeps a colour as one
// signed number; the device file splits it into its red, green and blue bytes.
class XmlAttributeWriter {
public:
    enum ColourStyle {
        ColourAsNumber,
        ColourAsBytes, // name + "r", "g", "b", low byte first
    };

    explicit XmlAttributeWriter(QXmlStreamWriter &xml, ColourStyle colours = ColourAsNumber);

    void writeNumber(const QString &name, int value);
    void writeText(const QString &name, const QString &value);
    void writeFlag(const QString &name, bool value);
    void writeColour(const QString &name, TColor value);

    template <typename Record>
    void writeField(const AttributeField<Record> &f, const Record &record);
    template <typename Record>
    void writeAttributes(const AttributeTable<Record> &table, const Record &record)
    {
        for (const AttributeField<Record> &f : table)
            writeField(f, record);
    }

private:
    QXmlStreamWriter &m_xml;
    ColourStyle m_colours;
    QString m_number; // reused for every number, so writing one allocates nothing
};

template <typename Record>
void XmlAttributeWriter::writeField(const AttributeField<Record> &f, const Record &record)
{
    WriteAttributeField(*this, f, record);
}
