#pragma once

#include "core/model/ModelHelpers.h"
#include "core/model/ModelRoutines.h"
#include "core/model/ProjectModel.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/util/Conversions.h"
#include "core/util/TextPool.h"
#include "core/util/XmlAttributes.h"

#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <initializer_list>

// Element and attribute names of the project file. The module configuration
// uses the same names for its four sections. Names are exact and
// case-sensitive; some odd spellings ("b_heigth", "tfb_BorderColor") are part
// of the format.
namespace ProjectTag {
inline const QString ZENTCOMPILER = QStringLiteral("ZENTCOMPILER");
inline const QString CENAS = QStringLiteral("CENAS");
inline const QString CENA = QStringLiteral("CENA");
inline const QString COMANDOS = QStringLiteral("COMANDOS");
inline const QString CLASSECOMANDO = QStringLiteral("CLASSECOMANDO");
inline const QString ITEMCOMANDO = QStringLiteral("ITEMCOMANDO");
inline const QString MONITORAMENTOS = QStringLiteral("MONITORAMENTOS");
inline const QString CLASSEMONITORAMENTO = QStringLiteral("CLASSEMONITORAMENTO");
inline const QString ITEMMONITORAMENTO = QStringLiteral("ITEMMONITORAMENTO");
inline const QString MODULOSNOMES = QStringLiteral("MODULOSNOMES");
inline const QString MODULONOME = QStringLiteral("MODULONOME");
inline const QString CANALNOME = QStringLiteral("CANALNOME");
inline const QString MODULOSIR = QStringLiteral("MODULOSIR");
inline const QString MIR = QStringLiteral("MIR");
inline const QString CARGAIR = QStringLiteral("CARGAIR");
inline const QString SERIALCFG = QStringLiteral("SERIALCFG");
inline const QString MODULOSRTC = QStringLiteral("MODULOSRTC");
inline const QString RTC = QStringLiteral("RTC");
inline const QString AGENDAMENTO = QStringLiteral("AGENDAMENTO");
inline const QString PROJETO = QStringLiteral("PROJETO");
inline const QString MENUS = QStringLiteral("MENUS");
inline const QString MENU = QStringLiteral("MENU");
inline const QString JANELA = QStringLiteral("JANELA");
// The screen objects' elements are named in their kinds' rows.
inline const QString &BOTAO = ScreenObjectKindOf("TPNGButton")->element;
inline const QString &BOTAOFB = ScreenObjectKindOf("TPNGFeedBack")->element;
inline const QString &TRACKBAR = ScreenObjectKindOf("TFeedBackTrackBar")->element;
inline const QString &CLOCK = ScreenObjectKindOf("TSimpleClock")->element;
inline const QString &BATTERY = ScreenObjectKindOf("TBatteryMonitor")->element;
inline const QString &CAMERA = ScreenObjectKindOf("TNImage")->element;
inline const QString &WEB = ScreenObjectKindOf("TKivWebBrowserPanel")->element;
inline const QString &WEBMONITOR = ScreenObjectKindOf("TWebMonitor")->element;
inline const QString ACOES = QStringLiteral("ACOES");
inline const QString SEED = QStringLiteral("SEED");
inline const QString SIZE = QStringLiteral("SIZE");
inline const QString PROPRIEDADES = QStringLiteral("PROPRIEDADES");
inline const QString SONS = QStringLiteral("SONS");
inline const QString SOM = QStringLiteral("SOM");
// The names of the module feedback table ("Salvar Como..." and the device
// file).
inline const QString MODULOS = QStringLiteral("MODULOS");
inline const QString MODULO = QStringLiteral("MODULO");
} // namespace ProjectTag

// Attributes whose value is a slot number rather than a record field.
namespace ProjectAttr {
inline const QString canalnomeptr = QStringLiteral("canalnomeptr");
inline const QString canalnomestr = QStringLiteral("canalnomestr");
inline const QString ptrsrl = QStringLiteral("ptrsrl");
} // namespace ProjectAttr

// One attribute of an element: its name and the record field it carries.
template <typename Record>
struct AttributeField {
    enum Kind {
        Number,       // decimal integer
        Colour,       // a colour value; each file format says how it is written
        Text,
        Flag,         // "True" / "False"
        FlagAsNumber, // 1 / 0
        ExcludeState, // 2 or 3, anything else taken as 2
    };

    AttributeField(const QString &n, int Record::*f, Kind k = Number) : name(n), kind(k), number(f) {}
    AttributeField(const QString &n, QString Record::*f) : name(n), kind(Text), text(f) {}
    AttributeField(const QString &n, bool Record::*f, Kind k = Flag) : name(n), kind(k), flag(f) {}

    QString name;
    Kind kind;
    int Record::*number = nullptr;
    QString Record::*text = nullptr;
    bool Record::*flag = nullptr;
};

// The attributes of one element kind, in the order they are written.
template <typename Record>
using AttributeTable = QList<AttributeField<Record>>;

// Hands one field of a record to the writer's routine for its kind. The
// project file and the device file each have a writer of their own; both go
// through here, so a kind of field is written the same way everywhere.
template <typename Writer, typename Record>
void WriteAttributeField(Writer &writer, const AttributeField<Record> &f, const Record &record)
{
    switch (f.kind) {
    case AttributeField<Record>::Number:
        writer.writeNumber(f.name, record.*f.number);
        break;
    case AttributeField<Record>::Colour:
        writer.writeColour(f.name, record.*f.number);
        break;
    case AttributeField<Record>::Text:
        writer.writeText(f.name, record.*f.text);
        break;
    case AttributeField<Record>::Flag:
        writer.writeFlag(f.name, record.*f.flag);
        break;
    case AttributeField<Record>::FlagAsNumber:
        writer.writeNumber(f.name, BoolToInt(record.*f.flag));
        break;
    case AttributeField<Record>::ExcludeState:
        writer.writeNumber(f.name, NormalizeExcludeState(record.*f.number));
        break;
    }
}

// One attribute table per kind of screen object, reached by record type:
// std::get<AttributeTable<TBotoes>>(tables).
using ObjectAttributeTables = PerScreenObjectKind<AttributeTable>;

namespace ProjectSchema {
const AttributeTable<TMyMenu> &Menu();
const AttributeTable<TJanelas> &Screen();
const AttributeTable<TBotoes> &Button();
const AttributeTable<TBotoesFB> &FeedbackButton();
const AttributeTable<TTrackBars> &TrackBar();
const AttributeTable<TClocks> &Clock();
const AttributeTable<TBatteryMetter> &Battery();
const AttributeTable<TCamera> &Camera();
const AttributeTable<TWeb> &Web();
const AttributeTable<TWebSignalMonitor> &SignalMonitor();
// The eight above.
const ObjectAttributeTables &Objects();
// Actions of push and feedback buttons, and the slider's own order of them.
const AttributeTable<TFuncoes> &ButtonAction();
const AttributeTable<TFuncoes> &TrackBarAction();

const AttributeTable<TRClassComando> &CommandClass();
const AttributeTable<TRComando> &CommandItem();
const AttributeTable<TRClassMonitor> &MonitorGroup();
const AttributeTable<TRMonitor> &MonitorItem();
const AttributeTable<TCenas> &Scene();
const AttributeTable<TModulosNome> &ModuleName();
const AttributeTable<TCModulosIR> &IrModule();
const AttributeTable<TIRSetup> &IrLoad();
const AttributeTable<TSerialSetup> &SerialSlot(); // after the slot number
const AttributeTable<TModuloRTC> &RtcModule();
const AttributeTable<TAgenda> &Schedule();
const AttributeTable<TSom> &Sound();
const AttributeTable<TModulosFeedBack> &FeedbackModule();

const AttributeTable<ProjectModel> &Seeds();
const AttributeTable<ProjectModel> &Size();
const AttributeTable<ProjectModel> &Properties();
const AttributeTable<ProjectModel> &Project();
} // namespace ProjectSchema

// The attributes of table named in order, in that order: the same fields
// written in another order, or some of them. Every name must be in table.
template <typename Record>
AttributeTable<Record> ReorderedTable(const AttributeTable<Record> &table, std::initializer_list<const char *> order)
{
    AttributeTable<Record> reordered;
    for (const char *name : order) {
        for (const AttributeField<Record> &f : table) {
            if (f.name == QLatin1String(name)) {
                reordered.append(f);
                break;
            }
        }
    }
    Q_ASSERT(reordered.size() == qsizetype(order.size()));
    return reordered;
}

// Reads every attribute of the table into the record. Absent attributes read
// as empty, 0 or false; a malformed number or flag throws ConversionError.
// Texts come from the pool when one is given. The attributes are looked for
// where the table's order puts them first (files this program writes hold
// them in that order), then anywhere.
template <typename Record>
void ReadAttributes(const QXmlStreamAttributes &attrs, const AttributeTable<Record> &table, Record &record,
                    TextPool *pool = nullptr)
{
    qsizetype next = 0;
    for (const AttributeField<Record> &f : table) {
        QStringView value;
        if (next < attrs.size() && attrs[next].qualifiedName() == f.name)
            value = attrs[next++].value();
        else
            value = attrs.value(f.name);
        switch (f.kind) {
        case AttributeField<Record>::Number:
        case AttributeField<Record>::Colour:
            record.*f.number = AttrValueToInt(value, f.name);
            break;
        case AttributeField<Record>::Text:
            record.*f.text = pool ? pool->take(value) : value.toString();
            break;
        case AttributeField<Record>::Flag:
            record.*f.flag = AttrValueToBool(value, f.name);
            break;
        case AttributeField<Record>::FlagAsNumber:
            record.*f.flag = IntToBool(AttrValueToInt(value, f.name));
            break;
        case AttributeField<Record>::ExcludeState:
            record.*f.number = NormalizeExcludeState(AttrValueToInt(value, f.name));
            break;
        }
    }
}
