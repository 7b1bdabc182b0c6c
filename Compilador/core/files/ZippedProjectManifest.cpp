/*
 * Turns a ZippedProjectManifest into the bytes of "resources.xml" and back. Writing goes through
 * QXmlStreamWriter, then converts line breaks to CR LF and prepends the UTF-8 byte-order mark.
 * Reading walks the tokens while keeping a stack of open element names, so IMAGE and SOUND count
 * only directly inside their IMAGES and SOUNDS groups, and IMAGES and SOUNDS only directly under a
 * PROJECT.
 */
#include "core/files/ZippedProjectManifest.h"

#include "core/util/XmlAttributes.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Writes one group element carrying the folder path, with one empty child per name in list order;
// an empty list still writes the group, so the reader still gets its path.
void writeNamedItems(QXmlStreamWriter &xml, const QString &group, const QString &path,
                     const QString &item, const QStringList &names)
{
    xml.writeStartElement(group);
    xml.writeAttribute(QStringLiteral("path"), path);
    for (const QString &name : names) {
        xml.writeEmptyElement(item);
        xml.writeAttribute(QStringLiteral("name"), name);
    }
    xml.writeEndElement();
}

} // namespace

QByteArray WriteZippedProjectManifest(const ZippedProjectManifest &manifest)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeComment(QStringLiteral(" Interface Zentavo Zippada "));
    xml.writeStartElement(QStringLiteral("PROJECT"));
    xml.writeAttribute(QStringLiteral("path"), manifest.projectPath);
    xml.writeAttribute(QStringLiteral("name"), manifest.projectName);
    writeNamedItems(xml, QStringLiteral("IMAGES"), manifest.imagesPath, QStringLiteral("IMAGE"),
                    manifest.images);
    writeNamedItems(xml, QStringLiteral("SOUNDS"), manifest.soundsPath, QStringLiteral("SOUND"),
                    manifest.sounds);
    xml.writeEndElement();
    xml.writeEndDocument();

    // Line breaks inside attribute values are written as references, so every
    // raw line feed here ends a line.
    text.replace("\n", "\r\n");
    // The byte-order mark goes in front of everything, the XML declaration that writeStartDocument
    // wrote included.
    return QByteArray("\xEF\xBB\xBF") + text;
}

bool ReadZippedProjectManifest(const QByteArray &text, ZippedProjectManifest *manifest)
{
    QXmlStreamReader xml(text);
    // Which list the IMAGE and SOUND elements join: only those inside their
    // own group count.
    QStringList groups;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Pops the element this end tag closes, so the parent taken at the next start element
            // is the one that encloses it.
            groups.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QXmlStreamAttributes attrs = xml.attributes();
        // Taken before this element is pushed: the element that directly encloses it, or empty at
        // the root.
        const QString parent = groups.isEmpty() ? QString() : groups.last();
        groups.append(name);
        // PROJECT is taken at any depth, and a later one overwrites both fields.
        if (name == QLatin1String("PROJECT")) {
            manifest->projectPath = ReadAttrString(attrs, QStringLiteral("path"));
            manifest->projectName = ReadAttrString(attrs, QStringLiteral("name"));
        } else if (name == QLatin1String("IMAGES") && parent == QLatin1String("PROJECT")) {
            manifest->imagesPath = ReadAttrString(attrs, QStringLiteral("path"));
        } else if (name == QLatin1String("SOUNDS") && parent == QLatin1String("PROJECT")) {
            manifest->soundsPath = ReadAttrString(attrs, QStringLiteral("path"));
        } else if (name == QLatin1String("IMAGE") && parent == QLatin1String("IMAGES")) {
            manifest->images.append(ReadAttrString(attrs, QStringLiteral("name")));
        } else if (name == QLatin1String("SOUND") && parent == QLatin1String("SOUNDS")) {
            manifest->sounds.append(ReadAttrString(attrs, QStringLiteral("name")));
        }
    }
    // Nothing in manifest is cleared first: paths are overwritten and names are appended to what
    // it already holds. Reading stops at the first parse error, and whatever was filled in up to
    // that point stays in manifest.
    return !xml.hasError();
}
