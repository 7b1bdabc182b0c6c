/*
 * Edits a screen control's action list and its feedback binding in modal windows. presetDialogs
 * loads the project and pick lists into the pickers, and the request's fields are copied into the
 * window. runConfirmed then shows the window in the colour scheme, and the fields are copied back
 * only when the result is Confirmed. The message service, modal runner, sound player and variable
 * functions opener are handed on to the windows and dialogs that use them. m_project points at the
 * project only from presetDialogs until the modal window returns.
 */
#include "bindings/forms/ControlBindingEditor.h"

#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/Form_Mon.h"
#include "bindings/forms/ModuleCommandDialogs.h"
#include "bindings/forms/PickActionDialogs.h"

#include <QDialog>

namespace {

// The fields a binding request and the binding window's choice share, each
// pair handed to copy(request's field, choice's field).
template <typename Copy>
void bindingFields(BindingRequest &request, FeedbackBindingChoice &c, Copy copy)
{
    // One list serves both directions. editBinding passes a copy-in lambda before the window runs
    // and a copy-out one after it, so a field added here travels both ways.
    copy(request.module, c.moduleName);
    copy(request.description, c.description);
    copy(request.channel, c.channel);
    copy(request.type, c.typeCode);
    copy(request.onText, c.textOn);
    copy(request.offText, c.textOff);
    copy(request.monitoring, c.monitoring);
}

} // namespace

ControlBindingEditor::ControlBindingEditor(TFormFuncoes *funcoes, TFormMon *mon, const ActionDialogSet &dialogs,
                                           QObject *parent)
    : QObject(parent)
    , m_funcoes(funcoes)
    , m_mon(mon)
    , m_dialogs(dialogs)
    , m_runModal([](QDialog &dialog) { return dialog.exec(); })
{
    // A null funcoes window is tolerated here; editActions then returns false.
    if (m_funcoes)
        m_funcoes->SetDialogs(dialogs);
}

void ControlBindingEditor::setMessageService(std::shared_ptr<MessageService> service)
{
    // A null service is ignored, so the windows and dialogs keep the service they had.
    if (!service)
        return;
    m_funcoes->SetMessageService(service);
    m_mon->SetMessageService(service);
    // Null entries of the dialog set are skipped.
    for (ActionDialog *dialog : std::initializer_list<ActionDialog *>{
             m_dialogs.cenas, m_dialogs.menu, m_dialogs.individual, m_dialogs.acelerometro, m_dialogs.temporizacao,
             m_dialogs.sistema, m_dialogs.som, m_dialogs.variaveis})
        if (dialog)
            dialog->setMessageService(service);
}

void ControlBindingEditor::setModalRunner(ModalRunner runner)
{
    if (!runner)
        return;
    m_runModal = runner;
    m_funcoes->SetModalRunner(runner);
}

void ControlBindingEditor::setSoundPlayer(std::shared_ptr<SoundPlayer> player)
{
    if (m_dialogs.som)
        m_dialogs.som->SetSoundPlayer(std::move(player));
}

void ControlBindingEditor::setVariableFunctionsOpener(std::function<void(int)> opener)
{
    m_variableFunctions = std::move(opener);
    // An empty opener is passed on as empty. TFormAddTemplate then disables its "Predefinir
    // Funções" button.
    if (!m_variableFunctions) {
        m_dialogs.variaveis->SetVariableFunctionsOpener({});
        m_mon->SetVariableFunctionsOpener({});
        return;
    }
    // After the variable functions window the pickers offer the classes and
    // groups as they were stored.
    auto open = [this](int scheme) {
        m_variableFunctions(scheme);
        // m_project is set only while an edit runs. Opened at any other time, the pickers are not
        // refreshed.
        if (!m_project)
            return;
        m_dialogs.variaveis->Choice.setClasses(m_project->commandClasses);
        m_mon->Choice.setProject(m_project->modules, m_project->monitorGroups,
                                 BuildFeedbackModuleList(m_project->modules));
    };
    m_dialogs.variaveis->SetVariableFunctionsOpener(open);
    m_mon->SetVariableFunctionsOpener(open);
}

void ControlBindingEditor::presetDialogs(const ProjectModel &project, const ProjectPickLists &lists)
{
    // Keeps a pointer to the caller's project. runConfirmed clears it once the modal window
    // returns.
    m_project = &project;
    m_dialogs.cenas->setEntries(lists.scenes);
    m_dialogs.som->setEntries(lists.sounds);
    m_dialogs.som->SetSounds(project.sounds);
    m_dialogs.menu->Choice.setMenus(project.menus, lists.menus);
    m_dialogs.individual->Choice.setProject(project.modules, project.rtcModules, lists.individualModules);
    m_dialogs.acelerometro->Choice.setProject(project.modules, project.rtcModules, lists.accelerometerModules);
    m_dialogs.variaveis->Choice.setClasses(project.commandClasses);
    m_mon->Choice.setProject(project.modules, project.monitorGroups, lists.feedbackModules);
}

bool ControlBindingEditor::editActions(ActionListRequest &request, const ProjectModel &project,
                                       const ProjectPickLists &lists, int colorScheme)
{
    // Without the funcoes window or a complete dialog set, nothing is shown and the request is
    // left unchanged.
    if (!m_funcoes || !m_dialogs.complete())
        return false;
    presetDialogs(project, lists);
    // The window edits copies of the list and the flag. The request changes only at the end, after
    // a confirm.
    m_funcoes->Editing.Actions = request.actions;
    m_funcoes->Editing.ActionFire = request.actionFire;
    m_funcoes->Menus = project.menus;
    m_funcoes->SetAccelerometerEnabled(request.accelerometer);
    if (!runConfirmed(*m_funcoes, colorScheme))
        return false;
    request.actions = m_funcoes->Editing.Actions;
    request.actionFire = m_funcoes->Editing.ActionFire;
    return true;
}

bool ControlBindingEditor::editBinding(BindingRequest &request, const ProjectModel &project,
                                       const ProjectPickLists &lists, int colorScheme)
{
    if (!m_mon)
        return false;
    presetDialogs(project, lists);
    FeedbackBindingChoice &c = m_mon->Choice;
    bindingFields(request, c, [](const auto &requested, auto &chosen) { chosen = requested; });
    // A mode of 1 selects the slider mode. Every other value selects the feedback button mode.
    c.mode = request.mode == 1 ? FeedbackBindingChoice::SliderMode : FeedbackBindingChoice::FeedbackButtonMode;
    if (!runConfirmed(*m_mon, colorScheme))
        return false;
    bindingFields(request, c, [](auto &requested, const auto &chosen) { requested = chosen; });
    return true;
}

template <class Window>
bool ControlBindingEditor::runConfirmed(Window &window, int colorScheme)
{
    window.SetColorScheme(colorScheme);
    window.Prepare();
    const int result = m_runModal(window);
    // Cleared whatever the result, so a later opener call does not read a project that may no
    // longer exist.
    m_project = nullptr;
    // Only Confirmed (1) counts. Cancelled, or any other value a custom runner returns, means the
    // request is not written back.
    return result == Window::Confirmed;
}
