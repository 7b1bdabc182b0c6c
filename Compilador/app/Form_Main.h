#pragma once

#include "app/MainWindowPeers.h"
#include "app/NewProjectHost.h"
#include "app/StartDialogHost.h"
#include "core/model/ProjectModel.h"
#include "core/project/ProjectController.h"
#include "core/project/ProjectSession.h"
#include "editors/forms/EditingContext.h"
#include "platform/widgets/MessageService.h"
#include "core/update/ProgramStart.h"
#include "delivery/CompileProject.h"
#include "platform/widgets/FileChooser.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class AddressWatcher;
class IdleTask;
struct ErrorLocation;
class ControlBindingEditor;
class KeyboardStatePanel;
class MessageService;
class QAction;
class QDialog;
class QImage;
class QToolBar;
class RibbonAction;
class RibbonBar;
class RibbonListItem;
class RibbonSubItem;
class EditingCommandDispatcher;
struct ZippedProjectReplacement;
class ShellLauncher;
class TDsnDpRegister;
class TDsnInspector;
class TDsnRegister;
class TSelectedComponents;
class TFormPocket;
struct PdaProject;
struct ToolWindowPlacement;

// The main window's ribbon items, named as the window's components.
struct MainRibbonItems {
    // "Home" / "Arquivo"; the first three also sit on the quick-access toolbar
    // and in the application menu.
    RibbonAction *dxBarButtonNew = nullptr;
    RibbonAction *dxBarButtonOpen = nullptr;
    RibbonAction *dxBarButtonSave = nullptr;
    RibbonAction *dxBarLargeButtonSalvarComo = nullptr;
    RibbonSubItem *dxBarSubItemImportar = nullptr;
    RibbonAction *dxBarButtonImportarConfiruracao = nullptr;
    // Application menu only.
    RibbonSubItem *dxBarSubItemSalvarComo = nullptr;
    RibbonAction *dxBarButtonPrint = nullptr; // "Im&portar"
    RibbonAction *Sair1 = nullptr;
    // "Compilação" and "Zoom de Tela", each on two tabs.
    RibbonAction *ToolButton1 = nullptr;
    RibbonListItem *dxBarListItemZoom = nullptr;
    // "Projeto"
    RibbonAction *Propriedades1 = nullptr;
    RibbonAction *dxBarLargeButtonAutoSave = nullptr;
    RibbonAction *ToolButton6 = nullptr;
    RibbonAction *ToolButton9 = nullptr;
    RibbonAction *dxBarLargeButtonAndroide = nullptr;
    RibbonAction *dxBarLargeButton1 = nullptr;
    // "Janelas"
    RibbonAction *EmCascatas1 = nullptr;
    RibbonAction *FecharTodas1 = nullptr;
    RibbonAction *Inspector1 = nullptr;
    RibbonAction *dxBarLargeButtonOrdenar = nullptr;
    RibbonAction *dxBarLargeButtonMostrarOrdem = nullptr;
    RibbonListItem *EsquemaCoresdxBarListItem = nullptr;
    // "Utilitários"
    RibbonAction *ConversordeProjetos1 = nullptr;
    RibbonAction *PredefinirFuncoesdxBarLargeButton1 = nullptr;
    RibbonAction *dxBarLargeButtonPastaAtual = nullptr;
    RibbonAction *dxBarLargeButtonPastaProjetos = nullptr;
    RibbonAction *dxBarLargeButtonPastaTemplates = nullptr;
    RibbonAction *dxBarLargeButtonPastaImagens = nullptr;
    RibbonAction *dxBarLargeButton2 = nullptr;
    RibbonAction *dxBarLargeButtonDebugView = nullptr;
    RibbonAction *dxBarLargeButtonCarregarBackup = nullptr;
    RibbonAction *dxBarLargeButtonCompactarProjetos = nullptr;
    RibbonAction *dxBarLargeButton5 = nullptr;
    // "Ajuda"
    RibbonAction *dxBarLargeButtonSobre = nullptr;
    RibbonAction *dxBarButtonAjuda = nullptr;
    RibbonAction *dxBarLargeButtonAtualiza = nullptr;
    RibbonAction *dxBarButtonNossoSite = nullptr;
    RibbonAction *dxBarButtonNossoSistema = nullptr;
    RibbonAction *dxBarButtonDownloads = nullptr;
    RibbonAction *dxBarButtonTutoriais = nullptr;
    RibbonAction *dxBarLargeButtonCatalogos = nullptr;
};

// The main window: ribbon, status bar and timers around the project model,
// which it owns for the whole run.
class TForm1 : public QMainWindow, public StartDialogHost, public NewProjectHost {
    Q_OBJECT
    Q_INTERFACES(StartDialogHost NewProjectHost)
public:
    static constexpr int PlacementDelayMs = 300;
    static constexpr int AutoSaveIntervalMs = 300000;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- project model
    const TMenu_Geral &MenuR() const { return m_session.model().menus; }
    TMenu_Geral &MenuW() { return m_session.model().menus; }
    ProjectModel &Project() { return m_session.model(); }
    const ProjectModel &Project() const override { return m_session.model(); }
    const ProjectFolders &Folders() const { return m_session.folders(); }
    ProjectSession &Session() { return m_session; }
    const ProjectSession &Session() const { return m_session; }
    // The steps of the project commands; this window asks and shows around them.
    ProjectController &Controller() { return m_controller; }

    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code);
    QString DirProjetos() const { return m_dirProjetos; }
    // What the editors and the tool windows share with this window: the
    // open editors, the active register, the zoom, the questions and choosers.
    EditingContext &Context() { return m_context; }
    const EditingContext &Context() const { return m_context; }
    // The open editor of the screen, made, loaded and listed when there is
    // none yet; marked modified either way. Null when no screen of the model
    // sits at that place with that id.
    TFormPocket *OpenScreenEditor(int menuIndex, int screenIndex, int screenId);
    QString ImportFile() const { return m_importFile; }
    void SetImportFile(const QString &file) { m_importFile = file; }
    QString ApplicationTitle() const { return m_applicationTitle; }

    // ---- components
    RibbonBar *Ribbon() const { return m_ribbon; }
    const MainRibbonItems &RibbonItems() const { return m_items; }
    QTimer *Timer1() { return &m_timer1; }
    QTimer *TimerAutoSave() { return &m_timerAutoSave; }
    AddressWatcher *IdIPWatch1() const { return m_ipWatch; }
    QAction *dxBarButtonConetado() const { return m_conetado; }
    QAction *dxBarButtonIP() const { return m_ip; }
    QAction *stModified() const { return m_modified; }
    KeyboardStatePanel *KeyboardState() const { return m_keyboardState; }

    FileDialogSetup &ZentOpenDialog() { return m_zentOpenDialog; }
    FileDialogSetup &ZentOpenDialogImport() { return m_zentOpenDialogImport; }
    FileDialogSetup &ZentSaveDialog() { return m_zentSaveDialog; }
    FileDialogSetup &OpenPictureDialog1() { return m_openPictureDialog1; }

    // ---- seams: questions, file choosers and the desktop shell (the
    // questions and choosers are the editing context's, see Context())
    // Gives the context its message service, and the inspector and the
    // binding windows with it.
    void SetMessageService(std::shared_ptr<MessageService> service);
    ShellLauncher &Shell() const { return *m_shell; }
    void SetShellLauncher(std::shared_ptr<ShellLauncher> launcher);
    void SetProgramStarter(ProgramStarter starter);
    void SetClock(ClockFunction clock);
    // Shows a dialog modally and gives its result. Tests put in a runner
    // that drives the dialog instead of waiting for a person.
    using ModalRunner = std::function<int(QDialog &)>;
    void SetModalRunner(ModalRunner runner);
    // The action list and binding windows; they ask and show through this
    // window's seams.
    void SetBindingEditor(ControlBindingEditor *editor);
    ControlBindingEditor *BindingEditor() const;
    int RunModal(QDialog &dialog) override;

    // ---- project lifecycle
    static const QString SaveQuestionText;
    static const QString SaveAsDialogFilter;

    bool ProjectModified() const { return m_session.projectModified(); }
    void MarkProjectModified() { m_session.markProjectModified(); }
    void MarkProjectSaved() { m_session.markProjectSaved(); }
    bool AutoSaving() const { return m_autoSaving; }
    // The auto-save came due while a question, dialog or long step was
    // open and waits until the program is idle again.
    bool AutoSaveWaiting() const;
    void SetProjectFolders(const QString &path) override { m_session.setProjectFolders(path); }
    bool BackUpArquivo1(const QString &path);
    // False when an editor's own question was cancelled: it stays open.
    bool CloseAllScreens();
    void SalvaJanelas();
    void ClearSounds() { Project().sounds.clear(); }
    void ShowProjectName();
    void ResetModel() { m_session.resetModel(); }
    // Reads the project file at path and makes it the open project; on a
    // refused file the user is told why and the open project stays.
    bool OpenProject(const QString &path) override;
    bool SaveProject(const QString &path) override;
    void TakeNewProject(const QString &projectFile, ProjectModel model) override;
    bool ImportConfiguration(const QString &file);
    bool RevertToBackup(const QString &file);
    // Packs the project file with its pictures and sounds into the zipped project.
    // With `error` given a failure is told through it instead of shown; the
    // archive records recordedFolder as the project's folder when given.
    bool PackZippedProject(const QString &projectFile, QString *error = nullptr, const QString &recordedFolder = {});
    // Restores a zipped project; the restored project file, or empty text.
    QString UnpackZippedProject(const QString &archive) override;
    // "Usar Compactação" is down.
    bool ZippedProjectsChosen() const override;
    // The save command; false when nothing was saved. opening: the file an
    // open restores right after it; the save does not pack over it.
    bool SaveCurrentProject(const QString &opening = {});

    // ---- delivery
    // Targets of a delivery, as the verification window's "Executar" names them.
    enum DeliveryTarget { TargetSimulate = 63, TargetWindowsMobile = 95, TargetApple = 96, TargetAndroid = 97 };
    // Compiles the project into the device file. Nothing when the delivery
    // must not go on now: a failure (told to the user), or Debug handing the
    // run to the verification window.
    // The device model when the delivery goes on now.
    std::optional<TMenu_Geral> StartDelivery(int target);
    void ShowServerWindow(int target);
    // The Windows CE export window, modal.
    void ShowPdaWindow();
    void ShowSimulator(const TMenu_Geral &deviceModel);
    // "Ir para o erro" of the verification window: the problem's screen in
    // its editor (opened when it is not), its object selected, the tree
    // pointed at the screen, the editor marked modified.
    void GoToError(const ErrorLocation &location, int colorScheme);
    // The variable functions window, modally, in the given colour scheme.
    void ShowVariableFunctions(int colorScheme);
    // How the device file is written now: packed when "Usar Compactação" is down.
    CompileOptions DeliveryCompileOptions();

    // ---- the other windows the commands show
    const MainWindowPeers &Peers() const { return m_peers; }
    // Links the main window's register, and through the editing context
    // every editor's, to the palette window.
    void SetPeers(const MainWindowPeers &peers);

    // ---- editing workspace: inspector, register, dispatcher and zoom
    TDsnInspector *DsnInspector() const { return m_dsnInspector; }
    TDsnDpRegister *DsnDpRegister() const { return m_dsnDpRegister; }
    EditingCommandDispatcher *Dispatcher() const { return m_dispatcher; }
    // The inspector's button event: every editing command word and the
    // pickers of the property rows.
    void DsnInspectorBtnClick(QObject *sender, const TSelectedComponents &targets, const QString &propName,
                              QString &value);
    int ScaleToZoom(int length) const;
    void ScalePngToZoom(QImage &picture) const;
    // Chooses the zoom that fits the device's screen on this monitor.
    void ApplyAutoZoom();
    // Closes every editor and sets the zoom of the item; false, with the
    // zoom kept, when an editor stayed open.
    bool ApplyZoomItem(int index);
    void CascadeScreenEditors();
    int IncrementComponentSeed();
    int IncrementScreenSeed();
    // One background picture for every screen of a menu, or of the project.
    // False when nothing changed.
    bool AtualizaImagemMenu(int menuIndex, int screenIndex, int screenId);
    bool AtualizaImagemProjeto(int menuIndex);

    // ---- the menu tree ("Menu de Telas", Form_MainMenuTree.cpp)
    // Joins the menu window and its dialogs, once the peers are set.
    void ConnectMenuWindow();
    void RebuildMenuTree();
    void UpdateEditorPositions();
    // Selects the first node of that screen; false when there is none.
    bool TreeView_Janela_Aponta(int screenId);
    // Menu name + " | " + screen name; empty when either index is -1.
    QString FormatScreenCaption(int menuIndex, int screenIndex) const;

signals:
    // The user picked a scheme in "Esquema Cores": the other windows follow.
    void ColorSchemeChosen(int code);
    // The window closed (its close was not refused): the program ends.
    void MainWindowClosed();

public slots:
    void SetApplicationTitle();
    void FormShow();
    void Timer1Timer();
    void TimerAutoSaveTimer();
    void IdIPWatch1StatusChanged(const QString &address);

    // ribbon, application menu and quick-access toolbar
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton2Click();
    void dxBarLargeButtonSalvarComoClick();
    void InformaodeConfigurao1Click();
    void Sair1Click();
    void ToolButton1Click();
    void dxBarListItemZoomClick(int index);
    void Propriedades1Click();
    void dxBarLargeButtonAutoSaveClick();
    void ToolButton6Click();
    void ToolButton9Click();
    void dxBarLargeButtonAndroideClick();
    void dxBarLargeButton1Click();
    void EmCascatas1Click();
    void FecharTodas1Click();
    void Inspector1Click();
    void dxBarLargeButtonOrdenarClick();
    void dxBarLargeButtonMostrarOrdemClick();
    void EsquemaCoresdxBarListItemClick(int index);
    void ConversordeProjetos1Click();
    void PredefinirFuncoesdxBarLargeButton1Click();
    void dxBarLargeButtonPastaAtualClick();
    void dxBarLargeButtonPastaProjetosClick();
    void dxBarLargeButtonPastaTemplatesClick();
    void dxBarLargeButtonPastaImagensClick();
    void dxBarLargeButton2Click();
    void dxBarLargeButtonDebugViewClick();
    void dxBarLargeButtonCarregarBackupClick();
    void dxBarLargeButtonCompactarProjetosClick();
    void dxBarLargeButton5Click();
    void dxBarLargeButtonSobreClick();
    void dxBarButtonAjudaClick();
    void dxBarLargeButtonAtualizaClick();
    void dxBarButtonNossoSiteClick();
    void dxBarButtonNossoSistemaClick();
    void dxBarButtonDownloadsClick();
    void dxBarButtonTutoriaisClick();
    void dxBarLargeButtonCatalogosClick();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void connectMenuTree();
    // The work area below the ribbon, where windows that fit there open.
    QRect belowRibbon() const;
    // The tool windows' frames below the ribbon, in screen coordinates.
    ToolWindowPlacement toolWindowPlaces() const;
    void showMenuWindow(bool withScheme = true);
    // Places a tool window by its frame and shows it, given the colour
    // scheme first when a setter is given.
    using SchemeSetter = std::function<void(int)>;
    void showToolWindow(QWidget *window, const QRect &frame, const SchemeSetter &setScheme);
    void placeInspector();
    void showPalette(bool withScheme = true);
    // "Organizar Janelas" and "Inspector": a tool window the user closed
    // comes back in its place (the inspector's window while a register has
    // the inspector switched on); the others stay where they are.
    void bringBackToolWindows();
    void bringBackDesignTools();
    void buildRibbon();
    void buildStatusBar();

    void showAutoSave(bool down);
    void autoSave();
    void autoSaveAfterWaiting();
    void stopAutoSave();
    void showCompactar(bool down);
    void showDebug(bool down);
    void showMostrarOrdem(bool down);
    void persistToggle(const RibbonAction *toggle, const QString &settingName, void (TForm1::*show)(bool));
    // Hands the folder of the setting to the desktop; tells the user, naming
    // the folder (and the command), when nothing opened it.
    void openSettingFolder(const QString &command, const QString &settingName, bool folderOfFile = false);
    bool askToSaveChanges(const QString &opening = {});
    // The line of a question that names the other projects a folder holds;
    // empty when it holds none.
    static QString otherProjectsLine(const QString &folder, const QStringList &projects);
    // Closes every editor without its own question; unstored edits are dropped.
    void closeScreensWithoutQuestion();
    // An open editor holds edits the model has not taken yet.
    bool editorsHoldChanges() const;
    // The project or an open editor has changes no file holds yet.
    bool holdsUnsavedWork() const;
    // The editor the user works in (the one the design tools serve), when
    // it is on the screen; null when there is none.
    TFormPocket *editorInUse() const;
    bool confirmReplacingProjectFile(const ZippedProjectReplacement &replacement);
    // "Salvar Como..." into a folder holding another project, or files it
    // would write over: the user says whether it goes on.
    bool confirmSaveAsReplacing(const SaveAsReplacement &replacement);
    void connectController();
    void showProjectError(const QString &text);
    bool busyProjectStep(const std::function<bool(QString *error)> &step);
    void SetUpEditingWorkspace();
    void linkPalette();
    bool applyBackgroundToScreens(int menuIndex, bool wholeProject, const QString &firstQuestion);

    ProjectSession m_session;
    ProjectController m_controller{m_session};
    EditingContext m_context;
    bool m_autoSaving = false;
    IdleTask *m_autoSaveWhenIdle = nullptr;
    int m_colorScheme = 0;
    QString m_dirProjetos;
    QString m_importFile;
    QString m_applicationTitle;

    RibbonBar *m_ribbon = nullptr;
    MainRibbonItems m_items;
    QTimer m_timer1;
    QTimer m_timerAutoSave;
    AddressWatcher *m_ipWatch = nullptr;
    QToolBar *m_statusItems = nullptr;
    QAction *m_conetado = nullptr;
    QAction *m_ip = nullptr;
    QAction *m_modified = nullptr;
    KeyboardStatePanel *m_keyboardState = nullptr;

    FileDialogSetup m_zentOpenDialog;
    FileDialogSetup m_zentOpenDialogImport;
    FileDialogSetup m_zentSaveDialog;
    FileDialogSetup m_openPictureDialog1;

    std::shared_ptr<ShellLauncher> m_shell;
    ProgramStarter m_programStarter = StartProgramDetached;
    ModalRunner m_modalRunner;
    QPointer<ControlBindingEditor> m_bindingEditor;
    MainWindowPeers m_peers;

    TDsnInspector *m_dsnInspector = nullptr;
    TDsnDpRegister *m_dsnDpRegister = nullptr;
    EditingCommandDispatcher *m_dispatcher = nullptr;
};

// What the Windows CE export window needs of the main window's project.
PdaProject PdaProjectOf(TForm1 *form);
