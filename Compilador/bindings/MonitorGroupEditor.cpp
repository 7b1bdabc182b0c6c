#include "bindings/MonitorGroupEditor.h"

#include "bindings/AutomationVocabulary.h"

using namespace Qt::Literals::StringLiterals;

void MonitorGroupEditor::Reset()
{
    m_panels.clear();
    m_loaded.clear();
    Modificou = false;
}

void MonitorGroupEditor::Build(const TRClassMonitor_Geral &groups)
{
    m_loaded = groups;
    for (const TRClassMonitor &g : groups) {
        Panel panel;
        panel.grupo.indice = g.indice;
        panel.grupo.nome = g.nome;
        for (const TRMonitor &record : g.itens)
            panel.rows << Row{MonitorObjectFrom(record), false};
        m_panels << panel;
    }
    Modificou = false;
}

bool MonitorGroupEditor::IsComplete(const TMonitoramento &m)
{
    if (IsBlankName(m.nome))
        return true;
    const int family = m.tipo < 0 ? -1 : m.tipo / 100;
    return (family == FamilyRelay || family == FamilyDimmer) && m.ncanal != -1 && m.tipo != -1
           && !IsBlankName(m.canal) && !IsBlankName(m.modulo);
}

TMonitoramento MonitorGroupEditor::WithDefaultTexts(TMonitoramento m)
{
    if (m.textoon.isEmpty())
        m.textoon = u"ON"_s;
    if (m.textooff.isEmpty())
        m.textooff = u"OFF"_s;
    return m;
}
