#include "app/ApplicationWindows.h"

#include "app/AutoInstaller.h"
#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "app/Form_Sobre.h"
#include "bindings/forms/ControlBindingEditor.h"
#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/Form_FuncaoVariavel.h"
#include "bindings/forms/Form_Funcoes.h"
#include "bindings/forms/Form_Nomear.h"
#include "bindings/forms/Form_Mon.h"
#include "bindings/forms/Form_Sons.h"
#include "bindings/forms/ModuleCommandDialogs.h"
#include "bindings/forms/PickActionDialogs.h"
#include "app/StartupChecks.h"
#include "core/files/ZippedProject.h"
#include "core/settings/RegZentavo.h"
#include "core/util/SpecialFolders.h"
#include "platform/registry/RegistryRoutines.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/forms/Form_LogErros.h"
#include "delivery/forms/Form_Pda.h"
#include "delivery/forms/Form_Simulando.h"
#include "designer/widgets/DsnStage.h"
#include "designer/forms/Form_Component_Config.h"
#include "designer/forms/Form_Components.h"
#include "editors/forms/Form_InsertMenu.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Propriedades.h"
#include "editors/forms/Form_NomearTemplate.h"
#include "editors/forms/Form_Template.h"
#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/WindowOwnership.h"

#include <QCoreApplication>
#include <QTimer>

template <typename Window>
Window *ApplicationWindows::createWithoutScheme()
{
    auto window = std::make_unique<Window>();
    Window *created = window.get();
    m_windows.push_back(std::move(window));
    m_order.append(QString::fromLatin1(Window::staticMetaObject.className()));
    return created;
}

template <typename Window>
Window *ApplicationWindows::create(int colorScheme)
{
    Window *created = createWithoutScheme<Window>();
    created->SetColorScheme(colorScheme);
    return created;
}

ApplicationWindows::ApplicationWindows(int colorScheme)
{
    // The windows read their settings from one reading of the settings file,
    // and what they set is written once, when they are all built.
    RegistrySession settings;
    // Each window joins this sequence in its place as it is built.
    m_form1 = create<TForm1>(colorScheme);
    // Every dialog opens above the window it was opened from, every tool
    // window stays above this one.
    // Each dialog opens centred over that window, the same place each time;
    // made first, so it places a dialog once the ownership has named its owner.
    m_dialogPlacement = std::make_unique<DialogPlacement>(m_form1);
    m_dialogOwnership = std::make_unique<DialogOwnership>(m_form1);
    MainWindowPeers peers;
    peers.FormComponentConfig = createWithoutScheme<TFormComponentConfig>();
    peers.FormCompactar = create<TFormCompactar>(colorScheme);
    peers.FormBackupList = create<TFormBackupList>(colorScheme);
    ActionDialogSet actions;
    peers.FormMenu = create<TFormMenu>(colorScheme);
    actions.menu = create<TFormAddMenu>(colorScheme);
    actions.cenas = create<TFormAddCenas>(colorScheme);
    actions.acelerometro = create<TFormAddAcelerometro>(colorScheme);
    actions.som = create<TFormAddSom>(colorScheme);
    peers.FormProjeto = create<TFormProjeto>(colorScheme);
    actions.individual = create<TFormAddIndividual>(colorScheme);
    auto *formMon = create<TFormMon>(colorScheme);
    peers.FormPropriedades = create<TFormPropriedades>(colorScheme);
    peers.FormComponents = create<TFormComponents>(colorScheme);
    peers.FormInsertMenu = create<TFormInsertMenu>(colorScheme);
    peers.FormInsertTela = create<TFormInsertTela>(colorScheme);
    peers.FormInicial = create<TFormInicial>(colorScheme);
    peers.FormSimulando = create<TFormSimulando>(colorScheme);
    peers.FormPda = create<TFormPda>(colorScheme);
    auto *formFuncoes = create<TFormFuncoes>(colorScheme);
    auto *formTemplate = create<TFormTemplate>(colorScheme);
    peers.FormAppleServer = create<TFormAppleServer>(colorScheme);
    actions.temporizacao = create<TFormTemporizacao>(colorScheme);
    actions.sistema = create<TFormAddSistema>(colorScheme);
    auto *formNomearTemplate = create<TFormNomearTemplate>(colorScheme);
    peers.AutoInstaller = create<TAutoInstaller>(colorScheme);
    peers.FormSobre = create<TFormSobre>(colorScheme);
    peers.FormFuncaoVariavel = create<TFormFuncaoVariavel>(colorScheme);
    auto *nomearClasse = create<TNomearClasse>(colorScheme);
    actions.variaveis = create<TFormAddTemplate>(colorScheme);
    auto *nomearGrupo = create<TNomearGrupo>(colorScheme);
    peers.FormFuncaoVariavel->SetNameDialogs(nomearClasse, nomearGrupo);
    peers.LogErros = create<TLogErros>(colorScheme);
    peers.FormSons = create<TFormSons>(colorScheme);
    peers.FormAndroidServer = create<TFormAndroidServer>(colorScheme);

    // The action and binding windows, as the editors reach them.
    auto *bindings = new ControlBindingEditor(formFuncoes, formMon, actions, m_form1);
    m_form1->SetBindingEditor(bindings);
    bindings->setVariableFunctionsOpener([form1 = m_form1](int scheme) { form1->ShowVariableFunctions(scheme); });

    peers.FormProjeto->SetMainForm(m_form1);
    peers.FormPropriedades->SetContext(&m_form1->Context());
    peers.FormPropriedades->SetScreensCloser([form1 = m_form1] { return form1->CloseAllScreens(); });
    peers.FormInicial->SetMainForm(m_form1);
    peers.FormInicial->SetFormProjeto(peers.FormProjeto);
    peers.FormComponentConfig->SetFormComponents(peers.FormComponents);
    // Progress windows show over the main window.
    peers.FormCompactar->SetOwnerWindow(m_form1);
    peers.AutoInstaller->SetOwnerWindow(m_form1);

    m_colorir.Register(peers.FormComponents.data());
    m_colorir.Register(peers.FormInicial.data());
    m_colorir.Register(peers.FormSimulando.data());
    m_colorir.Register(peers.FormProjeto.data());
    m_colorir.Register(peers.AutoInstaller.data());
    m_colorir.Register(peers.FormMenu.data());
    m_colorir.Register(peers.FormInsertMenu.data());
    m_colorir.Register(peers.FormInsertTela.data());
    m_colorir.Register(formTemplate);
    m_colorir.Register(formNomearTemplate);
    m_form1->SetPeers(peers);
    m_form1->ConnectMenuWindow();

    // The editors reach the template window and the library through the
    // editing context; dialogs run through the main window's runner.
    EditingContext &context = m_form1->Context();
    context.setModalRunner([form1 = m_form1](QDialog &dialog) { return form1->RunModal(dialog); });
    formTemplate->SetContext(&context);
    formTemplate->SetLibrary(peers.FormMenu->Template());
    formTemplate->SetNameDialog(formNomearTemplate);
    context.setTemplateWindow(formTemplate);

    TForm1 *form1 = m_form1;
    peers.LogErros->SetProject(
        VerificationProjectOf(form1->Session(), [form1] { return form1->DeliveryCompileOptions(); }));
    peers.FormSimulando->SetFeedbackTable(&form1->Session().moduleFeedbackTable());
    // Its rows and its "Executar" belong to the project they were made from,
    // in the folder it was compiled into.
    QObject::connect(&form1->Session(), &ProjectSession::modelReplaced, peers.LogErros.data(),
                     &TLogErros::ForgetProject);
    QObject::connect(&form1->Session(), &ProjectSession::projectFileChanged, peers.LogErros.data(),
                     &TLogErros::ForgetProject);
    // The verification run hands its device model to the simulator.
    QObject::connect(peers.LogErros, &TLogErros::DeviceModelCompiled, peers.FormSimulando,
                     [simulator = peers.FormSimulando](const TMenu_Geral &menus) { simulator->Menus = menus; });
    QObject::connect(peers.LogErros, &TLogErros::GoToErrorRequested, form1,
                     [form1, log = peers.LogErros](const ErrorLocation &location) {
                         form1->GoToError(location, log->ColorScheme());
                     });
    QObject::connect(peers.LogErros, &TLogErros::ExecutarRequested, form1,
                     [form1, simulator = peers.FormSimulando](int target) {
                         if (target == TForm1::TargetSimulate && simulator)
                             form1->ShowSimulator(simulator->Menus);
                         else if (target == TForm1::TargetWindowsMobile)
                             form1->ShowPdaWindow();
                         else if (target == TForm1::TargetApple || target == TForm1::TargetAndroid)
                             form1->ShowServerWindow(target);
                     });
    // The action dialogs offer the sounds as the library last stored them.
    QObject::connect(peers.FormSons, &TFormSons::SoundsStored, form1,
                     [form1] { form1->Context().fillSoundPickList(); });
    peers.FormPda->SetProject(PdaProjectOf(form1));
    // The export window's lines belong to the project they were made for.
    QObject::connect(&form1->Session(), &ProjectSession::modelReplaced, peers.FormPda.data(),
                     &TFormPda::ForgetProject);
    QObject::connect(&form1->Session(), &ProjectSession::projectFileChanged, peers.FormPda.data(),
                     &TFormPda::ForgetProject);
    QObject::connect(m_form1, &TForm1::ColorSchemeChosen, m_form1,
                     [this](int code) { m_colorir.ApplyScheme(code); });

    // The program is the main window: closing it ends the run even while a
    // window without a parent (the verification window) is still open.
    m_quit = [] { QCoreApplication::quit(); };
    QObject::connect(m_form1, &TForm1::MainWindowClosed, m_form1, [this] {
        if (m_quit)
            m_quit();
    });
}

void ApplicationWindows::setQuit(std::function<void()> quit)
{
    m_quit = std::move(quit);
}

bool ApplicationWindows::startModuleListener(QString *error, quint16 port, const QHostAddress &address)
{
    TFormSimulando *simulator = m_form1->Peers().FormSimulando;
    return simulator && simulator->StartListener(error, port, address);
}

bool ApplicationWindows::start(quint16 port, const QHostAddress &address)
{
    // Nothing may open over a start-up message: the placement timer (which
    // opens the start dialog) waits until the messages are answered.
    QTimer *placement = m_form1->Timer1();
    placement->stop();
    QString error;
    if (!startModuleListener(&error, port, address)) {
        m_form1->Context().messages().notify(QStringLiteral("ZentVantix Screen"), error, MessageService::Icon::Error);
        return false;
    }
    // What an open of a zipped project killed midway staged (as much as a
    // copy of the project's pictures, hidden in its folder) goes now rather
    // than at the next open; its records and marks tell it from anything of
    // the user's. The project file it kept stays: the note on the missing
    // project file names it.
    if (const QString appData = AppDataFolder(); !appData.isEmpty())
        ZippedProject::RemoveUnpackLeftovers(appData + QStringLiteral("temp/"));
    // A restore of the last project killed after its project file came in
    // still owes the dated backup of the one it replaced: made now, so
    // "Reverter Backup" offers it from the start.
    QString last = TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath())
                       .ReadSetting(QStringLiteral("ultimo"), ProductZentScreen);
    if (last.endsWith(QStringLiteral(".ziz")))
        last = last.chopped(4) + QStringLiteral(".zif");
    if (last.endsWith(QStringLiteral(".zif")))
        SettleFinishedRestores(last);
    QString settingsProblem;
    if (!SettingsFileReadable(&settingsProblem))
        m_form1->Context().messages().notify(QStringLiteral("ZentVantix Screen"), settingsProblem,
                                   MessageService::Icon::Warning);
    m_form1->show();
    placement->start();
    return true;
}

ApplicationWindows::~ApplicationWindows()
{
    // Later windows may refer to earlier ones, so they go first.
    while (!m_windows.empty())
        m_windows.pop_back();
}
