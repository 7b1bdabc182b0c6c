#include "bindings/MonitorGroupEditor.h"

using namespace Qt::Literals::StringLiterals;

const QString MonitorGroupEditor::DeleteAllQuestion = u"Deseja realmente apagar todos os itens?"_s;

void MonitorGroupEditor::ChooseModule(int panel, int row, const QString &text)
{
    RowOf(panel, row).editor.ChooseModule(text);
    Modificou = true;
}

void MonitorGroupEditor::ChooseChannel(int panel, int row, const QString &text)
{
    RowOf(panel, row).editor.ChooseChannel(text);
    Modificou = true;
}

void MonitorGroupEditor::SetOnText(int panel, int row, const QString &text)
{
    RowOf(panel, row).editor.SetOnText(text);
    Modificou = true;
}

void MonitorGroupEditor::SetOffText(int panel, int row, const QString &text)
{
    RowOf(panel, row).editor.SetOffText(text);
    Modificou = true;
}

void MonitorGroupEditor::Replicate(int panel)
{
    QList<Row> &rows = m_panels[panel].rows;
    if (rows.size() < 3)
        return;
    const TMonitoramento source = rows.first().editor.item;
    for (int i = 1; i < rows.size() - 1; ++i) {
        TMonitoramento &m = rows[i].editor.item;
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
        rows[i].editor.ShowEditors();
    }
    Modificou = true;
}

void MonitorGroupEditor::SelectAll(int panel, bool checked)
{
    m_panels[panel].selectAll = checked;
    for (Row &row : m_panels[panel].rows)
        row.checked = !row.checked;
}
