// The main window's project commands: new, open, save, import, auto-save,
// revert and the question on closing. This window asks the questions and
// shows the outcome; the steps themselves are the project controller's. No
// project is ever lost: a refused file leaves the open project as it was,
// and a failed save keeps it marked modified and keeps the window open.

#include "app/Form_Main.h"

#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Projeto.h"
#include "core/files/ZippedProject.h"
#include "core/settings/RegZentavo.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnMlRegister.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/IdleTask.h"
#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/WindowOwnership.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

const QString TForm1::SaveQuestionText =
    QStringLiteral("Você deseja salvar as modificações dessa configuração?");
const QString StartDialogHost::OpenDialogFilter =
    QStringLiteral("Interface Zentavo (*.zif)|*.zif|Interface Zentavo Zippada (*.ziz)|*.ziz|"
                   "Interface Zentavo (ou Zippada) (*.zif; *.ziz)|*.zif; *.ziz");

namespace {


TRegZentavo settingsStore()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

// Whether both paths name one existing file, by whatever link or name.
bool sameFile(const QString &first, const QString &second)
{
    struct stat a {};
    struct stat b {};
    return !first.isEmpty() && !second.isEmpty() && ::stat(QFile::encodeName(first).constData(), &a) == 0
           && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void TForm1::connectController()
{
    ProjectController::EditorHooks editors;
    editors.store = [this] { SalvaJanelas(); };
    editors.release = [this] { return CloseAllScreens(); };
    m_controller.setEditorHooks(std::move(editors));
    // Every open (the ribbon's, the start dialog's, a revert) ends choosing
    // the zoom for the device's screen height.
    m_controller.setAfterOpen([this] { ApplyAutoZoom(); });
    // Packing and restoring run in the progress window, which tells the user
    // itself when they fail: the controller then reports an empty reason, and
    // so it does when an editor's own question was cancelled.
    ProjectArchiver archiver;
    archiver.pack = [this](const QString &projectFile, QString *) { return PackZippedProject(projectFile); };
    archiver.unpack = [this](const QString &archive, QString *) { return UnpackZippedProject(archive); };
    m_controller.setArchiver(std::move(archiver));
}

void TForm1::SetClock(ClockFunction clock)
{
    m_controller.setClock(std::move(clock));
}

void TForm1::showProjectError(const QString &text)
{
    m_context.messages().notify(QStringLiteral("Erro"), text, MessageService::Icon::Error);
}

// Reading or writing a large project takes a second or two on the window's
// thread: the busy pointer shows meanwhile. Errors are told after it; an
// empty reason was told already (or the user cancelled).
bool TForm1::busyProjectStep(const std::function<bool(QString *error)> &step)
{
    QString error;
    bool done = false;
    {
        const BusyCursor busy;
        done = step(&error);
    }
    if (!done && !error.isEmpty())
        showProjectError(error);
    return done;
}

bool TForm1::BackUpArquivo1(const QString &path)
{
    return m_controller.backUp(path);
}

bool TForm1::CloseAllScreens()
{
    // Last to first; each editor asks its own question unless NoPrompt is
    // set. An editor whose question was cancelled keeps its changes and stays
    // open, and so do the ones before it: the command that asked stops.
    const QList<TFormPocket *> editors = m_context.openScreens();
    for (qsizetype i = editors.size() - 1; i >= 0; --i) {
        TFormPocket *editor = editors[i];
        if (!m_context.openScreens().contains(editor))
            continue;
        editor->AskToSave();
        if (editor->Modified() && !m_context.noPrompt())
            return false;
        editor->CloseWithoutQuestion();
    }
    m_context.removeAllEditors();
    return true;
}

void TForm1::SalvaJanelas()
{
    for (TFormPocket *editor : QList<TFormPocket *>(m_context.openScreens()))
        editor->SaveChanges();
}

TFormPocket *TForm1::OpenScreenEditor(int menuIndex, int screenIndex, int screenId)
{
    const TMenu_Geral &menus = MenuR();
    if (menuIndex < 0 || menuIndex >= menus.size() || screenIndex < 0
        || screenIndex >= menus[menuIndex].janelas.size()
        || menus[menuIndex].janelas[screenIndex].indice != screenId)
        return nullptr;
    // The screen is opened to be worked on: its editor is the active
    // window, so the keys go to it rather than to the window that opened it.
    if (TFormPocket *editor = m_context.screenEditor(screenId)) {
        // Also when the user had minimised it.
        BringWindowBackActive(editor);
        editor->MarkModified();
        return editor;
    }
    auto *editor = new TFormPocket(&m_context, this);
    // A closed editor is never shown again (reopening the screen makes a new
    // one): it is freed once its close is done, so editors closed over a
    // session neither hold memory nor slow down every window activation.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->SetImagesFolder(Folders().ImagesFolder);
    editor->SetColorScheme(m_colorScheme);
    m_context.addEditor(editor);
    editor->OpenScreen(menuIndex, screenIndex, screenId);
    BringWindowBackActive(editor);
    editor->MarkModified();
    return editor;
}

void TForm1::ShowProjectName()
{
    const QString name = Project().ProjectName;
    setWindowTitle(name.isEmpty() ? m_applicationTitle : name + QStringLiteral(" - ") + m_applicationTitle);
}

bool TForm1::OpenProject(const QString &path)
{
    if (!busyProjectStep([&](QString *error) { return m_controller.openProject(path, error); }))
        return false;
    ShowProjectName();
    return true;
}

bool TForm1::SaveProject(const QString &path)
{
    if (!busyProjectStep([&](QString *error) { return m_controller.saveProject(path, error); }))
        return false;
    // Every save packs when "Usar Compactação" is down, the first one of a
    // new project included.
    if (m_items.dxBarLargeButtonCompactarProjetos->isChecked())
        return PackZippedProject(path);
    return true;
}

bool TForm1::ImportConfiguration(const QString &file)
{
    // The imported scenes and modules live only in the model until the next
    // save: the close and the other save questions must offer to keep them.
    if (m_session.importConfiguration(file)) {
        MarkProjectModified();
        return true;
    }
    showProjectError(m_session.errorString());
    return false;
}

bool TForm1::SaveCurrentProject(const QString &opening)
{
    if (!m_session.hasProjectFile()) {
        m_context.messages().notify(QStringLiteral("suiDialog"),
                                    QStringLiteral("Não há nenhum projeto aberto para salvar."));
        return false;
    }
    // The save before an open never packs over the archive being opened
    // unless that is the program's own last one: another (received from
    // another computer, say) is what the user wants restored. The changes
    // are in the project file, and the restore keeps that before it
    // replaces it.
    const QString archive = ZippedProjectArchiveFor(m_session.projectFile());
    const bool pack = m_items.dxBarLargeButtonCompactarProjetos->isChecked()
                      && !(sameFile(archive, opening) && !IsArchivePackedLast(archive));
    return busyProjectStep([&](QString *error) { return m_controller.saveCurrentProject(pack, error); });
}

// The save question shared by the project commands. False when the command
// must end: "Cancelar", or "Sim" with a save that failed. opening: the file
// the command opens next, which the save must not write.
bool TForm1::askToSaveChanges(const QString &opening)
{
    if (!ProjectModified())
        return true;
    switch (m_context.askUser(SaveQuestionText)) {
    case MessageService::Yes:
        if (!SaveCurrentProject(opening))
            return false;
        return CloseAllScreens();
    case MessageService::No:
        closeScreensWithoutQuestion();
        return true;
    default:
        return false;
    }
}

void TForm1::closeScreensWithoutQuestion()
{
    m_context.setNoPrompt(true);
    CloseAllScreens();
    m_context.setNoPrompt(false);
}

bool TForm1::editorsHoldChanges() const
{
    for (const TFormPocket *editor : m_context.openScreens()) {
        if (editor->Modified())
            return true;
    }
    return false;
}

bool TForm1::holdsUnsavedWork() const
{
    return ProjectModified() || editorsHoldChanges();
}

bool TForm1::PackZippedProject(const QString &projectFile, QString *error, const QString &recordedFolder)
{
    TFormCompactar *zip = m_peers.FormCompactar;
    if (!zip)
        return false;
    zip->SetButtonsHidden(1);
    zip->SetColorScheme(m_colorScheme);
    // The dated name of an archive of another origin it keeps.
    zip->Zip().SetClock(m_controller.clock());
    // An auto-save packs without showing its progress.
    if (!m_autoSaving)
        zip->show();
    return zip->PackProject(projectFile, error, recordedFolder);
}

QString TForm1::UnpackZippedProject(const QString &archive)
{
    TFormCompactar *zip = m_peers.FormCompactar;
    if (!zip)
        return {};
    zip->SetButtonsHidden(1);
    zip->SetColorScheme(m_colorScheme);
    zip->Zip().SetReplaceCheck(
        [this](const ZippedProjectReplacement &replacement) { return confirmReplacingProjectFile(replacement); });
    zip->Zip().SetClock(m_controller.clock());
    zip->show();
    zip->UnpackProject(archive);
    // The project file it replaced, and any a restore killed midway kept,
    // became dated backups the backup browser offers once the restore was
    // done (one that changed nothing leaves none).
    const ZippedProjectResult &result = zip->LastResult();
    // Where the project file was restored; empty when nothing could be (the
    // window has told the user why).
    return result.projectFile;
}

void TForm1::TakeNewProject(const QString &projectFile, ProjectModel model)
{
    // Editors of the old project must not store into the new one. They close
    // without a question of their own: "Novo" asked about their changes
    // before opening the dialog (and saved them on "Sim"), and the start
    // dialog runs before any editor is open.
    closeScreensWithoutQuestion();
    SetProjectFolders(projectFile);
    m_session.replaceModel(std::move(model));
    ShowProjectName();
}

bool TForm1::ZippedProjectsChosen() const
{
    return m_items.dxBarLargeButtonCompactarProjetos->isChecked();
}

QString TForm1::otherProjectsLine(const QString &folder, const QStringList &projects)
{
    if (projects.isEmpty())
        return {};
    QStringList names;
    for (const QString &name : projects)
        names << QStringLiteral("\"%1\"").arg(name);
    return QStringLiteral("A pasta \"%1\" guarda outro projeto (%2).").arg(folder, names.join(QStringLiteral(", ")));
}

// A restore that replaces a project file holding other work, or pictures
// and sounds of a folder other than the archive's: the user says whether
// they go. Everything replaced is kept in the project's backup folder, the
// project file also as a dated backup the backup browser offers (made once
// the restore is done).
bool TForm1::confirmReplacingProjectFile(const ZippedProjectReplacement &replacement)
{
    const QString folder = QDir::toNativeSeparators(replacement.folder);
    const QString projectFile = QDir::toNativeSeparators(replacement.projectFile);
    QStringList lines;
    if (!replacement.otherProjects.isEmpty())
        lines << otherProjectsLine(folder, replacement.otherProjects);
    if (!projectFile.isEmpty())
        lines << QStringLiteral("O arquivo de projeto \"%1\" já existe e é diferente do que está no arquivo compactado.")
                     .arg(projectFile);
    if (replacement.otherFiles == 1)
        lines << QStringLiteral("Na pasta \"%1\", 1 imagem ou som é diferente do que está no arquivo compactado.")
                     .arg(folder);
    else if (replacement.otherFiles > 1)
        lines << QStringLiteral("Na pasta \"%1\", %2 imagens e sons são diferentes dos que estão no arquivo compactado.")
                     .arg(folder)
                     .arg(replacement.otherFiles);
    const bool nothingReplaced = projectFile.isEmpty() && replacement.otherFiles == 0;
    const bool onlyProjectFile = replacement.otherFiles == 0;
    if (nothingReplaced) {
        lines << QStringLiteral("Você deseja restaurar o arquivo compactado nessa pasta mesmo assim?");
    } else {
        lines << (onlyProjectFile ? QStringLiteral("Você deseja substituí-lo pelo do arquivo compactado?")
                                  : QStringLiteral("Você deseja substituí-los pelos do arquivo compactado?"));
        lines << QString()
              << (onlyProjectFile
                      ? QStringLiteral("Uma cópia do arquivo atual será guardada na pasta de backup do projeto.")
                      : QStringLiteral("Uma cópia dos arquivos atuais será guardada na pasta de backup do projeto."));
    }
    return m_context.askUser(lines.join(QLatin1Char('\n'))) == MessageService::Yes;
}

bool TForm1::RevertToBackup(const QString &file)
{
    const auto step = [this] {
        if (m_peers.FormBackupList)
            m_peers.FormBackupList->Step();
    };
    if (!busyProjectStep([&](QString *error) { return m_controller.revertToBackup(file, step, error); }))
        return false;
    ShowProjectName();
    return true;
}

// ---------------------------------------------------------------- ribbon commands

void TForm1::ToolButton3Click()
{
    // The open project and its editors stay as they are until a new project
    // really takes their place: "Não" to the save question drops the edits
    // only then, when the new-project dialog hands over the new project (its
    // editors close without saving). A "Não" to the second question, or the
    // dialog cancelled, leaves every editor open with its unsaved edits.
    // Edits an editor holds that the model has not taken are changes too.
    if (ProjectModified() || editorsHoldChanges()) {
        switch (m_context.askUser(SaveQuestionText)) {
        case MessageService::Yes:
            if (!SaveCurrentProject())
                return;
            break;
        case MessageService::No:
            break;
        default:
            return;
        }
    }
    if (m_context.askUser(QStringLiteral("Você deseja iniciar um novo projeto?")) != MessageService::Yes)
        return;
    // The new-project dialog builds, saves and registers the new project;
    // cancelled, it leaves the open one as it was.
    if (!m_peers.FormProjeto)
        return;
    m_peers.FormProjeto->SetColorScheme(m_colorScheme);
    RunModal(*m_peers.FormProjeto);
}

void TForm1::ToolButton5Click()
{
    FileDialogSetup setup = m_zentOpenDialog;
    setup.filter = OpenDialogFilter;
    setup.filterIndex = ZippedProjectsChosen() ? 3 : 1;
    const QString chosen = m_context.files().chooseOpenFile(setup);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    if (!askToSaveChanges(chosen))
        return;
    if (!busyProjectStep([&](QString *error) { return m_controller.openChosenFile(chosen, error); }))
        return;
    ShowProjectName();
}

void TForm1::ToolButton2Click()
{
    // A value typed into the inspector and saved with Ctrl+S there, not
    // entered yet, is part of what the user saves.
    if (TInspectorFm *inspector = m_dsnInspector ? m_dsnInspector->Window() : nullptr)
        inspector->ApplyEditor();
    SaveCurrentProject();
}

void TForm1::InformaodeConfigurao1Click()
{
    FileDialogSetup setup = m_zentOpenDialogImport;
    setup.filter = QStringLiteral("Configuração ZentVantix|*.kiv");
    setup.initialDir = settingsStore().ReadSetting(QStringLiteral("DirProjetos"), ProductZentData);
    const QString chosen = m_context.files().chooseOpenFile(setup);
    if (chosen.isEmpty())
        return;
    if (m_context.askUser(QStringLiteral("Você deseja importar as configurações de um arquivo?"))
        != MessageService::Yes)
        return;
    m_importFile = chosen;
    ImportConfiguration(m_importFile);
}

void TForm1::TimerAutoSaveTimer()
{
    // Nothing to save before a project is open, nor while nothing changed:
    // a save of the same content would only add a backup copy pushing the
    // real versions down the backup browser's list, and repack the archive.
    if (!m_session.hasProjectFile() || !holdsUnsavedWork())
        return;
    m_timerAutoSave.stop();
    // The timer fires inside the event loop of any question or dialog: never
    // behind one (the user may still answer "Não", an editor's question
    // included) nor in the middle of another step; the save waits until the
    // program is idle again.
    if (m_autoSaving || ProgramActivity::instance().busy()) {
        m_autoSaveWhenIdle->runWhenIdle();
        return;
    }
    autoSave();
}

void TForm1::autoSave()
{
    m_autoSaving = true;
    SaveCurrentProject();
    m_autoSaving = false;
    if (m_items.dxBarLargeButtonAutoSave->isChecked())
        m_timerAutoSave.start();
}

void TForm1::autoSaveAfterWaiting()
{
    // Only what is still unsaved once the user is done: a "Não" that left
    // nothing to save writes nothing.
    if (m_items.dxBarLargeButtonAutoSave->isChecked() && m_session.hasProjectFile() && holdsUnsavedWork())
        autoSave();
    else if (m_items.dxBarLargeButtonAutoSave->isChecked())
        m_timerAutoSave.start();
}

void TForm1::dxBarLargeButtonCarregarBackupClick()
{
    if (!askToSaveChanges())
        return;
    TFormBackupList *browser = m_peers.FormBackupList;
    if (!browser || !m_session.hasProjectFile())
        return;
    browser->SetColorScheme(m_colorScheme);
    browser->SetInTest(TFormBackupList::bTestOFF);
    browser->SetSteps(7);
    browser->SetCloseIfLoad(true);
    // The project counts as saved only once a backup was really reverted.
    browser->SetOnSelectedBackupFile([this](QObject *, const QString &file) { return RevertToBackup(file); });
    browser->SetPastaDeBackUps(m_controller.backupFolder());
    browser->exec();
}

TFormPocket *TForm1::editorInUse() const
{
    for (TFormPocket *editor : m_context.openScreens()) {
        if (editor->Register() == m_context.activeRegister() && editor->isVisible() && !editor->isMinimized())
            return editor;
    }
    return nullptr;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Edits an editor holds that the model has not taken yet are changes
    // too, also when the project counts as saved: this question covers them,
    // since once the main window has gone no editor may ask (a refusal then
    // would leave the program running with no window to end it).
    if (editorsHoldChanges())
        MarkProjectModified();
    // The question is the editor's the user works in, also when the close
    // came from this window's close box, which made this window the active
    // one: after "Cancelar" that editor is the active window again, the one
    // the inspector serves.
    const DialogInvoker asking(editorInUse());
    // "Sim" stores the editors and saves (a failed save keeps the window
    // open, so nothing is lost); "Cancelar" leaves everything open.
    if (!askToSaveChanges()) {
        event->ignore();
        return;
    }
    // Whatever the answer, the editors go with this window and ask nothing:
    // after "Não" their edits are dropped, after "Sim" they are in the file.
    closeScreensWithoutQuestion();
    event->accept();
}
