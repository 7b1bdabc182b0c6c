#include "delivery/server/DeviceFileReader.h"

#include "core/model/ModelRoutines.h"
#include "delivery/DeviceFileSchema.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// The device file splits a colour into its red, green and blue bytes.
int readColour(const QXmlStreamAttributes &attrs, const QString &name)
{
    const int r = ReadAttrInt(attrs, name + u'r') & 0xFF;
    const int g = ReadAttrInt(attrs, name + u'g') & 0xFF;
    const int b = ReadAttrInt(attrs, name + u'b') & 0xFF;
    return r | (g << 8) | (b << 16);
}

template <typename Record>
void readFields(const QXmlStreamAttributes &attrs, const AttributeTable<Record> &table, Record &record)
{
    for (const AttributeField<Record> &f : table) {
        if (f.kind == AttributeField<Record>::Colour)
            record.*f.number = readColour(attrs, f.name);
        else
            ReadAttributes(attrs, AttributeTable<Record>{f}, record);
    }
}

template <typename Record>
Record *appendRead(QList<Record> &list, const AttributeTable<Record> &table, const QXmlStreamAttributes &attrs)
{
    Record &record = list[AppendDefault(list)];
    readFields(attrs, table, record);
    return &record;
}

// Reads the children of the current element, handing each start element to
// `child`; returns at the current element's end.
template <typename Child>
void readChildren(QXmlStreamReader &xml, Child child)
{
    while (xml.readNextStartElement())
        child();
}

void readActions(QXmlStreamReader &xml, TGFuncoes &actions)
{
    readChildren(xml, [&] {
        if (xml.name() == ProjectTag::ACOES)
            appendRead(actions, DeviceSchema::ButtonAction(), xml.attributes());
        xml.skipCurrentElement();
    });
}

void readScreen(QXmlStreamReader &xml, TJanelas &screen)
{
    readChildren(xml, [&] {
        bool atEnd = false;
        if (const ScreenObjectKind *kind = ScreenObjectKindOfElement(xml.name())) {
            const QXmlStreamAttributes attrs = xml.attributes();
            VisitObjectArray(screen, *kind, [&](auto &objects) {
                using R = RecordOf<decltype(objects)>;
                R *object = appendRead(objects, std::get<AttributeTable<R>>(DeviceSchema::Objects()), attrs);
                // The buttons' actions are read; the slider's are passed over.
                if constexpr (RecordWithActions<R> && !std::is_same_v<R, TTrackBars>) {
                    readActions(xml, object->acoes);
                    atEnd = true;
                }
            });
        }
        if (!atEnd)
            xml.skipCurrentElement();
    });
}

void readMenus(QXmlStreamReader &xml, TMenu_Geral &menus)
{
    readChildren(xml, [&] {
        if (xml.name() != ProjectTag::MENU) {
            xml.skipCurrentElement();
            return;
        }
        TMyMenu *menu = appendRead(menus, DeviceSchema::Menu(), xml.attributes());
        readChildren(xml, [&] {
            if (xml.name() == ProjectTag::JANELA)
                readScreen(xml, *appendRead(menu->janelas, DeviceSchema::Screen(), xml.attributes()));
            else
                xml.skipCurrentElement();
        });
    });
}

} // namespace

bool ReadScreenXml(QIODevice *device, TMenu_Geral &menus, QString *error)
{
    menus.clear();
    QXmlStreamReader xml(device);
    try {
        // "MENUS" is looked for at any depth; the first one holds the menus.
        bool found = false;
        while (!found && !xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == ProjectTag::MENUS) {
                readMenus(xml, menus);
                found = true;
            }
        }
        while (!xml.atEnd())
            xml.readNext();
    } catch (const ConversionError &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    if (xml.hasError()) {
        if (error)
            *error = u"Arquivo XML inválido (linha %1): %2"_s.arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

bool ReadScreenXml(const QString &path, TMenu_Geral &menus, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        menus.clear();
        if (error)
            *error = u"Não foi possível ler o arquivo \"%1\": %2"_s.arg(QDir::toNativeSeparators(path),
                                                                          file.errorString());
        return false;
    }
    QString problem;
    if (ReadScreenXml(&file, menus, &problem))
        return true;
    if (error)
        *error = u"Arquivo \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), problem);
    return false;
}
