/*
 * Edits one command item of a class. It keeps the item and up to three combos plus a spin, rebuilt
 * from a shared context of menus, scenes, sounds, modules and scheduler data according to the
 * item's kind. chooseKind resets the item and calls showKindEditors. The choose handlers then
 * write each selection back into the item's codes and description, first, second and third in
 * turn, and family() decides how individual items are read. isComplete judges a stored item on its
 * fields alone.
 */
#include "bindings/CommandItemEditor.h"

#include "bindings/AutomationVocabulary.h"
#include "bindings/PickLists.h"
#include "core/model/ModelHelpers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// A combo shown with its entries, the one pointing to `value` chosen.
CommandItemEditor::Combo comboChoosing(bool visible, const QString &prompt, int width, TGeralComboList entries,
                                       int value)
{
    // The combo always exists, even when hidden; its selection stays -1 when no entry carries
    // `value`.
    CommandItemEditor::Combo combo{true, visible, prompt, width, std::move(entries), -1};
    combo.selection = FindGeralComboValue(combo.entries, value);
    return combo;
}

TGeralComboList sorted(TGeralComboList list)
{
    // Takes the list by value so a freshly built list can be sorted in one expression.
    SortGeralCombos(list);
    return list;
}

QString relayLabel(int code)
{
    switch (code) {
    case 0: return u"Desliga"_s;
    case 1: return u"Liga"_s;
    case 2: return u"Inverte"_s;
    case 3: return u"Pulsa"_s;
    default: return NoActionLabel();
    }
}

QString dimmerLabel(int code)
{
    switch (code) {
    case DimmerLower: return u"Diminui"_s;
    case DimmerRaise: return u"Aumenta"_s;
    // The label reads "Personalizar", not the "Personalizado" of the combo entry.
    case DimmerCustomItemCode: return u"Personalizar"_s;
    default: return NoActionLabel();
    }
}

QString schedulerLabel(int code)
{
    if (code == 1)
        return u"Liga Tarefa"_s;
    if (code == 0)
        return u"Desliga Tarefa"_s;
    return NoActionLabel();
}

} // namespace

int CommandItemEditor::findText(const TGeralComboList &list, const QString &text)
{
    // Returns the first exact text match or -1. Empty text matches a blank entry.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].text == text)
            return i;
    return -1;
}

QStringList CommandItemEditor::Combo::texts() const
{
    QStringList out;
    for (const TGeralCombo &e : entries)
        out << e.text;
    return out;
}

QStringList CommandItemEditor::kindTexts()
{
    // The order is not the code order ("Sistema" comes before "Acelerômetro"), so kind 5 sits at
    // position 3 of this list.
    return {u"Telas"_s, u"Cenas"_s, u"Individual"_s, u"Sistema"_s, u"Acelerômetro"_s, u"Temporização"_s, u"Sons"_s};
}

int CommandItemEditor::kindCodeOf(const QString &text)
{
    // Scans codes 0 to 6, so "Sons" gives 6 and "Temporização" gives 4. Empty or unknown text
    // gives -1.
    for (int code = ActionScreen; code <= ActionSound; ++code)
        if (CommandItemKindLabel(code) == text)
            return code;
    return -1;
}

int CommandItemEditor::kindSelection() const
{
    // The range check keeps -1 and 99 out of the lookup.
    const QString label = item.cmdtipo >= ActionScreen && item.cmdtipo <= ActionSound
                              ? CommandItemKindLabel(item.cmdtipo)
                              : QString();
    return label.isEmpty() ? -1 : int(kindTexts().indexOf(label));
}

bool CommandItemEditor::kindVisible() const
{
    return !IsBlankName(item.nome);
}

TGeralComboList CommandItemEditor::itemActionEntries(int family)
{
    // The leading blank entry (index -1, value -1) lets the user choose no action. Relay and
    // scheduler entries keep their own 0-based indexes, while the dimmer entries here are numbered
    // 1 to 3.
    TGeralComboList list{TGeralCombo(QString(), -1, -1)};
    if (family == FamilyRelay)
        list += RelayActionEntries();
    else if (family == FamilyDimmer)
        list << TGeralCombo(u"Aumenta"_s, 1, DimmerRaise) << TGeralCombo(u"Diminui"_s, 2, DimmerLower)
             << TGeralCombo(u"Personalizado"_s, 3, DimmerCustomItemCode);
    else if (family == FamilyScheduler)
        list += SchedulerActionEntries();
    return sorted(list);
}

const TModulosNome *CommandItemEditor::module() const
{
    // No context or no module name means no module; otherwise the first module whose `nomenome`
    // equals the item's module name wins.
    if (!m_context || item.modulo.isEmpty())
        return nullptr;
    for (const TModulosNome &m : m_context->modules)
        if (m.nomenome == item.modulo)
            return &m;
    return nullptr;
}

void CommandItemEditor::clearEditors()
{
    m_first = {};
    m_second = {};
    m_third = {};
    m_spin = {};
}

void CommandItemEditor::nameChanged(const QString &text)
{
    item.nome = text;
    const bool named = kindVisible();
    // The first editor of every kind but "Telas" waits for a name.
    if (item.cmdtipo != ActionScreen && m_first.exists)
        m_first.visible = named;
    if (item.cmdtipo == ActionIndividual && m_second.exists && m_first.selection >= 0)
        m_second.visible = named;
    if (item.cmdtipo == ActionTiming)
        m_spin.visible = named;
}

void CommandItemEditor::chooseKind(const QString &text, int indice)
{
    // Only the typed name survives the reset; every code returns to -1 and every text to empty, so
    // the item is incomplete until new choices fill it.
    const QString name = item.nome;
    item.indice = indice;
    item.nome.clear();
    item.modulo.clear();
    item.descricao.clear();
    item.acao = item.funcao = item.subfuncao = item.tipo = item.pnt = -1;
    clearEditors();
    item.nome = name;
    const int code = kindCodeOf(text);
    if (code < 0) {
        // No kind is chosen: the item says so, and the store refuses it.
        item.cmdtipo = -1;
        return;
    }
    item.cmdtipo = code;
    // The editors are built from the just-reset codes, so they start with nothing selected.
    showKindEditors();
}

void CommandItemEditor::buildModuleCombo()
{
    m_first.exists = true;
    m_first.prompt = u"Módulo"_s;
    // The module combo waits for a name, like the first editor of other kinds.
    m_first.visible = kindVisible();
    if (m_context)
        for (const TGeralCombo &e : m_context->individualModules)
            if (!IsBlankName(e.text))
                m_first.entries << e;
    // The module is matched by its text, since the item stores the module's name.
    m_first.selection = findText(m_first.entries, item.modulo);
}

void CommandItemEditor::showKindEditors()
{
    // Rebuilds from the item's current codes, so an item that already holds codes shows them
    // selected.
    clearEditors();
    const bool named = kindVisible();
    switch (item.cmdtipo) {
    case ActionScreen:
        m_first.exists = true;
        m_first.visible = true;
        m_first.prompt = u"Menu"_s;
        if (m_context)
            m_first.entries = BuildMenuPickList(m_context->menus);
        // The menu is matched by entry index, the menu's position in the context.
        m_first.selection = item.funcao < 0 ? -1 : FindGeralComboIndex(m_first.entries, item.funcao);
        buildScreens();
        break;
    case ActionScene:
        // For these kinds `acao` mirrors the kind; isComplete requires it for system items.
        item.acao = ActionScene;
        m_first = comboChoosing(named, u"Cenas"_s, 200, m_context ? m_context->scenes : TGeralComboList(), item.pnt);
        break;
    case ActionIndividual:
        buildModuleCombo();
        if (m_first.selection >= 0)
            buildIndividualDependents();
        break;
    case ActionAccelerometer:
        item.acao = ActionAccelerometer;
        buildModuleCombo();
        buildAccelerometerChannels();
        break;
    case ActionTiming:
        item.acao = ActionTiming;
        // A fresh item has `funcao` -1, which clamps to 0, so a new timing item is complete at
        // once with a 0 ms delay.
        m_spin = {true, named, 0, 10000, std::clamp(item.funcao, 0, 10000)};
        // The spin's value is the delay, also the one it takes when built.
        item.funcao = m_spin.value;
        break;
    case ActionSystem:
        item.acao = ActionSystem;
        m_first = {true, named, u"Função do Sistema"_s, 200, SystemFunctionItemEntries(), -1};
        // The selection is the code itself, since the item entries carry positions equal to codes
        // 0 to 4.
        m_first.selection = item.funcao >= 0 && item.funcao < m_first.entries.size() ? item.funcao : -1;
        break;
    case ActionSound:
        item.acao = ActionSound;
        m_first = comboChoosing(named, u"Sons"_s, 200, m_context ? m_context->sounds : TGeralComboList(), item.pnt);
        break;
    default:
        break;
    }
}

void CommandItemEditor::buildScreens()
{
    m_second = {};
    if (m_first.selection < 0 || !m_context)
        return;
    // Uses the entry's index (the menu position), not its value, to reach the screens.
    const int menu = m_first.entries[m_first.selection].index;
    m_second.exists = true;
    m_second.visible = true;
    m_second.prompt = u"SubMenu"_s;
    // A blank first entry lets the screen be left unchosen.
    m_second.entries << TGeralCombo(QString(), -1, -1);
    if (menu >= 0 && menu < m_context->menus.size()) {
        const TJanelas_Geral &screens = m_context->menus[menu].janelas;
        for (int i = 0; i < screens.size(); ++i)
            if (!screens[i].nome.isEmpty())
                m_second.entries << TGeralCombo(screens[i].nome, i, screens[i].indice);
    }
    SortGeralCombos(m_second.entries);
    m_second.selection = item.subfuncao < 0 ? -1 : FindGeralComboIndex(m_second.entries, item.subfuncao);
}

void CommandItemEditor::buildIndividualDependents()
{
    m_second = {};
    m_third = {};
    m_spin = {};
    const TModulosNome *m = module();
    if (!m)
        return;
    const bool named = kindVisible();
    switch (family()) {
    case FamilyRelay:
    case FamilyDimmer:
        m_second = comboChoosing(named, u"Canal"_s, 200, sorted(ChannelEntries(*m)), item.funcao);
        // The function combo shows only once a channel is selected.
        m_third = {true, m_second.selection >= 0, u"Função"_s, family() == FamilyDimmer ? 120 : 200,
                   itemActionEntries(family()), -1};
        if (family() == FamilyRelay) {
            m_third.selection = FindGeralComboValue(m_third.entries, item.subfuncao);
        } else {
            const int s = item.subfuncao;
            // For example, a `subfuncao` of 125 (a custom level) selects "Personalizado" and shows
            // the spin at clamp(125, 0, 100) = 100. A `subfuncao` of 254 selects "Aumenta". A
            // `subfuncao` of -1 gives -2, so nothing is selected and the spin stays hidden.
            const int shown = s == DimmerRaise || s == DimmerLower ? s
                              : (s == DimmerCustomItemCode || (s >= 1 && s <= DimmerMaxLevel)) ? DimmerCustomItemCode
                                                                                               : -2;
            m_third.selection = shown == -2 ? -1 : FindGeralComboValue(m_third.entries, shown);
            // Building the spin does not write the item.
            m_spin = {true, shown == DimmerCustomItemCode, 0, 100, std::clamp(s, 0, 100)};
        }
        break;
    case FamilyScheduler: {
        // The schedule number and the on/off switch are both unpacked from the item's two codes.
        m_second = comboChoosing(named, u"Agendamento"_s, 200, sorted(ScheduleEntries(*m, m_context->rtcModules)),
                                 UnpackScheduleIndex(item.funcao, item.subfuncao));
        // The function combo shows only once a schedule is selected.
        m_third = comboChoosing(m_second.selection >= 0, u"Função"_s, 200, itemActionEntries(FamilyScheduler),
                                UnpackScheduleSwitch(item.subfuncao));
        break;
    }
    case FamilyIrSerial:
        m_second = comboChoosing(named, u"Função"_s, 200, sorted(IrFunctionEntries(*m)), item.funcao);
        break;
    default:
        break;
    }
}

void CommandItemEditor::buildAccelerometerChannels()
{
    m_second = {};
    const TModulosNome *m = module();
    // Without a module or a module selection, the second combo is left not existing.
    if (!m || m_first.selection < 0)
        return;
    m_second.exists = true;
    m_second.prompt = u"Canal"_s;
    // Modules of other families leave the channel combo existing but hidden and empty.
    if (family() == FamilyRelay || family() == FamilyDimmer) {
        m_second.entries = sorted(ChannelEntries(*m));
        m_second.visible = true;
        m_second.selection = FindGeralComboValue(m_second.entries, item.funcao);
    }
}

void CommandItemEditor::chooseModule(const QString &text)
{
    const int at = findText(m_first.entries, text);
    if (at < 0)
        return;
    m_first.selection = at;
    const TGeralCombo &entry = m_first.entries[at];
    // Choosing the module already chosen changes nothing in the item.
    if (entry.text != item.modulo) {
        const int oldFamily = family();
        item.modulo = entry.text;
        // The entry's value is the module's type code, from which family() is read afterwards.
        item.tipo = entry.value;
        // Codes of one family mean nothing to another.
        if (oldFamily != family()) {
            // Within one family the codes are kept, so switching between two relays keeps the
            // chosen channel number.
            item.funcao = item.subfuncao = -1;
            item.canal.clear();
            item.descricao.clear();
        }
    }
}

void CommandItemEditor::chooseChannel(const QString &text, bool refillActions)
{
    const int at = findText(m_second.entries, text);
    // An unknown channel, or a module that is neither relay nor dimmer, clears the channel code,
    // name and description.
    if (at < 0 || (family() != FamilyRelay && family() != FamilyDimmer)) {
        item.funcao = -1;
        item.canal.clear();
        item.descricao.clear();
        m_second.selection = -1;
        return;
    }
    m_second.selection = at;
    item.funcao = m_second.entries[at].value;
    item.canal = m_second.entries[at].text;
    // The description becomes "module | channel".
    item.descricao = JoinReference(item.modulo, item.canal);
    if (refillActions) {
        // Rebuilding the function combo drops its selection and hides the spin, but the item's
        // `subfuncao` is left as it was.
        m_third = {true, true, u"Função"_s, family() == FamilyDimmer ? 120 : 200, itemActionEntries(family()), -1};
        m_spin.visible = false;
    }
}

void CommandItemEditor::chooseFirst(const QString &text)
{
    switch (item.cmdtipo) {
    case ActionScreen: {
        const int at = findText(m_first.entries, text);
        // An unknown text gives menu -1, which also clears the screen.
        const int menu = at < 0 ? -1 : m_first.entries[at].index;
        m_first.selection = at;
        // A screen chosen in another menu is no screen of this one: the item
        // waits for a screen again (and is incomplete until it has one).
        if (menu != item.funcao)
            item.subfuncao = item.pnt = -1;
        item.funcao = menu;
        buildScreens();
        break;
    }
    case ActionScene: {
        const int at = findText(m_first.entries, text);
        m_first.selection = at;
        const bool found = at >= 0 && !m_first.entries[at].text.isEmpty();
        // Choosing the blank entry counts as no scene.
        item.cena = found ? m_first.entries[at].text : QString();
        item.pnt = found ? m_first.entries[at].value : -1;
        break;
    }
    case ActionIndividual:
    case ActionAccelerometer:
        // An unknown module text leaves both the item and the dependent combos unchanged.
        if (findText(m_first.entries, text) < 0)
            return;
        chooseModule(text);
        if (item.cmdtipo == ActionIndividual)
            buildIndividualDependents();
        else
            buildAccelerometerChannels();
        break;
    case ActionSystem: {
        const int at = findText(m_first.entries, text);
        if (at < 0)
            return;
        m_first.selection = at;
        // The position serves as the code, because the item entries' values equal their positions.
        item.funcao = at;
        // The description uses the shown label, e.g. "Sistema: Tela Anterior".
        item.descricao = SystemDescription(text);
        break;
    }
    case ActionSound: {
        const int at = findText(m_first.entries, text);
        m_first.selection = at;
        item.cena = at < 0 ? QString() : m_first.entries[at].text;
        item.pnt = at < 0 ? -1 : m_first.entries[at].value;
        // A chosen sound gives "Sons | name"; an unknown text clears the sound, its code and the
        // description.
        item.descricao = at < 0 ? QString() : SoundItemDescription(item.cena);
        break;
    }
    default:
        break;
    }
}

void CommandItemEditor::chooseSecond(const QString &text)
{
    const int at = findText(m_second.entries, text);
    if (item.cmdtipo == ActionScreen) {
        if (at < 0)
            return;
        m_second.selection = at;
        // `subfuncao` holds the screen's position in the menu and `pnt` its `indice`.
        item.subfuncao = m_second.entries[at].index;
        item.pnt = m_second.entries[at].value;
        return;
    }
    if (item.cmdtipo == ActionAccelerometer) {
        // Accelerometer items have no function combo to refill.
        chooseChannel(text, false);
        return;
    }
    if (item.cmdtipo != ActionIndividual)
        return;
    switch (family()) {
    case FamilyRelay:
    case FamilyDimmer:
        chooseChannel(text, true);
        break;
    case FamilyScheduler:
        m_second.selection = at;
        item.funcao = at < 0 ? -1 : PackScheduleFunction(m_second.entries[at].value);
        item.canal = at < 0 ? QString() : m_second.entries[at].text;
        // The function combo appears only once a schedule is chosen.
        m_third.visible = at >= 0;
        break;
    case FamilyIrSerial:
        m_second.selection = at;
        item.funcao = at < 0 ? -1 : m_second.entries[at].value;
        // An unknown function still writes a description: the module name followed by " | Unknow".
        item.descricao = at < 0 ? item.modulo + u" | Unknow"_s : JoinReference(item.modulo, text);
        break;
    default:
        break;
    }
}

void CommandItemEditor::chooseThird(const QString &text)
{
    if (item.cmdtipo != ActionIndividual)
        return;
    const int at = findText(m_third.entries, text);
    // Text that is not an entry is ignored, leaving the item unchanged.
    if (at < 0)
        return;
    m_third.selection = at;
    const int code = m_third.entries[at].value;
    switch (family()) {
    case FamilyRelay:
        item.subfuncao = code;
        item.descricao = JoinReference(JoinReference(item.modulo, item.canal), relayLabel(code));
        break;
    case FamilyDimmer:
        item.subfuncao = code;
        item.descricao = JoinReference(JoinReference(item.modulo, item.canal), dimmerLabel(code));
        if (code == DimmerCustomItemCode) {
            m_spin.exists = true;
            m_spin.visible = true;
            setSpinValue(code); // limited to 100, which the item takes
        } else {
            m_spin.visible = false;
        }
        break;
    case FamilyScheduler: {
        // The schedule number comes from the selected schedule's value, or 0 when none is
        // selected.
        const int number = m_second.selection >= 0 ? m_second.entries[m_second.selection].value : 0;
        // The blank entry (-1) unsets `subfuncao`, so the item is incomplete again.
        item.subfuncao = code < 0 ? -1 : PackScheduleSubfunction(number, code);
        item.descricao = JoinReference(JoinReference(item.modulo, item.canal), schedulerLabel(code));
        break;
    }
    default:
        break;
    }
}

void CommandItemEditor::setSpinValue(int value)
{
    // Clamps to the spin's range before writing: 12000 typed into a timing spin becomes 10000.
    // Timing stores the result as its delay; a dimmer item stores it as its level.
    m_spin.value = std::clamp(value, m_spin.minimum, m_spin.maximum);
    if (item.cmdtipo == ActionTiming)
        item.funcao = m_spin.value;
    else if (item.cmdtipo == ActionIndividual && family() == FamilyDimmer)
        item.subfuncao = m_spin.value;
}

bool CommandItemEditor::isComplete(const TComandos &c)
{
    // An unnamed item is an unused slot and counts as complete.
    if (IsBlankName(c.nome))
        return true;
    // Only -1 marks an unset code; other negative values count as set.
    auto set = [](int v) { return v != -1; };
    auto filled = [](const QString &t) { return !IsBlankName(t); };
    switch (c.cmdtipo) {
    case ActionScreen:
        return set(c.pnt) && set(c.funcao) && set(c.subfuncao);
    case ActionScene:
        return set(c.pnt) && filled(c.cena);
    case ActionIndividual: {
        const bool common = set(c.funcao) && set(c.tipo) && filled(c.modulo) && filled(c.descricao);
        // Takes the family directly from `tipo`, so an unset type of -1 falls to the default case.
        switch (c.tipo < 0 ? -1 : c.tipo / 100) {
        case FamilyRelay:
        case FamilyDimmer:
            return common && set(c.subfuncao) && filled(c.canal);
        case FamilyScheduler:
            return common && set(c.subfuncao);
        case FamilyIrSerial:
            return common;
        default:
            return false; // no module, or one of a family the item cannot drive
        }
    }
    case ActionAccelerometer:
        return set(c.funcao) && set(c.tipo) && filled(c.canal) && filled(c.modulo) && filled(c.descricao);
    case ActionTiming:
        return set(c.funcao);
    case ActionSystem:
        return set(c.funcao) && set(c.acao) && filled(c.descricao);
    case ActionSound:
        // Once the kind is chosen, a sound item is complete even with no sound selected.
        return true;
    default:
        return false; // no kind chosen
    }
}
