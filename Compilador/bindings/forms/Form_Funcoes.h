#pragma once

#include "bindings/ActionListEditing.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TFormAddAcelerometro;
class TFormAddCenas;
class TFormAddIndividual;
class TFormAddMenu;
class TFormAddSistema;
class TFormAddSom;
class TFormAddTemplate;
class TFormTemporizacao;

// The action dialogs the list editor opens, one per kind.
struct ActionDialogSet {
    TFormAddCenas *cenas = nullptr;
    TFormAddMenu *menu = nullptr;
    TFormAddIndividual *individual = nullptr;
    TFormAddAcelerometro *acelerometro = nullptr;
    TFormTemporizacao *temporizacao = nullptr;
    TFormAddSistema *sistema = nullptr;
    TFormAddSom *som = nullptr;
    TFormAddTemplate *variaveis = nullptr;
    bool complete() const
    {
        return cenas && menu && individual && acelerometro && temporizacao && sistema && som && variaveis;
    }
};

// "Lista de Ações do Botão": the ordered action list of a push button,
// feedback button or slider, and its Action Fire flag. The caller presets
// Editing, shows the window, and reads Editing back after result 1.
class TFormFuncoes : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };
    using ModalRunner = std::function<int(QDialog &)>;

    explicit TFormFuncoes(QWidget *parent = nullptr);
    // The action dialogs exist once every window of the program was made.
    void SetDialogs(const ActionDialogSet &dialogs) { m_dialogs = dialogs; }

    ActionListEditing Editing;
    // The project's menus, for completing a screen link.
    TMenu_Geral Menus;

    void SetAccelerometerEnabled(bool enabled);
    void SetMessageService(std::shared_ptr<MessageService> service);
    // How the action dialogs are shown; tests drive them instead of waiting.
    void SetModalRunner(ModalRunner runner);
    // Rebuilds the rows and the check box from Editing.
    void Prepare();

    // The insert menu's entries, by kind (ActionKind codes).
    void Insert(int kind);
    void EditRow(int row);
    void Apagar();
    void Recuar();
    void Avancar();
    int FocusedRow() const;
    void FocusRow(int row);

    QTreeWidget *Tree() const { EnsureContent(); return m_tree; }
    QCheckBox *ActionFireBox() const { EnsureContent(); return m_actionFire; }
    QAction *InsertEntry(int kind) const;

    void reject() override;

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    void rebuild();
    void showMovedRow(int moved);
    void notice(const QString &text);
    int runDialog(QDialog &dialog);
    // Shows the dialog of the kind with the record preset; the dialog's
    // working record when it was confirmed.
    bool runKind(int kind, const TFuncoes *preset, TFuncoes *result, int *chosenScreenId);

    ActionDialogSet m_dialogs;
    std::shared_ptr<MessageService> m_messages;
    ModalRunner m_runModal;
    QTreeWidget *m_tree = nullptr;
    QCheckBox *m_actionFire = nullptr;
    QWidget *m_sidePanel = nullptr;
    QToolButton *m_inserir = nullptr;
    QList<QPair<int, QAction *>> m_insertEntries;
};
