/*
 * Adds the monitoring parts to the shared group rows. A replicated row first gets a fresh indice,
 * and then ReplicateItem copies in the source item's fields.
 */
#include "bindings/MonitorGroupEditor.h"

using namespace Qt::Literals::StringLiterals;

const QString MonitorGroupEditor::DeleteAllQuestion = u"Deseja realmente apagar todos os itens?"_s;

void MonitorGroupEditor::replicateFirstRow(int panel)
{
    replicate(panel, [this](const TMonitoramento &source, TMonitoramento &m) {
        m.indice = nextIndice();
        ReplicateItem(source, m);
    });
}

void MonitorGroupEditor::selectAll(int panel, bool checked)
{
    m_panels[panel].selectAll = checked;
    for (Row &row : m_panels[panel].rows)
        row.checked = !row.checked;
}
