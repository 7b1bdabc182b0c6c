#pragma once

#include "bindings/CommandItemEditor.h"
#include "bindings/VariableFunctionObjects.h"
#include "core/model/Types_Zent.h"

#include <QList>
#include <QString>

// The command classes while the variable functions window is open: one panel
// per class, each with its item rows; the last row of a panel is its
// trailing row, which grows a new blank row below it once it is named.
// Panels and rows carry a key of their own so a window can find them again
// after others were deleted.
class CommandClassEditor {
public:
    static const QString ReplicaQuestion;
    static const QString DeleteAllQuestion;
    static const QString NothingSelectedNotice;
    static const QString DeleteSelectedQuestion;
    static const QString StoreRefusedNotice;

    struct Row {
        int key = 0;
        CommandItemEditor editor;
        bool checked = false;
        bool erro = false;
    };
    struct Panel {
        int key = 0;
        TClasseComandos classe;
        QList<Row> rows;
        bool erro = false;
        bool selectAll = false;
    };

    void SetContext(const VariableFunctionContext *context) { m_context = context; }

    // Frees every panel and row; the running counter starts again at 0.
    void Reset();
    void Build(const TRClassComando_Geral &classes);

    bool Modificou = false;
    int NextIndice() { return m_counter++; }
    int CurrentIndice() const { return m_counter; }

    const QList<Panel> &Panels() const { return m_panels; }
    int PanelAt(int key) const;        // position of the panel with that key, -1 when gone
    int RowAt(int panel, int key) const;
    Row &RowOf(int panel, int row) { return m_panels[panel].rows[row]; }

    bool NameTaken(const QString &name) const;
    // A new class with one blank row, its trailing row; returns its position.
    int AddClass(const QString &name);
    void DeleteAllClasses();
    void DeleteClass(int panel);
    void Rename(int panel, const QString &name);

    void NewItem(int panel);
    // The name edit of a row changed; true when a trailing row grew a new one.
    bool NameChanged(int panel, int row, const QString &text);
    void ChooseKind(int panel, int row, const QString &text);
    void SetChecked(int panel, int row, bool checked);
    // Copies the first row's command to every other row but the last.
    void Replicate(int panel);
    bool HasSelection(int panel) const;
    void DeleteSelected(int panel);
    void DeleteItems(int panel);
    void SelectAll(int panel, bool checked);

    // Marks duplicate names and incomplete rows; true when nothing was found.
    bool Validate();
    // Every class with every row, the trailing row included.
    TRClassComando_Geral Records() const;

private:
    Row newRow();
    void deleteRows(int panel, bool onlyChecked);

    const VariableFunctionContext *m_context = nullptr;
    QList<Panel> m_panels;
    int m_counter = 0;
    int m_nextKey = 1;
};
