/*
 * Holds the state of the individual command dialog and the accelerometer dialog. setProject stores
 * the modules and schedules. show rebuilds the second list (channel, IR function or schedule) and
 * the action list from the preset funcao and subfuncao. The choose methods update those fields and
 * the description as the user picks. The module's family, typeCode div 100, decides which lists
 * and panels apply, and accelerometer mode stops after the channel without building actions.
 * confirm checks the collected fields and copies them into a TFuncoes record.
 */
#include "bindings/ModuleCommandChoice.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelHelpers.h"

using namespace Qt::Literals::StringLiterals;

const QString ModuleCommandChoice::MissingActionNotice =
    u"Seleciona uma ação a ser realizado por esse comando."_s;

namespace {

const QString ChannelCaption = u"Canal:"_s;
const QString FunctionCaption = u"Função:"_s;
const QString ScheduleCaption = u"Agendamento:"_s;

// Index of the first entry, or -1 for an empty list.
int firstOf(const TGeralComboList &list)
{
    return list.isEmpty() ? -1 : 0;
}

} // namespace

void ModuleCommandChoice::setProject(const TModulosNome_Geral &modules, const TModuloRTC_Geral &rtcModules,
                                     const TGeralComboList &moduleList)
{
    setModules(modules, moduleList);
    m_rtc = rtcModules;
}

TGeralComboList ModuleCommandChoice::dialogActionEntries(int family)
{
    // The blank entry carries ActionCodeUnset, so picking it leaves the action word out of the
    // description. Unknown families return an empty list, with no blank entry. The sort runs over
    // the whole list, blank entry included.
    TGeralComboList list{TGeralCombo(QString(), -1, ActionCodeUnset)};
    switch (family) {
    case FamilyRelay:
        list += RelayActionEntries();
        break;
    case FamilyDimmer:
        // In the dialog a custom level is chosen on the track bar, so its
        // entry carries 0 instead of the command items' placeholder code.
        list += {TGeralCombo(u"Aumenta"_s, 0, DimmerRaise), TGeralCombo(u"Diminui"_s, 1, DimmerLower),
                 TGeralCombo(u"Personalizado"_s, 2, 0)};
        break;
    case FamilyScheduler:
        list += SchedulerActionEntries();
        break;
    default:
        return {};
    }
    SortGeralCombos(list);
    return list;
}

int ModuleCommandChoice::findValue(const TGeralComboList &list, int value)
{
    return FindGeralComboValue(list, value);
}

void ModuleCommandChoice::fillActions()
{
    m_actions = dialogActionEntries(family());
    m_actionSel = firstOf(m_actions);
}

void ModuleCommandChoice::refillActions()
{
    // The list shows its blank entry: an action chosen for another channel
    // or schedule is no longer the chosen one.
    fillActions();
    subfuncao = ActionCodeUnset;
    m_trackBarPanel = false;
}

void ModuleCommandChoice::show()
{
    // Each selection defaults to the first entry of the list kept from the previous show. Without
    // a matching project module nothing more is prepared, and both panels stay hidden.
    m_moduleSel = findModuleEntry(moduleName);
    m_channelPanel = false;
    m_functionPanel = false;
    m_secondSel = firstOf(m_second);
    m_actionSel = firstOf(m_actions);
    const TModulosNome *chosen = selectedModule();
    if (!chosen)
        return; // waits for a module

    takeModule(m_moduleSel);
    switch (family()) {
    case FamilyIrSerial:
        m_channelPanel = true;
        m_secondCaption = FunctionCaption;
        m_second = IrFunctionEntries(*chosen);
        m_secondSel = findValue(m_second, funcao);
        break;
    case FamilyRelay:
    case FamilyDimmer:
        m_channelPanel = true;
        m_functionPanel = true;
        m_secondCaption = ChannelCaption;
        m_second = ChannelEntries(*chosen);
        m_secondSel = findValue(m_second, funcao);
        // The accelerometer dialog needs only the channel, so no action list is built.
        if (m_mode == Mode::Accelerometer)
            break;
        fillActions();
        m_trackBarPanel = false;
        if (family() == FamilyRelay) {
            m_actionSel = findValue(m_actions, subfuncao);
        } else if (subfuncao == DimmerRaise || subfuncao == DimmerLower) {
            m_actionSel = findValue(m_actions, subfuncao);
        } else if (subfuncao >= 1 && subfuncao <= DimmerMaxLevel) {
            m_actionSel = findValue(m_actions, 0);
            m_trackBarPanel = true;
            m_trackBar = subfuncao;
            m_percent = DimmerLevelPercentText(subfuncao);
        } else {
            m_actionSel = -1;
        }
        break;
    case FamilyScheduler:
        if (m_mode == Mode::Accelerometer)
            break;
        m_channelPanel = true;
        m_functionPanel = true;
        m_secondCaption = ScheduleCaption;
        m_second = ScheduleEntries(*chosen, m_rtc);
        // A schedule is stored across funcao and subfuncao. The unpacked schedule number finds its
        // entry, and the unpacked switch finds its action.
        scheduleNumber = UnpackScheduleIndex(funcao, subfuncao);
        m_secondSel = findValue(m_second, scheduleNumber);
        fillActions();
        m_actionSel = findValue(m_actions, UnpackScheduleSwitch(subfuncao));
        break;
    default:
        break;
    }
}

void ModuleCommandChoice::chooseModule(int entry)
{
    if (entry < 0 || entry >= m_modules.size())
        return;
    // Choosing the module already held does nothing, which keeps funcao and subfuncao. Any other
    // module resets both to -1.
    if (m_modules[entry].text == moduleName)
        return;
    takeModule(entry);
    funcao = -1;
    subfuncao = -1;
    const TModulosNome *chosen = selectedModule();
    const int f = family();
    // Scheduler and IR modules are offered only in individual mode. Every other family, and a
    // missing project module, hides the panels.
    const bool offered = chosen
        && (f == FamilyRelay || f == FamilyDimmer
            || (m_mode == Mode::Individual && (f == FamilyScheduler || f == FamilyIrSerial)));
    if (!offered) {
        // The blank entry: nothing to pick below it.
        m_second.clear();
        m_secondSel = -1;
        m_channelPanel = false;
        m_functionPanel = false;
        m_trackBarPanel = false;
    } else if (f == FamilyIrSerial) {
        m_secondCaption = FunctionCaption;
        m_second = IrFunctionEntries(*chosen);
        m_functionPanel = false;
        m_channelPanel = true;
    } else if (f == FamilyScheduler) {
        m_secondCaption = ScheduleCaption;
        m_second = ScheduleEntries(*chosen, m_rtc);
        m_trackBarPanel = false;
        m_functionPanel = true;
        m_channelPanel = true;
    } else {
        m_secondCaption = ChannelCaption;
        m_second = ChannelEntries(*chosen);
        m_trackBarPanel = false;
        // In the accelerometer dialog a relay or dimmer shows only the channel panel.
        m_functionPanel = m_mode == Mode::Individual;
        m_channelPanel = true;
    }
    // What shows as chosen is what is chosen: no channel, function or
    // schedule yet, and no action until the channel's list is filled.
    m_secondSel = -1;
    m_actions.clear();
    m_actionSel = -1;
}

void ModuleCommandChoice::chooseSecond(int entry)
{
    if (entry < 0 || entry >= m_second.size())
        return;
    m_secondSel = entry;
    const TGeralCombo &chosen = m_second[entry];
    switch (family()) {
    case FamilyIrSerial:
        funcao = chosen.value;
        description = JoinReference(moduleName, chosen.text);
        break;
    case FamilyRelay:
    case FamilyDimmer:
        funcao = chosen.value;
        channelLabel = chosen.text;
        // The accelerometer description is the module plus the channel. In individual mode the
        // actions are refilled instead.
        if (m_mode == Mode::Accelerometer)
            description = JoinReference(moduleName, chosen.text);
        else
            refillActions();
        break;
    case FamilyScheduler:
        scheduleNumber = chosen.value;
        // The schedule number goes into funcao in packed form. scheduleNumber keeps it so
        // chooseAction can pack it again with the switch.
        funcao = PackScheduleFunction(scheduleNumber);
        channelLabel = chosen.text;
        refillActions();
        break;
    default:
        break;
    }
}

void ModuleCommandChoice::chooseAction(int entry)
{
    if (m_mode == Mode::Accelerometer || entry < 0 || entry >= m_actions.size())
        return;
    m_actionSel = entry;
    const TGeralCombo &chosen = m_actions[entry];
    // The blank entry leaves the action part of the description empty.
    const QString word = chosen.value == ActionCodeUnset ? QString() : chosen.text;
    switch (family()) {
    case FamilyRelay:
        subfuncao = chosen.value;
        description = JoinReference(JoinReference(moduleName, channelLabel), word);
        break;
    case FamilyDimmer:
        subfuncao = chosen.value;
        if (chosen.value == DimmerRaise || chosen.value == DimmerLower) {
            m_trackBarPanel = false;
            description = JoinReference(JoinReference(moduleName, channelLabel), word);
        } else {
            // "Personalizado" (or the blank entry): the level comes from the
            // track bar, which is moved without counting as the user's move;
            // its label reads the level it now stands at.
            m_trackBarPanel = true;
            // The value is clamped to 0..DimmerMaxLevel. "Personalizado" carries 0, so the bar
            // starts at 0 and subfuncao stays 0 until moveTrackBar.
            m_trackBar = qBound(0, chosen.value, DimmerMaxLevel);
            m_percent = DimmerLevelPercentText(m_trackBar);
            description = JoinReference(JoinReference(moduleName, channelLabel), QString());
        }
        break;
    case FamilyScheduler: {
        const int switchOn = chosen.value;
        // Only the low byte of the packed value is kept in subfuncao.
        subfuncao = PackScheduleSubfunction(scheduleNumber, switchOn) & 0xFF;
        description = JoinReference(JoinReference(moduleName, channelLabel), ScheduleSwitchLabel(switchOn));
        break;
    }
    default:
        break;
    }
}

void ModuleCommandChoice::moveTrackBar(int position)
{
    // Positions are clamped to 0..DimmerMaxLevel. The level itself becomes subfuncao, and its
    // percent text becomes the last part of the description.
    m_trackBar = qBound(0, position, DimmerMaxLevel);
    m_percent = DimmerLevelPercentText(m_trackBar);
    description = JoinReference(JoinReference(moduleName, channelLabel), m_percent);
    subfuncao = m_trackBar;
}

bool ModuleCommandChoice::confirm(TFuncoes &record, QString *notice) const
{
    const int f = family();
    // A choice is accepted only when a module and funcao are set. Accelerometer mode then also
    // needs a relay or dimmer. In individual mode a relay or dimmer also needs subfuncao, while a
    // scheduler or IR module passes as is. The record is not touched when the choice is refused.
    bool accepted = !moduleName.isEmpty() && funcao != -1;
    if (accepted) {
        if (m_mode == Mode::Accelerometer)
            accepted = f == FamilyRelay || f == FamilyDimmer;
        else if (f == FamilyRelay || f == FamilyDimmer)
            accepted = subfuncao != -1;
        else
            accepted = f == FamilyScheduler || f == FamilyIrSerial;
    }
    if (!accepted) {
        if (notice)
            *notice = MissingActionNotice;
        return false;
    }
    record.acao = m_mode == Mode::Accelerometer ? ActionAccelerometer : ActionIndividual;
    record.modulo = moduleName;
    record.funcao = funcao;
    record.subfuncao = subfuncao;
    record.descricao = description;
    record.continuo = continuo;
    record.tipo = typeCode;
    return true;
}
