#pragma once

#include "bindings/ControlBindingRequests.h"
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
class SoundPlayer;

// The windows that edit what a screen control does: the action list of a
// push button, feedback button or slider, and the feedback binding of a
// feedback button or slider. The editing commands "Funcoes" and
// "Monitoramento" (also a screen editor's double-click) come here with a copy
// of the control's fields; the caller writes them back only on "Confirmar".
class ControlBindingEditor : public QObject {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog &)>;

    ControlBindingEditor(TFormFuncoes *funcoes, TFormMon *mon, const ActionDialogSet &dialogs,
                         QObject *parent = nullptr);

    TFormFuncoes *funcoes() const { return m_funcoes; }
    TFormMon *mon() const { return m_mon; }
    const ActionDialogSet &dialogs() const { return m_dialogs; }

    void setMessageService(std::shared_ptr<MessageService> service);
    void setModalRunner(ModalRunner runner);
    void setSoundPlayer(std::shared_ptr<SoundPlayer> player);
    // The variable functions window, when the program has one.
    void setVariableFunctionsOpener(std::function<void(int colorScheme)> opener);

    // The action list window on a control's list; true, with the request
    // holding the new list and flag, when the user confirmed.
    bool editActions(ActionListRequest &request, const ProjectModel &project, const ProjectPickLists &lists,
                     int colorScheme);
    // The feedback binding window; true, with the request holding the new
    // binding, when the user confirmed.
    bool editBinding(BindingRequest &request, const ProjectModel &project, const ProjectPickLists &lists,
                     int colorScheme);

private:
    void presetDialogs(const ProjectModel &project, const ProjectPickLists &lists);
    // Shows the prepared window in the colour scheme; true when the user
    // confirmed.
    template <class Window>
    bool runConfirmed(Window &window, int colorScheme);

    QPointer<TFormFuncoes> m_funcoes;
    QPointer<TFormMon> m_mon;
    ActionDialogSet m_dialogs;
    ModalRunner m_runModal;
    std::function<void(int)> m_variableFunctions;
    const ProjectModel *m_project = nullptr;
};
