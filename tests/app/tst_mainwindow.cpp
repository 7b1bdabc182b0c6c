/*
 * Qt Test cases that drive the main form TForm1 through its accessors, its ribbon actions and its
 * handlers. Each test first resets or seeds the program settings, then builds a form directly or
 * through ApplicationWindows, and then checks its state. The checks cover toggle states, captions,
 * timers, dialog folders, ribbon structure, slot names, and what triggered actions write back to
 * settings or send to the injected shell and message services. Settings must be stored before a
 * form is built, because the form picks them up while it is being created. The ribbon test shares
 * one form across its rows through m_ribbonForm, while every other test builds its own form.
 */
#include "MainWindowFixture.h"
#include "ZentTest.h"
#include "RecordingShellLauncher.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "app/ToolWindowPlacement.h"
#include "core/settings/RegZentavo.h"
#include "core/util/SpecialFolders.h"
#include "platform/network/AddressWatcher.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonApplicationMenu.h"
#include "platform/widgets/RibbonBar.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// The running test binary's path, passed to ReadStartupColorScheme as the program path it works
// from.
QString programPath()
{
    return QCoreApplication::applicationFilePath();
}

// A registry as a start leaves it, then the given values written over it.
void storeSettings(const QList<QPair<QString, QString>> &values)
{
    // Resetting first keeps values from an earlier test or row from leaking in. An empty list
    // leaves just the fresh-start settings, which later tests rely on for DirProjetos and
    // ImagesDir.
    zenttest::FreshProgramSettings();
    const TRegZentavo s = zenttest::ProgramSettings();
    for (const auto &[name, value] : values)
        s.WriteSetting(name, value, ProductZentScreen);
}

// Reads under the same product key that storeSettings writes to, so tests can check what the form
// itself saved.
QString setting(const QString &name)
{
    return zenttest::ProgramSettings().ReadSetting(name, ProductZentScreen);
}

// Searches the whole child tree of the form by object name and returns null when nothing matches.
RibbonAction *item(const TForm1 &form, const QString &objectName)
{
    return form.findChild<RibbonAction *>(objectName);
}

// The item with that object name among a group's items and their drop-downs.
QAction *itemInGroup(const RibbonGroup *group, const QString &objectName)
{
    // The search goes one level deep: direct group items first, then the entries of each
    // drop-down, returning the first match. Menus nested inside a drop-down are not searched.
    for (QAction *a : group->items()) {
        if (a->objectName() == objectName)
            return a;
        // List items are left out of the descent, so only real drop-downs such as Importar have
        // their entries searched.
        if (a->menu() && !qobject_cast<RibbonListItem *>(a)) {
            for (QAction *inner : a->menu()->actions()) {
                if (inner->objectName() == objectName)
                    return inner;
            }
        }
    }
    // Null means neither a group item nor a drop-down entry matched, and ribbonItems then fails
    // that row through QVERIFY2.
    return nullptr;
}

// Maps an action to the kind words used in the ribbonItems table, and the order of the checks
// decides ties. A hidden action is "hidden" whatever else it is, and a list item is "list" even if
// it has a menu. Only a visible action with no menu is tested for checkable: for example, the
// visible checkable auto save item gives "toggle".
QString kindOf(const QAction *a)
{
    if (!a->isVisible())
        return QStringLiteral("hidden");
    if (qobject_cast<const RibbonListItem *>(a))
        return QStringLiteral("list");
    if (a->menu())
        return QStringLiteral("submenu");
    return a->isCheckable() ? QStringLiteral("toggle") : QStringLiteral("button");
}

} // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for the test of
// the same name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void firstStartOnEmptyRegistry();
    void storedOptionsSetToggles_data();
    void storedOptionsSetToggles();
    void togglesPersistOnClick_data();
    void togglesPersistOnClick();
    void colorSchemeAtStart_data();
    void colorSchemeAtStart();
    void creationReadsFoldersAndPlacesWindow();
    void titleShownWithVersion();
    void networkStatusTexts_data();
    void networkStatusTexts();
    void placementOfToolWindows();
    void ribbonItems_data();
    void ribbonItems();
    void applicationMenuAndQuickAccess();
    void folderShortcutsOpenSettingFolders_data();
    void folderShortcutsOpenSettingFolders();
    void holdsNewProjectAfterPlacementTimer();
    void exitClosesWindow();

private:
    // Created on the first ribbonItems row and kept until the test object is destroyed, so later
    // rows reuse it.
    std::unique_ptr<TForm1> m_ribbonForm;
};

// Runs start-up against an absent settings store, then checks the defaults written back, the
// folder tree created and the toggle states of a first run.
void TestMainWindow::firstStartOnEmptyRegistry()
{
    zenttest::NoProgramSettings();
    // A fresh account may have no documents folder yet.
    const QString documents = CommonDocumentsFolder();
    // Removing the folder makes the existence checks below prove that start-up creates the tree
    // itself.
    QDir(documents).removeRecursively();
    // With no settings present, the scheme comes back as the default, is stored as decimal text,
    // and DirProjetos is written as well.
    const int scheme = ReadStartupColorScheme(programPath());
    QCOMPARE(scheme, 15647140);
    QCOMPARE(setting(QStringLiteral("Color_Scheme")), QStringLiteral("15647140"));
    // documents is concatenated with no separator, so this expects CommonDocumentsFolder to return
    // a path ending in a separator.
    QCOMPARE(setting(QStringLiteral("DirProjetos")), documents + QStringLiteral("ZentScreen/Projetos"));
    // All seven subfolders must exist, and a failure reports which one is missing.
    for (const char *folder : {"Projetos", "Icones", "IRs", "Imagens", "Images", "Templates", "Sounds"})
        QVERIFY2(QDir(documents + QStringLiteral("ZentScreen/") + QLatin1String(folder)).exists(), folder);

    // The main form must be the first window created, and it must receive the scheme passed in.
    ApplicationWindows windows(scheme);
    QCOMPARE(windows.creationOrder().value(0), QStringLiteral("TForm1"));
    TForm1 &form = windows.form1();
    QCOMPARE(form.ColorScheme(), 15647140);

    const MainRibbonItems &i = form.RibbonItems();
    // First-run defaults are auto save on with a 300000 ms timer running, compression off, and
    // debug off showing image 26.
    QVERIFY(i.dxBarLargeButtonAutoSave->isChecked());
    QCOMPARE(i.dxBarLargeButtonAutoSave->text(), QStringLiteral("Auto Save Ligado"));
    QVERIFY(form.TimerAutoSave()->isActive());
    QCOMPARE(form.TimerAutoSave()->interval(), 300000);
    QVERIFY(!i.dxBarLargeButtonCompactarProjetos->isChecked());
    QCOMPARE(i.dxBarLargeButtonCompactarProjetos->text(), QStringLiteral("Não Usar Compactação"));
    QVERIFY(!i.dxBarLargeButtonDebugView->isChecked());
    QCOMPARE(i.dxBarLargeButtonDebugView->text(), QStringLiteral("Debug Inativo"));
    QCOMPARE(i.dxBarLargeButtonDebugView->largeImageIndex(), 26);
    // Timer1 runs from start at 300 ms. holdsNewProjectAfterPlacementTimer calls its handler
    // directly instead of waiting for it.
    QVERIFY(form.Timer1()->isActive());
    QCOMPARE(form.Timer1()->interval(), 300);
}

// Each row gives four stored texts and the checked state each toggle must show after start.
void TestMainWindow::storedOptionsSetToggles_data()
{
    QTest::addColumn<QString>("autoSave");
    QTest::addColumn<QString>("compactar");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<QString>("mostrarOrdem");
    QTest::addColumn<bool>("autoSaveDown");
    QTest::addColumn<bool>("compactarDown");
    QTest::addColumn<bool>("debugDown");
    QTest::addColumn<bool>("ordemDown");

    QTest::newRow("debug on, compression off")
        << "True" << "False" << "True" << "True" << true << false << true << true;
    QTest::newRow("debug off, compression on")
        << "True" << "True" << "False" << "True" << true << true << false << true;
    QTest::newRow("auto save off, order hidden")
        << "False" << "False" << "False" << "False" << false << false << false << false;
    // Case is ignored and 1 or 0 are accepted: "TRUE" checks compression, "1" checks debug, "0"
    // unchecks order.
    QTest::newRow("other case and numbers")
        << "false" << "TRUE" << "1" << "0" << false << true << true << false;
    // Text that is not a Boolean falls back per setting. Auto save falls back to checked, matching
    // its first-run default, and the other three fall back to unchecked.
    QTest::newRow("not Boolean texts take fallbacks")
        << "talvez" << "sim" << "x" << "?" << true << false << false << false;
}

void TestMainWindow::storedOptionsSetToggles()
{
    QFETCH(QString, autoSave);
    QFETCH(QString, compactar);
    QFETCH(QString, debug);
    QFETCH(QString, mostrarOrdem);
    QFETCH(bool, autoSaveDown);
    QFETCH(bool, compactarDown);
    QFETCH(bool, debugDown);
    QFETCH(bool, ordemDown);
    // Only these four values are written over the fresh-start settings, so every other setting
    // keeps its default.
    storeSettings({{QStringLiteral("auto_save"), autoSave},
                   {QStringLiteral("compactar"), compactar},
                   {QStringLiteral("debug"), debug},
                   {QStringLiteral("mostrar_ordem"), mostrarOrdem}});

    TForm1 form;
    const MainRibbonItems &i = form.RibbonItems();
    QCOMPARE(i.dxBarLargeButtonAutoSave->isChecked(), autoSaveDown);
    // The auto save timer runs exactly when the toggle is checked.
    QCOMPARE(form.TimerAutoSave()->isActive(), autoSaveDown);
    QCOMPARE(i.dxBarLargeButtonAutoSave->text(),
             autoSaveDown ? QStringLiteral("Auto Save Ligado") : QStringLiteral("Auto Save Desligado"));
    QCOMPARE(i.dxBarLargeButtonCompactarProjetos->isChecked(), compactarDown);
    QCOMPARE(i.dxBarLargeButtonCompactarProjetos->text(),
             compactarDown ? QStringLiteral("Usar Compactação") : QStringLiteral("Não Usar Compactação"));
    QCOMPARE(i.dxBarLargeButtonDebugView->isChecked(), debugDown);
    QCOMPARE(i.dxBarLargeButtonDebugView->text(),
             debugDown ? QStringLiteral("Debug Ativo") : QStringLiteral("Debug Inativo"));
    // The debug toggle shows image 32 when checked and 26 when not.
    QCOMPARE(i.dxBarLargeButtonDebugView->largeImageIndex(), debugDown ? 32 : 26);
    QCOMPARE(i.dxBarLargeButtonMostrarOrdem->isChecked(), ordemDown);
    QCOMPARE(i.dxBarLargeButtonMostrarOrdem->text(),
             ordemDown ? QStringLiteral("Mostrar Ordem") : QStringLiteral("Ocultar Ordem"));
    // Mostrar Ordem is captioned "Mostrar Ordem" with image 36 when checked, and "Ocultar Ordem"
    // with image 10 when not.
    QCOMPARE(i.dxBarLargeButtonMostrarOrdem->largeImageIndex(), ordemDown ? 36 : 10);
}

// Each row names a toggle, the setting key it saves to, and its captions for the checked and
// unchecked states.
void TestMainWindow::togglesPersistOnClick_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<QString>("downCaption");
    QTest::addColumn<QString>("upCaption");
    QTest::newRow("Debug") << "dxBarLargeButtonDebugView" << "debug" << "Debug Ativo" << "Debug Inativo";
    QTest::newRow("Auto Save") << "dxBarLargeButtonAutoSave" << "auto_save" << "Auto Save Ligado"
                               << "Auto Save Desligado";
    QTest::newRow("Compactação") << "dxBarLargeButtonCompactarProjetos" << "compactar"
                                 << "Usar Compactação" << "Não Usar Compactação";
    QTest::newRow("Mostrar Ordem") << "dxBarLargeButtonMostrarOrdem" << "mostrar_ordem"
                                   << "Mostrar Ordem" << "Ocultar Ordem";
}

void TestMainWindow::togglesPersistOnClick()
{
    QFETCH(QString, objectName);
    QFETCH(QString, settingName);
    QFETCH(QString, downCaption);
    QFETCH(QString, upCaption);
    // Storing "False" makes every toggle start unchecked, including auto save, whose first-run
    // default is on.
    storeSettings({{settingName, QStringLiteral("False")}});
    TForm1 form;
    RibbonAction *toggle = item(form, objectName);
    QVERIFY(toggle);
    QVERIFY(!toggle->isChecked());

    // For a checkable action, trigger() flips the checked state before emitting triggered, so the
    // handler sees the new state and saves it.
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QCOMPARE(setting(settingName), QStringLiteral("True"));
    QCOMPARE(toggle->text(), downCaption);

    toggle->trigger();
    // The second trigger turns it off again and saves "False" in the same capitalized form.
    QCOMPARE(setting(settingName), QStringLiteral("False"));
    QCOMPARE(toggle->text(), upCaption);
    // Extra side effects are checked only for the two toggles that have them: the debug image
    // returning to 26 and the auto save timer stopping.
    if (objectName == QLatin1String("dxBarLargeButtonDebugView"))
        QCOMPARE(toggle->largeImageIndex(), 26);
    if (objectName == QLatin1String("dxBarLargeButtonAutoSave"))
        QVERIFY(!form.TimerAutoSave()->isActive());
}

// An integer text is kept as is. Empty text, a word or a decimal all give the default 15647140.
void TestMainWindow::colorSchemeAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("scheme");
    QTest::newRow("Black kept") << "6908265" << 6908265;
    QTest::newRow("Silver kept") << "11906734" << 11906734;
    QTest::newRow("empty becomes default") << "" << 15647140;
    QTest::newRow("not an integer falls back") << "azul" << 15647140;
    // "1.5" is not an integer, so it falls back like any other non-integer text.
    QTest::newRow("real number falls back") << "1.5" << 15647140;
}

void TestMainWindow::colorSchemeAtStart()
{
    QFETCH(QString, stored);
    QFETCH(int, scheme);
    storeSettings({{QStringLiteral("Color_Scheme"), stored}});
    // First checks the value read, then that ApplicationWindows hands the same value to the main
    // form.
    QCOMPARE(ReadStartupColorScheme(programPath()), scheme);
    // Called a second time, and it must still return the same scheme after the first call.
    ApplicationWindows windows(ReadStartupColorScheme(programPath()));
    QCOMPARE(windows.form1().ColorScheme(), scheme);
}

void TestMainWindow::creationReadsFoldersAndPlacesWindow()
{
    // The fresh-start settings supply the folder paths that the form is expected to copy.
    storeSettings({});
    const QString projects = setting(QStringLiteral("DirProjetos"));
    const QString images = setting(QStringLiteral("ImagesDir"));
    // A non-empty path keeps the compares below from passing trivially with empty text on both
    // sides.
    QVERIFY(!projects.isEmpty());

    TForm1 form;
    QCOMPARE(form.DirProjetos(), projects);
    // The three project dialogs open in the projects folder, and the picture dialog opens in the
    // images folder.
    QCOMPARE(form.ZentOpenDialog().initialDir, projects);
    QCOMPARE(form.ZentSaveDialog().initialDir, projects);
    QCOMPARE(form.ZentOpenDialogImport().initialDir, projects);
    QCOMPARE(form.OpenPictureDialog1().initialDir, images);
    QCOMPARE(form.Context().zoomFactor(), 1.0);
    // A new form starts with a 240 by 320 project, zoom 1.0, no screens open and the IP watcher
    // active.
    QCOMPARE(form.Project().ScreenWidth, 240);
    QCOMPARE(form.Project().ScreenHeight, 320);
    QVERIFY(form.Context().openScreens().isEmpty());
    QVERIFY(form.IdIPWatch1()->isActive());

    // The window is placed at the origin and is as wide as its screen's available area. Its height
    // is not checked.
    const QRect area = form.screen()->availableGeometry();
    QCOMPARE(form.geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(form.geometry().width(), area.width());
}

void TestMainWindow::titleShownWithVersion()
{
    storeSettings({});
    TForm1 form;
    const QString title = QStringLiteral("Vantix Screen %1.%2.%3.%4")
                              .arg(ZENT_VERSION_MAJOR)
                              .arg(ZENT_VERSION_MINOR)
                              .arg(ZENT_VERSION_PATCH)
                              .arg(ZENT_VERSION_TWEAK);
    QCOMPARE(form.ApplicationTitle(), title);
    form.show();
    // The title is compared only after show(), so it must be set by then at the latest.
    QCOMPARE(form.windowTitle(), title);
}

void TestMainWindow::networkStatusTexts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("ip");
    QTest::newRow("no address") << "0.0.0.0" << "Status na Rede: Desonectado" << "IP: Indefinido";
    QTest::newRow("loopback") << "127.0.0.1" << "Status na Rede: Desonectado" << "IP: Indefinido";
    QTest::newRow("real address") << "192.168.1.23" << "Status na Rede: Conectado" << "IP: 192.168.1.23";
}

void TestMainWindow::networkStatusTexts()
{
    QFETCH(QString, address);
    QFETCH(QString, status);
    QFETCH(QString, ip);
    storeSettings({});
    TForm1 form;
    // Before any check runs, the caption holds the text it was created with, which differs from
    // the texts set by the checks.
    QCOMPARE(form.dxBarButtonConetado()->text(), QStringLiteral("Status da rede: conectado"));
    // Replaces the watcher's address source with a fixed value, and checkNow polls at once, so no
    // timer or network is involved.
    form.IdIPWatch1()->setAddressSource([address] { return address; });
    form.IdIPWatch1()->checkNow();
    QCOMPARE(form.dxBarButtonConetado()->text(), status);
    QCOMPARE(form.dxBarButtonIP()->text(), ip);
}

void TestMainWindow::placementOfToolWindows()
{
    // On a 1280 by 1024 screen the palette starts at x 1009, and with width 270 its right edge is
    // at 1279, the last column. The inspector starts at y 284, which is the palette's 156 plus its
    // height of 128, so the two stack. The palette's height equals the third argument.
    const ToolWindowPlacement p = PlaceToolWindows(QSize(1280, 1024), 150, 128);
    QCOMPARE(p.menuWindow, QRect(1, 153, 270, 834));
    QCOMPARE(p.palette.topLeft(), QPoint(1009, 156));
    QCOMPARE(p.palette.width(), 270);
    QCOMPARE(p.palette.height(), 128);
    QCOMPARE(p.inspector, QRect(1009, 284, 270, 706));
}

// Each row gives the tabs showing the item, its group, object name, caption, kind as kindOf names
// it, shortcut text, slot name, and the entries for list items.
void TestMainWindow::ribbonItems_data()
{
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QStringList>("entries");

    const QStringList home{QStringLiteral("Home")};
    const QStringList projeto{QStringLiteral("Projeto")};
    const QStringList janelas{QStringLiteral("Janelas")};
    const QStringList util{QStringLiteral("Utilitários")};
    const QStringList ajuda{QStringLiteral("Ajuda")};
    // Each row is named after the object name. Entries default to empty, which is what the test
    // expects for items that are not lists.
    const auto row = [](const QStringList &tabs, const char *group, const char *name, const char *caption,
                        const char *kind, const char *shortcut, const char *handler,
                        const QStringList &entries = {}) {
        QTest::newRow(name) << tabs << QString::fromUtf8(group) << QString::fromUtf8(name)
                            << QString::fromUtf8(caption) << QString::fromUtf8(kind)
                            << QString::fromUtf8(shortcut) << QString::fromUtf8(handler) << entries;
    };

    row(home, "Arquivo", "dxBarButtonNew", "&Novo", "button", "", "ToolButton3Click");
    row(home, "Arquivo", "dxBarButtonOpen", "&Abrir", "button", "Ctrl+O", "ToolButton5Click");
    row(home, "Arquivo", "dxBarButtonSave", "&Salvar", "button", "Ctrl+S", "ToolButton2Click");
    row(home, "Arquivo", "dxBarLargeButtonSalvarComo", "Salvar Como...", "button", "",
        "dxBarLargeButtonSalvarComoClick");
    // An empty handler means no slot is checked for the Importar drop-down.
    row(home, "Arquivo", "dxBarSubItemImportar", "Importar", "submenu", "", "");
    row(home, "Arquivo", "dxBarButtonImportarConfiruracao", "Configuração dos Módulos", "button", "",
        "InformaodeConfigurao1Click");
    // An item listed under two tabs must appear in a group of that name on each of them.
    row({QStringLiteral("Home"), QStringLiteral("Projeto")}, "Compilação", "ToolButton1",
        "Compilar e Simular", "button", "", "ToolButton1Click");
    // Handlers that end in "(int)" already carry their full signature. Every other handler has
    // "()" appended before the slot lookup.
    row({QStringLiteral("Home"), QStringLiteral("Janelas")}, "Zoom de Tela", "dxBarListItemZoom",
        "Zoom: 100%", "list", "", "dxBarListItemZoomClick(int)",
        {"100%", "90%", "80%", "75%", "60%", "50%", "33%", "25%"});
    row(projeto, "Propriedades do Sistema", "Propriedades1", "Propriedades do Projeto", "button",
        "Ctrl+Alt+P", "Propriedades1Click");
    row(projeto, "Propriedades do Sistema", "dxBarLargeButtonAutoSave", "Auto Save Ligado", "toggle", "",
        "dxBarLargeButtonAutoSaveClick");
    row(projeto, "Exportação de Interfaces", "ToolButton6", "Windows Mobile", "button", "",
        "ToolButton6Click");
    row(projeto, "Exportação de Interfaces", "ToolButton9", "Apple Devices", "button", "", "ToolButton9Click");
    row(projeto, "Exportação de Interfaces", "dxBarLargeButtonAndroide", "Android", "button", "",
        "dxBarLargeButtonAndroideClick");
    row(projeto, "Som", "dxBarLargeButton1", "Configurações de Som", "button", "", "dxBarLargeButton1Click");
    row(janelas, "Visualização", "EmCascatas1", "Organizar Janelas", "button", "", "EmCascatas1Click");
    row(janelas, "Visualização", "FecharTodas1", "Fechar Todas Janelas", "button", "", "FecharTodas1Click");
    row(janelas, "Visualização", "Inspector1", "Inspector", "button", "", "Inspector1Click");
    row(janelas, "Visualização", "dxBarLargeButtonOrdenar", "Ordenar Componentes", "button", "",
        "dxBarLargeButtonOrdenarClick");
    row(janelas, "Visualização", "dxBarLargeButtonMostrarOrdem", "Mostrar Ordem", "toggle", "",
        "dxBarLargeButtonMostrarOrdemClick");
    row(janelas, "Configuração", "EsquemaCoresdxBarListItem", "Esquema Cores", "list", "",
        "EsquemaCoresdxBarListItemClick(int)", {"Azul", "Preto", "Prata"});
    row(util, "Conversão de Projetos", "ConversordeProjetos1", "KivScreen Converter", "button", "",
        "ConversordeProjetos1Click");
    row(util, "Predefinições", "PredefinirFuncoesdxBarLargeButton1", "Predefinir Funções", "button", "",
        "PredefinirFuncoesdxBarLargeButton1Click");
    row(util, "Acesso Rápido", "dxBarLargeButtonPastaAtual", "Pasta do Projeto Atual", "button", "",
        "dxBarLargeButtonPastaAtualClick");
    row(util, "Acesso Rápido", "dxBarLargeButtonPastaProjetos", "Pasta de Projetos", "button", "",
        "dxBarLargeButtonPastaProjetosClick");
    row(util, "Acesso Rápido", "dxBarLargeButtonPastaTemplates", "Pasta de Templates", "button", "",
        "dxBarLargeButtonPastaTemplatesClick");
    row(util, "Acesso Rápido", "dxBarLargeButtonPastaImagens", "Pasta de Imagens", "button", "",
        "dxBarLargeButtonPastaImagensClick");
    row(util, "Acesso Rápido", "dxBarLargeButton2", "Pasta de Sons", "button", "", "dxBarLargeButton2Click");
    row(util, "Opções de Compilação", "dxBarLargeButtonDebugView", "Debug Inativo", "toggle", "",
        "dxBarLargeButtonDebugViewClick");
    row(util, "Recursos Avançados", "dxBarLargeButtonCarregarBackup", "Reverter Backup", "button", "",
        "dxBarLargeButtonCarregarBackupClick");
    row(util, "Recursos Avançados", "dxBarLargeButtonCompactarProjetos", "Não Usar Compactação", "toggle", "",
        "dxBarLargeButtonCompactarProjetosClick");
    // Listed as "hidden" because the action is invisible, which kindOf checks before anything
    // else.
    row(util, "Recursos Avançados", "dxBarLargeButton5", "Comfiguração de Componentes", "hidden", "",
        "dxBarLargeButton5Click");
    row(ajuda, "Ajuda", "dxBarLargeButtonSobre", "Sobre o Sistema", "button", "", "dxBarLargeButtonSobreClick");
    row(ajuda, "Ajuda", "dxBarButtonAjuda", "Ajuda do Sistema", "button", "", "dxBarButtonAjudaClick");
    row(ajuda, "Ajuda", "dxBarLargeButtonAtualiza", "Atualização do Sistema", "button", "",
        "dxBarLargeButtonAtualizaClick");
    row(ajuda, "Links", "dxBarButtonNossoSite", "Site Zentavo", "button", "", "dxBarButtonNossoSiteClick");
    row(ajuda, "Links", "dxBarButtonNossoSistema", "Sistema Vantix", "button", "",
        "dxBarButtonNossoSistemaClick");
    row(ajuda, "Links", "dxBarButtonDownloads", "Downloads Zentavo", "button", "", "dxBarButtonDownloadsClick");
    row(ajuda, "Links", "dxBarButtonTutoriais", "Tutoriais Zentavo", "button", "", "dxBarButtonTutoriaisClick");
    row(ajuda, "Links", "dxBarLargeButtonCatalogos", "Catálogos Zentavo", "button", "",
        "dxBarLargeButtonCatalogosClick");
}

void TestMainWindow::ribbonItems()
{
    QFETCH(QStringList, tabs);
    QFETCH(QString, group);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QFETCH(QString, shortcut);
    QFETCH(QString, handler);
    QFETCH(QStringList, entries);
    // One window serves every row: the rows only read its ribbon.
    if (!m_ribbonForm) {
        zenttest::NoProgramSettings();
        ReadStartupColorScheme(programPath());
        m_ribbonForm = std::make_unique<TForm1>();
    }
    const TForm1 &form = *m_ribbonForm;

    // The group, the item and all of its properties are checked separately under each tab the row
    // lists.
    for (const QString &tabCaption : tabs) {
        const RibbonTab *tab = form.Ribbon()->tab(tabCaption);
        QVERIFY2(tab, qPrintable(tabCaption));
        const RibbonGroup *g = tab->group(group);
        QVERIFY2(g, qPrintable(tabCaption + QLatin1String(" / ") + group));
        QAction *a = itemInGroup(g, objectName);
        QVERIFY2(a, qPrintable(objectName));
        QCOMPARE(a->text(), caption);
        QCOMPARE(kindOf(a), kind);
        // An item with no shortcut gives empty text, which matches the rows that list "".
        QCOMPARE(a->shortcut().toString(), shortcut);
        if (const auto *list = qobject_cast<RibbonListItem *>(a))
            QCOMPARE(list->entries(), entries);
    }
    if (!handler.isEmpty()) {
        // Makes a full signature for indexOfSlot, which returns -1 for an unknown slot. For
        // example, "ToolButton3Click" becomes "ToolButton3Click()", and
        // "dxBarListItemZoomClick(int)" is used unchanged.
        const QByteArray signature = handler.contains(QLatin1Char('(')) ? handler.toLatin1()
                                                                        : handler.toLatin1() + "()";
        QVERIFY2(form.metaObject()->indexOfSlot(signature.constData()) >= 0, signature.constData());
    }
}

void TestMainWindow::applicationMenuAndQuickAccess()
{
    storeSettings({});
    TForm1 form;
    const MainRibbonItems &i = form.RibbonItems();
    const RibbonApplicationMenu *menu = form.Ribbon()->applicationMenu();
    QStringList captions;
    for (const QAction *a : menu->items())
        captions << a->text();
    // Menu captions differ from the ribbon captions: "Salvar &Como" and "Im&portar" carry their
    // own accelerators.
    QCOMPARE(captions, (QStringList{"&Novo", "&Abrir", "&Salvar", "Salvar &Como", "Im&portar"}));
    // A pointer compare: the menu holds the very action used on the ribbon, not a copy of it.
    QCOMPARE(menu->items().at(0), i.dxBarButtonNew);
    QVERIFY(i.dxBarSubItemSalvarComo->menu());
    // The Salvar Como drop-down exists but has no entries.
    QVERIFY(i.dxBarSubItemSalvarComo->menu()->actions().isEmpty());
    QCOMPARE(menu->button(), i.Sair1);
    QCOMPARE(i.Sair1->text(), QStringLiteral("Sai&r"));
    QCOMPARE(menu->extraPaneCaption(), QStringLiteral("Projetos Recentes"));
    // The recent projects pane starts with no entries.
    QCOMPARE(menu->extraPane()->count(), 0);
    QVERIFY(form.metaObject()->indexOfSlot("Sair1Click()") >= 0);

    // The quick access bar holds exactly New, Open and Save, in that order.
    QCOMPARE(form.Ribbon()->quickAccessItems(),
             (QList<QAction *>{i.dxBarButtonNew, i.dxBarButtonOpen, i.dxBarButtonSave}));

    QCOMPARE(form.Ribbon()->tab(QStringLiteral("Home"))->keyTip(), QStringLiteral("H"));
    // Key tips do not follow the tab initials: Projeto uses A and Ajuda uses E.
    QCOMPARE(form.Ribbon()->tab(QStringLiteral("Projeto"))->keyTip(), QStringLiteral("A"));
    QCOMPARE(form.Ribbon()->tab(QStringLiteral("Ajuda"))->keyTip(), QStringLiteral("E"));
}

// Each row names a shortcut item, the setting that holds its folder, the stored value, and the
// folder expected to open.
void TestMainWindow::folderShortcutsOpenSettingFolders_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("settingName");
    QTest::addColumn<QString>("value");    // within a temporary folder, made; empty: none set
    QTest::addColumn<QString>("expected"); // the folder opened, within it; empty: none

    QTest::newRow("projects") << "dxBarLargeButtonPastaProjetos" << "DirProjetos" << "Projetos" << "Projetos";
    QTest::newRow("templates") << "dxBarLargeButtonPastaTemplates" << "TemplatesDir" << "Templates" << "Templates";
    QTest::newRow("pictures") << "dxBarLargeButtonPastaImagens" << "ImagesDir" << "Imagens" << "Imagens";
    QTest::newRow("sounds") << "dxBarLargeButton2" << "SoundsDir" << "Sons" << "Sons";
    // This setting holds a project file, and the folder opened is the file's directory with a
    // trailing slash.
    QTest::newRow("current project") << "dxBarLargeButtonPastaAtual" << "ultimo" << "Projetos/Sala/Sala.zif"
                                     << "Projetos/Sala/";
    // With no project set, nothing is opened and a single message is shown instead.
    QTest::newRow("no current project") << "dxBarLargeButtonPastaAtual" << "ultimo" << "" << "";
}

void TestMainWindow::folderShortcutsOpenSettingFolders()
{
    QFETCH(QString, objectName);
    QFETCH(QString, settingName);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    // A fresh temporary folder for each row, removed when dir goes out of scope.
    const QTemporaryDir dir;
    // Keeps empty text empty, so the "none set" row stores an empty value rather than the
    // temporary path itself.
    const auto inDir = [&dir](const QString &path) { return path.isEmpty() ? path : dir.filePath(path); };
    // Only the folder expected to open is created. For the current project row that is Sala's
    // folder, and the .zif file itself is never made.
    if (!expected.isEmpty())
        QVERIFY(QDir().mkpath(inDir(expected)));
    storeSettings({{settingName, inDir(value)}});

    TForm1 form;
    // Both services are swapped in before triggering, so opening a folder or showing a message is
    // recorded rather than performed.
    auto shell = std::make_shared<RecordingShellLauncher>();
    auto messages = std::make_shared<ScriptedMessageService>();
    form.SetShellLauncher(shell);
    form.SetMessageService(messages);
    item(form, objectName)->trigger();
    // A folder that is there is opened; none set is told, not opened.
    QCOMPARE(shell->opened, expected.isEmpty() ? QStringList() : QStringList{inDir(expected)});
    // No message when a folder opens, and exactly one when nothing is set.
    QCOMPARE(messages->shown.size(), expected.isEmpty() ? 1 : 0);
}

void TestMainWindow::holdsNewProjectAfterPlacementTimer()
{
    storeSettings({});
    TForm1 form;
    QVERIFY(form.MenuR().isEmpty());
    // Calling the handler directly stops Timer1 and adds one menu, "Principal", holding one white
    // window, "Tela 1".
    form.Timer1Timer();
    QVERIFY(!form.Timer1()->isActive());
    QCOMPARE(form.MenuR().size(), 1);
    QCOMPARE(form.MenuR().at(0).nome, QStringLiteral("Principal"));
    QCOMPARE(form.MenuR().at(0).janelas.size(), 1);
    QCOMPARE(form.MenuR().at(0).janelas.at(0).nome, QStringLiteral("Tela 1"));
    QCOMPARE(form.MenuR().at(0).janelas.at(0).cor, clWhite);
    // MenuW gives write access to the same menus held by the project, so the rename shows up in
    // Project().menus.
    form.MenuW()[0].nome = QStringLiteral("Sala");
    QCOMPARE(form.Project().menus.at(0).nome, QStringLiteral("Sala"));
}

void TestMainWindow::exitClosesWindow()
{
    storeSettings({});
    TForm1 form;
    form.show();
    QVERIFY(form.isVisible());
    // Triggering Sair1 must hide the shown window.
    form.RibbonItems().Sair1->trigger();
    QVERIFY(!form.isVisible());
}

// The macro supplies main for the test class. The moc include that follows is needed because this
// Q_OBJECT class is defined in a .cpp file.
ZENT_TEST_MAIN_GUI(TestMainWindow)
#include "tst_mainwindow.moc"
