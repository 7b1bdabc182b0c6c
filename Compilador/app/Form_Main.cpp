/*
 * Builds and runs the program's main window around one project session. The constructor lays out
 * the ribbon, workspace, status bar, timers and address watcher, then reads the stored options and
 * sets up the editing workspace. A single-shot timer then places the tool windows and runs the
 * start dialog from inside the event loop. Options live in a TRegZentavo store opened with the
 * program path. Each ribbon toggle writes its setting and then redraws itself through its show
 * function. Every modal dialog goes through m_modalRunner, wrapped by marked so a ProgramActivity
 * mark is held while it runs.
 */
#include "app/Form_Main.h"

#include "bindings/forms/ControlBindingEditor.h"
#include "bindings/forms/Form_FuncaoVariavel.h"
#include "core/util/ReplaceSeam.h"
#include "editors/forms/EditingCommandDispatcher.h"

#include "app/AutoInstaller.h"
#include "app/Form_Inicial.h"
#include "app/Form_Projeto.h"
#include "app/Form_Sobre.h"
#include "app/ToolWindowPlacement.h"
#include "core/scheme/ColorScheme.h"
#include "core/settings/RegZentavo.h"
#include "core/update/MakerAddresses.h"
#include "core/update/UpdaterLauncher.h"
#include "core/util/AppVersion.h"
#include "core/util/XmlAttributes.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/network/AddressWatcher.h"
#include "platform/widgets/IdleTask.h"
#include "platform/widgets/KeyboardStatePanel.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/ShellLauncher.h"
#include "platform/widgets/WindowOwnership.h"
#include "platform/widgets/WindowPlacement.h"
#include "designer/forms/Form_Component_Config.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnMlRegister.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Every settings store in this file is opened with this path and ProductZentScreen, so reads and
// writes meet in the same place.
QString programPath()
{
    return QCoreApplication::applicationFilePath();
}

// A stored option: "True"/"False" in any case or a number; anything else,
// an empty value included, gives the fallback.
bool optionValue(const QString &text, bool fallback)
{
    bool ok = false;
    const bool value = TextToBool(text, &ok);
    // A missing setting reads as empty text, which TextToBool leaves unparsed: ok stays false and
    // the fallback wins, so an unset auto_save reads as true.
    return ok ? value : fallback;
}

// The runner with the program's question mark held while its dialog is
// open, whether a person or a script answers it.
TForm1::ModalRunner marked(TForm1::ModalRunner runner)
{
    // The runner is moved into the closure, so the wrapper owns it and outlives the caller's copy.
    return [runner = std::move(runner)](QDialog &dialog) {
        // The mark is built before the runner is called and destroyed only after it returns, so it
        // covers the whole time the dialog is open.
        const ProgramActivity::Mark open;
        return runner(dialog);
    };
}

QString boolText(bool value)
{
    // Written in the form optionValue reads back, so a toggle saved here is restored by FormCreate
    // on the next start.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Folder part of a file path, separator included; empty for a bare name.
QString folderOfFile(const QString &file)
{
    // The later of either separator wins. For example "C:\proj\a.zen" cuts after the last
    // backslash and gives "C:\proj\", while "a.zen" finds neither (-1) and gives empty text.
    const qsizetype cut = qMax(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : file.left(cut + 1);
}

} // namespace

// m_session is declared before m_context, so the context is built around an existing session. The
// default runner is a plain exec wrapped with the activity mark.
TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , m_context(m_session, std::make_shared<ThemedMessageService>(this),
                std::make_shared<DialogFileChooser>(this))
    , m_shell(std::make_shared<DesktopShellLauncher>())
    , m_modalRunner(marked([](QDialog &dialog) { return dialog.exec(); }))
{
    setObjectName(QStringLiteral("Form1"));
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    m_ribbon = new RibbonBar(this);
    // The ribbon takes the menu bar's place, above the central widget.
    setMenuWidget(m_ribbon);
    // Must come before FormCreate, whose show functions write straight into the m_items entries
    // the ribbon creates.
    buildRibbon();

    auto *workSpace = new QWidget(this);
    workSpace->setObjectName(QStringLiteral("WorkSpace"));
    workSpace->setAttribute(Qt::WA_StyledBackground);
    workSpace->setStyleSheet(QStringLiteral("#WorkSpace { background: #c8d7eb; }"));
    setCentralWidget(workSpace);

    // Must come before the modifiedChanged and addressChanged connections, whose handlers write to
    // the status actions.
    buildStatusBar();

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    // The timeout is delivered only once the event loop runs, so Timer1Timer (tool windows and
    // start dialog) runs after the constructor and the first show.
    m_timer1.setInterval(PlacementDelayMs);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    m_timer1.start();

    m_timerAutoSave.setObjectName(QStringLiteral("TimerAutoSave"));
    // The interval is five minutes, and the timer is not started here: showAutoSave starts it when
    // the stored option is on.
    m_timerAutoSave.setInterval(AutoSaveIntervalMs);
    connect(&m_timerAutoSave, &QTimer::timeout, this, &TForm1::TimerAutoSaveTimer);
    // Created before FormCreate, because showAutoSave(false) reaches stopAutoSave, which cancels
    // this task.
    m_autoSaveWhenIdle = new IdleTask([this] { autoSaveAfterWaiting(); }, this);

    m_ipWatch = new AddressWatcher(this);
    m_ipWatch->setObjectName(QStringLiteral("IdIPWatch1"));
    connect(m_ipWatch, &AddressWatcher::addressChanged, this, &TForm1::IdIPWatch1StatusChanged);
    m_ipWatch->start();

    // The status text follows the session's flag, whoever changes it.
    connect(&m_session, &ProjectSession::modifiedChanged, this, [this](bool modified) {
        m_modified->setText(modified ? QStringLiteral("Projeto Modificado") : QStringLiteral("Projeto Salvo"));
    });

    connectController();
    // Reads the stored toggles, so the ribbon, the timers and the idle task must already exist.
    FormCreate();
    connectMenuTree();
    SetUpEditingWorkspace();
}

TForm1::~TForm1()
{
    // The editors reach back into the model and the list of open editors,
    // so they go while both still exist; nobody hears of it any more.
    m_context.blockSignals(true);
    m_context.removeAllEditors();
    // Left alone, child windows would only be deleted by the QObject base, after m_context and
    // m_session are gone. So the direct-child editors are deleted here while both still exist.
    qDeleteAll(findChildren<TFormPocket *>(Qt::FindDirectChildrenOnly));
}

void TForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("dxStatusBar"));
    bar->setSizeGripEnabled(false);

    m_statusItems = new QToolBar(bar);
    // Text-only buttons, so the panel shows just the status words.
    m_statusItems->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The panel is 264 pixels wide, and wider when its texts need more.
    m_statusItems->setMinimumWidth(264);
    // These starting texts stay until the first address change or modified change replaces them.
    m_conetado = m_statusItems->addAction(QStringLiteral("Status da rede: conectado"));
    m_conetado->setObjectName(QStringLiteral("dxBarButtonConetado"));
    m_ip = m_statusItems->addAction(QStringLiteral("IP: 192.168.0.100"));
    m_ip->setObjectName(QStringLiteral("dxBarButtonIP"));
    m_modified = m_statusItems->addAction(QStringLiteral("Projeto Salvo"));
    m_modified->setObjectName(QStringLiteral("stModified"));
    bar->addWidget(m_statusItems);

    m_keyboardState = new KeyboardStatePanel(bar);
    // A permanent widget sits at the right end and is not covered by temporary status messages.
    bar->addPermanentWidget(m_keyboardState);
}

void TForm1::SetMessageService(std::shared_ptr<MessageService> service)
{
    m_context.setMessageService(service);
    // The inspector gets a raw pointer to the context's service, so it must be handed the new one
    // each time the service changes. The binding editor shares ownership instead.
    if (m_dsnInspector)
        m_dsnInspector->SetMessages(&m_context.messages());
    if (m_bindingEditor)
        m_bindingEditor->setMessageService(m_context.sharedMessages());
}

ControlBindingEditor *TForm1::BindingEditor() const
{
    return m_bindingEditor;
}

void TForm1::SetBindingEditor(ControlBindingEditor *editor)
{
    // m_bindingEditor is a QPointer, so it becomes null if the editor is destroyed. The closures
    // below check it at call time and then return false instead of calling a dead editor.
    // m_dispatcher is used without a check, so it must already exist.
    m_bindingEditor = editor;
    if (!editor)
        return;
    editor->setMessageService(m_context.sharedMessages());
    editor->setModalRunner(m_modalRunner);
    // The editing commands "Funcoes" and "Monitoramento" open its windows.
    m_dispatcher->setActionListEditor([this](ActionListRequest &request) {
        return m_bindingEditor
               && m_bindingEditor->editActions(request, Project(), m_context.pickLists(), m_colorScheme);
    });
    m_dispatcher->setBindingEditor([this](BindingRequest &request) {
        return m_bindingEditor
               && m_bindingEditor->editBinding(request, Project(), m_context.pickLists(), m_colorScheme);
    });
}

void TForm1::SetShellLauncher(std::shared_ptr<ShellLauncher> launcher)
{
    ReplaceSeam(m_shell, std::move(launcher));
}

void TForm1::SetProgramStarter(ProgramStarter starter)
{
    ReplaceSeam(m_programStarter, std::move(starter));
}

void TForm1::SetModalRunner(ModalRunner runner)
{
    // An empty runner is ignored, so m_modalRunner is never empty and RunModal can call it
    // unchecked.
    if (!runner)
        return;
    // A test's runner is wrapped too, so the activity mark is held whether a person or a script
    // answers.
    m_modalRunner = marked(std::move(runner));
    if (m_bindingEditor)
        m_bindingEditor->setModalRunner(m_modalRunner);
}

int TForm1::RunModal(QDialog &dialog)
{
    return m_modalRunner(dialog);
}

void TForm1::SetColorScheme(int code)
{
    // The code is stored even when no scheme matches, so ColorScheme() and editors opened later
    // get it anyway.
    m_colorScheme = code;
    // An unknown code keeps the look the window has.
    if (const ColorSchemeEntry *scheme = FindColorScheme(code)) {
        m_ribbon->setScheme(QLatin1String(scheme->ribbonScheme));
        m_items.EsquemaCoresdxBarListItem->setLargeImageIndex(scheme->largePicture);
        m_items.EsquemaCoresdxBarListItem->setItemIndex(scheme->listIndex);
    }
    // Editors already open follow too, first to last; later ones get the code
    // when they are made.
    for (TFormPocket *editor : QList<TFormPocket *>(m_context.openScreens()))
        editor->SetColorScheme(m_colorScheme);
    update();
}

void TForm1::EsquemaCoresdxBarListItemClick(int index)
{
    // An index with no scheme leaves m_colorScheme as it was. The signal is still sent and that
    // unchanged code is written back.
    if (const std::optional<int> code = ColorSchemeForListIndex(index))
        SetColorScheme(*code);
    emit ColorSchemeChosen(m_colorScheme);
    const TRegZentavo store(ProductZentScreen, programPath());
    store.WriteSetting(QStringLiteral("Color_Scheme"), QString::number(m_colorScheme), ProductDefault);
}

// ---------------------------------------------------------------- start-up

void TForm1::SetApplicationTitle()
{
    m_applicationTitle = QStringLiteral("Vantix Screen ") + AppVersionText(2, false);
}

void TForm1::FormCreate()
{
    SetApplicationTitle();
    // Each run starts at zoom 1.0; the zoom is not read from the settings.
    m_context.setZoomFactor(1.0);
    {
        const TRegZentavo store(ProductZentScreen, programPath());
        // When unset, auto-save defaults to on and compactar, debug and mostrar_ordem to off.
        showAutoSave(optionValue(store.ReadSetting(QStringLiteral("auto_save"), ProductZentScreen), true));
        showCompactar(optionValue(store.ReadSetting(QStringLiteral("compactar"), ProductZentScreen), false));
        showDebug(optionValue(store.ReadSetting(QStringLiteral("debug"), ProductZentScreen), false));
        showMostrarOrdem(
            optionValue(store.ReadSetting(QStringLiteral("mostrar_ordem"), ProductZentScreen), false));
    }

    const QRect area = WorkAreaOf(this);
    // Only the left edge and width are set to the work area; the height is kept. The window was
    // already asked to be maximised in the constructor.
    setGeometry(0, 0, area.width(), height());

    {
        const TRegZentavo store(ProductZentScreen, programPath());
        m_dirProjetos = store.ReadSetting(QStringLiteral("DirProjetos"), ProductDefault);
        // The save, open and import dialogs all start in the stored projects folder. The picture
        // dialog starts in ImagesDir instead.
        m_zentSaveDialog.initialDir = m_dirProjetos;
        m_zentOpenDialog.initialDir = m_dirProjetos;
        m_zentOpenDialogImport.initialDir = m_dirProjetos;
        m_openPictureDialog1.initialDir = store.ReadSetting(QStringLiteral("ImagesDir"), ProductDefault);
    }

    // Sets the screen size on the model the session holds right now.
    Project().ScreenWidth = 240;
    Project().ScreenHeight = 320;
}

bool TForm1::event(QEvent *event)
{
    // The base call runs closeEvent first, so the event's accepted state checked below is the one
    // closeEvent left.
    const bool handled = QMainWindow::event(event);
    // Only here is it known whether the save question let the close go on.
    // Once it has, nothing is saved any more: after a "Não" the file stays
    // as the user left it.
    if (event->type() == QEvent::Close && event->isAccepted()) {
        stopAutoSave();
        emit MainWindowClosed();
    }
    return handled;
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TForm1::FormShow()
{
    // The window is shown again at every restore from a minimise: the title
    // keeps naming the open project (the bare title while there is none).
    ShowProjectName();
}

void TForm1::Timer1Timer()
{
    m_timer1.stop();
    // The menu window is placed first, since the palette and inspector places are worked out
    // beside it.
    showMenuWindow();
    // The palette and the inspector take their places beside the menu tree.
    placeInspector();
    // The active register is set before the palette is shown.
    m_context.setActiveRegister(m_dsnDpRegister);
    showPalette();
    // Until the start dialog opens or creates a project, the window holds a new one.
    ResetModel();
    // The start dialog opens or creates the project itself, or closes this
    // window; its answer needs nothing here.
    if (TFormInicial *start = m_peers.FormInicial) {
        start->SetColorScheme(m_colorScheme);
        start->LabelVersao()->setText(AppVersionText(2, false));
        // Above this window and so above its tool windows, whichever of
        // them the window manager made active; clear of the ribbon when it
        // fits below it.
        const DialogInvoker opener(this);
        const QMargins frame = FrameMargins(start, this);
        // The dialog's size is grown by its frame margins, so the whole framed window is centred.
        // The spot below the ribbon is used when it fits.
        start->move(CentredPreferringArea(start->size().grownBy(frame), WorkAreaOf(this), belowRibbon()).topLeft());
        // Blocks inside this timer slot until the start dialog closes.
        RunModal(*start);
    }
}

ToolWindowPlacement TForm1::toolWindowPlaces() const
{
    const QRect area = WorkAreaOf(this);
    const TFormComponents *palette = m_peers.FormComponents;
    const QMargins paletteFrame = FrameMargins(palette, this);
    // The height includes the frame's top and bottom. Before the palette exists,
    // TFormComponents::WindowHeight stands in for its client height.
    const int paletteHeight = (palette ? palette->height() : TFormComponents::WindowHeight) + paletteFrame.top()
                              + paletteFrame.bottom();
    // PlaceToolWindows works relative to the work area: it is given the ribbon's bottom as an
    // offset from the area's top. Each rect is then moved by the area's top-left to give screen
    // coordinates.
    ToolWindowPlacement place = PlaceToolWindows(area.size(), ScreenBottomOf(m_ribbon) - area.top(), paletteHeight);
    for (QRect *rect : {&place.menuWindow, &place.palette, &place.inspector})
        rect->translate(area.topLeft());
    return place;
}

void TForm1::placeInspector()
{
    const QRect inspector = toolWindowPlaces().inspector;
    // The inspector's window is made anew at every switch, always at Position.
    m_dsnInspector->Position = {inspector.top(), inspector.left(), inspector.width(), inspector.height()};
    m_dsnInspector->SetWindowBounds(inspector.left(), inspector.top(), inspector.width(), inspector.height());
}

void TForm1::showPalette(bool withScheme)
{
    if (TFormComponents *palette = m_peers.FormComponents)
        showToolWindow(palette, toolWindowPlaces().palette,
                       withScheme ? [palette](int code) { palette->SetColorScheme(code); } : SchemeSetter());
}

void TForm1::showToolWindow(QWidget *window, const QRect &frame, const SchemeSetter &setScheme)
{
    // The frame, decoration included, is placed before the window is shown, so it never appears at
    // its old place first.
    SetFrameGeometry(window, frame, this);
    if (setScheme)
        setScheme(m_colorScheme);
    window->show();
}

// A window the user moved stays where it is; one closed comes back in its place.
void TForm1::bringBackDesignTools()
{
    const TInspectorFm *inspector = m_dsnInspector->Window();
    // The inspector window is brought back only while the inspector is active and its window is
    // missing or hidden. It is placed first, so it returns to its standard place.
    if (m_dsnInspector->Active() && !(inspector && inspector->isVisible())) {
        placeInspector();
        m_dsnInspector->ShowWindow();
    }
    if (m_peers.FormComponents && !m_peers.FormComponents->isVisible())
        showPalette(false);
}

void TForm1::bringBackToolWindows()
{
    if (m_peers.FormMenu && !m_peers.FormMenu->isVisible())
        showMenuWindow(false);
    bringBackDesignTools();
}

// ---------------------------------------------------------------- status bar

void TForm1::IdIPWatch1StatusChanged(const QString &address)
{
    const bool connected = address != QLatin1String("127.0.0.1") && address != AddressWatcher::NoAddress
                           && !address.isEmpty();
    if (connected) {
        m_conetado->setText(QStringLiteral("Status na Rede: Conectado"));
        m_ip->setText(QStringLiteral("IP: ") + address);
    } else {
        m_conetado->setText(QStringLiteral("Status na Rede: Desonectado"));
        m_ip->setText(QStringLiteral("IP: Indefinido"));
    }
}

// ---------------------------------------------------------------- toggles

void TForm1::showAutoSave(bool down)
{
    m_items.dxBarLargeButtonAutoSave->setChecked(down);
    m_items.dxBarLargeButtonAutoSave->setText(down ? QStringLiteral("Auto Save Ligado")
                                                   : QStringLiteral("Auto Save Desligado"));
    if (down)
        m_timerAutoSave.start();
    else
        stopAutoSave();
}

void TForm1::stopAutoSave()
{
    m_timerAutoSave.stop();
    m_autoSaveWhenIdle->cancel();
}

bool TForm1::AutoSaveWaiting() const
{
    return m_autoSaveWhenIdle->waiting();
}

void TForm1::showCompactar(bool down)
{
    m_items.dxBarLargeButtonCompactarProjetos->setChecked(down);
    m_items.dxBarLargeButtonCompactarProjetos->setText(down ? QStringLiteral("Usar Compactação")
                                                            : QStringLiteral("Não Usar Compactação"));
}

void TForm1::showDebug(bool down)
{
    RibbonAction *debug = m_items.dxBarLargeButtonDebugView;
    debug->setChecked(down);
    debug->setText(down ? QStringLiteral("Debug Ativo") : QStringLiteral("Debug Inativo"));
    debug->setLargeImageIndex(down ? RibbonPictures::DebugOn : RibbonPictures::DebugOff);
}

void TForm1::showMostrarOrdem(bool down)
{
    RibbonAction *order = m_items.dxBarLargeButtonMostrarOrdem;
    order->setChecked(down);
    order->setText(down ? QStringLiteral("Mostrar Ordem") : QStringLiteral("Ocultar Ordem"));
    order->setLargeImageIndex(down ? RibbonPictures::OrderShown : RibbonPictures::OrderHidden);
}

void TForm1::persistToggle(const RibbonAction *toggle, const QString &settingName,
                           void (TForm1::*show)(bool))
{
    // The toggle's down state has already changed when its click arrives.
    const bool down = toggle->isChecked();
    const TRegZentavo store(ProductZentScreen, programPath());
    // Written under ProductZentScreen, the same key FormCreate reads these options from.
    store.WriteSetting(settingName, boolText(down), ProductZentScreen);
    (this->*show)(down);
}

void TForm1::dxBarLargeButtonDebugViewClick()
{
    persistToggle(m_items.dxBarLargeButtonDebugView, QStringLiteral("debug"), &TForm1::showDebug);
}

void TForm1::dxBarLargeButtonAutoSaveClick()
{
    persistToggle(m_items.dxBarLargeButtonAutoSave, QStringLiteral("auto_save"), &TForm1::showAutoSave);
}

void TForm1::dxBarLargeButtonCompactarProjetosClick()
{
    persistToggle(m_items.dxBarLargeButtonCompactarProjetos, QStringLiteral("compactar"),
                  &TForm1::showCompactar);
}

void TForm1::dxBarLargeButtonMostrarOrdemClick()
{
    persistToggle(m_items.dxBarLargeButtonMostrarOrdem, QStringLiteral("mostrar_ordem"),
                  &TForm1::showMostrarOrdem);
    // Read again after persistToggle, which has already redrawn the button. Every open editor then
    // gets the same state.
    const bool down = m_items.dxBarLargeButtonMostrarOrdem->isChecked();
    for (TFormPocket *editor : QList<TFormPocket *>(m_context.openScreens()))
        editor->SetShowOrder(down);
}

// ---------------------------------------------------------------- folder shortcuts

void TForm1::openSettingFolder(const QString &command, const QString &settingName, bool folderOfFileSetting)
{
    const TRegZentavo store(ProductZentScreen, programPath());
    const QString value = store.ReadSetting(settingName, ProductDefault);
    // "ultimo" holds a file path, so its folder part is opened. The other settings hold folders
    // directly.
    const QString folder = folderOfFileSetting ? folderOfFile(value) : value;
    // The desktop's file opener may start and fail on its own, and nothing
    // tells the program: a folder that is not there is never handed to it.
    const QFileInfo found(folder);
    // Short-circuits: the shell is asked only for an existing folder. A false answer from open
    // falls through to the last message.
    if (!folder.isEmpty() && found.isDir() && m_shell->open(folder))
        return;
    // The user learns which folder it is, to reach it another way.
    const QString shown = QDir::toNativeSeparators(folder);
    QString text;
    // Traced: an empty or bare-file setting gives the first message, a missing path the second and
    // a file path the third. A folder the shell would not open gives the last.
    if (folder.isEmpty())
        text = QStringLiteral("Não há pasta definida para \"%1\".").arg(command);
    else if (!found.exists())
        text = QStringLiteral("Não foi possível abrir a pasta \"%1\" (%2): a pasta não existe.").arg(shown, command);
    else if (!found.isDir())
        text = QStringLiteral("Não foi possível abrir a pasta \"%1\" (%2): o caminho não é uma pasta.")
                   .arg(shown, command);
    else
        text = QStringLiteral("Não foi possível abrir a pasta \"%1\" (%2). Verifique se há um gerenciador de "
                              "arquivos instalado para abri-la.")
                   .arg(shown, command);
    m_context.messages().notify(QStringLiteral("suiDialog"), text, MessageService::Icon::Warning);
}

void TForm1::dxBarLargeButtonPastaAtualClick()
{
    openSettingFolder(QStringLiteral("Pasta do Projeto Atual"), QStringLiteral("ultimo"), true);
}

void TForm1::dxBarLargeButtonPastaProjetosClick()
{
    openSettingFolder(QStringLiteral("Pasta de Projetos"), QStringLiteral("DirProjetos"));
}

void TForm1::dxBarLargeButtonPastaTemplatesClick()
{
    openSettingFolder(QStringLiteral("Pasta de Templates"), QStringLiteral("TemplatesDir"));
}

void TForm1::dxBarLargeButtonPastaImagensClick()
{
    openSettingFolder(QStringLiteral("Pasta de Imagens"), QStringLiteral("ImagesDir"));
}

void TForm1::dxBarLargeButton2Click()
{
    openSettingFolder(QStringLiteral("Pasta de Sons"), QStringLiteral("SoundsDir"));
}

// ---------------------------------------------------------------- other commands

void TForm1::Sair1Click()
{
    close();
}

void TForm1::Inspector1Click()
{
    // Where a user looks for the property inspector once its window was closed.
    bringBackDesignTools();
}

void TForm1::dxBarButtonAjudaClick()
{
}

// ---------------------------------------------------------------- help tab

void TForm1::dxBarLargeButtonSobreClick()
{
    // With no About window set, the command does nothing.
    if (!m_peers.FormSobre)
        return;
    m_peers.FormSobre->Prepare(AppVersionText(2, false), m_colorScheme);
    // Uses exec directly rather than m_modalRunner, so a replaced runner does not drive it and no
    // activity mark is held.
    m_peers.FormSobre->exec();
}

void TForm1::dxBarLargeButtonAtualizaClick()
{
    const auto question = [this](const QString &caption, const QString &text) {
        const int answer = m_context.messages().ask(caption, text, MessageService::Buttons::YesNo,
                                                     MessageService::Icon::Information);
        // Every answer other than Yes, a closed question included, becomes 0.
        return answer == MessageService::Yes ? int(MessageService::Yes) : 0;
    };
    const auto installer = [this](int colorScheme, const QUrl &address) {
        // Without an installer window the installation step does nothing.
        if (m_peers.AutoInstaller)
            m_peers.AutoInstaller->RunInstallation(colorScheme, address);
    };
    // A temporary launcher takes this window's question, installer and program starter for one run
    // of the update check.
    UpdaterLauncher(programPath(), question, installer, m_programStarter)
        .dxBarLargeButtonAtualizaClick(m_colorScheme);
}

void TForm1::dxBarButtonNossoSiteClick()
{
    // The address comes from MakerWebAddress by link kind; open's result is not checked here.
    m_shell->open(MakerWebAddress(MakerWebLink::Site).toString());
}

void TForm1::dxBarButtonNossoSistemaClick()
{
    m_shell->open(MakerWebAddress(MakerWebLink::Sistema).toString());
}

void TForm1::dxBarButtonDownloadsClick()
{
    m_shell->open(MakerWebAddress(MakerWebLink::Downloads).toString());
}

void TForm1::dxBarButtonTutoriaisClick()
{
    m_shell->open(MakerWebAddress(MakerWebLink::Tutoriais).toString());
}

void TForm1::dxBarLargeButtonCatalogosClick()
{
    m_shell->open(MakerWebAddress(MakerWebLink::Catalogos).toString());
}

// The commands below open windows and run project, editing and delivery
// work that joins the program later; until then they do nothing.

void TForm1::PredefinirFuncoesdxBarLargeButton1Click()
{
    ShowVariableFunctions(m_colorScheme);
}

void TForm1::ShowVariableFunctions(int colorScheme)
{
    TFormFuncaoVariavel *window = m_peers.FormFuncaoVariavel;
    if (!window)
        return;
    // The seams are handed over at every opening, so runners or services replaced since the last
    // time take effect. The window marks the project modified through the callback.
    window->SetProject(&m_session.model(), [this] { MarkProjectModified(); });
    window->SetMessageService(m_context.sharedMessages());
    window->SetModalRunner(m_modalRunner);
    window->SetColorScheme(colorScheme);
    window->Prepare();
    RunModal(*window);
}
void TForm1::dxBarLargeButton5Click()
{
    // With no configuration window set, the command does nothing.
    if (m_peers.FormComponentConfig)
        RunModal(*m_peers.FormComponentConfig);
}
