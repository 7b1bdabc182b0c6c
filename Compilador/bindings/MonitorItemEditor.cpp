/*
 * Edits one monitoring item with a module combo and a channel combo. The module combo offers only
 * the relay and dimmer entries of the context's individual module list. showEditors builds both
 * combos from the item, chooseModule rebuilds the channels, and isComplete decides whether a named
 * item may be stored.
 */
#include "bindings/MonitorItemEditor.h"

#include "bindings/AutomationVocabulary.h"

using namespace Qt::Literals::StringLiterals;

const QString MonitorItemEditor::DefaultOnText = u"ON"_s;
const QString MonitorItemEditor::DefaultOffText = u"OFF"_s;

namespace {

bool relayOrDimmer(int family)
{
    return family == FamilyRelay || family == FamilyDimmer;
}

} // namespace

TMonitoramento MonitorItemEditor::withDefaultTexts(TMonitoramento m)
{
    // Only empty texts are replaced; texts that are already set are kept.
    if (m.textoon.isEmpty())
        m.textoon = DefaultOnText;
    if (m.textooff.isEmpty())
        m.textooff = DefaultOffText;
    return m;
}

bool MonitorItemEditor::textsVisible() const
{
    return family() == FamilyRelay;
}

void MonitorItemEditor::showEditors()
{
    // Both combos always exist, but they show only for a named item.
    const bool named = !IsBlankName(item.nome);
    m_module = {true, named, u"Módulos"_s, 200, {}, -1};
    if (m_context)
        for (const TGeralCombo &e : m_context->individualModules)
            if (e.value >= 0 && relayOrDimmer(e.value / 100))
                m_module.entries << e;
    m_module.selection = CommandItemEditor::findText(m_module.entries, item.modulo);
    buildChannels();
    item = withDefaultTexts(item);
}

void MonitorItemEditor::buildChannels()
{
    m_channel = {true, !IsBlankName(item.nome), u"Canal"_s, 200, {}, -1};
    // Without a context, or for a module that is not a relay or dimmer, the channel combo stays
    // empty. The channels come from the first project module with a matching name.
    if (!m_context || !relayOrDimmer(family()))
        return;
    for (const TModulosNome &m : m_context->modules)
        if (m.nomenome == item.modulo) {
            m_channel.entries = MonitoringChannelEntries(m);
            break;
        }
    SortGeralCombos(m_channel.entries);
    m_channel.selection = CommandItemEditor::findText(m_channel.entries, item.canal);
}

void MonitorItemEditor::nameChanged(const QString &text)
{
    item.nome = text;
    m_module.visible = m_channel.visible = !IsBlankName(text);
}

void MonitorItemEditor::chooseModule(const QString &text)
{
    const int at = CommandItemEditor::findText(m_module.entries, text);
    m_module.selection = at;
    const int oldTipo = item.tipo;
    item.modulo = at < 0 ? QString() : m_module.entries[at].text;
    item.tipo = at < 0 ? -1 : m_module.entries[at].value;
    // Switching to another type code clears the channel and resets the texts to ON and OFF.
    // Choosing a module of the same type code keeps them.
    if (item.tipo != oldTipo) {
        item.canal.clear();
        item.ncanal = item.funcao = item.subfuncao = -1;
        item.textoon = DefaultOnText;
        item.textooff = DefaultOffText;
    }
    buildChannels();
}

void MonitorItemEditor::chooseChannel(const QString &text)
{
    const int at = CommandItemEditor::findText(m_channel.entries, text);
    m_channel.selection = at;
    // An unknown channel, or a module family with no channels, leaves the item with no channel.
    if (at < 0 || !relayOrDimmer(family())) {
        item.ncanal = -1;
        item.canal.clear();
        return;
    }
    item.canal = m_channel.entries[at].text;
    item.ncanal = m_channel.entries[at].value;
}

bool MonitorItemEditor::isComplete(const TMonitoramento &m)
{
    // A blank name passes. A named item needs a relay or dimmer type code, a channel number, and a
    // non-blank channel and module name.
    if (IsBlankName(m.nome))
        return true;
    return m.tipo != -1 && relayOrDimmer(m.tipo / 100) && m.ncanal != -1 && !IsBlankName(m.canal)
           && !IsBlankName(m.modulo);
}
