#pragma once

#include "bindings/VariableFunctionObjects.h"

#include <QList>
#include <QString>

// What the windows of the command and monitoring editors ask of their
// panels (a command class or a monitoring group) and item rows, by
// position. Panels and rows also carry a key of their own, so a window
// finds them again after others were deleted.
class VariableGroupModel {
public:
    virtual ~VariableGroupModel() = default;

    bool Modificou = false;

    // Frees every panel and row.
    virtual void reset() = 0;
    virtual int panelCount() const = 0;
    virtual int panelKey(int panel) const = 0;
    virtual int panelAt(int key) const = 0; // -1 when gone
    virtual QString panelName(int panel) const = 0;
    virtual bool panelError(int panel) const = 0;
    virtual bool panelSelectAll(int panel) const = 0;
    virtual int rowCount(int panel) const = 0;
    virtual int rowKey(int panel, int row) const = 0;
    virtual int rowAt(int panel, int key) const = 0;
    virtual bool rowError(int panel, int row) const = 0;
    virtual bool rowChecked(int panel, int row) const = 0;
    virtual QString rowName(int panel, int row) const = 0;
    // Rebuilds the editors of a row from its item.
    virtual void showRowEditors(int panel, int row) = 0;

    virtual bool nameTaken(const QString &name) const = 0;
    // A new panel with one blank row, its trailing row; returns its position.
    virtual int addClass(const QString &name) = 0;
    virtual void deleteAllClasses() = 0;
    virtual void deleteClass(int panel) = 0;
    virtual void rename(int panel, const QString &name) = 0;
    virtual void newItem(int panel) = 0;
    // The name edit of a row changed; true when a trailing row grew a new one.
    virtual bool nameChanged(int panel, int row, const QString &text) = 0;
    virtual void setChecked(int panel, int row, bool checked) = 0;
    // Copies the first row's content to every other row but the last.
    virtual void replicateFirstRow(int panel) = 0;
    // Whether a row the deletion may take (every one but the last) is marked.
    virtual bool hasSelection(int panel) const = 0;
    virtual void deleteSelected(int panel) = 0;
    virtual void deleteItems(int panel) = 0;
    // The "Selecionar Todos" box; the marks are not stored, so this is no
    // change to the project.
    virtual void selectAll(int panel, bool checked) = 0;
    // Marks duplicate names and incomplete rows; true when nothing was found.
    virtual bool validate() = 0;
};

// The panels and rows of one editor. ItemEditor holds one item (`item`) and
// the state of the editors of its row; GroupRecord is the project's record
// of a class or group, with its `itens`. The last row of a panel is its
// trailing row: once named, it grows a new blank row below it.
template <typename ItemEditor, typename Header, typename GroupRecord>
class VariableGroupRows : public VariableGroupModel {
public:
    using Context = typename ItemEditor::Context;

    struct Row {
        int key = 0;
        ItemEditor editor;
        bool checked = false;
        bool erro = false;
    };
    struct Panel {
        int key = 0;
        Header classe;
        QList<Row> rows;
        bool erro = false;
        bool selectAll = false;
    };

    void setContext(const Context *context) { m_context = context; }

    // Frees every panel and row; the running counter starts again at 0.
    void reset() override
    {
        m_panels.clear();
        m_counter = 0;
        Modificou = false;
    }

    void build(const QList<GroupRecord> &groups)
    {
        for (const GroupRecord &g : groups) {
            Panel panel;
            panel.key = m_nextKey++;
            panel.classe.indice = g.indice;
            panel.classe.nome = g.nome;
            for (const auto &record : g.itens) {
                Row row;
                row.key = m_nextKey++;
                row.editor.setContext(m_context);
                row.editor.item = ObjectFrom(record);
                row.editor.showEditors();
                panel.rows << row;
            }
            m_panels << panel;
        }
        Modificou = false;
    }

    // Every panel with every row, the trailing row included.
    QList<GroupRecord> records() const
    {
        QList<GroupRecord> out;
        for (const Panel &p : m_panels) {
            GroupRecord g;
            g.indice = p.classe.indice;
            g.nome = p.classe.nome;
            for (const Row &row : p.rows)
                g.itens << RecordFrom(row.editor.item);
            out << g;
        }
        return out;
    }

    int nextIndice() { return m_counter++; }
    int currentIndice() const { return m_counter; }

    const QList<Panel> &panels() const { return m_panels; }
    Row &rowOf(int panel, int row) { return m_panels[panel].rows[row]; }

    int panelCount() const override { return int(m_panels.size()); }
    int panelKey(int panel) const override { return m_panels[panel].key; }
    int panelAt(int key) const override
    {
        for (int i = 0; i < m_panels.size(); ++i)
            if (m_panels[i].key == key)
                return i;
        return -1;
    }
    QString panelName(int panel) const override { return m_panels[panel].classe.nome; }
    bool panelError(int panel) const override { return m_panels[panel].erro; }
    bool panelSelectAll(int panel) const override { return m_panels[panel].selectAll; }
    int rowCount(int panel) const override { return int(m_panels[panel].rows.size()); }
    int rowKey(int panel, int row) const override { return m_panels[panel].rows[row].key; }
    int rowAt(int panel, int key) const override
    {
        if (panel < 0 || panel >= m_panels.size())
            return -1;
        const QList<Row> &rows = m_panels[panel].rows;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].key == key)
                return i;
        return -1;
    }
    bool rowError(int panel, int row) const override { return m_panels[panel].rows[row].erro; }
    bool rowChecked(int panel, int row) const override { return m_panels[panel].rows[row].checked; }
    QString rowName(int panel, int row) const override { return m_panels[panel].rows[row].editor.item.nome; }
    void showRowEditors(int panel, int row) override { m_panels[panel].rows[row].editor.showEditors(); }

    // A choice in one of a row's editors: f runs on the row's ItemEditor.
    template <typename F>
    void change(int panel, int row, F f)
    {
        f(m_panels[panel].rows[row].editor);
        Modificou = true;
    }

    bool nameTaken(const QString &name) const override
    {
        for (const Panel &p : m_panels)
            if (p.classe.nome == name)
                return true;
        return false;
    }

    int addClass(const QString &name) override
    {
        Panel panel;
        panel.key = m_nextKey++;
        panel.classe.indice = nextIndice();
        panel.classe.nome = name;
        panel.rows << newRow();
        m_panels << panel;
        Modificou = true;
        return int(m_panels.size()) - 1;
    }

    void deleteAllClasses() override
    {
        m_panels.clear();
        Modificou = true;
    }

    void deleteClass(int panel) override
    {
        if (panel < 0 || panel >= m_panels.size())
            return;
        m_panels.removeAt(panel);
        Modificou = true;
    }

    void rename(int panel, const QString &name) override
    {
        m_panels[panel].classe.nome = name;
        Modificou = true;
    }

    void newItem(int panel) override
    {
        m_panels[panel].rows << newRow();
        Modificou = true;
    }

    bool nameChanged(int panel, int row, const QString &text) override
    {
        QList<Row> &rows = m_panels[panel].rows;
        rows[row].editor.nameChanged(text);
        Modificou = true;
        if (row != rows.size() - 1)
            return false;
        rows << newRow();
        return true;
    }

    void setChecked(int panel, int row, bool checked) override { m_panels[panel].rows[row].checked = checked; }

    bool hasSelection(int panel) const override
    {
        const QList<Row> &rows = m_panels[panel].rows;
        for (int i = 0; i < rows.size() - 1; ++i)
            if (rows[i].checked)
                return true;
        return false;
    }

    void deleteSelected(int panel) override { deleteRows(panel, true); }
    void deleteItems(int panel) override { deleteRows(panel, false); }

    bool validate() override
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
                row.erro = !ItemEditor::isComplete(row.editor.item);
                if (row.erro)
                    return false;
            }
        for (Panel &p : m_panels)
            for (Row &row : p.rows)
                row.erro = false;
        return true;
    }

protected:
    // A blank row: every int -1 and every text empty but its running number,
    // with the editors a blank item has.
    Row newRow()
    {
        Row row;
        row.key = m_nextKey++;
        row.editor.setContext(m_context);
        row.editor.item.indice = nextIndice();
        row.editor.showEditors();
        return row;
    }

    // The replica: copy(source, item) for every row but the first and the
    // last, whose editors are then rebuilt.
    template <typename Copy>
    void replicate(int panel, Copy copy)
    {
        QList<Row> &rows = m_panels[panel].rows;
        if (rows.size() < 3)
            return;
        const auto source = rows.first().editor.item;
        for (int i = 1; i < rows.size() - 1; ++i) {
            copy(source, rows[i].editor.item);
            rows[i].editor.showEditors();
        }
        Modificou = true;
    }

    QList<Panel> m_panels;

private:
    void deleteRows(int panel, bool onlyChecked)
    {
        QList<Row> &rows = m_panels[panel].rows;
        // The last row stays: a panel never loses its trailing row.
        for (int i = int(rows.size()) - 2; i >= 0; --i)
            if (!onlyChecked || rows[i].checked)
                rows.removeAt(i);
        m_panels[panel].selectAll = false;
        Modificou = true;
    }

    const Context *m_context = nullptr;
    int m_counter = 0;
    int m_nextKey = 1;
};
