// The main window's delivery commands: compile the project into the device
// file and hand it to the Apple or Android server window, or, with Debug
// down, to the verification window first.

#include "app/Form_Main.h"

#include "delivery/CompileProject.h"
#include "delivery/OutputFolder.h"
#include "delivery/ProjectVerification.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/forms/Form_LogErros.h"
#include "delivery/forms/Form_Pda.h"
#include "delivery/forms/Form_Simulando.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "designer/widgets/DsnStage.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowPlacement.h"

namespace {

constexpr int VerificationWidth = 583;
constexpr int VerificationHeight = 95;

// Hands every problem of a compile on to the verification window and keeps
// the sounds that were not found: without Debug nobody would list them, and
// a sound that never reaches the device is missed only there.
class MissingSoundsWatch : public ProblemSink {
public:
    explicit MissingSoundsWatch(ProblemSink *next) : m_next(next) {}
    void AddProblem(const CompileProblem &problem) override
    {
        if (problem.code == ProblemCode::SoundFileNotFound)
            m_missing.append(problem);
        if (m_next)
            m_next->AddProblem(problem);
    }
    void StepProgress() override
    {
        if (m_next)
            m_next->StepProgress();
    }
    const QList<CompileProblem> &missing() const { return m_missing; }

private:
    ProblemSink *m_next;
    QList<CompileProblem> m_missing;
};

// What the user is told of the sounds a compile did not find, one sentence
// each as the verification window words it; empty when none was missing.
QString missingSoundsText(const QList<CompileProblem> &missing, const TMenu_Geral &deviceModel,
                          const TCenas_Geral &scenes)
{
    if (missing.isEmpty())
        return {};
    QStringList lines{
        QStringLiteral("Alguns sons não foram encontrados na pasta de sons do projeto e não irão para o dispositivo:")};
    for (const CompileProblem &problem : missing) {
        ProblemText text;
        if (BuildProblemMessage(problem, deviceModel, scenes, &text) && !lines.contains(text.message))
            lines << text.message;
    }
    return lines.join(u'\n');
}

} // namespace

CompileOptions TForm1::DeliveryCompileOptions()
{
    CompileOptions options;
    if (m_items.dxBarLargeButtonCompactarProjetos->isChecked())
        options.packDeviceFile = [this](const QString &file, QString *error) {
            return PackZippedProject(file, error);
        };
    return options;
}

std::optional<TMenu_Geral> TForm1::StartDelivery(int target)
{
    if (!m_session.hasProjectFile()) {
        m_context.messages().notify(QStringLiteral("suiDialog"),
                                    QStringLiteral("Não há nenhum projeto aberto para compilar."));
        return std::nullopt;
    }
    if (!CloseAllScreens())
        return std::nullopt;
    // Emptying the output folder and writing the device file of a large
    // project take a while: the busy pointer shows meanwhile.
    TMenu_Geral expanded;
    if (!busyProjectStep([&](QString *error) {
            if (!PrepareOutputFolder(Folders(), error))
                return false;
            expanded = ExpandedProjectMenus(Project());
            return true;
        }))
        return std::nullopt;

    TLogErros *verification = m_peers.LogErros;
    if (m_items.dxBarLargeButtonDebugView->isChecked() && verification) {
        // The verification window compiles 100 ms after it shows, lists the
        // problems and runs the delivery on "Executar".
        verification->SetMenus(expanded);
        verification->SetColorScheme(m_colorScheme);
        // Its frame centred over this window, just below the ribbon. Placed
        // by its client area, with this window's frame standing for its own:
        // the place then depends on this window only, so it is the same at
        // every showing, whether or not the window manager had framed it yet.
        verification->resize(VerificationWidth, VerificationHeight);
        const QMargins frame = FrameMargins(this);
        verification->setGeometry(QRect(QPoint(x() + (frameGeometry().width() - VerificationWidth) / 2,
                                               ScreenBottomOf(m_ribbon) + 3 + frame.top()),
                                        verification->size()));
        verification->SetTarget(target);
        verification->Collapse();
        verification->show();
        return std::nullopt;
    }

    CompileOptions options = DeliveryCompileOptions();
    options.outputEmptied = true; // by PrepareOutputFolder above
    CompileResult result;
    MissingSoundsWatch watch(verification);
    if (!busyProjectStep([&](QString *error) {
            result = WriteDeviceModel(Project(), expanded, Folders(), m_session.moduleFeedbackTable(), options,
                                      &watch);
            *error = result.error;
            return result.ok;
        }))
        return std::nullopt;
    const QString missing = missingSoundsText(watch.missing(), result.menus, Project().scenes);
    if (!missing.isEmpty())
        m_context.messages().notify(QStringLiteral("suiDialog"), missing);
    return result.menus;
}

void TForm1::ShowSimulator(const TMenu_Geral &deviceModel)
{
    TFormSimulando *simulator = m_peers.FormSimulando;
    if (!simulator)
        return;
    simulator->Menus = deviceModel;
    simulator->SetZoomFactor(m_context.zoomFactor());
    simulator->SetImagesFolder(Folders().ImagesFolder);
    simulator->SetSoundsFolder(Folders().SoundsFolder);
    simulator->SetScreenSize(Project().ScreenWidth, Project().ScreenHeight);
    simulator->SetColorScheme(m_colorScheme);
    RunModal(*simulator);
}

void TForm1::ToolButton1Click()
{
    if (ProjectModified()
        && m_context.askUser(
               QStringLiteral("Você deseja salvar as modificações dessa configuração antes de simular?"))
               == MessageService::Yes)
        SaveCurrentProject();
    if (const std::optional<TMenu_Geral> deviceModel = StartDelivery(TargetSimulate))
        ShowSimulator(*deviceModel);
}

void TForm1::ShowServerWindow(int target)
{
    ScreenServerWindow *window = nullptr;
    if (target == TargetApple)
        window = m_peers.FormAppleServer;
    else if (target == TargetAndroid)
        window = m_peers.FormAndroidServer;
    if (!window)
        return;
    window->PresetDeviceFile(Folders().ScreenXmlFile);
    window->SetColorScheme(m_colorScheme);
    RunModal(*window);
}

void TForm1::ToolButton9Click()
{
    if (StartDelivery(TargetApple))
        ShowServerWindow(TargetApple);
}

void TForm1::dxBarLargeButtonAndroideClick()
{
    if (StartDelivery(TargetAndroid))
        ShowServerWindow(TargetAndroid);
}

void TForm1::GoToError(const ErrorLocation &location, int colorScheme)
{
    const bool wasOpen = m_context.screenEditor(location.screenId) != nullptr;
    TFormPocket *editor = OpenScreenEditor(location.menu, location.screen, location.screenId);
    if (!editor)
        return; // the project changed since the check: nothing to point at
    if (!wasOpen)
        editor->SetColorScheme(colorScheme);
    if (location.hasObject())
        editor->SelectObjectById(location.objectId, location.objectName);
    if (TFormMenu *menu = m_peers.FormMenu) {
        menu->TreePosition() = TTreePosition{location.menu, location.screen, location.screenId};
        TreeView_Janela_Aponta(location.screenId);
    }
    editor->MarkModified();
}

void TForm1::ShowPdaWindow()
{
    TFormPda *pda = m_peers.FormPda;
    if (!pda)
        return;
    pda->SetColorScheme(m_colorScheme);
    RunModal(*pda);
}

void TForm1::ToolButton6Click()
{
    if (StartDelivery(TargetWindowsMobile))
        ShowPdaWindow();
}

PdaProject PdaProjectOf(TForm1 *form)
{
    PdaProject project;
    project.modified = [form] { return form->ProjectModified(); };
    project.save = [form] { return form->SaveCurrentProject(); };
    project.folders = [form] { return form->Folders(); };
    project.compile = [form](QStringList *names, QString *error) {
        const BusyCursor busy;
        const CompileResult result =
            CompileProject(form->Project(), form->Folders(), form->Session().moduleFeedbackTable(),
                           form->DeliveryCompileOptions(), form->Peers().LogErros.data());
        if (TFormSimulando *simulator = form->Peers().FormSimulando)
            simulator->Menus = result.menus;
        *names = result.compiledImageNames;
        if (!result.ok)
            *error = result.error;
        return result.ok;
    };
    return project;
}
