#include "bindings/MonitorGroupEditor.h"

using namespace Qt::Literals::StringLiterals;

const QString MonitorGroupEditor::DeleteAllQuestion = u"Deseja realmente apagar todos os itens?"_s;

void MonitorGroupEditor::Replicate(int panel)
{
    replicate(panel, [this](const TMonitoramento &source, TMonitoramento &m) {
        m.indice = NextIndice();
        if (m.nome.isEmpty())
            m.nome = u"COPIA_"_s + QString::number(m.indice);
        m.modulo = source.modulo;
        m.tipo = source.tipo;
        m.canal = source.canal;
        m.ncanal = source.ncanal;
        m.funcao = source.funcao;
        m.subfuncao = source.subfuncao;
        m.textoon = source.textoon;
        m.textooff = source.textooff;
    });
}

void MonitorGroupEditor::SelectAll(int panel, bool checked)
{
    m_panels[panel].selectAll = checked;
    for (Row &row : m_panels[panel].rows)
        row.checked = !row.checked;
}
