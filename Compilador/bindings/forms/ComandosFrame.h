#pragma once

#include "bindings/CommandClassEditor.h"
#include "platform/widgets/MessageService.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;
class TComandosFrame;
class TNomearClasse;

// One command item row: mark, name, kind combo and the kind's editors. It
// shows the row of the frame's editor and passes every change to it.
class TItemPanelComando : public QFrame {
    Q_OBJECT
public:
    TItemPanelComando(TComandosFrame *frame, int panelKey, int rowKey, QWidget *parent);

    int RowKey() const { return m_rowKey; }
    QCheckBox *CheckBox() const { return m_check; }
    QLineEdit *NameEdit() const { return m_name; }
    QComboBox *KindCombo() const { return m_kind; }
    QComboBox *Editor(int slot) const; // 0 to 2
    QSpinBox *Spin() const { return m_spin; }

    // Shows the row's item and the editors of its kind.
    void ShowKindEditors();

private:
    CommandClassEditor::Row *row() const;
    void showState();

    TComandosFrame *m_frame;
    int m_panelKey;
    int m_rowKey;
    QCheckBox *m_check;
    QLineEdit *m_name;
    QComboBox *m_kind;
    QComboBox *m_editors[3];
    QSpinBox *m_spin;
};

// One command class: its name panel with "Selecionar Todos", its toolbar and
// its rows.
class TClassPanelComando : public QFrame {
    Q_OBJECT
public:
    TClassPanelComando(TComandosFrame *frame, int panelKey, QWidget *parent);

    int PanelKey() const { return m_panelKey; }
    QPushButton *NamePanel() const { return m_namePanel; }
    QCheckBox *SelectAllBox() const { return m_selectAll; }
    QPushButton *Button(const QString &caption) const;
    QList<TItemPanelComando *> Rows() const { return m_rows; }

    void ShowName();
    void Rebuild();  // every row again from the editor
    void AppendRow(); // the editor's last row
    void ShowErrors();

private:
    TComandosFrame *m_frame;
    int m_panelKey;
    QPushButton *m_namePanel;
    QCheckBox *m_selectAll;
    QVBoxLayout *m_rowsLayout;
    QList<TItemPanelComando *> m_rows;
    QList<QPushButton *> m_buttons;
};

// The page "Comandos": the class panels and their toolbars.
class TComandosFrame : public QWidget {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog &)>;

    explicit TComandosFrame(QWidget *parent = nullptr);

    CommandClassEditor Editor;
    VariableFunctionContext Context;

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetModalRunner(ModalRunner runner);
    void SetNameDialog(TNomearClasse *dialog);

    void Reset();
    void Build(const TRClassComando_Geral &classes);
    bool Modificou() const { return Editor.Modificou; }

    QList<TClassPanelComando *> Panels() const;
    TClassPanelComando *PanelOf(int key) const;
    QPushButton *NovaClasseButton() const { return m_novaClasse; }
    QPushButton *ApagarClassesButton() const { return m_apagarClasses; }
    // Panels waiting for the deletion timer.
    QList<int> ClassesToDelete() const { return m_toDelete; }
    QTimer *TimerDelClasse() const { return m_timer; }

    void NovaClasse();
    void ApagarClasses();
    void RenameClass(int panelKey);
    void ApagarClasse(int panelKey);
    void ClassOperation(int panelKey, const QString &caption);
    void ShowErrors();

private:
    void deletePending();
    TClassPanelComando *addPanelWidget(int key);

    int m_colorScheme = 0;
    QVBoxLayout *m_panelsLayout;
    QPushButton *m_novaClasse;
    QPushButton *m_apagarClasses;
    QTimer *m_timer;
    QList<int> m_toDelete;
    QList<QPointer<TClassPanelComando>> m_panels;
    std::shared_ptr<MessageService> m_messages;
    ModalRunner m_runModal;
    QPointer<TNomearClasse> m_nameDialog;
};
