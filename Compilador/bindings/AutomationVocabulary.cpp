/*
 * Holds the fixed labels and code tables of the automation vocabulary and builds combo entry lists
 * from module data. Private helpers number entries by their position, look labels up by code and
 * take a module's family from its type code. The public builders read a TModulosNome's channel
 * names, IR setup and the scheduler modules. The label functions return empty text for codes they
 * do not know.
 */
#include "bindings/AutomationVocabulary.h"

#include "core/model/ModelHelpers.h"

using namespace Qt::StringLiterals;

namespace {

TGeralComboList entries(std::initializer_list<std::pair<QString, int>> items)
{
    TGeralComboList list;
    for (const auto &[text, code] : items)
        list.append(TGeralCombo(text, int(list.size()), code));
    return list;
}

QString labelOf(const TGeralComboList &list, int code)
{
    // Returns the first entry carrying the code, or empty text when none does.
    for (const TGeralCombo &e : list)
        if (e.value == code)
            return e.text;
    return {};
}

int familyOf(int typeCode)
{
    return SplitModelCode(typeCode).first;
}

QString channelName(const TCanais &names, int slot, int position)
{
    const QString &name = names[slot];
    // Numbers a blank name by `position`, which the channel builders pass as the slot itself, so
    // an unnamed first channel shows "Canal 0".
    return name.isEmpty() ? u"Canal "_s + QString::number(position) : name;
}

} // namespace

QString ActionListLabel(int kind)
{
    switch (kind) {
    case ActionScreen: return u"Telas"_s;
    case ActionScene: return u"Cenas"_s;
    case ActionIndividual: return u"Individual"_s;
    case ActionAccelerometer: return u"Acelerômetro"_s;
    case ActionTiming: return u"Temporização"_s;
    case ActionSystem: return u"Sistema"_s;
    case ActionSound: return u"Tocar Som"_s;
    case ActionPredefined: return u"Variável do Sistema"_s;
    default: return {};
    }
}

QString CommandItemKindLabel(int kind)
{
    switch (kind) {
    case ActionSound: return u"Sons"_s;
    // Unlike the action list, a sound is labelled "Sons" here rather than "Tocar Som", and 99 gets
    // no label.
    case ActionPredefined: return {};
    default: return ActionListLabel(kind);
    }
}

bool IsIndividualFamily(int typeCode)
{
    const int f = familyOf(typeCode);
    return f == FamilyRelay || f == FamilyDimmer || f == FamilyScheduler || f == FamilyIrSerial;
}

bool IsAccelerometerFamily(int typeCode)
{
    const int f = familyOf(typeCode);
    return f == FamilyRelay || f == FamilyDimmer;
}

bool IsFeedbackCapable(int typeCode)
{
    // Feedback requires a relay or dimmer whose last digit is above 2 or whose tens digit is
    // nonzero. For example, 103 and 112 pass, while 102 does not.
    return IsAccelerometerFamily(typeCode) && (typeCode % 10 > 2 || (typeCode % 100) / 10 > 0);
}

TGeralComboList RelayActionEntries()
{
    return entries({{u"Liga"_s, 1}, {u"Desliga"_s, 0}, {u"Inverte"_s, 2}, {u"Pulsa"_s, 3}});
}

TGeralComboList DimmerActionEntries()
{
    return entries({{u"Aumenta"_s, DimmerRaise},
                    {u"Diminui"_s, DimmerLower},
                    {u"Personalizado"_s, DimmerCustomItemCode}});
}

TGeralComboList SchedulerActionEntries()
{
    return entries({{u"Liga Agendamento"_s, 1}, {u"Desliga Agendamento"_s, 0}});
}

QString DimmerLevelPercentText(int level)
{
    // Integer ceiling of level / 250 x 100, so no rounding error creeps in
    // (division truncates towards zero, which is the ceiling below zero).
    const int scaled = level * 100;
    // Level 125 gives (12500 + 249) / 250 = 50, so "50%". Level 1 gives (100 + 249) / 250 = 1, so
    // "1%". Level -1 gives -100 / 250 = 0, so "0%".
    const int percent = scaled >= 0 ? (scaled + DimmerMaxLevel - 1) / DimmerMaxLevel : scaled / DimmerMaxLevel;
    return QString::number(percent) + u'%';
}

QString ScheduleSwitchLabel(int switchOn)
{
    return switchOn ? u"Liga Tarefa"_s : u"Desliga Tarefa"_s;
}

QString NoActionLabel()
{
    return u"Nenhuma"_s;
}

TGeralComboList SystemFunctionDialogEntries()
{
    return entries({{u"Sair do Programa"_s, 0}, {u"Tela Inicial"_s, 1}, {u"Tela Anterior"_s, 2}});
}

TGeralComboList SystemFunctionItemEntries()
{
    return entries({{u"Sair do Programa"_s, 0},
                    {u"Tela Individual"_s, 1},
                    {u"Tela Anterior"_s, 2},
                    {u"Menu Proxima Tela"_s, 3},
                    {u"Menu Tela Anterior"_s, 4}});
}

QString SystemFunctionDialogLabel(int code)
{
    // Builds the entry list anew on each call; an unknown code yields empty text.
    return labelOf(SystemFunctionDialogEntries(), code);
}

QString SystemFunctionItemLabel(int code)
{
    return labelOf(SystemFunctionItemEntries(), code);
}

QString JoinReference(const QString &first, const QString &second)
{
    // "Sala" and "Canal 1" become "Sala | Canal 1", which referenceItemName splits again after the
    // bar.
    return first + u" | "_s + second;
}

QString TimingDescription(const QString &typedMilliseconds)
{
    return u"Sleep de "_s + typedMilliseconds + u" ms."_s;
}

QString SystemDescription(const QString &label)
{
    return u"Sistema: "_s + label;
}

QString SoundItemDescription(const QString &soundName)
{
    return JoinReference(u"Sons"_s, soundName);
}

TGeralComboList ChannelEntries(const TModulosNome &module)
{
    TGeralComboList list;
    const int family = familyOf(module.nometipo);
    // Modules of every other family get an empty list.
    if (family != FamilyRelay && family != FamilyDimmer)
        return list;
    const bool four = IsFourChannelModel(module.nometipo);
    const int count = four ? 4 : 8;
    // Only a four-channel dimmer shifts the values: position 0 shows the name at slot 0 but
    // carries channel 4.
    const int first = four && family == FamilyDimmer ? 4 : 0;
    for (int i = 0; i < count; ++i)
        list.append(TGeralCombo(channelName(module.canais, i, i), i, first + i));
    return list;
}

TGeralComboList MonitoringChannelEntries(const TModulosNome &module)
{
    TGeralComboList list;
    // Values equal positions here, with no shift for four-channel models.
    for (int i = 0; i < ChannelNameCount; ++i)
        list.append(TGeralCombo(channelName(module.canais, i, i), i, i));
    return list;
}

TGeralComboList ScheduleEntries(const TModulosNome &module, const TModuloRTC_Geral &rtcModules)
{
    TGeralComboList list;
    // The scheduler module is found by the module's `nomemac`; with no match, no schedules are
    // offered.
    const int rtc = IndexOfRtcModule(rtcModules, module.nomemac);
    if (rtc < 0)
        return list;
    const TAgenda_Geral &agenda = rtcModules[rtc].agenda;
    for (int i = 0; i < agenda.size(); ++i)
        if (!agenda[i].rtcnome.isEmpty())
            list.append(TGeralCombo(agenda[i].rtcnome + u' ' + QString::number(i), int(list.size()), i));
    return list;
}

TGeralComboList IrFunctionEntries(const TModulosNome &module)
{
    TGeralComboList list;
    const int perOutput = IrFunctionCount(module.nometipo);
    // Codes from 193 up to this end belong to the serial functions; any code above it goes to the
    // group at slot 9.
    const int serialEnd = 192 + module.serial[0].funcoesqtdesrl;
    for (const TIRSetup &load : module.irsetup) {
        if (load.nomeir.isEmpty())
            continue;
        const int p = load.pir;
        // Codes below 1 belong to no output, so they carry no group.
        QString group;
        if (p < 1)
            group.clear();
        else if (p <= 192)
            group = module.canais[(p - 1) / perOutput];
        else if (p <= serialEnd)
            group = module.canais[8];
        else
            group = module.canais[9];
        // A blank group, or a code below 1, shows the bare load name.
        const QString text = group.isEmpty() ? load.nomeir : group + u" - "_s + load.nomeir;
        // The value is the load's code, so a chosen entry gives the code directly.
        list.append(TGeralCombo(text, int(list.size()), p));
    }
    return list;
}
