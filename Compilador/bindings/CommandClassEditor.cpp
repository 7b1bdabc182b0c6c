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

void CommandClassEditor::Reset()
{
    m_panels.clear();
    m_counter = 0;
    Modificou = false;
}

CommandClassEditor::Row CommandClassEditor::newRow()
{
    Row row;
    row.key = m_nextKey++;
    row.editor.SetContext(m_context);
    row.editor.item.indice = NextIndice();
    return row;
}

void CommandClassEditor::Build(const TRClassComando_Geral &classes)
{
    for (const TRClassComando &c : classes) {
        Panel panel;
        panel.key = m_nextKey++;
        panel.classe.indice = c.indice;
        panel.classe.nome = c.nome;
        for (const TRComando &record : c.itens) {
            Row row;
            row.key = m_nextKey++;
            row.editor.SetContext(m_context);
            row.editor.item = CommandObjectFrom(record);
            row.editor.ShowKindEditors();
            panel.rows << row;
        }
        m_panels << panel;
    }
    Modificou = false;
}

int CommandClassEditor::PanelAt(int key) const
{
    for (int i = 0; i < m_panels.size(); ++i)
        if (m_panels[i].key == key)
            return i;
    return -1;
}

int CommandClassEditor::RowAt(int panel, int key) const
{
    if (panel < 0 || panel >= m_panels.size())
        return -1;
    const QList<Row> &rows = m_panels[panel].rows;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key == key)
            return i;
    return -1;
}

bool CommandClassEditor::NameTaken(const QString &name) const
{
    for (const Panel &p : m_panels)
        if (p.classe.nome == name)
            return true;
    return false;
}

int CommandClassEditor::AddClass(const QString &name)
{
    Panel panel;
    panel.key = m_nextKey++;
    panel.classe.indice = NextIndice();
    panel.classe.nome = name;
    panel.rows << newRow();
    m_panels << panel;
    Modificou = true;
    return int(m_panels.size()) - 1;
}

void CommandClassEditor::DeleteAllClasses()
{
    m_panels.clear();
    Modificou = true;
}

void CommandClassEditor::DeleteClass(int panel)
{
    if (panel < 0 || panel >= m_panels.size())
        return;
    m_panels.removeAt(panel);
    Modificou = true;
}

void CommandClassEditor::Rename(int panel, const QString &name)
{
    m_panels[panel].classe.nome = name;
    Modificou = true;
}

void CommandClassEditor::NewItem(int panel)
{
    m_panels[panel].rows << newRow();
    Modificou = true;
}

bool CommandClassEditor::NameChanged(int panel, int row, const QString &text)
{
    QList<Row> &rows = m_panels[panel].rows;
    rows[row].editor.NameChanged(text);
    Modificou = true;
    if (row != rows.size() - 1)
        return false;
    rows << newRow();
    return true;
}

void CommandClassEditor::ChooseKind(int panel, int row, const QString &text)
{
    m_panels[panel].rows[row].editor.ChooseKind(text, CurrentIndice());
    Modificou = true;
}

void CommandClassEditor::SetChecked(int panel, int row, bool checked)
{
    m_panels[panel].rows[row].checked = checked;
}

void CommandClassEditor::Replicate(int panel)
{
    QList<Row> &rows = m_panels[panel].rows;
    if (rows.size() < 3)
        return;
    const TComandos source = rows.first().editor.item;
    for (int i = 1; i < rows.size() - 1; ++i) {
        TComandos &c = rows[i].editor.item;
        c.cmdtipo = source.cmdtipo;
        c.modulo = source.modulo;
        c.descricao = source.descricao;
        c.cena = source.cena;
        c.canal = source.canal;
        c.acao = source.acao;
        c.funcao = source.funcao;
        c.subfuncao = source.subfuncao;
        c.tipo = source.tipo;
        c.pnt = source.pnt;
        if (c.nome.isEmpty())
            c.nome = u"COPIA_"_s + QString::number(c.indice);
        rows[i].editor.ShowKindEditors();
    }
    Modificou = true;
}

bool CommandClassEditor::HasSelection(int panel) const
{
    const QList<Row> &rows = m_panels[panel].rows;
    for (int i = 0; i < rows.size() - 1; ++i)
        if (rows[i].checked)
            return true;
    return false;
}

void CommandClassEditor::deleteRows(int panel, bool onlyChecked)
{
    QList<Row> &rows = m_panels[panel].rows;
    // The last row stays: a class panel never loses its trailing row.
    for (int i = int(rows.size()) - 2; i >= 0; --i)
        if (!onlyChecked || rows[i].checked)
            rows.removeAt(i);
    m_panels[panel].selectAll = false;
    Modificou = true;
}

void CommandClassEditor::DeleteSelected(int panel)
{
    deleteRows(panel, true);
}

void CommandClassEditor::DeleteItems(int panel)
{
    deleteRows(panel, false);
}

void CommandClassEditor::SelectAll(int panel, bool checked)
{
    QList<Row> &rows = m_panels[panel].rows;
    m_panels[panel].selectAll = checked;
    for (int i = 0; i < rows.size() - 1; ++i)
        rows[i].checked = checked;
    Modificou = true;
}

bool CommandClassEditor::Validate()
{
    bool found = false;
    for (int i = 0; i < m_panels.size(); ++i)
        for (int j = i + 1; j < m_panels.size(); ++j)
            if (m_panels[i].classe.nome == m_panels[j].classe.nome) {
                m_panels[i].erro = m_panels[j].erro = true;
                found = true;
            }
    for (Panel &p : m_panels)
        for (int i = 0; i < p.rows.size(); ++i)
            for (int j = i + 1; j < p.rows.size(); ++j)
                if (p.rows[i].editor.item.nome == p.rows[j].editor.item.nome) {
                    p.rows[i].erro = true;
                    found = true;
                }
    if (found)
        return false;
    for (Panel &p : m_panels)
        for (Row &row : p.rows) {
            row.erro = !CommandItemEditor::IsComplete(row.editor.item);
            if (row.erro)
                return false;
        }
    for (Panel &p : m_panels)
        for (Row &row : p.rows)
            row.erro = false;
    return true;
}

TRClassComando_Geral CommandClassEditor::Records() const
{
    TRClassComando_Geral out;
    for (const Panel &p : m_panels) {
        TRClassComando c;
        c.indice = p.classe.indice;
        c.nome = p.classe.nome;
        for (const Row &row : p.rows)
            c.itens << CommandRecordFrom(row.editor.item);
        out << c;
    }
    return out;
}
