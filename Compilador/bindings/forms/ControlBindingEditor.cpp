#include "bindings/forms/ControlBindingEditor.h"

#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/Form_Mon.h"
#include "bindings/forms/ModuleCommandDialogs.h"
#include "bindings/forms/PickActionDialogs.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"

#include <QDialog>

ControlBindingEditor::ControlBindingEditor(TFormFuncoes *funcoes, TFormMon *mon, const ActionDialogSet &dialogs,
                                           QObject *parent)
    : QObject(parent)
    , m_funcoes(funcoes)
    , m_mon(mon)
    , m_dialogs(dialogs)
    , m_runModal([](QDialog &dialog) { return dialog.exec(); })
{
    if (m_funcoes)
        m_funcoes->SetDialogs(dialogs);
}

void ControlBindingEditor::SetMessageService(std::shared_ptr<MessageService> service)
{
    if (!service)
        return;
    m_funcoes->SetMessageService(service);
    m_mon->SetMessageService(service);
    for (ActionDialog *dialog : std::initializer_list<ActionDialog *>{
             m_dialogs.cenas, m_dialogs.menu, m_dialogs.individual, m_dialogs.acelerometro, m_dialogs.temporizacao,
             m_dialogs.sistema, m_dialogs.som, m_dialogs.variaveis})
        if (dialog)
            dialog->SetMessageService(service);
}

void ControlBindingEditor::SetModalRunner(ModalRunner runner)
{
    if (!runner)
        return;
    m_runModal = runner;
    m_funcoes->SetModalRunner(runner);
}

void ControlBindingEditor::SetSoundPlayer(std::shared_ptr<SoundPlayer> player)
{
    if (m_dialogs.som)
        m_dialogs.som->SetSoundPlayer(std::move(player));
}

void ControlBindingEditor::SetVariableFunctionsOpener(std::function<void(int)> opener)
{
    m_variableFunctions = std::move(opener);
    if (!m_variableFunctions) {
        m_dialogs.variaveis->SetVariableFunctionsOpener({});
        m_mon->SetVariableFunctionsOpener({});
        return;
    }
    // After the variable functions window the pickers offer the classes and
    // groups as they were stored.
    auto open = [this](int scheme) {
        m_variableFunctions(scheme);
        if (!m_project)
            return;
        m_dialogs.variaveis->Choice.SetClasses(m_project->commandClasses);
        m_mon->Choice.SetProject(m_project->modules, m_project->monitorGroups,
                                 BuildFeedbackModuleList(m_project->modules));
    };
    m_dialogs.variaveis->SetVariableFunctionsOpener(open);
    m_mon->SetVariableFunctionsOpener(open);
}

bool ControlBindingEditor::HasActionList(const QObject *control)
{
    return qobject_cast<const TPNGButton *>(control) || qobject_cast<const TPNGFeedBack *>(control)
        || qobject_cast<const TFeedBackTrackBar *>(control);
}

bool ControlBindingEditor::HasFeedbackBinding(const QObject *control)
{
    return qobject_cast<const TPNGFeedBack *>(control) || qobject_cast<const TFeedBackTrackBar *>(control);
}

void ControlBindingEditor::presetDialogs(const ProjectModel &project, const ProjectPickLists &lists)
{
    m_project = &project;
    m_dialogs.cenas->SetEntries(lists.scenes);
    m_dialogs.som->SetEntries(lists.sounds);
    m_dialogs.som->SetSounds(project.sounds);
    m_dialogs.menu->Choice.SetMenus(project.menus, lists.menus);
    m_dialogs.individual->Choice.SetProject(project.modules, project.rtcModules, lists.individualModules);
    m_dialogs.acelerometro->Choice.SetProject(project.modules, project.rtcModules, lists.accelerometerModules);
    m_dialogs.variaveis->Choice.SetClasses(project.commandClasses);
    m_mon->Choice.SetProject(project.modules, project.monitorGroups, lists.feedbackModules);
}

bool ControlBindingEditor::EditActions(QWidget *control, const ProjectModel &project, const ProjectPickLists &lists,
                                       int colorScheme)
{
    if (!control || !HasActionList(control) || !m_funcoes || !m_dialogs.complete())
        return false;
    presetDialogs(project, lists);
    m_funcoes->Editing.Actions = control->property("ZentFuncoes").value<TGFuncoes>();
    m_funcoes->Editing.ActionFire = control->property("Continuo").toInt();
    m_funcoes->Menus = project.menus;
    m_funcoes->SetAccelerometerEnabled(project.UseAccelerometer);
    m_funcoes->SetColorScheme(colorScheme);
    m_funcoes->Prepare();
    const int result = m_runModal(*m_funcoes);
    m_project = nullptr;
    if (result != TFormFuncoes::Confirmed)
        return false;
    control->setProperty("ZentFuncoes", QVariant::fromValue(m_funcoes->Editing.Actions));
    control->setProperty("Continuo", m_funcoes->Editing.ActionFire);
    return true;
}

bool ControlBindingEditor::EditBinding(QWidget *control, const ProjectModel &project, const ProjectPickLists &lists,
                                       int colorScheme)
{
    if (!control || !HasFeedbackBinding(control) || !m_mon)
        return false;
    const bool slider = qobject_cast<TFeedBackTrackBar *>(control) != nullptr;
    // A feedback button keeps its binding in ModuloP and TipoP, a slider in
    // Modulo and Tipo.
    const char *moduleProperty = slider ? "Modulo" : "ModuloP";
    const char *typeProperty = slider ? "Tipo" : "TipoP";
    presetDialogs(project, lists);
    FeedbackBindingChoice &c = m_mon->Choice;
    c.moduleName = control->property(moduleProperty).toString();
    c.description = control->property("Descricao").toString();
    c.channel = control->property("CanalP").toInt();
    c.typeCode = control->property(typeProperty).toInt();
    c.textOn = slider ? QString() : control->property("TextoOn").toString();
    c.textOff = slider ? QString() : control->property("TextoOff").toString();
    c.monitoring = control->property("Monitoramento").toString();
    c.mode = slider ? FeedbackBindingChoice::SliderMode : FeedbackBindingChoice::FeedbackButtonMode;
    m_mon->SetColorScheme(colorScheme);
    m_mon->Prepare();
    const int result = m_runModal(*m_mon);
    m_project = nullptr;
    if (result != TFormMon::Confirmed)
        return false;
    control->setProperty(moduleProperty, c.moduleName);
    control->setProperty("Descricao", c.description);
    control->setProperty(typeProperty, c.typeCode);
    control->setProperty("CanalP", c.channel); // before the text, which depends on it
    if (!slider) {
        control->setProperty("TextoOn", c.textOn);
        control->setProperty("TextoOff", c.textOff);
    }
    control->setProperty("Monitoramento", c.monitoring);
    return true;
}
