/*
 * Edits a project's command classes and monitoring groups in a two-page dialog and writes them
 * back to the project only on save. The content is built lazily: each public entry that touches
 * the frames calls EnsureContent first. Prepare must run before each showing; it resets both
 * frames, copies the project's pick lists into their contexts and rebuilds them from the project's
 * arrays. SalvarVariaveis always validates the commands half, but validates the monitoring half
 * only when it was changed, and records each half's failure and the saved flag. Sair and Esc ask
 * before leaving with unsaved changes and close with Saved or Left.
 */
#include "bindings/forms/Form_FuncaoVariavel.h"

#include "bindings/PickLists.h"
#include "bindings/forms/ComandosFrame.h"
#include "bindings/forms/Form_Nomear.h"
#include "bindings/forms/MonitoramentoFrame.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"

#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

const QString TFormFuncaoVariavel::QuestionCaption = u"ZentVantix Screen"_s;
const QString TFormFuncaoVariavel::ExitQuestion =
    u"As configurações das variáveis foram modificadas e ainda não foram salvas. Deseja salvá-las antes de sair?"_s;

TFormFuncaoVariavel::TFormFuncaoVariavel(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
{
    setObjectName(u"FormFuncaoVariavel"_s);
    setWindowTitle(u"Configurar Funções Variáveis"_s);
    // "Sair" is the way out: the window shows no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(870, 600);
}

void TFormFuncaoVariavel::BuildContent()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ribbon = new RibbonBar(this);
    RibbonGroup *group = m_ribbon->addTab(u"Variáveis"_s)->addGroup(u"Variáveis"_s);
    auto *salvar = new RibbonAction(u"Salvar Variáveis"_s, this);
    auto *sair = new RibbonAction(u"Sair"_s, this);
    // The pictures of the main ribbon's "Salvar" and "Sair".
    salvar->setLargeImageIndex(RibbonPictures::Save);
    sair->setLargeImageIndex(RibbonPictures::Leave);
    m_salvar = salvar;
    m_sair = sair;
    group->addItem(m_salvar);
    group->addItem(m_sair);
    layout->addWidget(m_ribbon);
    m_pages = new QTabWidget(this);
    m_comandos = new TComandosFrame(m_pages);
    m_monitoramento = new TMonitoramentoFrame(m_pages);
    m_pages->addTab(m_comandos, u"Comandos"_s);
    m_pages->addTab(m_monitoramento, u"Monitoramento"_s);
    // The monitoring groups are shown, not edited: the page opens and
    // scrolls, its content takes no input.
    m_monitoramento->setInputEnabled(false);
    // Stretch factor 1 gives the pages all the spare height, while the ribbon and the status bar
    // keep their natural height.
    layout->addWidget(m_pages, 1);
    m_status = new QStatusBar(this);
    layout->addWidget(m_status);
    connect(m_salvar, &QAction::triggered, this, &TFormFuncaoVariavel::SalvarVariaveis);
    connect(m_sair, &QAction::triggered, this, &TFormFuncaoVariavel::Sair);
    // Both frames start reset here; Prepare resets them again and fills them before each showing.
    m_comandos->reset();
    m_monitoramento->reset();
    // Name dialogs handed over through SetNameDialogs before the content existed reach the frames
    // here; once the content exists, SetNameDialogs passes them on itself.
    m_comandos->setNameDialog(m_nomearClasse);
    m_monitoramento->setNameDialog(m_nomearGrupo);
    // Runs last, once the ribbon and both frames exist, because ApplyColorScheme uses all three.
    ApplyColorScheme();
}

void TFormFuncaoVariavel::SetColorScheme(int code)
{
    // Only the black and silver codes are kept; every other code falls back to the blue scheme.
    // For example, SchemeSilver stays SchemeSilver, while 0 becomes SchemeBlue.
    SchemedLazyWindow::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

void TFormFuncaoVariavel::ApplyColorScheme()
{
    // When no look is found for the code, the ribbon keeps its current scheme, but the frames
    // still receive the code.
    if (const auto look = LookForScheme(ColorScheme()))
        m_ribbon->setScheme(look->ribbonScheme);
    m_comandos->SetColorScheme(ColorScheme());
    m_monitoramento->SetColorScheme(ColorScheme());
}

void TFormFuncaoVariavel::SetMessageService(std::shared_ptr<MessageService> service)
{
    // Builds the content first so that both frames exist to receive the service. A null service is
    // ignored and the current one is kept.
    EnsureContent();
    if (!service)
        return;
    m_messages = service;
    m_comandos->setMessageService(service);
    m_monitoramento->setMessageService(service);
    shareMessagesWithNameDialogs();
}

void TFormFuncaoVariavel::shareMessagesWithNameDialogs()
{
    // The casts give the initializer list one element type. A QPointer whose dialog was destroyed
    // reads as null, and the loop skips it.
    for (NameDialog *dialog : {static_cast<NameDialog *>(m_nomearClasse), static_cast<NameDialog *>(m_nomearGrupo)})
        if (dialog)
            dialog->setMessageService(m_messages);
}

void TFormFuncaoVariavel::SetModalRunner(ModalRunner runner)
{
    EnsureContent();
    // The first frame gets a copy so that the runner can still be moved into the second; in the
    // other order the first frame could get a moved-from function.
    m_comandos->setModalRunner(runner);
    m_monitoramento->setModalRunner(std::move(runner));
}

void TFormFuncaoVariavel::SetNameDialogs(TNomearClasse *classe, TNomearGrupo *grupo)
{
    m_nomearClasse = classe;
    m_nomearGrupo = grupo;
    // Before the content is built the frames do not exist; BuildContent hands the stored dialogs
    // over then.
    if (ContentBuilt()) {
        m_comandos->setNameDialog(classe);
        m_monitoramento->setNameDialog(grupo);
    }
    shareMessagesWithNameDialogs();
}

void TFormFuncaoVariavel::SetProject(ProjectModel *project, std::function<void()> markModified)
{
    m_project = project;
    m_markModified = std::move(markModified);
}

void TFormFuncaoVariavel::Prepare()
{
    EnsureContent();
    m_comandos->reset();
    m_monitoramento->reset();
    // Each showing starts with no store errors and counts as saved until a save attempt finds
    // changes it cannot store.
    m_errorCommands = m_errorMonitoring = false;
    m_salvou = true;
    // Without a project, both pages stay empty after the reset.
    if (!m_project)
        return;
    // The lists are built once and copied into both contexts, so both pages offer the same scenes,
    // sounds and individual modules.
    const ProjectPickLists lists = BuildProjectPickLists(*m_project);
    for (VariableFunctionContext *context : {&m_comandos->Context, &m_monitoramento->Context}) {
        context->menus = m_project->menus;
        context->modules = m_project->modules;
        context->rtcModules = m_project->rtcModules;
        context->scenes = lists.scenes;
        context->sounds = lists.sounds;
        context->individualModules = lists.individualModules;
    }
    m_comandos->SetColorScheme(ColorScheme());
    m_comandos->Build(m_project->commandClasses);
    m_monitoramento->SetColorScheme(ColorScheme());
    m_monitoramento->Build(m_project->monitorGroups);
    // Every showing opens on the Comandos page.
    m_pages->setCurrentIndex(0);
}

void TFormFuncaoVariavel::refuseStore()
{
    // A warning with the single Continue button; its answer is not used.
    m_messages->ask(u"suiDialog"_s, CommandClassEditor::StoreRefusedNotice, MessageService::Buttons::Continue,
                    MessageService::Icon::Warning);
}

namespace {

// One half of the store: checks (when asked) and replaces the project's
// array. A project whose array changed is modified, whatever the flags say.
template <typename Frame, typename Records>
bool storeHalf(Frame *frame, bool check, Records *target, const std::function<void()> &markModified,
               const std::function<void()> &refuse)
{
    // When check is false, the records are stored without validation and no errors are shown.
    if (check) {
        const bool valid = frame->Editor.validate();
        frame->showErrors();
        if (!valid) {
            refuse();
            return false;
        }
    }
    const Records records = frame->Editor.records();
    // Nothing is written when there is no project. An equal array is neither copied nor marked, so
    // storing unchanged records does not mark the project.
    if (target && *target != records) {
        *target = records;
        if (markModified)
            markModified();
    }
    // The store succeeds even when there was no target to write to.
    return true;
}

} // namespace

bool TFormFuncaoVariavel::storeCommands()
{
    // Commands are always validated. A failure shows the refusal and is kept in m_errorCommands
    // for SalvarVariaveis.
    m_errorCommands = !storeHalf(m_comandos, true, m_project ? &m_project->commandClasses : nullptr,
                                 m_markModified, [this] { refuseStore(); });
    return !m_errorCommands;
}

bool TFormFuncaoVariavel::storeMonitoring()
{
    // Groups nobody changed go back as they were read (with the texts their
    // rows gave them): the page takes no input, so a group from an older
    // file that would fail the checks never holds up the commands.
    m_errorMonitoring = !storeHalf(m_monitoramento, m_monitoramento->modificou(),
                                   m_project ? &m_project->monitorGroups : nullptr, m_markModified,
                                   [this] { refuseStore(); });
    return !m_errorMonitoring;
}

void TFormFuncaoVariavel::SalvarVariaveis()
{
    EnsureContent();
    // Both halves are stored even when the first one fails, so the monitoring half still reaches
    // the project.
    storeCommands();
    storeMonitoring();
    // With neither frame changed, the call ends here and counts as saved.
    if (!m_comandos->modificou() && !m_monitoramento->modificou()) {
        m_salvou = true;
        return;
    }
    // From here on, a failed half leaves m_salvou false, which keeps Sair from closing after Yes.
    m_salvou = false;
    if (m_errorCommands || m_errorMonitoring)
        return;
    m_salvou = true;
    // Clearing the flags makes the next Sair close without asking. The project is marked modified
    // here even when the stores found equal arrays.
    m_comandos->Editor.Modificou = false;
    m_monitoramento->Editor.Modificou = false;
    if (m_markModified)
        m_markModified();
}

void TFormFuncaoVariavel::Sair()
{
    EnsureContent();
    if (!m_comandos->modificou() && !m_monitoramento->modificou()) {
        done(Left);
        return;
    }
    // Cancel, or any other answer, keeps the window open.
    switch (m_messages->ask(QuestionCaption, ExitQuestion, MessageService::Buttons::YesNoCancel)) {
    case MessageService::No:
        done(Left);
        return;
    case MessageService::Yes:
        SalvarVariaveis();
        // A save that failed keeps the window open so the errors can be fixed.
        if (m_salvou)
            done(Saved);
        return;
    default:
        return;
    }
}

void TFormFuncaoVariavel::reject()
{
    // Esc, and any other rejection, goes through the same question as the Sair button instead of
    // closing at once.
    Sair();
}
