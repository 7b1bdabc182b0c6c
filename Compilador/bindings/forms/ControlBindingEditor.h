#pragma once

#include "bindings/PickLists.h"
#include "bindings/forms/Form_Funcoes.h"
#include "bindings/forms/Form_Mon.h"
#include "core/model/ProjectModel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class MessageService;
class QDialog;
class QWidget;
class SoundPlayer;

// Edits what a screen control does: the action list of a push button,
// feedback button or slider, and the feedback binding of a feedback button
// or slider. The screen editors' double-click and the editing commands
// "Funcoes" and "Monitoramento" come here. Nothing is written into the
// control unless the window closed with "Confirmar".
class ControlBindingEditor : public QObject {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog &)>;

    ControlBindingEditor(TFormFuncoes *funcoes, TFormMon *mon, const ActionDialogSet &dialogs,
                         QObject *parent = nullptr);

    TFormFuncoes *Funcoes() const { return m_funcoes; }
    TFormMon *Mon() const { return m_mon; }
    const ActionDialogSet &Dialogs() const { return m_dialogs; }

    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetModalRunner(ModalRunner runner);
    void SetSoundPlayer(std::shared_ptr<SoundPlayer> player);
    // The variable functions window, when the program has one.
    void SetVariableFunctionsOpener(std::function<void(int colorScheme)> opener);

    // Whether the control has an action list, or a feedback binding.
    static bool HasActionList(const QObject *control);
    static bool HasFeedbackBinding(const QObject *control);

    // True when the user confirmed and the control was changed.
    bool EditActions(QWidget *control, const ProjectModel &project, const ProjectPickLists &lists,
                     int colorScheme);
    bool EditBinding(QWidget *control, const ProjectModel &project, const ProjectPickLists &lists,
                     int colorScheme);

private:
    void presetDialogs(const ProjectModel &project, const ProjectPickLists &lists);

    QPointer<TFormFuncoes> m_funcoes;
    QPointer<TFormMon> m_mon;
    ActionDialogSet m_dialogs;
    ModalRunner m_runModal;
    std::function<void(int)> m_variableFunctions;
    const ProjectModel *m_project = nullptr;
};
