/*
 * Drives the program's start dialog and its new-project dialog through the main window with Qt
 * Test, the way a user would, and checks the project, the folders and the settings they leave
 * behind. Each test begins from a first run built from the Presets XML and ends by stopping the
 * main window. Each modal dialog picks up the next script queued in m_scripts, in order. So a test
 * queues one lambda for the start dialog and one for the new-project dialog it opens, then calls
 * Timer1Timer, and every script has run when that call returns. m_messages records message boxes
 * and supplies their answers. m_files does the same for file choosers and records how each chooser
 * was set up.
 */
#include "MainWindowFixture.h"
#include "ReceivedArchive.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Compactar.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "app/FrameProjeto.h"
#include "platform/widgets/NetGradient.h"
#include "platform/widgets/PngExtButton.h"
#include "platform/widgets/PngExtButtonCaption.h"
#include "core/settings/RegZentavo.h"
#include "core/util/FolderNameCheck.h"
#include "core/util/SpecialFolders.h"
#include "platform/widgets/RibbonAction.h"

#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QHostAddress>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using zenttest::WriteFile;

namespace {

// Path of a module configuration file used as a base configuration; the tests expect a project
// made from it to be named "casa" with two scenes and four modules.
const QString KivFixture = QStringLiteral(ZENT_KIV_FIXTURE);

// Reads the "ultimo" setting through a fresh settings object, so tests see the last project as the
// next start would find it.
QString lastProject()
{
    return zenttest::ProgramSettings().ReadSetting(QStringLiteral("ultimo"));
}

// The "DirProjetos" setting: the folder under which each new project gets a folder of its own
// name.
QString projectsFolder()
{
    return zenttest::ProgramSettings().ReadSetting(QStringLiteral("DirProjetos"));
}

// Windows Mobile one card; Apple two; Android two, the second 320 high and
// 480 wide with a style outside the icons; two presets of no platform.
const QByteArray Presets = R"(<?xml version="1.0" encoding="UTF-8"?>
<RESOLUCOES>
  <FORMAT><RESOL height="320" width="240" accell="False" style="0" os="0"/></FORMAT>
  <FORMAT>
    <RESOL height="480" width="320" accell="True" style="1" os="2"/>
    <RESOL height="960" width="640" accell="True" style="1" os="3"/>
  </FORMAT>
  <FORMAT>
    <RESOL height="800" width="480" accell="True" style="2" os="4"/>
    <RESOL height="320" width="480" accell="False" style="9" os="5"/>
    <RESOL height="600" width="1024" accell="False" style="2" os="6"/>
    <RESOL height="700" width="1000" accell="False" style="2" os="9"/>
  </FORMAT>
</RESOLUCOES>)";

} // namespace

// The start dialog and the new-project dialog, driven through the main
// window as the program runs them, with scripted answers.
class TestProjectDialogs : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    // Every test starts from a first run whose preset file is Presets, so the card lists and sizes
    // asserted below come from that XML.
    void init() { startFirstRun(Presets); }
    // Stops the main window after every test, so no dialog, script or open project carries over to
    // the next.
    void cleanup() { stopMainWindow(); }

    void startDialogFollowsThePlacementTimer();
    void startDialogDrawsItsBackgroundWithoutKeepingIt();
    void newProjectFromAPresetThenReopenedAtTheNextStart();
    void newProjectFromAModuleConfiguration();
    void unreadableSettingsStillMakeANewProjectInTheDefaultFolder();
    // Qt Test runs newProjectRules once for each row added here, and the columns are read back
    // there with QFETCH and QTEST.
    void newProjectRules_data();
    void newProjectRules();
    void cancelChangesNothing();
    void failedImportLeavesNoHalfProject();
    void failedSaveLeavesTheOpenProject();
    void cardsOfEachPlatform();
    void choosingAPlatformAgainKeepsTheSelection();
    void switchingPlatformsClearsTheSelection();
    void doubleClickOnACardSaves();
    void missingPresetsFileIsReported();
    void baseConfigurationNamesTheProject_data();
    void baseConfigurationNamesTheProject();
    void folderFieldBrowsesForAFolder();
    void lastProjectMissingKeepsTheDialogOpen_data();
    void lastProjectMissingKeepsTheDialogOpen();
    void openProjectChoosesAndRecords_data();
    void openProjectChoosesAndRecords();
    void lastZippedProjectIsUnpacked();
    void receivedArchiveOpensFromBesideItself_data();
    void receivedArchiveOpensFromBesideItself();
    void openProjectCancelledStays();
    void leavingClosesTheMainWindow_data();
    void leavingClosesTheMainWindow();
    void captionsRunTheirCommands_data();
    void captionsRunTheirCommands();
    void captionsLightAndFocusTheirButtons();
    void focusFrameShowsTheCommandOfEnter();
    void newCommandShowsTheDialogWithTheScheme();
    void newProjectIsPackedWithCompressionOn_data();
    void newProjectIsPackedWithCompressionOn();

private:
    // Shows the new-project dialog on its own, as its command does.
    void showProjeto()
    {
        // Sets the scheme held in m_scheme on the dialog before showing it. show() does not block,
        // so a test that uses this helper drives the dialog directly after the call instead of
        // through m_scripts.
        projeto().SetColorScheme(m_scheme);
        projeto().show();
    }

    // QTest::mouseClick with no position presses and releases at the centre of the button.
    static void click(TPngExtButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The start dialog shown at start-up, one of its buttons clicked there:
    // whether the dialog was still open after the click.
    bool startDialogStaysOpenAfter(TPngExtButton *(TFormInicial::*button)() const)
    {
        // The script runs inside Timer1Timer while the modal start dialog is still up. That lets
        // it read the dialog's visibility right after the click, before the dialog returns.
        bool open = false;
        m_scripts << [&](QDialog &dialog) {
            click((inicial().*button)());
            open = dialog.isVisible();
        };
        // Calling the timer handler directly runs the start dialog at once, rather than waiting
        // for Timer1 to fire, so the script has run by the time it returns.
        form().Timer1Timer();
        return open;
    }

    // setText goes through the field's change signals as typing would, so fields that follow the
    // name, such as the folder field Edit2, update too.
    void typeName(const QString &name) { projeto().Edit1()->setText(name); }

    // Selects the card of that height and width on the shown strip.
    void selectCard(int height, int width)
    {
        // Takes the first card whose height and width both match; clicking it selects it. If no
        // card matches, the test is marked failed.
        for (TTemplateProjeto *card : projeto().FrameProjeto1()->Templates()) {
            if (card->Altura() == height && card->Largura() == width) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL("no such card");
    }

    QString projectFileNamed(const QString &name) const
    {
        // Each project lives in a folder named after it: "Casa" gives <projects>/Casa/Casa.zif.
        return projectsFolder() + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".zif");
    }

    // Opens a project written here as the open project of the main window.
    QString openSampleProject(const QString &name)
    {
        // A project of 800x600 whose object seed is 41. newProjectRules checks that 41 carries
        // over into the project made next.
        const ProjectModel model = SampleProjectBuilder::newProject(QStringLiteral("Sala"))
                                       .name(name)
                                       .screenSize(800, 600)
                                       .objectSeed(41)
                                       .project();
        const QString file = sampleProjectFile(name);
        // Makes the file the main window's open project and records it as the last project. Tests
        // that expect a refusal can then compare both against what they were before.
        openProjectFile(model, file);
        store().WriteSetting(QStringLiteral("ultimo"), file);
        return file;
    }

    // Texts of every message box shown so far; failure messages join them so an unexpected message
    // shows in the test log.
    QStringList messageTexts() const { return m_messages->texts(); }
};

void TestProjectDialogs::startDialogFollowsThePlacementTimer()
{
    // The main window creates its forms at start-up in exactly this order, with the start dialog,
    // TFormInicial, among them.
    QCOMPARE(m_windows->creationOrder(),
             (QStringList{QStringLiteral("TForm1"), QStringLiteral("TFormComponentConfig"),
                          QStringLiteral("TFormCompactar"), QStringLiteral("TFormBackupList"),
                          QStringLiteral("TFormMenu"), QStringLiteral("TFormAddMenu"),
                          QStringLiteral("TFormAddCenas"), QStringLiteral("TFormAddAcelerometro"),
                          QStringLiteral("TFormAddSom"), QStringLiteral("TFormProjeto"),
                          QStringLiteral("TFormAddIndividual"), QStringLiteral("TFormMon"),
                          QStringLiteral("TFormPropriedades"), QStringLiteral("TFormComponents"), QStringLiteral("TFormInsertMenu"),
                          QStringLiteral("TFormInsertTela"), QStringLiteral("TFormInicial"),
                          QStringLiteral("TFormSimulando"), QStringLiteral("TFormPda"), QStringLiteral("TFormFuncoes"),
                          QStringLiteral("TFormTemplate"), QStringLiteral("TFormAppleServer"),
                          QStringLiteral("TFormTemporizacao"), QStringLiteral("TFormAddSistema"),
                          QStringLiteral("TFormNomearTemplate"), QStringLiteral("TAutoInstaller"),
                          QStringLiteral("TFormSobre"), QStringLiteral("TFormFuncaoVariavel"),
                          QStringLiteral("TNomearClasse"), QStringLiteral("TFormAddTemplate"),
                          QStringLiteral("TNomearGrupo"), QStringLiteral("TLogErros"), QStringLiteral("TFormSons"),
                          QStringLiteral("TFormAndroidServer")}));
    // Both values are captured by the script while the start dialog is open; they are checked only
    // after it has closed.
    QString version;
    int scheme = 0;
    m_scripts << [&](QDialog &) {
        version = inicial().LabelVersao()->text();
        scheme = inicial().ColorScheme();
    };
    // Unlike the other tests, this one starts the real Timer1. QTRY_COMPARE keeps the event loop
    // running until the timer has fired and shown the start dialog.
    form().Timer1()->start();
    QTRY_COMPARE(m_shown, QStringList{QStringLiteral("TFormInicial")});
    QCOMPARE(version, QStringLiteral("%1.%2.%3.%4")
                          .arg(ZENT_VERSION_MAJOR)
                          .arg(ZENT_VERSION_MINOR)
                          .arg(ZENT_VERSION_PATCH)
                          .arg(ZENT_VERSION_TWEAK));
    QCOMPARE(scheme, 15647140);
    // Until a project is open, the window holds a new one.
    QCOMPARE(form().MenuR().value(0).nome, QStringLiteral("Principal"));
}

void TestProjectDialogs::startDialogDrawsItsBackgroundWithoutKeepingIt()
{
    QImage shot;
    bool keepsAPicture = false;
    // Grabs the dialog while it is on screen and looks for any label holding a pixmap. None may
    // hold one, so the background must be painted rather than stored in a label.
    m_scripts << [&](QDialog &dialog) {
        shot = dialog.grab().toImage();
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            keepsAPicture = keepsAPicture || !label->pixmap().isNull();
    };
    form().Timer1Timer();
    QVERIFY(!shot.isNull());
    QVERIFY(!keepsAPicture);
    // Above the command buttons the dialog shows its background alone.
    const QRect sky(0, 0, shot.width(), 270);
    QCOMPARE(shot.copy(sky).convertToFormat(QImage::Format_ARGB32),
             StartDialogBackground(shot.size()).copy(sky).convertToFormat(QImage::Format_ARGB32));
}

void TestProjectDialogs::newProjectFromAPresetThenReopenedAtTheNextStart()
{
    bool pictured = false;
    // Two scripts in order: the first runs in the start dialog and clicks "Novo Projeto"; the
    // second runs in the new-project dialog that click opens.
    m_scripts << [this, &pictured](QDialog &) {
        // The command pictures are drawn once the dialog is seen.
        pictured = !inicial().NovoProjetoButton()->ImageEnable().isNull()
                   && !inicial().SairButton()->ImageOver().isNull();
        click(inicial().NovoProjetoButton());
    }
              << [this](QDialog &) {
                     projeto().AndroidButton()->click();
                     // Picks the second Android preset, 320 high and 480 wide with accell False,
                     // which is why the project checked below has no accelerometer.
                     selectCard(320, 480);
                     typeName(QStringLiteral("Casa"));
                     projeto().Memo1()->setPlainText(QStringLiteral("Casa de praia"));
                     projeto().SalvarProjetoButton()->click();
                 };
    form().Timer1Timer();
    // m_shown lists the dialogs shown, in the order they were shown.
    QCOMPARE(m_shown, (QStringList{QStringLiteral("TFormInicial"), QStringLiteral("TFormProjeto")}));
    QVERIFY(pictured);
    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    QVERIFY2(m_messages->shown.isEmpty(), qPrintable(messageTexts().join(u'\n')));

    const QString file = projectFileNamed(QStringLiteral("Casa"));
    QVERIFY(QFileInfo(file).isFile());
    // Saving makes image and sound folders beside the project file, and output copies of both.
    for (const char *sub : {"Images", "Sounds", "output/Images", "output/Sounds"})
        QVERIFY2(QDir(QFileInfo(file).absolutePath() + QLatin1Char('/') + QLatin1String(sub)).exists(), sub);
    QCOMPARE(form().Folders().ProjectFile, file);
    QCOMPARE(form().Project().ProjectName, QStringLiteral("Casa"));
    QCOMPARE(form().Project().ProjectDescription, QStringLiteral("Casa de praia"));
    QCOMPARE(form().Project().ScreenWidth, 480);
    QCOMPARE(form().Project().ScreenHeight, 320);
    QVERIFY(!form().Project().UseAccelerometer);
    // The new project gets a first menu whose first screen is named "Tela 1".
    QCOMPARE(form().MenuR().value(0).janelas.value(0).nome, QStringLiteral("Tela 1"));
    QCOMPARE(lastProject(), file);

    // The next start reopens it.
    m_scripts << [this](QDialog &) { click(inicial().AbrirUltimoProjetoButton()); };
    startProgram();
    // After the restart no project is open until the start dialog has run.
    QCOMPARE(form().Folders().ProjectFile, QString());
    form().Timer1Timer();
    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    QCOMPARE(form().Folders().ProjectFile, file);
    QCOMPARE(form().Project().ProjectName, QStringLiteral("Casa"));
    QCOMPARE(form().Project().ScreenWidth, 480);
    QCOMPARE(form().Project().ScreenHeight, 320);
    QVERIFY(m_messages->shown.isEmpty());
}

// A settings file with a bad line is told once at start, its reason in
// Portuguese; the program then runs on the settings of a first start: "Novo
// Projeto" makes the project in the default projects folder, and the file
// stays as the user left it.
void TestProjectDialogs::unreadableSettingsStillMakeANewProjectInTheDefaultFolder()
{
    // The settings file path comes from ZENTSCREEN_REGISTRY. The appended section header has no
    // closing bracket, so the file now ends on a bad line.
    const QString settingsFile = qEnvironmentVariable("ZENTSCREEN_REGISTRY");
    const QByteArray damaged = zenttest::FileBytes(settingsFile) + "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\n";
    // Because the appended line ends in a newline, its line number equals the newline count. For
    // example, 12 lines before the append give "linha 13" in the message.
    QVERIFY(damaged.count('\n') > 10);
    WriteFile(settingsFile, damaged);
    // Nothing of a first start is left but the damaged file.
    QVERIFY(QDir(CommonDocumentsFolder()).removeRecursively());
    // Reads the scheme before the restart, as the main window would at start-up.
    m_scheme = ReadStartupColorScheme(QCoreApplication::applicationFilePath());
    startProgram();
    // Starts the windows on the local host, then stops Timer1 so that the start dialog runs only
    // when the test calls Timer1Timer.
    QVERIFY(m_windows->start(0, QHostAddress::LocalHost));
    form().Timer1()->stop();

    // The damaged file is reported exactly once, with its line number, its native path and the
    // fallback to default settings.
    QCOMPARE(m_messages->shown.size(), 1);
    const QString told = m_messages->shown[0].text;
    QVERIFY2(told.contains(QStringLiteral("linha %1: seção sem ']'").arg(damaged.count('\n'))), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(settingsFile)), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("configurações padrão")), qPrintable(told));
    // Clearing the recorded messages lets the later emptiness check cover only the new-project
    // flow.
    m_messages->shown.clear();

    m_scripts << [this](QDialog &) { click(inicial().NovoProjetoButton()); }
              << [this](QDialog &) {
                     projeto().AndroidButton()->click();
                     selectCard(320, 480);
                     typeName(QStringLiteral("Casa"));
                     projeto().SalvarProjetoButton()->click();
                 };
    form().Timer1Timer();
    QVERIFY2(m_messages->shown.isEmpty(), qPrintable(messageTexts().join(u'\n')));
    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    // With the settings unreadable, the project is made in ZentScreen/Projetos under the common
    // documents folder.
    const QString file = CommonDocumentsFolder() + QStringLiteral("ZentScreen/Projetos/Casa/Casa.zif");
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(form().Folders().ProjectFile, file);
    QCOMPARE(lastProject(), file);
    // The damaged settings file is left byte for byte as written, even though the last project was
    // recorded.
    QCOMPARE(zenttest::FileBytes(settingsFile), damaged);
}

void TestProjectDialogs::newProjectFromAModuleConfiguration()
{
    // The file chooser will answer with the module configuration.
    m_files->answers = {KivFixture};
    m_scripts << [this](QDialog &) { click(inicial().NovoProjetoButton()); }
              << [this](QDialog &) {
                     // Choosing the base configuration also sets the project name from the file,
                     // here "casa".
                     projeto().BuscaOrigemButton()->click();
                     projeto().CheckUsarShake()->setChecked(true);
                     // The width is overridden to 600. The height stays at 320, the default of the
                     // free-size mode that the dialog opens in.
                     projeto().suiSpinEditLargura()->setValue(600);
                     projeto().SalvarProjetoButton()->click();
                 };
    form().Timer1Timer();
    QCOMPARE(inicial().result(), int(QDialog::Accepted));

    const QString file = projectFileNamed(QStringLiteral("casa"));
    QCOMPARE(form().Folders().ProjectFile, file);
    const ProjectModel &project = form().Project();
    QCOMPARE(project.ProjectName, QStringLiteral("casa"));
    QCOMPARE(project.scenes.size(), 2);
    QCOMPARE(project.scenes[0].nome, QStringLiteral("Jantar"));
    QCOMPARE(project.modules.size(), 4);
    QVERIFY(project.UseShake);
    QCOMPARE(project.ScreenWidth, 600);
    QCOMPARE(project.ScreenHeight, 320);
    QCOMPARE(lastProject(), file);

    // The file on disk holds what the window holds.
    ProjectFileReader reader;
    // Reads the saved file back with an empty model as the start. The scenes it holds must equal
    // those now in the window.
    QVERIFY2(reader.read(file, ProjectModel()), qPrintable(reader.errorString()));
    const ProjectModel saved = reader.takeModel();
    QCOMPARE(saved.scenes, project.scenes);
    QCOMPARE(saved.ProjectName, QStringLiteral("casa"));
}

void TestProjectDialogs::newProjectRules_data()
{
    // Each row gives the platform, whether a card is picked, the free width, the name, whether a
    // folder of that name already exists, and the caption and text of the expected refusal. An
    // empty message means the save must succeed.
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("selectCard");
    QTest::addColumn<int>("width"); // free size
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");

    const QString noSize = QStringLiteral("Selecione um projeto de referência!");
    const QString noName =
        QStringLiteral("Escreva o nome do projeto e selecione uma configuração base, e tente novamente.");
    const QString exists = QStringLiteral("Já existe um projeto com esse nome, tente novamente.");
    const QString atencao = QStringLiteral("Atenção");
    const QString erro = QStringLiteral("Erro");
    const int android = PlatformAndroid;
    const int custom = PlatformCustom;
    // An Android project with no card is refused for size, under "Atenção".
    QTest::newRow("platform without a card") << android << false << 480 << "Casa" << false << atencao << noSize;
    // A zero free size is refused for size before the empty name is looked at, so the size check
    // comes first.
    QTest::newRow("free size of zero, no name") << custom << false << 0 << "" << false << atencao << noSize;
    // With a size but no name and no base file, the refusal asks for both, under "Erro".
    QTest::newRow("empty name without a base file") << custom << false << 480 << "" << false << erro << noName;
    // The test creates this folder first, so the name clashes with an existing project.
    QTest::newRow("existing folder") << custom << false << 480 << "Casa" << true << erro << exists;
    // FolderNameProblem supplies the expected text for names that cannot be folder names: a slash,
    // "..", a colon.
    QTest::newRow("name with a slash") << android << true << 480 << "Casa/Quarto" << false << erro
                                       << FolderNameProblem(QStringLiteral("Casa/Quarto"));
    QTest::newRow("name ..") << custom << false << 480 << ".." << false << erro << FolderNameProblem(QStringLiteral(".."));
    QTest::newRow("name with a colon") << custom << false << 480 << "Casa:1" << false << erro
                                       << FolderNameProblem(QStringLiteral("Casa:1"));
    // A valid Android project using the 800x480 card.
    QTest::newRow("valid") << android << true << 480 << "Casa" << false << QString() << QString();
}

void TestProjectDialogs::newProjectRules()
{
    QFETCH(int, platform);
    QFETCH(bool, selectCard);
    QFETCH(int, width);
    QFETCH(QString, name);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    // A project is opened first so that a refusal can be shown to leave it, its file and the
    // last-project setting untouched.
    const QString opened = openSampleProject(QStringLiteral("Sitio"));
    const ProjectModel before = form().Project();
    const QStringList projectsBefore = QDir(projectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (folderExists)
        QDir().mkpath(projectsFolder() + QLatin1Char('/') + name);

    showProjeto();
    if (platform == PlatformAndroid)
        projeto().AndroidButton()->click();
    if (selectCard)
        this->selectCard(800, 480);
    // The free width is set in every row; in the Android rows it is the selected card that sets
    // the size of the valid project.
    projeto().suiSpinEditLargura()->setValue(width);
    typeName(name);
    // The folder field is kept so the test can check that a refused save leaves it as it was.
    const QString folderField = projeto().Edit2()->text();
    // The save handler is called directly, because the dialog was only shown, not run modally.
    projeto().SalvarProjetoClick();

    if (message.isEmpty()) {
        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(messageTexts().join(u'\n')));
        QCOMPARE(projeto().result(), int(QDialog::Accepted));
        QCOMPARE(form().Folders().ProjectFile, projectFileNamed(name));
        // The height comes from the 800x480 card, not from the free-size fields.
        QCOMPARE(form().Project().ScreenHeight, 800);
        QCOMPARE(form().Project().ObjectSeed, 41); // the picture counter carries on
        return;
    }
    QCOMPARE(m_messages->shown.size(), 1);
    QTEST(m_messages->shown[0].caption, "caption");
    QCOMPARE(m_messages->shown[0].text, message);
    QVERIFY(projeto().isVisible());
    QCOMPARE(projeto().Edit1()->text(), name);
    QCOMPARE(projeto().Edit2()->text(), folderField);
    // Nothing written, nothing of the open project changed.
    QCOMPARE(form().Project(), before);
    QCOMPARE(form().Folders().ProjectFile, opened);
    QCOMPARE(lastProject(), opened);
    // The folder count may grow only by the clashing folder the test made itself.
    QCOMPARE(QDir(projectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
             projectsBefore.size() + (folderExists ? 1 : 0));
    if (folderExists)
        QVERIFY(QDir(projectsFolder() + QLatin1Char('/') + name).isEmpty());
}

void TestProjectDialogs::cancelChangesNothing()
{
    const QString opened = openSampleProject(QStringLiteral("Sitio"));
    const ProjectModel before = form().Project();
    // The New command first asks whether to start a new project; "Yes" lets the dialog show.
    m_messages->answers = {MessageService::Yes}; // "Você deseja iniciar um novo projeto?"
    m_scripts << [this](QDialog &) {
        // Changes every option, both sizes and the name, and then cancels; none of it may reach
        // the project.
        for (QCheckBox *check : {projeto().CheckAcelerometro(), projeto().CheckNuncaDesligar(),
                                 projeto().CheckUsarShake(), projeto().CheckBarraDeslizante()})
            check->setChecked(true);
        projeto().suiSpinEditLargura()->setValue(1024);
        projeto().suiSpinEditAltura()->setValue(768);
        typeName(QStringLiteral("Praia"));
        projeto().CancelarButton()->click();
    };
    // The ribbon's New command shows only the new-project dialog, without the start dialog.
    form().RibbonItems().dxBarButtonNew->trigger();

    QCOMPARE(m_shown, QStringList{QStringLiteral("TFormProjeto")});
    QCOMPARE(projeto().result(), int(QDialog::Rejected));
    // After Cancel the name is cleared and the folder field is reset to the projects folder with a
    // trailing slash.
    QCOMPARE(projeto().Edit1()->text(), QString());
    QCOMPARE(projeto().Edit2()->text(), projectsFolder() + QLatin1Char('/'));
    QCOMPARE(form().Project(), before);
    QCOMPARE(form().Folders().ProjectFile, opened);
    QCOMPARE(lastProject(), opened);
    QVERIFY(!QFileInfo::exists(projectsFolder() + QStringLiteral("/Praia")));
}

void TestProjectDialogs::failedImportLeavesNoHalfProject()
{
    const QString opened = openSampleProject(QStringLiteral("Sitio"));
    const ProjectModel before = form().Project();
    const QString broken = m_dir->filePath(QStringLiteral("quebrado.kiv"));
    // A configuration whose scene number is not a number, so the import fails.
    WriteFile(broken, "<ZENTDATA><CENAS><CENA nome=\"A\" numero=\"x\"/></CENAS></ZENTDATA>");

    showProjeto();
    m_files->answers = {broken};
    projeto().BuscaOrigemButton()->click();
    // Choosing the file names the project after the file's base name, "quebrado".
    QCOMPARE(projeto().Edit1()->text(), QStringLiteral("quebrado"));
    projeto().SalvarProjetoClick();

    // Exactly one error message, naming the file. The dialog stays open, and no project folder is
    // left behind.
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown[0].caption, QStringLiteral("Erro"));
    QVERIFY2(m_messages->shown[0].text.contains(QStringLiteral("quebrado.kiv")), qPrintable(m_messages->shown[0].text));
    QVERIFY(projeto().isVisible());
    QVERIFY(!QFileInfo::exists(projectsFolder() + QStringLiteral("/quebrado")));
    QCOMPARE(form().Project(), before);
    QCOMPARE(form().Folders().ProjectFile, opened);
    QCOMPARE(lastProject(), opened);

    // The folder is free for the next try with a sound configuration.
    m_files->answers = {KivFixture};
    // The same name now succeeds, which shows the failed attempt left no folder in the way.
    projeto().BuscaOrigemButton()->click();
    typeName(QStringLiteral("quebrado"));
    projeto().SalvarProjetoClick();
    QCOMPARE(projeto().result(), int(QDialog::Accepted));
    QCOMPARE(form().Project().scenes.size(), 2);
}

void TestProjectDialogs::newProjectIsPackedWithCompressionOn_data()
{
    QTest::addColumn<bool>("compression");
    QTest::newRow("compression on") << true;
    QTest::newRow("compression off") << false;
}

void TestProjectDialogs::newProjectIsPackedWithCompressionOn()
{
    QFETCH(bool, compression);
    // The ribbon button toggles compression, so it is triggered only in the row that wants it on.
    if (compression)
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger();
    QCOMPARE(form().RibbonItems().dxBarLargeButtonCompactarProjetos->isChecked(), compression);
    showProjeto();
    projeto().AndroidButton()->click();
    selectCard(800, 480);
    typeName(QStringLiteral("Chale"));
    projeto().SalvarProjetoClick();
    QVERIFY2(m_messages->shown.isEmpty(), qPrintable(messageTexts().join(u'\n')));
    const QString file = projectFileNamed(QStringLiteral("Chale"));
    QVERIFY(QFileInfo(file).isFile());
    // Swaps the last four characters, ".zif", for ".ziz": .../Chale/Chale.zif gives
    // .../Chale/Chale.ziz.
    const QString archive = file.left(file.size() - 4) + QStringLiteral(".ziz");
    QCOMPARE(QFileInfo::exists(archive), compression);
    QCOMPARE(lastProject(), file);
}

void TestProjectDialogs::failedSaveLeavesTheOpenProject()
{
    const QString opened = openSampleProject(QStringLiteral("Sitio"));
    const ProjectModel before = form().Project();
    // A folder name of 252 characters can be made; the file name, 4 longer,
    // cannot.
    const QString name(252, QLatin1Char('a'));
    showProjeto();
    typeName(name);
    projeto().SalvarProjetoClick();

    // One error message. The folder made for the attempt is gone, and the open project and last
    // project are unchanged.
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown[0].caption, QStringLiteral("Erro"));
    QVERIFY(projeto().isVisible());
    QVERIFY(!QFileInfo::exists(projectsFolder() + QLatin1Char('/') + name));
    QCOMPARE(form().Project(), before);
    QCOMPARE(form().Folders().ProjectFile, opened);
    QCOMPARE(lastProject(), opened);
}

void TestProjectDialogs::cardsOfEachPlatform()
{
    showProjeto();
    // The dialog opens in free-size mode: its size panel shown, the card panel hidden, and 480 by
    // 320 in the fields.
    QCOMPARE(projeto().Mode(), int(PlatformCustom));
    QVERIFY(projeto().CustomButton()->isChecked());
    QVERIFY(projeto().Panel4()->isVisible());
    QVERIFY(!projeto().Panel3()->isVisible());
    QCOMPARE(projeto().suiSpinEditLargura()->value(), 480);
    QCOMPARE(projeto().suiSpinEditAltura()->value(), 320);

    // Lists the cards on the strip as "heightxwidth", in strip order.
    const auto cards = [this] {
        QStringList shown;
        for (TTemplateProjeto *card : projeto().FrameProjeto1()->Templates())
            shown << QStringLiteral("%1x%2").arg(card->Altura()).arg(card->Largura());
        return shown;
    };
    projeto().WindowsMobileButton()->click();
    QCOMPARE(projeto().Mode(), int(PlatformWindowsMobile));
    // Each platform button shows the presets of its own os codes: os 0 for one platform, os 2 and
    // 3 for another.
    QCOMPARE(cards(), QStringList{QStringLiteral("320x240")});
    projeto().AppleButton()->click();
    QCOMPARE(cards(), (QStringList{QStringLiteral("480x320"), QStringLiteral("960x640")}));
    projeto().AndroidButton()->click();
    QVERIFY(projeto().AndroidButton()->isChecked());
    QVERIFY(!projeto().AppleButton()->isChecked());
    QVERIFY(projeto().Panel3()->isVisible());
    QVERIFY(!projeto().Panel4()->isVisible());
    // os 6 and os 7 belong to no platform.
    QCOMPARE(cards(), (QStringList{QStringLiteral("800x480"), QStringLiteral("320x480")}));

    const QList<TTemplateProjeto *> android = projeto().FrameProjeto1()->Templates();
    // Cards are laid out left to right 2 pixels apart: the second card starts at 2 + 170 + 2 =
    // 174.
    QCOMPARE(android[0]->pos(), QPoint(2, 2));
    QCOMPARE(android[1]->pos(), QPoint(174, 2));
    QCOMPARE(android[1]->size(), QSize(170, 70));
    QCOMPARE(android[1]->Estilo(), 3); // style 9 shows the last icon
    QCOMPARE(android[1]->LabelAltura()->text(), QStringLiteral("altura : 320"));
    QCOMPARE(android[1]->LabelLargura()->text(), QStringLiteral("largura : 480"));
    QCOMPARE(android[1]->LabelAcelerometro()->text(), QStringLiteral("acelerômetro : Não"));
    // The label reads "Sim" or "Não" from the preset's accell attribute.
    QCOMPARE(android[0]->LabelAcelerometro()->text(), QStringLiteral("acelerômetro : Sim"));

    projeto().CustomButton()->click();
    // Free-size mode shows no cards.
    QVERIFY(projeto().FrameProjeto1()->Templates().isEmpty());
    QVERIFY(projeto().Panel4()->isVisible());
}

void TestProjectDialogs::choosingAPlatformAgainKeepsTheSelection()
{
    showProjeto();
    projeto().AndroidButton()->click();
    selectCard(320, 480);
    TFrameProjeto *strip = projeto().FrameProjeto1();
    const QList<TTemplateProjeto *> cards = strip->Templates();
    QVERIFY(cards[1]->Selecionado());
    QVERIFY(!cards[0]->Selecionado());
    // A selected card is painted with a white window colour.
    QCOMPARE(cards[1]->palette().color(QPalette::Window), QColor(Qt::white));

    // Clicking the current platform again keeps the same card objects and the same selection.
    projeto().AndroidButton()->click();
    QCOMPARE(strip->Templates(), cards);
    QVERIFY(cards[1]->Selecionado());
    QCOMPARE(strip->SelAltura(), 320);
    QCOMPARE(strip->SelLargura(), 480);

    // Clicking the other card moves the selection.
    QTest::mouseClick(cards[0]->LabelLargura(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(cards[0]->Selecionado());
    QVERIFY(!cards[1]->Selecionado());
    // Sizes and accelerometer are read from the selected card; 800 and True come from the first
    // Android preset.
    QCOMPARE(strip->SelAltura(), 800);
    QVERIFY(strip->SelAcelerometro());
}

void TestProjectDialogs::switchingPlatformsClearsTheSelection()
{
    showProjeto();
    projeto().AndroidButton()->click();
    selectCard(320, 480);
    projeto().CheckNuncaDesligar()->setChecked(true);

    // Going to another platform and back rebuilds the strip with nothing selected. The strip's
    // selected size drops to 0 by 0, and the "never switch off" option is cleared.
    projeto().AppleButton()->click();
    projeto().AndroidButton()->click();
    TFrameProjeto *strip = projeto().FrameProjeto1();
    QCOMPARE(strip->Templates().size(), 2);
    for (TTemplateProjeto *card : strip->Templates())
        QVERIFY(!card->Selecionado());
    QCOMPARE(strip->SelAltura(), 0);
    QCOMPARE(strip->SelLargura(), 0);
    QVERIFY(!projeto().CheckNuncaDesligar()->isChecked());

    typeName(QStringLiteral("Casa"));
    projeto().SalvarProjetoClick();
    // With no card selected, the save is refused for size.
    QCOMPARE(m_messages->shown.value(0).text, QStringLiteral("Selecione um projeto de referência!"));
}

void TestProjectDialogs::doubleClickOnACardSaves()
{
    showProjeto();
    projeto().AndroidButton()->click();
    typeName(QStringLiteral("Chacara"));
    // The first Android card: 800 high, accelerometer on.
    TTemplateProjeto *card = projeto().FrameProjeto1()->Templates().at(0);
    QTest::mouseClick(card, Qt::LeftButton);
    // A double click on a card saves at once, with no click on the save button.
    QTest::mouseDClick(card, Qt::LeftButton);
    QCOMPARE(projeto().result(), int(QDialog::Accepted));
    QCOMPARE(form().Folders().ProjectFile, projectFileNamed(QStringLiteral("Chacara")));
    QCOMPARE(form().Project().ScreenHeight, 800);
    QVERIFY(form().Project().UseAccelerometer); // the card's accelerometer
}

void TestProjectDialogs::missingPresetsFileIsReported()
{
    // Points the dialog at a presets file that does not exist. Loading yields no presets and stays
    // silent until a platform is chosen.
    projeto().SetPresetsFile(m_dir->filePath(QStringLiteral("nenhum.nrsc")));
    QVERIFY(projeto().Presets().isEmpty());
    QVERIFY(m_messages->shown.isEmpty()); // nothing said before the user asks for presets
    showProjeto();
    projeto().AppleButton()->click();
    // Choosing a platform reports the missing file once, by name, and shows no cards.
    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->shown[0].text.contains(QStringLiteral("nenhum.nrsc")));
    QVERIFY(projeto().FrameProjeto1()->Templates().isEmpty());

    typeName(QStringLiteral("Casa"));
    projeto().SalvarProjetoClick();
    QCOMPARE(m_messages->shown.last().text, QStringLiteral("Selecione um projeto de referência!"));
}

void TestProjectDialogs::baseConfigurationNamesTheProject_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    // Only a lower-case ".kiv" extension gives the project a name from the file; "PRAIA.KIV"
    // leaves the name empty.
    QTest::newRow("lower-case extension") << "Praia.kiv" << "Praia";
    QTest::newRow("upper-case extension") << "PRAIA.KIV" << "";
}

void TestProjectDialogs::baseConfigurationNamesTheProject()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    const QString kiv = m_dir->filePath(fileName);
    QVERIFY(QFile::copy(KivFixture, kiv));
    // The chooser starts in the projects folder stored for ProductZentData, here the test's
    // temporary folder.
    store().InitProductKeys(ProductZentData);
    store().WriteSetting(QStringLiteral("DirProjetos"), m_dir->path(), ProductZentData);
    showProjeto();
    m_files->answers = {kiv};
    projeto().BuscaOrigemButton()->click();
    QCOMPARE(m_files->setups.last().initialDir, m_dir->path());
    // The filter is a description and a pattern separated by "|".
    QCOMPARE(m_files->setups.last().filter, QStringLiteral("Projetos ZentVantix|*.kiv"));
    QCOMPARE(projeto().Edit3()->text(), kiv);
    QTEST(projeto().Edit1()->text(), "name");
    // The folder field is the projects folder, a slash and the name, with a second slash only when
    // there is a name: "Praia" gives <projects>/Praia/.
    QCOMPARE(projeto().Edit2()->text(), projectsFolder() + QLatin1Char('/') + name
                                            + (name.isEmpty() ? QString() : QStringLiteral("/")));
}

void TestProjectDialogs::folderFieldBrowsesForAFolder()
{
    showProjeto();
    typeName(QStringLiteral("Casa"));
    // The folder field follows the typed name.
    QCOMPARE(projeto().Edit2()->text(), projectsFolder() + QStringLiteral("/Casa/"));
    const QString elsewhere = m_dir->filePath(QStringLiteral("outros"));
    QDir().mkpath(elsewhere);
    // A double click on the folder field opens a folder chooser. The name is appended to the
    // folder chosen, so "outros/" gives "outros/Casa/".
    m_files->answers = {elsewhere + QLatin1Char('/')};
    QTest::mouseDClick(projeto().Edit2(), Qt::LeftButton);
    QCOMPARE(projeto().Edit2()->text(), elsewhere + QStringLiteral("/Casa/"));

    projeto().SalvarProjetoClick();
    // The project is saved under the chosen folder rather than under the projects folder.
    QCOMPARE(form().Folders().ProjectFile, elsewhere + QStringLiteral("/Casa/Casa.zif"));
    QVERIFY(QFileInfo(elsewhere + QStringLiteral("/Casa/Casa.zif")).isFile());
}

void TestProjectDialogs::lastProjectMissingKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("project file") << ".zif";
    QTest::newRow("zipped project") << ".ziz";
}

void TestProjectDialogs::lastProjectMissingKeepsTheDialogOpen()
{
    QFETCH(QString, extension);
    const QString file = openSampleProject(QStringLiteral("Sitio"));
    // The project file is deleted and the last-project setting points at it, or at the archive
    // beside it. After ResetModel nothing is open.
    QFile::remove(file);
    // A zipped project that is gone shows the one message too, no unpacking error.
    store().WriteSetting(QStringLiteral("ultimo"), file.left(file.size() - 4) + extension);
    form().ResetModel();
    QVERIFY(startDialogStaysOpenAfter(&TFormInicial::AbrirUltimoProjetoButton));
    QCOMPARE(messageTexts(), QStringList{TFormInicial::NoLastProjectText});
    // The message about the missing last project uses the caption "suiDialog".
    QCOMPARE(m_messages->shown[0].caption, QStringLiteral("suiDialog"));
    QCOMPARE(TFormInicial::NoLastProjectText,
             QStringLiteral("Não há nenhum projeto apontado no momento!Selecione um projeto ou crie um projeto novo!"));
    QVERIFY(inicial().result() != QDialog::Accepted);
}

void TestProjectDialogs::openProjectChoosesAndRecords_data()
{
    QTest::addColumn<bool>("compression");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("menu");
    // The chooser's filter index follows the compression setting, not the extension chosen: 3 with
    // compression on, and 1 otherwise, even for an archive.
    QTest::newRow("project file") << false << ".zif" << 1 << "Varanda";
    QTest::newRow("zipped project, compression on") << true << ".ziz" << 3 << "Sala";
    QTest::newRow("zipped project in capitals") << false << ".ZIZ" << 1 << "Sala";
}

void TestProjectDialogs::openProjectChoosesAndRecords()
{
    QFETCH(bool, compression);
    QFETCH(QString, extension);
    QFETCH(int, filterIndex);
    const QString praia = openSampleProject(QStringLiteral("Praia"));
    // The archive holds the project as packed; the file beside it changes
    // afterwards, so only an unpack brings "Sala" back.
    QVERIFY(form().PackZippedProject(praia));
    const QString chosen = praia.left(praia.size() - 4) + extension;
    // Only the upper-case row renames the archive, so that the chooser answers with ".ZIZ".
    if (extension != QLatin1String(".zif") && extension != QLatin1String(".ziz"))
        QVERIFY(QFile::rename(praia.left(praia.size() - 4) + QStringLiteral(".ziz"), chosen));
    ProjectModel changed = form().Project();
    // After packing, the project file is saved with its first menu renamed. "Varanda" then means
    // the .zif itself was opened, and "Sala" means the archive was unpacked.
    changed.menus[0].nome = QStringLiteral("Varanda");
    QVERIFY(ProjectFileWriter().save(changed, praia));
    form().ResetModel();
    if (compression)
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger();
    // Points "ultimo" elsewhere so the test can see opening a project record the new one.
    store().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"));

    m_files->answers = {chosen};
    // The file beside the archive holds other work: restoring over it is
    // asked first, and it is kept in the backup folder.
    const bool zipped = extension != QLatin1String(".zif");
    // For an archive, "Yes" answers the question about restoring over the project file beside it.
    if (zipped)
        m_messages->answers = {MessageService::Yes};
    m_scripts << [this](QDialog &) { click(inicial().AbrirProjetoButton()); };
    form().Timer1Timer();

    if (zipped) {
        QVERIFY(m_messages->shown.value(0).text.contains(QDir::toNativeSeparators(praia)));
        // The project file that was replaced is kept as the one file in a "backup" folder beside
        // it.
        QCOMPARE(QDir(QFileInfo(praia).absolutePath() + QStringLiteral("/backup")).entryList(QDir::Files).size(), 1);
    }
    QCOMPARE(m_files->setups.size(), 1);
    QCOMPARE(m_files->setups[0].filterIndex, filterIndex);
    QCOMPARE(m_files->setups[0].filter, TForm1::OpenDialogFilter);
    QCOMPARE(m_files->setups[0].initialDir, projectsFolder());
    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    QCOMPARE(form().Folders().ProjectFile, praia);
    // The project folder is recorded with a trailing slash.
    QCOMPARE(form().Folders().ProjectFolder, QFileInfo(praia).absolutePath() + QLatin1Char('/'));
    QTEST(form().MenuR().value(0).nome, "menu");
    QCOMPARE(lastProject(), praia);
}

void TestProjectDialogs::lastZippedProjectIsUnpacked()
{
    const QString praia = openSampleProject(QStringLiteral("Praia"));
    QVERIFY(form().PackZippedProject(praia));
    const QString archive = praia.left(praia.size() - 4) + QStringLiteral(".ziz");
    // Only the archive remains, so opening the last project must unpack it.
    QVERIFY(QFile::remove(praia));
    form().ResetModel();
    store().WriteSetting(QStringLiteral("ultimo"), archive);

    m_scripts << [this](QDialog &) { click(inicial().AbrirUltimoProjetoButton()); };
    form().Timer1Timer();
    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    QCOMPARE(form().Folders().ProjectFile, praia);
    QCOMPARE(form().MenuR().value(0).nome, QStringLiteral("Sala"));
    // The last project then points at the unpacked .zif, not at the archive.
    QCOMPARE(lastProject(), praia);
}

void TestProjectDialogs::receivedArchiveOpensFromBesideItself_data()
{
    QTest::addColumn<bool>("last"); // "Abrir Último Projeto" with the archive as the last project
    QTest::newRow("Abrir Projeto") << false;
    QTest::newRow("Abrir Último Projeto") << true;
}

// An archive from another computer whose manifest names the folder of
// another project here: from the start dialog it is restored beside itself
// and opened from there, and the other project's folder stays as it was.
void TestProjectDialogs::receivedArchiveOpensFromBesideItself()
{
    QFETCH(bool, last);
    const QString sitio = openSampleProject(QStringLiteral("Sitio"));
    const QString sitioFolder = QFileInfo(sitio).absolutePath() + QLatin1Char('/');
    WriteFile(sitioFolder + QStringLiteral("Images/keep.png"), "the picture of Sitio");
    const QStringList sitioBefore = zenttest::FilesBelow(sitioFolder);
    const QByteArray sitioFile = zenttest::FileBytes(sitio);
    const QString received = m_dir->filePath(QStringLiteral("Downloads/"));
    const QString archive = received + QStringLiteral("Casa.ziz");
    // A project named "Casa" whose first menu is "Adega". It is packed into an archive whose
    // manifest names Sitio's folder and that carries its own keep.png.
    ProjectModel casa = SampleProjectBuilder::newProject(QStringLiteral("Adega")).name(QStringLiteral("Casa")).project();
    const QString packed = m_dir->filePath(QStringLiteral("packed/Casa.zif"));
    writeProject(casa, packed);
    zenttest::ReceivedArchive{sitioFolder, QStringLiteral("Casa.zif"), zenttest::FileBytes(packed),
                              {{QStringLiteral("keep.png"), "the picture of Casa"}}}
        .write(archive);
    // No project is open when the start dialog runs.
    form().ResetModel();

    if (last) {
        store().WriteSetting(QStringLiteral("ultimo"), archive);
        m_scripts << [this](QDialog &) { click(inicial().AbrirUltimoProjetoButton()); };
    } else {
        m_files->answers = {archive};
        m_scripts << [this](QDialog &) { click(inicial().AbrirProjetoButton()); };
    }
    form().Timer1Timer();

    QCOMPARE(inicial().result(), int(QDialog::Accepted));
    // Sitio's folder keeps the same files, the same picture and the same project file.
    QCOMPARE(zenttest::FilesBelow(sitioFolder), sitioBefore);
    QCOMPARE(zenttest::FileBytes(sitioFolder + QStringLiteral("Images/keep.png")), QByteArray("the picture of Sitio"));
    QCOMPARE(zenttest::FileBytes(sitio), sitioFile);
    // The archive is restored into its own folder, Downloads, and opened from there.
    QCOMPARE(form().Folders().ProjectFile, received + QStringLiteral("Casa.zif"));
    QCOMPARE(form().MenuR().value(0).nome, QStringLiteral("Adega"));
    QCOMPARE(lastProject(), received + QStringLiteral("Casa.zif"));
    QCOMPARE(zenttest::FileBytes(received + QStringLiteral("Images/keep.png")), QByteArray("the picture of Casa"));
    // The completion message names the folder it was restored to, in native separators, after a
    // "\r\n" line break.
    QCOMPARE(messageTexts().value(0), QStringLiteral("Processo de descompactação concluído!\r\nO projeto foi restaurado em: ")
                                          + QDir::toNativeSeparators(received));
}

void TestProjectDialogs::openProjectCancelledStays()
{
    // With no chooser answer queued, the start dialog stays open, shows no message and opens no
    // project.
    QVERIFY(startDialogStaysOpenAfter(&TFormInicial::AbrirProjetoButton));
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(form().Folders().ProjectFile, QString());
}

void TestProjectDialogs::leavingClosesTheMainWindow_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Sair") << false;
    QTest::newRow("close box") << true;
}

void TestProjectDialogs::leavingClosesTheMainWindow()
{
    QFETCH(bool, closeBox);
    // The main window is shown first so that leaving can be seen to hide it.
    form().show();
    m_scripts << [&](QDialog &dialog) {
        // Either closing the dialog's window or clicking "Sair" must reject the dialog and hide
        // the main window.
        if (closeBox)
            dialog.close();
        else
            click(inicial().SairButton());
    };
    form().Timer1Timer();
    QVERIFY(!form().isVisible());
    QCOMPARE(inicial().result(), int(QDialog::Rejected));
    // The project is a fresh one, so no save is asked for.
    QVERIFY(m_messages->shown.isEmpty()); // nothing to save
}

void TestProjectDialogs::captionsRunTheirCommands_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("Novo Projeto") << "Novo Projeto";
    QTest::newRow("Abrir Projeto") << "Abrir Projeto";
    QTest::newRow("Abrir Último Projeto") << "Abrir Último Projeto";
    QTest::newRow("Sair") << "Sair";
}

// A click on the words beside a round button, where the words are, runs
// the button's command.
void TestProjectDialogs::captionsRunTheirCommands()
{
    QFETCH(QString, caption);
    form().show();
    QString found;
    m_scripts << [&](QDialog &dialog) {
        // Looks for the caption label with the row's text. The click lands 6 pixels in, halfway
        // down, where the words are drawn.
        for (TPngExtButtonCaption *words : dialog.findChildren<TPngExtButtonCaption *>()) {
            if (words->text() != caption)
                continue;
            found = words->text();
            QVERIFY(words->isVisible());
            QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(6, words->height() / 2));
        }
    };
    form().Timer1Timer();
    QCOMPARE(found, caption);
    // Each caption must produce its own button's result: the new-project dialog, the file chooser
    // with the open filter, the missing-last-project message, or the window closing.
    if (caption == QStringLiteral("Novo Projeto")) {
        QCOMPARE(m_shown, (QStringList{QStringLiteral("TFormInicial"), QStringLiteral("TFormProjeto")}));
    } else if (caption == QStringLiteral("Abrir Projeto")) {
        QCOMPARE(m_files->setups.size(), 1);
        QCOMPARE(m_files->setups[0].filter, TForm1::OpenDialogFilter);
    } else if (caption == QStringLiteral("Abrir Último Projeto")) {
        QCOMPARE(messageTexts(), QStringList{TFormInicial::NoLastProjectText});
    } else {
        QVERIFY(!form().isVisible());
        QCOMPARE(inicial().result(), int(QDialog::Rejected));
    }
    // On a first run there is no last project, so only "Abrir Último Projeto" shows a message.
    if (caption != QStringLiteral("Abrir Último Projeto"))
        QVERIFY(m_messages->shown.isEmpty());
    // Every command but "Sair" leaves the main window up.
    if (caption != QStringLiteral("Sair"))
        QVERIFY(form().isVisible());
}

// The pointer over the words lights the round button, and after a click on
// them the button holds the keyboard focus: Space runs the command again.
void TestProjectDialogs::captionsLightAndFocusTheirButtons()
{
    TPngExtButton *button = inicial().AbrirProjetoButton();
    TPngExtButtonCaption *words = button->CaptionLabel();
    QVERIFY(words);
    QCOMPARE(words->text(), QStringLiteral("Abrir Projeto"));
    // The caption label and its button point at each other.
    QCOMPARE(words->Button(), button);
    bool lit = false;
    bool litAway = true;
    bool focused = false;
    bool focusShown = false;
    m_scripts << [&](QDialog &dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The pointer comes onto the words, then goes away from them.
        const QPointF onWords(6, words->height() / 2);
        // Synthetic enter and leave events are sent to the words, not to the button, and the
        // button's hover state must follow them.
        QEnterEvent enter(onWords, onWords, words->mapToGlobal(onWords));
        QApplication::sendEvent(words, &enter);
        lit = button->IsMouseOver();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(words, &leave);
        litAway = button->IsMouseOver();
        QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(6, words->height() / 2));
        focused = button->hasFocus();
        // Tab goes on to the next command and back: the focus shows around
        // the words while the button holds it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Grabs the words after Tab has moved the focus away, so the grab after Backtab shows
        // whether the focus frame returned.
        const QImage without = words->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        focusShown = button->hasFocus() && words->grab().toImage() != without;
        // Space on the focused button runs "Abrir Projeto" a second time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };
    form().Timer1Timer();
    QVERIFY(lit);
    QVERIFY(!litAway);
    QVERIFY(focused);
    QVERIFY(focusShown);
    // The chooser twice: from the click on the words, then from Space.
    QCOMPARE(m_files->setups.size(), 2);
}

// The command Enter runs shows a focus frame around its words: at start,
// and after a click, which moves the focus (and the frame) to the button
// clicked. A press on "Sair" dragged off and let go elsewhere runs nothing
// and leaves the focus where it was, so Enter does not quit.
void TestProjectDialogs::focusFrameShowsTheCommandOfEnter()
{
    TPngExtButton *novo = inicial().NovoProjetoButton();
    TPngExtButton *abrir = inicial().AbrirProjetoButton();
    TPngExtButton *sair = inicial().SairButton();
    // Grabs a button's caption label, so the focus frame is compared pixel by pixel.
    const auto words = [](TPngExtButton *button) { return button->CaptionLabel()->grab().toImage(); };
    bool novoFirst = false;
    bool framedAtStart = false;
    bool clickMovesTheFrame = false;
    bool draggedOffKeepsTheFocus = false;
    bool stillOpen = false;
    m_scripts << [&](QDialog &dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        novoFirst = QApplication::focusWidget() == novo;
        // The same words with the focus elsewhere (Tab on), then back.
        const QImage novoFramed = words(novo);
        abrir->setFocus(Qt::OtherFocusReason);
        const QImage novoPlain = words(novo);
        const QImage abrirFramed = words(abrir);
        novo->setFocus(Qt::OtherFocusReason);
        const QImage abrirPlain = words(abrir);
        // The frame counts as present at start only if the words of "Novo Projeto" change when the
        // focus leaves and match again once it returns.
        framedAtStart = novoFramed != novoPlain && words(novo) == novoFramed;

        // A click on the words "Abrir Projeto", its chooser cancelled.
        QWidget *abrirWords = abrir->CaptionLabel();
        QTest::mouseClick(abrirWords, Qt::LeftButton, {}, QPoint(6, abrirWords->height() / 2));
        // After the click the frame is on "Abrir Projeto" and no longer on "Novo Projeto".
        clickMovesTheFrame = abrir->hasFocus() && words(abrir) == abrirFramed && words(abrir) != abrirPlain
                             && words(novo) == novoPlain;

        // "Sair" pressed, on its picture and on its words, and let go away
        // from it.
        QTest::mousePress(sair, Qt::LeftButton, {}, sair->rect().center());
        // The release lands outside "Sair", so the press runs nothing and takes no focus.
        QTest::mouseMove(sair, QPoint(-40, -40));
        QTest::mouseRelease(sair, Qt::LeftButton, {}, QPoint(-40, -40));
        QWidget *sairWords = sair->CaptionLabel();
        QTest::mousePress(sairWords, Qt::LeftButton, {}, QPoint(6, sairWords->height() / 2));
        QTest::mouseRelease(sairWords, Qt::LeftButton, {}, QPoint(-40, -40));
        // The focus, and so the frame, is still on "Abrir Projeto".
        draggedOffKeepsTheFocus = abrir->hasFocus() && words(abrir) == abrirFramed;
        stillOpen = dialog.isVisible();

        // Enter runs the framed command: "Abrir Projeto" again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stillOpen = stillOpen && dialog.isVisible();
    };
    // The main window is shown so the test can check that Enter did not close it.
    form().show();
    form().Timer1Timer();
    QVERIFY(novoFirst);
    QVERIFY(framedAtStart);
    QVERIFY(clickMovesTheFrame);
    QVERIFY(draggedOffKeepsTheFocus);
    QVERIFY(stillOpen);
    QVERIFY(form().isVisible());
    // The chooser opened twice: once from the click on the words, once from Enter.
    QCOMPARE(m_files->setups.size(), 2);
}

void TestProjectDialogs::newCommandShowsTheDialogWithTheScheme()
{
    form().RibbonItems().EsquemaCoresdxBarListItem->clickEntry(2); // "Prata"
    // Both dialogs follow the scheme pusher.
    QCOMPARE(projeto().ColorScheme(), 11906734);
    QCOMPARE(inicial().ColorScheme(), 11906734);
    // The dialog is given another scheme here. The New command must put the window's scheme back
    // before it shows the dialog.
    projeto().SetColorScheme(15647140);
    int schemeShown = 0;
    m_messages->answers = {MessageService::Yes};
    // Reads the scheme while the dialog is on screen.
    m_scripts << [&](QDialog &) { schemeShown = projeto().ColorScheme(); };
    form().RibbonItems().dxBarButtonNew->trigger();
    QCOMPARE(m_shown, QStringList{QStringLiteral("TFormProjeto")});
    QCOMPARE(schemeShown, 11906734);
    // The card strip follows the dialog's scheme.
    QCOMPARE(projeto().FrameProjeto1()->ColorScheme(), 11906734);

    // An unknown code is taken as "Black".
    projeto().SetColorScheme(123);
    QCOMPARE(projeto().ColorScheme(), 6908265);
    // The banner fades from white to the scheme's colour.
    QCOMPARE(projeto().Banner()->EndColor(), QColor(0x69, 0x69, 0x69));
    QCOMPARE(projeto().Banner()->BeginColor(), QColor(Qt::white));

    // "Não" to starting a new project shows nothing.
    m_shown.clear();
    // "No" to the question about starting a new project means the dialog is never shown.
    m_messages->answers = {MessageService::No};
    form().RibbonItems().dxBarButtonNew->trigger();
    QVERIFY(m_shown.isEmpty());
}

ZENT_TEST_MAIN_GUI(TestProjectDialogs)
#include "tst_project_dialogs.moc"
