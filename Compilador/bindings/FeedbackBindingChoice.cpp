/*
 * Holds the feedback binding dialog's choices as plain state. show splits the preset monitoring
 * text and opens the variable page when channel carries MonitoringBindingMarker, otherwise the
 * module page. On the module page, chooseModule and chooseChannel fill channel, moduleName and
 * typeCode through the inherited pick list. On the variable page, chooseGroup and chooseItem keep
 * only names found in the project's monitoring groups. confirm checks the active page and either
 * writes the results into the public fields or returns the notice to show. setProject must run
 * before show, because both pages read the lists it stores.
 */
#include "bindings/FeedbackBindingChoice.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"

using namespace Qt::Literals::StringLiterals;

const QString FeedbackBindingChoice::SliderNeedsDimmerNotice =
    u"O Slider monitora e controla apenas cargas de Dimmer. Favor selecionar um módulo compatível."_s;
const QString FeedbackBindingChoice::ModuleAndChannelNotice = u"Escolha um módulo e canal para o monitoramento."_s;
const QString FeedbackBindingChoice::RelayTextsNotice =
    u"Insira os textos para quando a carga estiver ligada ou desligada."_s;
const QString FeedbackBindingChoice::GroupNotice = u"Selecione um grupo  de monitoramento antes de aplicá-lo!"_s;
const QString FeedbackBindingChoice::ItemNotice = u"Selecione um item de monitoramento antes de aplicá-lo!"_s;
const QString FeedbackBindingChoice::UnknownItemNotice =
    u"Um ou mais campos podem conter erros. verifique o preenchimento dos campos e tente novamente!"_s;
const QString FeedbackBindingChoice::RelayItemOnSliderNotice =
    u"Você não pode configurar uma variável de monitoramento de Rele para um objeto do tipo Slider!"_s;

void FeedbackBindingChoice::setProject(const TModulosNome_Geral &modules, const TRClassMonitor_Geral &groups,
                                       const TGeralComboList &feedbackModuleList)
{
    setModules(modules, feedbackModuleList);
    m_groups = groups;
}

// The text is cut around the first bar. For "Sala | Luz" the bar is at 5, so the group is left(4),
// "Sala", and the item is mid(7), "Luz". qMax keeps left() from getting a negative count when the
// bar is the first character.
void FeedbackBindingChoice::splitMonitoringText(const QString &text, QString *group, QString *item)
{
    const int bar = text.indexOf(u'|');
    if (bar < 0) {
        group->clear();
        item->clear();
        return;
    }
    *group = text.left(qMax(0, bar - 1));
    *item = text.mid(bar + 2);
}

void FeedbackBindingChoice::show()
{
    splitMonitoringText(monitoring, &m_group, &m_item);
    // The marker in channel is what tells a stored monitoring item binding apart from a module
    // channel binding.
    setPage(channel == MonitoringBindingMarker ? VariablePage : ModulePage);
}

void FeedbackBindingChoice::setPage(Page page)
{
    m_page = page;
    if (page == VariablePage)
        prepareVariablePage();
    else
        prepareModulePage();
}

void FeedbackBindingChoice::fillChannels()
{
    m_channels.clear();
    if (const TModulosNome *module = selectedModule())
        m_channels = ::ChannelEntries(*module);
}

void FeedbackBindingChoice::prepareModulePage()
{
    // The page starts from defaults each time, so a previous module's channels and texts do not
    // remain. A preset module name that is missing from the pick list leaves the page with no
    // module and no channels.
    m_channelSel = -1;
    m_channels.clear();
    m_onBox = u"On"_s;
    m_offBox = u"Off"_s;
    m_textsVisible = false;
    m_moduleSel = findModuleEntry(moduleName);
    if (m_moduleSel < 0)
        return;
    takeModule(m_moduleSel);
    fillChannels();
    // Only a relay shows the on and off texts, and never on a slider. The boxes take the preset
    // texts.
    if (family() == FamilyRelay) {
        m_textsVisible = mode != SliderMode;
        m_onBox = textOn;
        m_offBox = textOff;
    }
    // The last entry whose value matches the preset channel is selected. A channel of -1 means
    // none was preset.
    if (channel != -1)
        for (int i = 0; i < m_channels.size(); ++i)
            if (m_channels[i].value == channel)
                m_channelSel = i;
}

void FeedbackBindingChoice::prepareVariablePage()
{
    m_groupIndex = -1;
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].nome == m_group) {
            m_groupIndex = i;
            break;
        }
    // A preset group or item that is not in the project is cleared. The item is checked against
    // the matched group's items, and that list is empty when no group matched.
    if (m_groupIndex < 0)
        m_group.clear();
    if (!itemNames().contains(m_item))
        m_item.clear();
}

QStringList FeedbackBindingChoice::groupNames() const
{
    return NamesOf(m_groups);
}

QStringList FeedbackBindingChoice::itemNames() const
{
    return m_groupIndex >= 0 ? NamesOf(m_groups[m_groupIndex].itens) : QStringList();
}

void FeedbackBindingChoice::chooseModule(int entry, QString *notice)
{
    if (notice)
        notice->clear();
    if (entry < 0 || entry >= m_modules.size())
        return;
    // Any module pick resets the channel. A relay on a slider is refused at once: the selection
    // and channels are dropped, but moduleName and typeCode keep what takeModule wrote.
    takeModule(entry);
    channel = -1;
    m_channelSel = -1;
    if (family() == FamilyRelay) {
        m_textsVisible = mode != SliderMode;
        if (mode == SliderMode) {
            if (notice)
                *notice = SliderNeedsDimmerNotice;
            m_moduleSel = -1;
            m_channels.clear();
            return;
        }
    } else {
        m_textsVisible = false;
    }
    fillChannels();
}

void FeedbackBindingChoice::chooseChannel(int entry)
{
    if (entry < 0 || entry >= m_channels.size())
        return;
    m_channelSel = entry;
    // channel takes the entry's value, not its position in the list.
    channel = m_channels[entry].value;
}

void FeedbackBindingChoice::chooseGroup(const QString &text)
{
    // An unknown text gives -1. This clears the group and its item and turns the item combo off
    // through itemsEnabled.
    m_groupIndex = groupNames().indexOf(text);
    m_group = m_groupIndex >= 0 ? text : QString();
    if (m_groupIndex < 0)
        m_item.clear();
}

void FeedbackBindingChoice::chooseItem(const QString &text)
{
    m_item = itemNames().contains(text) ? text : QString();
}

bool FeedbackBindingChoice::confirm(const QString &onBox, const QString &offBox, QString *notice)
{
    QString why;
    if (m_page == ModulePage) {
        // The module page needs a module and a channel. The box texts are stored before they are
        // checked. It then refuses a relay on a slider, a relay without both texts, and any family
        // other than relay or dimmer.
        if (moduleName.isEmpty() || channel == -1) {
            why = ModuleAndChannelNotice;
        } else {
            textOn = onBox;
            textOff = offBox;
            if (family() == FamilyRelay && mode == SliderMode)
                why = SliderNeedsDimmerNotice; // a relay read from a file
            else if (family() == FamilyRelay && (textOn.isEmpty() || textOff.isEmpty()))
                why = RelayTextsNotice;
            else if (family() != FamilyRelay && family() != FamilyDimmer)
                why = RelayTextsNotice;
        }
    } else if (m_group.isEmpty() || m_groupIndex < 0) {
        why = GroupNotice;
    } else if (m_item.isEmpty()) {
        why = ItemNotice;
    } else {
        // These fields are written before the item is looked up, so a refused confirm still leaves
        // the marker and the joined monitoring text in them.
        typeCode = MonitoringBindingMarker;
        channel = MonitoringBindingMarker;
        textOn.clear();
        textOff.clear();
        monitoring = JoinReference(m_group, m_item);
        // The first item of that name, in any group of that name, is taken. Its family, tipo div
        // 100, decides whether a slider may use it.
        const TRMonitor *found = nullptr;
        for (const TRClassMonitor &group : m_groups)
            if (group.nome == m_group)
                for (const TRMonitor &item : group.itens)
                    if (item.nome == m_item && !found)
                        found = &item;
        if (!found)
            why = UnknownItemNotice;
        else if (found->tipo / 100 == FamilyRelay && mode == SliderMode)
            why = RelayItemOnSliderNotice;
    }
    // An empty reason means the choice is accepted, and the notice is then set to empty too.
    if (notice)
        *notice = why;
    return why.isEmpty();
}
