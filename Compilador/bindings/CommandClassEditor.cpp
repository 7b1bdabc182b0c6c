/*
 * Adds the command-specific parts to the generic variable-group rows: the texts of the class
 * window's questions and notices, choosing an item's kind, replicating a panel's first row, and
 * the select-all box.
 */
#include "bindings/CommandClassEditor.h"

using namespace Qt::Literals::StringLiterals;

const QString CommandClassEditor::ReplicaQuestion =
    u"A réplica da variável consiste em copiar a configuração da primeira variável da classe para todas as "
    u"outras variáveis da classe. As configurações anterior serão perdidas. Deseja continuar o processo?"_s;
const QString CommandClassEditor::DeleteAllQuestion = u"Deseja realmente apagar todos os items?"_s;
const QString CommandClassEditor::NothingSelectedNotice = u"Não existe nenhum item selecionado no momento!"_s;
const QString CommandClassEditor::DeleteSelectedQuestion = u"Deseja realmente apagar os itens selecionados?"_s;
const QString CommandClassEditor::StoreRefusedNotice =
    u"Algums modelos possuem erros de configuração ou nomes duplicados. Os  modelos não podem ser salvos!"_s;

void CommandClassEditor::chooseKind(int panel, int row, const QString &text)
{
    // The row's editor stores currentIndice() in its item's `indice`. Modificou is then raised so
    // the change counts as an edit.
    m_panels[panel].rows[row].editor.chooseKind(text, currentIndice());
    Modificou = true;
}

void CommandClassEditor::replicateFirstRow(int panel)
{
    // The base's replicate drives the copy; this only supplies ReplicateItem as the way one
    // command is copied into another.
    replicate(panel, [](const TComandos &source, TComandos &c) { ReplicateItem(source, c); });
}

void CommandClassEditor::selectAll(int panel, bool checked)
{
    QList<Row> &rows = m_panels[panel].rows;
    // The flag keeps the box's state even though the last row is never marked.
    m_panels[panel].selectAll = checked;
    // With five rows, rows 0 to 3 are set and row 4 is untouched.
    for (int i = 0; i < rows.size() - 1; ++i)
        rows[i].checked = checked;
}
