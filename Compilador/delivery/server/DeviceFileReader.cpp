#include "delivery/server/DeviceFileReader.h"

#include "core/model/ModelRoutines.h"
#include "delivery/DeviceFileSchema.h"
#include "platform/errors/SystemErrorText.h"
#include "platform/errors/XmlErrorText.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// How the fields of one element kind are read: the device file splits a
// colour into its red, green and blue bytes, every other field is read as
// the project file reads it. Made once per table, so that a large device
// file costs no more than its attributes.
template <typename Record>
struct ReadPlan {
    struct Colour {
        int Record::*field;
        QString red, green, blue;
    };
    AttributeTable<Record> plain;
    QList<Colour> colours;

    explicit ReadPlan(const AttributeTable<Record> &table)
    {
        for (const AttributeField<Record> &f : table) {
            if (f.kind == AttributeField<Record>::Colour)
                colours.append({f.number, f.name + u'r', f.name + u'g', f.name + u'b'});
            else
                plain.append(f);
        }
    }

    void read(const QXmlStreamAttributes &attrs, Record &record) const
    {
        ReadAttributes(attrs, plain, record);
        for (const Colour &c : colours) {
            const int r = ReadAttrInt(attrs, c.red) & 0xFF;
            const int g = ReadAttrInt(attrs, c.green) & 0xFF;
            const int b = ReadAttrInt(attrs, c.blue) & 0xFF;
            record.*c.field = r | (g << 8) | (b << 16);
        }
    }
};

template <typename Record, const AttributeTable<Record> &(*Table)()>
Record *appendRead(QList<Record> &list, const QXmlStreamAttributes &attrs)
{
    static const ReadPlan<Record> plan(Table());
    Record &record = list[AppendDefault(list)];
    plan.read(attrs, record);
    return &record;
}

// The device file's table of the kind whose records are of type Record.
template <typename Record>
const AttributeTable<Record> &kindTable()
{
    return std::get<AttributeTable<Record>>(DeviceSchema::Objects());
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
            appendRead<TFuncoes, DeviceSchema::ButtonAction>(actions, xml.attributes());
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
                R *object = appendRead<R, kindTable<R>>(objects, attrs);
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
        TMyMenu *menu = appendRead<TMyMenu, DeviceSchema::Menu>(menus, xml.attributes());
        readChildren(xml, [&] {
            if (xml.name() == ProjectTag::JANELA)
                readScreen(xml, *appendRead<TJanelas, DeviceSchema::Screen>(menu->janelas, xml.attributes()));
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
            *error = u"Arquivo XML inválido (linha %1): %2"_s.arg(xml.lineNumber()).arg(XmlErrorText(xml));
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
                                                                          FileErrorText(file));
        return false;
    }
    QString problem;
    if (ReadScreenXml(&file, menus, &problem))
        return true;
    if (error)
        *error = u"Arquivo \"%1\": %2"_s.arg(QDir::toNativeSeparators(path), problem);
    return false;
}
