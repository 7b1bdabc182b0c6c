/*
 * Drives the template window through the real main window, using Qt Test. Each test builds a
 * sample project, opens its first screen and queues answers for the file and message services. It
 * also queues one script per dialog in m_scripts, then triggers the editor's templates action. A
 * script may queue a further script for the name dialog that its own actions open. Once the
 * trigger returns, an empty m_scripts shows that every expected dialog appeared. The library file
 * is then read back with TipoTemplate::LoadTemplates and compared. init and cleanup start and stop
 * the main window around every test function, so no state carries over between tests.
 */
#include "MainWindowFixture.h"
#include "PixelChecks.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "core/scheme/ColorScheme.h"
#include "controls/widgets/ScreenControl.h"
#include "delivery/CompileProject.h"
#include "designer/widgets/DsnStage.h"
#include "editors/TemplateFile.h"
#include "editors/TemplateScreen.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_NomearTemplate.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/forms/Form_Template.h"
#include "editors/widgets/ScreenCodec.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The pictures the screens show.
void writePicture(const QString &path)
{
    // A small but real PNG, so each copy of it is more than 8 bytes, which
    // captureApplyStoreSaveCompile checks for the template's pictures.
    zenttest::WritePng(path, QSize(12, 12));
}

} // namespace

// The template window through the real main window: a screen captured from
// its editor, applied to a screen of a larger project, stored, saved and
// compiled.
class TestTemplateWindow : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    TFormTemplate *templates() { return form().Context().templateWindow(); }

private slots:
    // Every test function gets a freshly started main window with its windows placed, so queued
    // answers and scripts from one test cannot reach the next.
    void init()
    {
        startMainWindow();
        placeWindows();
    }
    // Stops the window that init started, so the next init begins from nothing.
    void cleanup() { stopMainWindow(); }

    void windowsMadeAtStartInTheirPlace()
    {
        // Each check requires a window to be created directly after the named one. If
        // TFormTemplate were missing, its -1 could not equal the other index plus one unless that
        // window were also missing.
        const QStringList order = m_windows->creationOrder();
        QCOMPARE(order.indexOf(u"TFormTemplate"_s), order.indexOf(u"TFormFuncoes"_s) + 1);
        QCOMPARE(order.indexOf(u"TFormNomearTemplate"_s), order.indexOf(u"TFormAddSistema"_s) + 1);
        QVERIFY(templates());
        // The template window and the menu form must report the same library, so a template stored
        // through one is seen by the other.
        QCOMPARE(templates()->Library(), form().Peers().FormMenu->Template());
    }

    void captureApplyStoreSaveCompile()
    {
        // A 240 x 320 project, edited at half size.
        const QString small = m_dir->filePath(u"Pequeno/Pequeno.zif"_s);
        // The screen of this 240 x 320 project is filled below with four objects of different
        // kinds, so the capture has to carry each kind.
        ProjectModel first = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        // The button carries a picture and a binding, the feedback button an on-picture and the
        // camera a URL rather than a file. Later checks show which of these the copy into the
        // second project keeps and which it resets.
        first.menus[0].janelas = {SampleScreen(u"Sala"_s, first.menus[0].janelas[0].indice)
                                      .colour(0x00AA00)
                                      .image(u"fundo.png"_s)
                                      .seed(4)
                                      .add(SampleButton().at(10, 10, 100, 40).ids(0, 1, 0, u"Botao1"_s)
                                               .image(u"b.png"_s).binding({3, 4, 5, u"Rele"_s, u"x"_s, 0, 102, 2}))
                                      .add(SampleFeedbackButton().at(10, 60, 100, 40).ids(1, 1, 1, u"FB1"_s)
                                               .states(u"on"_s, u"off"_s, u"on.png"_s, QString()))
                                      .add(SampleCamera().at(10, 110, 100, 80).ids(2, 1, 2, u"Camera1"_s)
                                               .image(u"http://127.0.0.1/cam.jpg"_s))
                                      .add(SampleClock().at(120, 10, 100, 40).ids(3, 1, 3, u"Clock1"_s))};
        useProject(small, first);
        // Only the three local pictures are written; the camera's image is a URL and must not be
        // copied as a file.
        for (const QString &name : {u"fundo.png"_s, u"b.png"_s, u"on.png"_s})
            writePicture(form().Folders().ImagesFolder + name);
        // Entry 5 of the zoom list is half size, as the next check confirms. The capture must
        // still record device pixels, so the button's width is 100 and not 50.
        form().RibbonItems().dxBarListItemZoom->clickEntry(5);
        QCOMPARE(form().Context().zoomFactor(), 0.5);

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        QVERIFY(editor->TemplatesAction());
        // Remembered so that the palette can be shown hidden while the dialog is open and restored
        // to this state after it closes.
        const bool paletteShown = form().Context().palette()->window()->isVisible();
        const QString library = m_dir->filePath(u"Modelos/casa.zentt"_s);
        // The Modelos folder has to exist before "Criar Arquivo" creates the library inside it.
        QDir().mkpath(QFileInfo(library).absolutePath());
        m_files->answers << QString() << library; // the first "Criar Arquivo" is cancelled
        m_messages->answers << MessageService::Yes; // store before the capture
        QString shownKey;
        // Runs while the template window is modal. shownKey and editor are captured by reference,
        // which holds because trigger does not return until the dialog ends.
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            // While the window is open, the editor is taken out of the open screens and the
            // palette is hidden; both come back after trigger returns.
            QVERIFY(!form().Context().openScreens().contains(editor));
            QVERIFY(!form().Context().palette()->window()->isVisible());
            const QString before = window->CurrentLibraryFile();
            // The first call consumes the empty file answer and leaves the current library as it
            // was; the second consumes the library path and creates the file.
            window->Criararquivodetemplates1Click();
            QCOMPARE(window->CurrentLibraryFile(), before);
            window->Criararquivodetemplates1Click();
            QCOMPARE(window->CurrentLibraryFile(), library);
            QVERIFY(QFile::exists(library));
            // Queued before ToolButton4Click so that it is waiting when the save opens the name
            // dialog.
            m_scripts << [&](QDialog &named) {
                auto *name = qobject_cast<TFormNomearTemplate *>(&named);
                QVERIFY(name);
                // The key label names the resolution the template goes under, checked after the
                // dialog as "Resolução 240x320".
                shownKey = name->Label1()->text();
                QCOMPARE(name->TemplateName(), u"T000_Principal_Sala"_s);
                // A name that would leave the picture folder is refused.
                name->SetTemplateName(u"../Sala"_s);
                name->SuiButton1()->click();
                // A refused name leaves the result at 0 and the dialog open, so the second attempt
                // below is made in the same dialog.
                QCOMPARE(named.result(), 0);
                name->SetTemplateName(u"Sala"_s);
                name->SuiButton1()->click();
            };
            // After the save the list holds the new "Sala" and the compatibility label reads "Não
            // compativel", because a save empties the preview (see savingWhatThePreviewShows).
            window->ToolButton4Click();
            QCOMPARE(window->Label5()->text(), u"Não compativel"_s);
            QCOMPARE(window->SuiComboBox2()->count(), 1);
            QCOMPARE(window->SuiComboBox2()->itemText(0), u"Sala"_s);
            // Every script here ends the window with AdvGlowButton1Click or with an apply, after
            // which trigger returns.
            window->AdvGlowButton1Click();
        };
        // Runs the whole modal flow: the message answer stores the screen, then the script above
        // drives the window.
        editor->TemplatesAction()->trigger();
        // An empty queue shows that both the template window and the nested name dialog appeared.
        QVERIFY(m_scripts.isEmpty());
        QCOMPARE(shownKey, u"Resolução 240x320"_s);
        QCOMPARE(form().Context().palette()->window()->isVisible(), paletteShown);
        QVERIFY(form().Context().openScreens().contains(editor));

        // The template and only its pictures, under its resolution.
        TipoTemplate read;
        // The new file holds one resolution, keyed by the project's 240 x 320 size and not by the
        // zoomed size.
        QVERIFY(read.LoadTemplates(library));
        QCOMPARE(read.resolutions.Count(), 1);
        QCOMPARE(read.resolutions.Items(0).FormatKey(), u"240x320"_s);
        const TipoJanela &sala = read.resolutions.Items(0).templates.Items(0);
        QCOMPARE(sala.botoes.Items(0).width, 100); // device pixels
        // Pictures live in a folder per library, resolution and template name. In
        // hostileTemplateNamesAreRefused this is Images_lib/240x320/Sala beside lib.zentt.
        const QString pictures = TemplatePictures::TemplateFolder(library, u"240x320"_s, u"Sala"_s);
        QDir pictureDir(pictures);
        // QDir lists names sorted, so exactly the three used pictures must be present, with
        // nothing for the camera's URL.
        QCOMPARE(pictureDir.entryList(QDir::Files),
                 (QStringList{u"b.png"_s, u"fundo.png"_s, u"on.png"_s}));
        // More than 8 bytes shows that the picture content was copied, not just an empty file
        // made.
        for (const QString &name : pictureDir.entryList(QDir::Files))
            QVERIFY(QFileInfo(pictures + name).size() > 8);

        // A 480 x 800 project whose screen already holds an object.
        const QString large = m_dir->filePath(u"Grande/Grande.zif"_s);
        // The object counter starts at 30, so the pictures copied on apply are numbered from
        // there. B_0_0_30 is skipped because it exists, which gives B_0_0_31 and F_0_0_32 and
        // leaves ObjectSeed at 33.
        ProjectModel second = SampleProjectBuilder::newProject().screenSize(480, 800).objectSeed(30).project();
        const int screenId = second.menus[0].janelas[0].indice;
        // The screen keeps its own name "Quarto" and holds one old button that the apply must
        // replace.
        second.menus[0].janelas = {SampleScreen(u"Quarto"_s, screenId)
                                       .seed(2)
                                       .add(SampleButton().at(0, 0, 50, 50).ids(1, screenId, 0, u"Velho"_s))};
        // Closes the first project's editors without a question before switching projects, so none
        // is left among the open screens.
        for (TFormPocket *open : form().Context().openScreens())
            open->CloseWithoutQuestion();
        useProject(large, second);
        // A picture of the counter's next name that a backup names: the copies
        // go on past it and leave it as it is.
        const QString backedUp = form().Folders().ImagesFolder + u"B_0_0_30.png"_s;
        // Written with non-empty content, so that the byte comparison after the apply proves the
        // file was not overwritten.
        QFile older(backedUp);
        QVERIFY(older.open(QIODevice::WriteOnly) && older.write("a picture a backup names") > 0);
        older.close();
        TFormPocket *target = openFirstScreen();
        QVERIFY(target);
        // Cleared so that Modified afterwards can only come from the apply.
        target->ClearModified();
        m_messages->answers << MessageService::Yes << MessageService::Yes; // store, then apply
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            // A template of another resolution is listed with its resolution in brackets; this
            // name is what SelectTemplate takes.
            QCOMPARE(window->SuiComboBox2()->itemText(0), u"Sala(240x320)"_s);
            window->SelectTemplate(u"Sala(240x320)"_s);
            QCOMPARE(window->Label4()->text(), u"240x320"_s);
            // The 240 x 320 template counts as compatible with this 480 x 800 screen.
            QCOMPARE(window->Label5()->text(), u"Compativel"_s);
            // Applies the template; the second queued Yes answers the apply question, and the
            // window then ends.
            window->AdvGlowButton3()->click();
        };
        target->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        QVERIFY(form().Context().openScreens().contains(target));
        QVERIFY(target->Modified());
        QVERIFY(target->TemplateApplied());

        // All four captured objects stand on the stage in place of the old button, and each is
        // visible there.
        const QList<TScreenControl *> controls = controlsOf(target);
        QCOMPARE(controls.size(), 4); // the old button is gone
        for (TScreenControl *c : controls)
            QVERIFY(c->isVisibleTo(target->Stage()));

        // SaveChanges writes the edited screen back into the project's menus, which the checks
        // below read.
        QVERIFY(target->SaveChanges());
        const TJanelas &applied = form().MenuR()[0].janelas[0];
        // The screen keeps its name but takes the template's colour.
        QCOMPARE(applied.nome, u"Quarto"_s);
        QCOMPARE(applied.cor, TColor(0x00AA00));
        QCOMPARE(applied.botoes.size(), 1);
        // The captured button's ids are redone for the target screen: its number restarts at 0, it
        // points at screenId and its funcao is -1.
        QCOMPARE(applied.botoes[0].numeroseed, 0);
        QCOMPARE(applied.botoes[0].seedjanela, screenId);
        QCOMPARE(applied.botoes[0].funcao, -1);
        QCOMPARE(applied.botoes[0].imagem, u"B_0_0_31.png"_s);
        QCOMPARE(applied.botoesfb[0].imagemon, u"F_0_0_32.png"_s);
        QCOMPARE(form().Project().ObjectSeed, 33);
        // The backed-up picture keeps its bytes even though its name sat next in the counter.
        QCOMPARE(zenttest::FileBytes(backedUp), QByteArray("a picture a backup names"));
        QCOMPARE(applied.imagem, u"T_0_0_0.png"_s);
        // The camera's URL is carried as it is, with no picture copied for it.
        QCOMPARE(applied.cameras[0].imagem, u"http://127.0.0.1/cam.jpg"_s);
        // Above every id it holds: 0 to 2, the camera keeping its captured 2.
        QCOMPARE(applied.seed, 3);
        for (const QString &name : {u"B_0_0_31.png"_s, u"F_0_0_32.png"_s, u"T_0_0_0.png"_s})
            QVERIFY2(QFile::exists(form().Folders().ImagesFolder + name), qPrintable(name));

        // The saved project has to compile, and the compile must write the screen XML file.
        QVERIFY(form().SaveProject(large));
        const CompileResult compiled =
            CompileProject(form().Project(), form().Folders(), form().Session().moduleFeedbackTable(), {}, nullptr);
        QVERIFY2(compiled.ok, qPrintable(compiled.error));
        QVERIFY(QFile::exists(form().Folders().ScreenXmlFile));
    }

    // A template keeps every object its screen keeps and the preview shows,
    // however small the zoom shows it, at its device size.
    void captureTakesEveryObjectTheStageShows_data()
    {
        // Row "100%" uses zoom entry 0 and row "50%" uses entry 5, the half size checked in
        // captureApplyStoreSaveCompile.
        QTest::addColumn<int>("zoomEntry");
        QTest::newRow("100%") << 0;
        QTest::newRow("50%") << 5;
    }
    void captureTakesEveryObjectTheStageShows()
    {
        QFETCH(int, zoomEntry);
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        const int screenId = model.menus[0].janelas[0].indice;
        model.menus[0].janelas = {SampleScreen(u"Sala"_s, screenId)
                                      .seed(4)
                                      .add(SampleButton().at(10, 10, 100, 40).ids(0, screenId, 0, u"Largo"_s))
                                      .add(SampleButton().at(10, 60, 14, 40).ids(1, screenId, 1, u"Estreito"_s))
                                      .add(SampleSlider().at(10, 110, 120, 8).ids(2, screenId, 2, u"Baixo"_s))
                                      .add(SampleBattery().at(150, 10, 30, 30).ids(3, screenId, 3, u"Bateria"_s))};
        useProject(file, model);
        form().RibbonItems().dxBarListItemZoom->clickEntry(zoomEntry);
        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        // Set as the reference that the preview's count has to match.
        const int shownByEditor = int(controlsOf(editor).size());
        QCOMPARE(shownByEditor, 4);

        // A single file answer suffices because only "Criar Arquivo" asks for a file here.
        const QString library = m_dir->filePath(u"lib.zentt"_s);
        m_files->answers << library;
        m_messages->answers << MessageService::Yes; // store before the capture
        int previewed = 0;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            window->Criararquivodetemplates1Click();
            // Counts only the preview's controls that IsScreenObject accepts, to compare with the
            // four shown by the editor.
            for (const TScreenControl *c : window->Stage()->findChildren<TScreenControl *>())
                previewed += IsScreenObject(c) ? 1 : 0;
            // Queues the name for the dialog that ToolButton4Click opens next.
            answerTemplateName(u"Sala"_s);
            window->ToolButton4Click();
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        QCOMPARE(previewed, shownByEditor);

        TipoTemplate read;
        QVERIFY(read.LoadTemplates(library));
        QCOMPARE(read.resolutions.Count(), 1);
        const TipoJanela &sala = read.resolutions.Items(0).templates.Items(0);
        QCOMPARE(sala.nome, u"Sala"_s);
        // Turns a stored object into a QRect, so whole bounds compare in one check.
        const auto bounds = [](const TipoBounds &o) { return QRect(o.left, o.top, o.width, o.height); };
        QCOMPARE(sala.botoes.Count(), 2);
        QCOMPARE(bounds(sala.botoes.Items(0)), QRect(10, 10, 100, 40));
        // The 14 pixel button, only 7 pixels wide at half zoom, is still stored at its device
        // size.
        QCOMPARE(bounds(sala.botoes.Items(1)), QRect(10, 60, 14, 40));
        QCOMPARE(sala.trackbars.Count(), 1);
        // The 8 pixel high slider is also kept at its device size.
        QCOMPARE(bounds(sala.trackbars.Items(0)), QRect(10, 110, 120, 8));
        QCOMPARE(sala.batteries.Count(), 1);
        QCOMPARE(bounds(sala.batteries.Items(0)), QRect(150, 10, 30, 30));
    }

    // "Carregar" cancelled keeps the file; an incompatible template cannot
    // be applied.
    void cancelledLoadAndIncompatibleTemplate()
    {
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        useProject(file, model);
        const QString path = m_dir->filePath(u"lib.zentt"_s);
        QVERIFY(writeSampleLibrary(path));

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        // The first "Carregar" gets the sample library; the second gets an empty answer and so is
        // cancelled.
        m_files->answers << path << QString();
        // Answers the store question asked before the window opens.
        m_messages->answers << MessageService::Yes;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            window->Carregararquivo1Click();
            QCOMPARE(window->CurrentLibraryFile(), path);
            // The 480 x 800 "Grande" is listed first, as writeSampleLibrary adds its resolution
            // first.
            QCOMPARE(window->SuiComboBox2()->itemText(0), u"Grande"_s);
            window->Carregararquivo1Click(); // cancelled
            QCOMPARE(window->CurrentLibraryFile(), path);
            // The cancelled load leaves both sample templates in the list.
            QCOMPARE(window->SuiComboBox2()->count(), 2);
            window->SelectTemplate(u"Grande"_s);
            QCOMPARE(window->Label5()->text(), u"Não compativel"_s);
            QVERIFY(!window->Compatible());
            const int shown = m_messages->shown.size();
            // Applying an incompatible template only shows one message; afterwards the editor
            // reports no template applied.
            window->AdvGlowButton3()->click();
            QCOMPARE(m_messages->shown.size(), shown + 1);
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        QVERIFY(!editor->TemplateApplied());
        QVERIFY(form().Context().openScreens().contains(editor));
    }

    // Saving under a name the resolution holds asks first; Não keeps the
    // file, Sim replaces the template in its place.
    void savingUnderAnExistingNameAsks()
    {
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        // The screen's colour must end up in the replaced "Sala", which shows that the template
        // was rewritten from this screen.
        model.menus[0].janelas[0].cor = 0x0000FF;
        useProject(file, model);
        TipoTemplate library;
        TipoJanela first;
        first.nome = u"Sala"_s;
        TipoJanela second;
        second.nome = u"Cozinha"_s;
        // One 240 x 320 resolution holding "Sala" and then "Cozinha", so a replacement that moved
        // "Sala" would show in its position.
        TipoResolucao group;
        group.largura = 240;
        group.comprimento = 320;
        group.templates.Add(std::move(first));
        group.templates.Add(std::move(second));
        library.resolutions.Add(std::move(group));
        const QString path = m_dir->filePath(u"lib.zentt"_s);
        QVERIFY(library.SaveTemplates(path));
        // The bytes are kept to prove that answering Não leaves the file untouched.
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        m_files->answers << path;
        // Each save opens the name dialog once, so a name is queued before each ToolButton4Click.
        auto nameIt = [this] { answerTemplateName(u"Sala"_s); };
        // Store, then Não to the replace question, then Sim.
        m_messages->answers << MessageService::Yes << MessageService::No << MessageService::Yes;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            window->Carregararquivo1Click();
            nameIt();
            window->ToolButton4Click();
            // The last message shown is the duplicate-name question, which the queued Não
            // answered.
            QVERIFY(m_messages->shown.last().text.startsWith(u"Já existe um template com esse mesmo nome!"_s));
            QFile unchanged(path);
            QVERIFY(unchanged.open(QIODevice::ReadOnly));
            QCOMPARE(unchanged.readAll(), before);
            nameIt();
            window->ToolButton4Click();
            // Still two entries with "Sala" first: the template is replaced where it stood, not
            // added.
            QCOMPARE(window->SuiComboBox2()->count(), 2);
            QCOMPARE(window->SuiComboBox2()->itemText(0), u"Sala"_s);
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        TipoTemplate read;
        QVERIFY(read.LoadTemplates(path));
        QCOMPARE(read.resolutions.Items(0).templates.Count(), 2);
        QCOMPARE(read.resolutions.Items(0).templates.Items(0).nome, u"Sala"_s);
        QCOMPARE(read.resolutions.Items(0).templates.Items(0).cor, TColor(0x0000FF));
    }

    // After a template that does not fit emptied the preview, "Salvar este
    // Template" has nothing to save and says so; a template that fits is
    // saved as the preview shows it.
    void savingWhatThePreviewShows()
    {
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        const int screenId = model.menus[0].janelas[0].indice;
        // The editor's screen has a button and a clock on blue. Neither may reach the saved copy,
        // which has to match the previewed "Sala" instead.
        model.menus[0].janelas = {SampleScreen(u"Cozinha"_s, screenId)
                                      .colour(0x0000FF)
                                      .add(SampleButton().at(0, 0, 40, 40).ids(0, screenId, 0, u"Velho"_s))
                                      .add(SampleClock().at(0, 50, 80, 20).ids(1, screenId, 1, u"Hora"_s))};
        useProject(file, model);
        const QString path = m_dir->filePath(u"lib.zentt"_s);
        QVERIFY(writeSampleLibrary(path));
        // Kept to prove that the refused save writes nothing.
        const QByteArray before = zenttest::FileBytes(path);

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        m_files->answers << path;
        m_messages->answers << MessageService::Yes; // store before the window opens
        // Records the class of every dialog that the nested script sees, to count name dialogs.
        QStringList dialogs;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            window->Carregararquivo1Click();
            // "Grande" does not fit the 240 x 320 screen, so selecting it empties the preview.
            window->SelectTemplate(u"Grande"_s);
            QCOMPARE(window->Label5()->text(), u"Não compativel"_s);
            const int shown = m_messages->shown.size();
            // With an empty preview the save shows exactly one message and opens no name dialog.
            window->ToolButton4Click();
            QCOMPARE(m_messages->shown.size(), shown + 1);
            QCOMPARE(m_messages->shown.last().text,
                     u"Não há nenhuma tela na visualização para salvar como template!\r\n"
                     u"Escolha um template compatível ou abra esta janela a partir de uma tela."_s);
            QCOMPARE(zenttest::FileBytes(path), before);

            // "Sala" fits: it is what gets saved, under the new name.
            window->SelectTemplate(u"Sala"_s);
            QCOMPARE(window->Label5()->text(), u"Compativel"_s);
            // Handles the one name dialog that the save of "Sala" opens.
            m_scripts << [&](QDialog &named) {
                dialogs << QString::fromLatin1(named.metaObject()->className());
                auto *name = qobject_cast<TFormNomearTemplate *>(&named);
                name->SetTemplateName(u"Copia"_s);
                name->SuiButton1()->click();
            };
            window->ToolButton4Click();
            // The save empties the preview again: a second save is refused.
            window->ToolButton4Click();
            // Only the text before the first '!' is compared, which is the sentence saying the
            // preview is empty.
            QCOMPARE(m_messages->shown.last().text.section(u'!', 0, 0),
                     u"Não há nenhuma tela na visualização para salvar como template"_s);
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        // One name dialog in all, so neither refused save opened one.
        QCOMPARE(dialogs, QStringList{u"TFormNomearTemplate"_s});

        TipoTemplate read;
        QVERIFY(read.LoadTemplates(path));
        // Index 1 is the 240 x 320 group, since writeSampleLibrary adds the 480 x 800 group first.
        const TipoResolucao &small = read.resolutions.Items(1);
        QCOMPARE(small.FormatKey(), u"240x320"_s);
        QCOMPARE(small.templates.Count(), 2);
        const TipoJanela &copy = small.templates.Items(1);
        QCOMPARE(copy.nome, u"Copia"_s);
        // The copy is green with the two sample buttons and no clock, so it came from the preview
        // and not from the editor's blue screen.
        QCOMPARE(copy.cor, TColor(0x00FF00));
        QCOMPARE(copy.botoes.Count(), 2);
        QCOMPARE(copy.botoes.Items(0).caption, u"Um"_s);
        QCOMPARE(copy.clocks.Count(), 0);
    }

    // Names that cannot be a folder of the library's pictures are refused
    // in the name dialog, with the reason; the library stays as it was and
    // the next save under a plain name stores its pictures.
    void hostileTemplateNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // The separator message is shared by the slash row and the climbing row.
        const QString separators = u"O nome do template não pode conter \\, / ou : nem caracteres de controle!"_s;
        QTest::newRow("slash") << u"a/b"_s << separators;
        QTest::newRow("climbing") << u"../../fora"_s << separators;
        QTest::newRow("parent") << u".."_s << u"O nome do template não pode ser \".\" nem \"..\"!"_s;
        // 10000 letters is far above the 80 character limit that the message states.
        QTest::newRow("10000 letters") << QString(10000, u'x')
                                       << u"O nome do template não pode ter mais de 80 caracteres!"_s;
    }
    void hostileTemplateNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        // A background picture gives the accepted save a picture to store, which the file listing
        // at the end checks.
        model.menus[0].janelas[0].imagem = u"fundo.png"_s;
        useProject(file, model);
        writePicture(form().Folders().ImagesFolder + u"fundo.png"_s);
        const QString path = m_dir->filePath(u"Modelos/lib.zentt"_s);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // An empty library file, so that after the test it holds only what the accepted save
        // added.
        QVERIFY(TipoTemplate().SaveTemplates(path));
        const QByteArray before = zenttest::FileBytes(path);

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        m_files->answers << path;
        m_messages->answers << MessageService::Yes;
        QList<int> results;
        QByteArray afterRefusal;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            window->Carregararquivo1Click();
            m_scripts << [&](QDialog &named) {
                auto *nameDialog = qobject_cast<TFormNomearTemplate *>(&named);
                nameDialog->SetTemplateName(name);
                // results keeps the dialog result after each click. The first, refused click must
                // leave 0 and the file unchanged, read between the two clicks.
                nameDialog->SuiButton1()->click();
                results << named.result();
                afterRefusal = zenttest::FileBytes(path);
                nameDialog->SetTemplateName(u"Sala"_s);
                nameDialog->SuiButton1()->click();
                results << named.result();
            };
            window->ToolButton4Click();
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
        QCOMPARE(results, (QList<int>{0, 6}));
        QCOMPARE(afterRefusal, before);
        // The refusal has to show the message of this row's problem among those shown.
        QVERIFY(std::any_of(m_messages->shown.cbegin(), m_messages->shown.cend(),
                            [&](const auto &shown) { return shown.text == problem; }));

        TipoTemplate read;
        QVERIFY(read.LoadTemplates(path));
        QCOMPARE(read.resolutions.Count(), 1);
        QCOMPARE(read.resolutions.Items(0).templates.Count(), 1);
        QCOMPARE(read.resolutions.Items(0).templates.Items(0).nome, u"Sala"_s);
        // Only the plain name's picture folder and the library exist below Modelos, so no folder
        // was made from the hostile name.
        QCOMPARE(zenttest::FilesBelow(m_dir->filePath(u"Modelos"_s)),
                 (QStringList{u"Images_lib/240x320/Sala/fundo.png"_s, u"lib.zentt"_s}));
    }

    // The window's caption follows the screen it shows, the scheme colours
    // its column, the stage's panel and the name dialog, whose name field a
    // double-click empties; every caption reads whole.
    void lookFollowsTheSchemeAndTheScreen_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("accent");
        QTest::addColumn<QString>("ribbon");
        // Each row gives a scheme code, the expected label colour in the name dialog and the
        // ribbon scheme name.
        QTest::newRow("blue") << 15647140 << 0x400000 << u"Blue"_s;
        QTest::newRow("black") << 6908265 << 0xD8D8D8 << u"Black"_s;
        QTest::newRow("silver") << 11906734 << 0x404040 << u"Silver"_s;
    }
    void lookFollowsTheSchemeAndTheScreen()
    {
        QFETCH(int, code);
        QFETCH(int, accent);
        QFETCH(QString, ribbon);
        // The scheme is chosen before the project opens, so the windows opened afterwards take it.
        form().EsquemaCoresdxBarListItemClick(FindColorScheme(code)->listIndex);
        const QString file = m_dir->filePath(u"Casa/Casa.zif"_s);
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        model.menus[0].janelas[0].nome = u"Sala de Estar"_s;
        useProject(file, model);
        const QString path = m_dir->filePath(u"lib.zentt"_s);
        QVERIFY(writeSampleLibrary(path));

        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        m_files->answers << path;
        m_messages->answers << MessageService::Yes;
        const QColor scheme = ColorFromCode(code);
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            // Shown and exposed first, so that the widget sizes readsWhole compares are laid out.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(window->windowTitle(), u"Sala de Estar"_s);
            QCOMPARE(window->LeftPanel()->palette().color(QPalette::Window), scheme);
            QCOMPARE(window->StagePanel()->palette().color(QPalette::Window), scheme);
            QVERIFY(window->LeftPanel()->autoFillBackground());
            QVERIFY(window->StagePanel()->autoFillBackground());
            // The apply button's text ends with the editor's title.
            QVERIFY(window->AdvGlowButton3()->text().endsWith(editor->windowTitle()));
            for (QWidget *part : window->LeftPanel()->findChildren<QWidget *>())
                QVERIFY2(readsWhole(part), qPrintable(part->objectName() + u' ' + part->property("text").toString()));

            window->Carregararquivo1Click();
            window->SelectTemplate(u"Sala"_s);
            // The preview's record keeps the owner screen's name.
            QCOMPARE(window->windowTitle(), u"Sala de Estar"_s);
            // Retries until Label3 has room for its caption or the timeout passes.
            QTRY_VERIFY(readsWhole(window->Label3()));

            m_scripts << [&](QDialog &named) {
                auto *name = qobject_cast<TFormNomearTemplate *>(&named);
                QCOMPARE(name->ColorScheme(), code);
                QCOMPARE(name->RibbonScheme(), ribbon);
                QCOMPARE(name->Panel()->palette().color(QPalette::Window), scheme);
                QVERIFY(name->Panel()->autoFillBackground());
                QCOMPARE(name->Label1()->palette().color(QPalette::WindowText), ColorFromCode(accent));
                QCOMPARE(name->Label2()->palette().color(QPalette::WindowText), ColorFromCode(accent));
                QCOMPARE(name->LabelNome()->palette().color(QPalette::WindowText), ColorFromCode(accent));
                QCOMPARE(name->TemplateName(), u"T002_Principal_Sala de Estar"_s);
                named.show();
                QVERIFY(QTest::qWaitForWindowExposed(&named));
                for (QWidget *part : named.findChildren<QWidget *>())
                    QVERIFY2(readsWhole(part), qPrintable(part->objectName()));
                QLineEdit *field = name->ComboBox1()->lineEdit();
                // The name field has to be wide enough for the whole suggested name.
                QVERIFY(field->width() > field->fontMetrics().horizontalAdvance(name->TemplateName()));
                // A double-click empties the name, and the name label turns red.
                QTest::mouseDClick(field, Qt::LeftButton);
                QCOMPARE(name->TemplateName(), QString());
                QCOMPARE(name->LabelNome()->palette().color(QPalette::WindowText), QColor(Qt::red));
                // The name dialog is ended here without a name, and nothing in the library is
                // checked afterwards.
                name->SuiButton2()->click();
            };
            window->ToolButton4Click();
            window->AdvGlowButton1Click();
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(m_scripts.isEmpty());
    }

private:
    // A library with a 480 x 800 template "Grande" and a 240 x 320 template
    // "Sala" of two buttons on green.
    static bool writeSampleLibrary(const QString &path)
    {
        // Adds the 480 x 800 group before the 240 x 320 one; other tests read the groups by that
        // order.
        TipoTemplate library;
        TipoJanela big;
        big.nome = u"Grande"_s;
        // One default button, so that "Grande" is not an empty template.
        big.botoes.Add(TipoBotaoN{});
        TipoResolucao wide;
        wide.largura = 480;
        wide.comprimento = 800;
        wide.templates.Add(std::move(big));
        library.resolutions.Add(std::move(wide));
        TipoJanela sala;
        sala.nome = u"Sala"_s;
        sala.cor = 0x00FF00;
        for (const QString &caption : {u"Um"_s, u"Dois"_s}) {
            TipoBotaoN button;
            button.caption = caption;
            button.left = 10;
            // "Um" sits at top 10 and "Dois" at top 60, both 80 x 40 at left 10.
            button.top = caption == u"Um"_s ? 10 : 60;
            button.width = 80;
            button.height = 40;
            sala.botoes.Add(std::move(button));
        }
        TipoResolucao small;
        small.largura = 240;
        small.comprimento = 320;
        small.templates.Add(std::move(sala));
        library.resolutions.Add(std::move(small));
        return library.SaveTemplates(path);
    }

    // Whether a shown label or button has room for its whole caption.
    static bool readsWhole(QWidget *part)
    {
        // A part that is not shown within its window cannot be cut short, so it passes.
        if (!part->isVisibleTo(part->window()))
            return true;
        if (auto *label = qobject_cast<QLabel *>(part)) {
            // A wrapping label needs the height its wrapped text takes at its current width.
            if (label->wordWrap())
                return label->height() >= label->heightForWidth(label->width());
            // Otherwise the label needs its size hint's width; an empty label passes.
            return label->width() >= label->sizeHint().width() || label->text().isEmpty();
        }
        if (auto *button = qobject_cast<QPushButton *>(part)) {
            if (button->hasHeightForWidth())
                return button->height() >= button->heightForWidth(button->width());
            return button->width() >= button->sizeHint().width();
        }
        // Any other kind of widget is not judged.
        return true;
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in this .cpp file.
ZENT_TEST_MAIN_GUI(TestTemplateWindow)
#include "tst_template_window.moc"
