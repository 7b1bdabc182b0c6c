#pragma once

#include "bindings/CommandClassEditor.h"
#include "bindings/forms/VariableGroupFrame.h"

class QComboBox;
class QSpinBox;
class TComandosFrame;
class TNomearClasse;

// One command item row: mark, name, kind combo and the kind's editors.
class TItemPanelComando : public VariableItemRow {
    Q_OBJECT
public:
    TItemPanelComando(TComandosFrame *frame, int panelKey, int rowKey, QWidget *parent);

    QComboBox *KindCombo() const { return m_kind; }
    QComboBox *Editor(int slot) const; // 0 to 2
    QSpinBox *Spin() const { return m_spin; }

    // Shows the row's item and the editors of its kind.
    void ShowKindEditors() { showEditors(); }

protected:
    void showState() override;

private:
    CommandClassEditor::Row *row() const;
    // Runs one choice of the row through the editor.
    template <typename Change>
    void change(Change f);

    TComandosFrame *m_comandos;
    QComboBox *m_kind;
    QComboBox *m_editors[3];
    QSpinBox *m_spin;
};

// One command class: its name panel with "Selecionar Todos", its toolbar and
// its rows.
class TClassPanelComando : public VariableGroupPanel {
    Q_OBJECT
public:
    TClassPanelComando(TComandosFrame *frame, int panelKey, QWidget *parent);
    QList<TItemPanelComando *> Rows() { return rowsAs<TItemPanelComando>(); }
};

// The page "Comandos": the class panels and their toolbars.
class TComandosFrame : public VariableGroupFrame {
    Q_OBJECT
public:
    explicit TComandosFrame(QWidget *parent = nullptr);

    CommandClassEditor Editor;

    void Build(const TRClassComando_Geral &classes);

    QList<TClassPanelComando *> Panels() const { return panelsAs<TClassPanelComando>(); }
    TClassPanelComando *PanelOf(int key) const;
    QPushButton *NovaClasseButton() const { return newGroupButton(); }
    QPushButton *ApagarClassesButton() const { return deleteGroupsButton(); }
    QList<int> ClassesToDelete() const { return groupsToDelete(); }
    QTimer *TimerDelClasse() const { return deletionTimer(); }

    void NovaClasse() { newGroup(); }
    void ApagarClasses() { deleteGroups(); }
    void RenameClass(int panelKey) { renameGroup(panelKey); }
    void ApagarClasse(int panelKey) { deleteGroup(panelKey); }
    void ClassOperation(int panelKey, const QString &caption) { groupOperation(panelKey, caption); }

    VariableItemRow *createRow(int panelKey, int rowKey, QWidget *parent) override;
    VariableGroupPanel *createPanel(int panelKey, QWidget *parent) override;
};
