/*
 * Exercises the main window's project commands end to end: open, save, auto-save, close, new,
 * configuration import, revert from a backup, and opening zipped archives. Each test starts a real
 * main window through the fixture and replaces its clock with one that reads m_now. Message boxes
 * of the main window and two peer forms go through m_messages, which answers them in scripted
 * order and records each box shown. File dialogs take their paths from m_files. Before every test,
 * init writes two fresh sample projects, Casa and Sitio, and openCasa is the usual first step of a
 * test.
 */
#include "MainWindowFixture.h"
#include "ReceivedArchive.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"
#include "TestFiles.h"

#include "app/ApplicationWindows.h"
#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "app/Form_Inicial.h"
#include "app/Form_Projeto.h"
#include "core/project/ProjectSession.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace {

// Builds an in-memory project whose name is name and whose first menu is named menuName; the tests
// check MenuR()[0].nome to tell which project is loaded.
ProjectModel sampleProject(const QString &name, const QString &menuName)
{
    return SampleProjectBuilder::newProject(menuName).name(name).project();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so the tests can expect QByteArray()
    // for a file that must not exist.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A configuration holding exactly one scene named Jantar; importReplacesAutomationData expects
// that single scene after the import.
const char *const KivText = R"(<?xml version="1.0" encoding="UTF-8"?>
<ZENTDATA><CENAS><CENA nome="Jantar" numero="3" seed="7"/></CENAS></ZENTDATA>)";

} // namespace

// Drives the project commands of the main window with scripted answers,
// files and clock.
class TestProjectLifecycle : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init()
    {
        // The clock and both peer message services are set before any project is opened, so every
        // command in a test uses them.
        startMainWindow(Dialogs::Real);
        // The lambda reads m_now on each call, so later addSecs on m_now moves the clock without
        // setting it again.
        form().SetClock([this] { return m_now; });
        // FormCompactar shares m_messages, so its boxes land in the same recorded list as the main
        // window's and can be counted together.
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().Peers().FormBackupList->SetMessageService(m_messages);
        // The backup browser is given a wait that returns at once, so a revert runs through its
        // steps without pausing.
        form().Peers().FormBackupList->SetStepWait([] {});
        // Backup and kept-file names carry this fixed date and time, so tests can spell them out;
        // for example, 14:07:09 gives the suffix 140709.
        m_now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));

        // Both files are rewritten for each test, so no test sees edits saved by an earlier one.
        // Casa starts with menu Sala, and Sitio with Varanda.
        m_casa = sampleProjectFile(QStringLiteral("Casa"));
        writeProject(sampleProject(QStringLiteral("Casa"), QStringLiteral("Sala")), m_casa);
        m_sitio = sampleProjectFile(QStringLiteral("Sitio"));
        writeProject(sampleProject(QStringLiteral("Sitio"), QStringLiteral("Varanda")), m_sitio);
    }
    void cleanup() { stopMainWindow(); }

    // After a plain open, the test checks the loaded menu, the project path, the creation of
    // output/Images, the "ultimo" setting, the cleared modified flag and the absence of any
    // message box.
    void openReplacesTheProject()
    {
        openCasa();
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("Casa/output/Images"))).exists());
        QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), m_casa);
        QVERIFY(!form().ProjectModified());
        QVERIFY(m_messages->shown.isEmpty());
        // With compaction left as init set it, the open dialog is set up with filter index 1;
        // compare with openPreselectsZippedFilterWithCompression.
        QCOMPARE(m_files->setups.last().filterIndex, 1);
    }

    // The title names the open project, also once the window was minimised
    // and restored (shown again).
    void titleKeepsTheProjectAfterARestore()
    {
        // The window is shown first, so the title is checked on a visible window. Before any
        // project is opened, the title is the bare application title.
        form().show();
        QCOMPARE(form().windowTitle(), form().ApplicationTitle());
        openCasa();
        // The expected title is the project name, then " - ", then the application title.
        const QString named = form().Project().ProjectName + QStringLiteral(" - ") + form().ApplicationTitle();
        QVERIFY(!form().Project().ProjectName.isEmpty());
        QCOMPARE(form().windowTitle(), named);
        // Minimising and then showing the window normally must not reset the title to the bare
        // application title.
        form().showMinimized();
        QVERIFY(form().isMinimized());
        form().showNormal();
        QVERIFY(!form().isMinimized());
        QCOMPARE(form().windowTitle(), named);
    }

    void openPreselectsZippedFilterWithCompression()
    {
        // Triggering the compaction button changes the filter index that the next open dialog
        // preselects, from 1 to 3.
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger();
        // Only the recorded dialog setup is checked here, not what Open does with the answer.
        m_files->answers = {QString()};
        form().RibbonItems().dxBarButtonOpen->trigger();
        QCOMPARE(m_files->setups.last().filterIndex, 3);
        QCOMPARE(m_files->setups.last().filter, TForm1::OpenDialogFilter);
    }

    void refusedFileLeavesProjectAsItWas_data()
    {
        // There are four kinds of unreadable content: text that is not XML, the first 80 bytes of
        // a valid project, a root with no MENUS, and a menu_indice that is not a number.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not xml") << QByteArray("isto não é um projeto");
        QTest::newRow("truncated") << readAll(m_casa).left(80);
        QTest::newRow("no menus") << QByteArray("<?xml version=\"1.0\"?><ZENTCOMPILER/>");
        QTest::newRow("bad number")
            << QByteArray("<?xml version=\"1.0\"?><ZENTCOMPILER><MENUS><MENU menu_nome=\"A\" menu_indice=\"x\">"
                          "<JANELA j_nome=\"T\"/></MENU></MENUS></ZENTCOMPILER>");
    }
    void refusedFileLeavesProjectAsItWas()
    {
        QFETCH(QByteArray, content);
        openCasa();
        // The project is marked modified first, so Open must ask the save question before it tries
        // the bad file.
        form().MarkProjectModified();
        const QString bad = sampleProjectFile(QStringLiteral("Ruim"));
        zenttest::WriteFile(bad, content);

        // Answering No skips the save, so the refusal is the only thing that can change state.
        m_messages->answers = {MessageService::No};
        m_files->answers = {bad};
        form().RibbonItems().dxBarButtonOpen->trigger();

        // The refusal must name the rejected path, and it is the second box, after the save
        // question.
        QCOMPARE(m_messages->shown.size(), 2); // the save question, then the refusal
        QVERIFY2(m_messages->shown[1].text.contains(bad), qPrintable(m_messages->shown[1].text));
        // The failed open leaves the loaded menu, the project path, the last-project setting and
        // the modified flag exactly as they were.
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), m_casa);
        QVERIFY(form().ProjectModified());
    }

    // The save question of Open, answered three ways.
    void saveQuestionOfOpen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("menuAfter");
        QTest::addColumn<bool>("casaSaved");
        // Yes saves Casa and then opens Sitio. No opens Sitio without saving. Cancel, and a box
        // closed without an answer (NoResult), end the command with the edited Casa still loaded.
        QTest::newRow("Sim") << int(MessageService::Yes) << "Varanda" << true;
        QTest::newRow("Não") << int(MessageService::No) << "Varanda" << false;
        QTest::newRow("Cancelar ends the command") << int(MessageService::Cancel) << "Sala (editada)" << false;
        QTest::newRow("closed box ends the command") << int(MessageService::NoResult) << "Sala (editada)" << false;
    }
    void saveQuestionOfOpen()
    {
        QFETCH(int, answer);
        openCasa();
        // MenuW gives writable access; the rename makes any save of Casa visible as "Sala
        // (editada)" in its file.
        form().MenuW()[0].nome = QStringLiteral("Sala (editada)");
        form().MarkProjectModified();

        m_messages->answers = {answer};
        m_files->answers = {m_sitio};
        form().RibbonItems().dxBarButtonOpen->trigger();

        // value(0) yields an empty entry instead of failing when no box was shown, so a missing
        // question fails the comparison rather than the indexing.
        QCOMPARE(m_messages->shown.value(0).text, TForm1::SaveQuestionText);
        QCOMPARE(m_messages->shown.value(0).caption, QStringLiteral("ZentVantix Screen"));
        QTEST(form().MenuR()[0].nome, "menuAfter");
        // The file holds the edited name only when the Yes row saved it before Sitio was opened.
        QTEST(readAll(m_casa).contains("Sala (editada)"), "casaSaved");
    }

    void failedSaveInTheQuestionEndsTheCommand()
    {
        openCasa();
        form().MarkProjectModified();
        // With a save that fails, the Yes answer must end the command: Sitio is not opened, and
        // Casa stays loaded and modified.
        makeUnwritable(m_casa);
        m_messages->answers = {MessageService::Yes};
        m_files->answers = {m_sitio};
        form().RibbonItems().dxBarButtonOpen->trigger();
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
        QVERIFY(form().ProjectModified());
    }

    void saveWritesBackupFileAndLastProject()
    {
        openCasa();
        form().MenuW()[0].nome = QStringLiteral("Cozinha");
        form().MarkProjectModified();
        QCOMPARE(form().stModified()->text(), QStringLiteral("Projeto Modificado"));
        // "ultimo" is pointed elsewhere first, to prove that a successful save writes it again.
        store().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"));

        form().RibbonItems().dxBarButtonSave->trigger();
        // The backup name is the project name plus the clock's date and time, for example
        // Casa_..._140709.zif for 14:07:09, in the project's backup folder.
        const QString backup = m_dir->filePath(QStringLiteral("Casa/backup/Casa_20240305_140709.zif"));
        // The backup holds the file as it was before the save (Sala), while the project file now
        // holds the edit (Cozinha).
        QVERIFY(readAll(backup).contains("Sala"));
        QVERIFY(readAll(m_casa).contains("Cozinha"));
        QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), m_casa);
        QVERIFY(!form().ProjectModified());
        QCOMPARE(form().stModified()->text(), QStringLiteral("Projeto Salvo"));

        // A second save within the same second makes no second backup but still saves.
        form().MenuW()[0].nome = QStringLiteral("Quarto");
        form().RibbonItems().dxBarButtonSave->trigger();
        QVERIFY(readAll(backup).contains("Sala"));
        QVERIFY(readAll(m_casa).contains("Quarto"));
        // Exactly one backup file shows that the second save added none.
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Casa/backup"))).entryList(QDir::Files).size(), 1);
    }

    void failedSaveKeepsProjectModified()
    {
        // A save that fails shows exactly one box, leaves the project modified and does not update
        // "ultimo".
        openCasa();
        form().MarkProjectModified();
        store().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"));
        makeUnwritable(m_casa);
        form().RibbonItems().dxBarButtonSave->trigger();
        QVERIFY(form().ProjectModified());
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), QStringLiteral("outro"));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("questions");
        // An unmodified project closes without a question. Yes saves and closes. No closes without
        // saving. Cancel keeps the window open. The answer column is unused in the unmodified row.
        QTest::newRow("unmodified") << false << 0 << true << 0;
        QTest::newRow("Sim") << true << int(MessageService::Yes) << true << 1;
        QTest::newRow("Não") << true << int(MessageService::No) << true << 1;
        QTest::newRow("Cancelar") << true << int(MessageService::Cancel) << false << 1;
    }
    void closeQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        openCasa();
        // The window must be shown, so that close() goes through the close handling whose result
        // is compared.
        form().show();
        if (modified) {
            form().MenuW()[0].nome = QStringLiteral("Garagem");
            form().MarkProjectModified();
        }
        m_messages->answers = {answer};
        // close() returns whether the window actually closed, which is compared with the "closes"
        // column.
        QTEST(form().close(), "closes");
        QTEST(int(m_messages->shown.size()), "questions");
        // Garagem reaches the file only through the Yes answer; in the unmodified row there is no
        // rename, so the comparison is false == false.
        QCOMPARE(readAll(m_casa).contains("Garagem"), answer == MessageService::Yes);
    }

    void closeStaysOpenWhenTheSaveFails()
    {
        openCasa();
        form().show();
        form().MarkProjectModified();
        makeUnwritable(m_casa);
        m_messages->answers = {MessageService::Yes};
        // A Yes answer with a save that fails refuses the close and keeps the project modified.
        QVERIFY(!form().close());
        QVERIFY(form().ProjectModified());
    }

    void autoSave()
    {
        // A tick before any project is open must show no box and write nothing.
        form().TimerAutoSaveTimer(); // no project yet: nothing happens
        QVERIFY(m_messages->shown.isEmpty());

        openCasa();
        form().MenuW()[0].nome = QStringLiteral("Escritório");
        form().MarkProjectModified();
        // Calling the timer slot directly stands for one timer tick. With a modified project, the
        // tick saves the edit and makes a backup named with the current clock second.
        form().TimerAutoSaveTimer();
        QVERIFY(readAll(m_casa).contains("Escritório"));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Casa/backup/Casa_20240305_140709.zif"))));
        // After the tick, the AutoSaving flag is cleared again and the timer is still running for
        // the next tick.
        QVERIFY(!form().AutoSaving());
        QVERIFY(form().TimerAutoSave()->isActive());

        // Toggling the button turns auto-save off: the timer stops, and "auto_save" is stored as
        // "False".
        form().RibbonItems().dxBarLargeButtonAutoSave->trigger(); // off
        QVERIFY(!form().TimerAutoSave()->isActive());
        QCOMPARE(store().ReadSetting(QStringLiteral("auto_save")), QStringLiteral("False"));
        // A direct tick while auto-save is off must not restart the timer.
        form().TimerAutoSaveTimer();
        QVERIFY(!form().TimerAutoSave()->isActive()); // stays off
    }

    // Ticks with nothing changed since the last save, neither in the project
    // nor in an open editor, write nothing: no project file, no backup, no
    // archive. The first change after them is saved by the next tick.
    void autoSaveWithNothingChangedWritesNothing_data()
    {
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("no editor open") << false;
        QTest::newRow("an editor open, stored") << true;
    }
    void autoSaveWithNothingChangedWritesNothing()
    {
        QFETCH(bool, editorOpen);
        openCasa();
        // Compaction is turned on, so each save also writes Casa.ziz, and the archive is part of
        // what must stay unchanged.
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        // The editor is opened before the save, so its content is stored with the project and it
        // is not left modified.
        if (editorOpen)
            QVERIFY(form().OpenScreenEditor(0, 0, 0));
        form().MenuW()[0].nome = QStringLiteral("Escritório");
        form().MarkProjectModified();
        form().RibbonItems().dxBarButtonSave->trigger();
        QVERIFY(!form().ProjectModified());
        const QString casaFolder = m_dir->filePath(QStringLiteral("Casa"));
        QVERIFY(QFile::exists(casaFolder + QStringLiteral("/Casa.ziz")));
        // A snapshot of the folder's files and contents, compared after each quiet tick.
        const QStringList before = zenttest::FilesWithBytes(casaFolder);

        // Each tick is 300 seconds later, so any backup it made would have a new name and would
        // show up in the comparison.
        for (int tick = 0; tick < 2; ++tick) {
            m_now = m_now.addSecs(300);
            form().TimerAutoSaveTimer();
            QCOMPARE(zenttest::FilesWithBytes(casaFolder), before);
            QVERIFY(form().TimerAutoSave()->isActive());
        }
        QVERIFY(m_messages->shown.isEmpty());

        // One change is made, either in the open editor or in the project itself, and the next
        // tick must save it.
        if (editorOpen)
            form().Context().openScreens().first()->MarkModified();
        else
            form().MarkProjectModified();
        m_now = m_now.addSecs(300);
        form().TimerAutoSaveTimer();
        QVERIFY(!form().ProjectModified());
        // There are two backups: the one from the manual save and the one from this tick, 900
        // seconds later.
        QCOMPARE(zenttest::FilesBelow(casaFolder + QStringLiteral("/backup")).size(), 2);
        QVERIFY(zenttest::FilesWithBytes(casaFolder) != before);
    }

    // Opening and saving take a second or two with a large project: the
    // busy pointer shows while the project is read (and taken over) or
    // written (and backed up first), and is gone after.
    void longCommandsShowTheBusyPointer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Abrir") << "open";
        QTest::newRow("Abrir Último Projeto") << "last";
        QTest::newRow("Salvar") << "save";
        QTest::newRow("Auto Save") << "autosave";
    }
    void longCommandsShowTheBusyPointer()
    {
        QFETCH(QString, command);
        openCasa();
        QList<Qt::CursorShape> seen;
        // Each call records the shape of the override cursor, or BlankCursor when none is set, so
        // a sample taken without a busy pointer fails the comparison below.
        auto note = [&seen] {
            const QCursor *pointer = QGuiApplication::overrideCursor();
            seen << (pointer ? pointer->shape() : Qt::BlankCursor);
        };
        QObject watch;
        // Samples are taken when the session replaces the model (open and last) and whenever the
        // code under test reads the clock during the command.
        connect(&form().Session(), &ProjectSession::modelReplaced, &watch, note);
        form().SetClock([&] {
            note();
            return m_now;
        });
        // The guard puts back a clock that does not capture the local list seen, so no later clock
        // call touches that list after the test returns.
        const auto restore = qScopeGuard([this] { form().SetClock([this] { return m_now; }); });

        if (command == QLatin1String("open")) {
            m_files->answers = {m_sitio};
            form().RibbonItems().dxBarButtonOpen->trigger();
        } else if (command == QLatin1String("last")) {
            // "ultimo" points at Sitio, so the start form's last-project click opens Sitio.
            store().WriteSetting(QStringLiteral("ultimo"), m_sitio);
            form().Peers().FormInicial->AbrirUltimoProjetoClick();
        } else {
            form().MenuW()[0].nome = QStringLiteral("Copa");
            form().MarkProjectModified();
            if (command == QLatin1String("save"))
                form().RibbonItems().dxBarButtonSave->trigger();
            else
                form().TimerAutoSaveTimer();
            QVERIFY(readAll(m_casa).contains("Copa"));
        }
        QVERIFY(m_messages->shown.isEmpty());
        // At least one sample must have been taken, every sample must be the wait cursor, and no
        // override may remain once the command is over.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen, QList<Qt::CursorShape>(seen.size(), Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
        if (command == QLatin1String("open") || command == QLatin1String("last"))
            QCOMPARE(form().Folders().ProjectFile, m_sitio);
    }

    void importReplacesAutomationData()
    {
        openCasa();
        const QString kiv = m_dir->filePath(QStringLiteral("casa.kiv"));
        zenttest::WriteFile(kiv, KivText);

        m_files->answers = {kiv};
        // Answering No to the import question must leave the scenes empty.
        m_messages->answers = {MessageService::No};
        form().RibbonItems().dxBarButtonImportarConfiruracao->trigger();
        QVERIFY(form().Project().scenes.isEmpty());

        m_files->answers = {kiv};
        m_messages->answers = {MessageService::Yes};
        form().RibbonItems().dxBarButtonImportarConfiruracao->trigger();
        // The question shown is the import confirmation, and after Yes exactly the one scene from
        // KivText is loaded.
        QCOMPARE(m_messages->shown.last().text,
                 QStringLiteral("Você deseja importar as configurações de um arquivo?"));
        QCOMPARE(form().Project().scenes.size(), 1);
        QCOMPARE(form().Project().scenes[0].nome, QStringLiteral("Jantar"));
        QCOMPARE(form().ImportFile(), kiv);
        // The import leaves the menus alone and fills the scene pick list from the imported data.
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
        QVERIFY(form().Context().pickLists().scenes.size() >= 1);

        // The imported data is only in the model: it counts as a change, and
        // closing the program asks before dropping it.
        QVERIFY(form().ProjectModified());
        QCOMPARE(form().stModified()->text(), QStringLiteral("Projeto Modificado"));
        form().show();
        // Earlier boxes are cleared, so texts() lists only the close question.
        m_messages->shown.clear();
        m_messages->answers = {MessageService::Cancel};
        QVERIFY(!form().close());
        QCOMPARE(m_messages->texts(), QStringList{TForm1::SaveQuestionText});
        // Cancel keeps the window open without saving. The later Yes saves the imported scene into
        // the file and closes.
        QVERIFY(!readAll(m_casa).contains("Jantar"));
        m_messages->answers = {MessageService::Yes};
        QVERIFY(form().close());
        QVERIFY(readAll(m_casa).contains("Jantar"));
    }

    // A file refused as a configuration changes nothing, so nothing is to save.
    void refusedImportLeavesTheProjectSaved()
    {
        openCasa();
        const QString kiv = m_dir->filePath(QStringLiteral("quebrado.kiv"));
        // The scene number is not numeric, so the import is refused after the confirmation box.
        zenttest::WriteFile(kiv, "<ZENTDATA><CENAS><CENA nome=\"A\" numero=\"x\"/></CENAS></ZENTDATA>");
        m_files->answers = {kiv};
        m_messages->answers = {MessageService::Yes};
        form().RibbonItems().dxBarButtonImportarConfiruracao->trigger();
        // A refused import loads no scenes and leaves the project unmodified, so nothing is
        // waiting to be saved.
        QCOMPARE(m_messages->shown.size(), 2); // the question, then the refusal
        QVERIFY(form().Project().scenes.isEmpty());
        QVERIFY(!form().ProjectModified());
    }

    void openClosesScreenEditorsFirst_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        // "Não" closes the editors without their own questions; "Sim" stores
        // them with the project, so none is left modified to ask.
        QTest::newRow("Não") << QList<int>{MessageService::No} << 1;
        QTest::newRow("Sim") << QList<int>{MessageService::Yes} << 1;
    }
    void openClosesScreenEditorsFirst()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        openCasa();
        // Opening an editor marks the project modified, as checked next, so Open must ask the save
        // question.
        TFormPocket *editor = form().OpenScreenEditor(0, 0, 0);
        QVERIFY(editor);
        QVERIFY(form().ProjectModified());

        m_files->answers = {m_sitio};
        m_messages->answers = answers;
        form().RibbonItems().dxBarButtonOpen->trigger();
        QCOMPARE(m_messages->shown.size(), questions);
        // Open closes every screen editor before loading Sitio, and the old editor is hidden.
        QVERIFY(form().Context().openScreens().isEmpty());
        QVERIFY(!editor->isVisible());
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Varanda"));
        // The editor of the old project never stores into the new one.
        const TJanelas before = form().MenuR()[0].janelas[0];
        QVERIFY(!editor->SaveChanges());
        QCOMPARE(form().MenuR()[0].janelas[0], before);
    }

    void newAsksBothQuestions()
    {
        openCasa();
        form().MarkProjectModified();
        // Cancel to the save question ends New after one box.
        m_messages->answers = {MessageService::Cancel};
        form().RibbonItems().dxBarButtonNew->trigger();
        QCOMPARE(m_messages->shown.size(), 1); // "Cancelar" ends the command

        m_messages->shown.clear();
        // Answering No to the save question and No to the new-project question keeps Casa loaded.
        m_messages->answers = {MessageService::No, MessageService::No};
        form().RibbonItems().dxBarButtonNew->trigger();
        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown[1].text, QStringLiteral("Você deseja iniciar um novo projeto?"));
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
    }

    // Opening a zipped project restores it over its project file. When that
    // file holds other work than the archive's, the user is asked first;
    // "Sim" keeps the replaced file in the project's backup folder, "Não"
    // and "Cancelar" leave the folder and the open project as they were.
    void compressedSaveAndZippedOpen_data()
    {
        QTest::addColumn<bool>("newerWork");
        QTest::addColumn<int>("answer");
        // Without newer work, the restore runs without a question. With newer work, Yes restores
        // and keeps the replaced file, while No and Cancel change nothing.
        QTest::newRow("the same file: nothing to ask") << false << 0;
        QTest::newRow("newer work, Sim") << true << int(MessageService::Yes);
        QTest::newRow("newer work, Não") << true << int(MessageService::No);
        QTest::newRow("newer work, Cancelar") << true << int(MessageService::Cancel);
    }
    void compressedSaveAndZippedOpen()
    {
        QFETCH(bool, newerWork);
        QFETCH(int, answer);
        openCasa();
        // With compaction on, this save writes Casa.ziz into the project folder even without a
        // modified flag.
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().MenuW()[0].nome = QStringLiteral("Adega");
        form().RibbonItems().dxBarButtonSave->trigger();
        const QString archive = m_dir->filePath(QStringLiteral("Casa/Casa.ziz"));
        QVERIFY(QFile::exists(archive));

        // A screen added and saved after the archive was made.
        if (newerWork)
            writeProject(sampleProject(QStringLiteral("Casa"), QStringLiteral("Mais nova")), m_casa);
        // The clock moves one minute, so the kept-file stamp becomes 140809, distinct from the
        // save backup at 140709.
        m_now = m_now.addSecs(60);
        const QString casaFolder = m_dir->filePath(QStringLiteral("Casa"));
        // Snapshots of the folder, the project file and "ultimo", so the No and Cancel rows can
        // prove nothing was touched.
        const QStringList filesBefore = zenttest::FilesBelow(casaFolder);
        const QByteArray projectBefore = readAll(m_casa);
        store().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"));
        m_messages->shown.clear();
        m_messages->answers = {answer};
        m_files->answers = {archive};
        form().RibbonItems().dxBarButtonOpen->trigger();

        if (newerWork) {
            QCOMPARE(m_messages->shown.value(0).caption, QStringLiteral("ZentVantix Screen"));
            // The question offers Yes, No and Cancel, under the application caption, and names the
            // project file in native separators.
            QVERIFY(m_messages->shown.value(0).buttons == MessageService::Buttons::YesNoCancel);
            QVERIFY2(m_messages->shown.value(0).text.contains(QDir::toNativeSeparators(m_casa)),
                     qPrintable(m_messages->shown.value(0).text));
        }
        const QString kept = casaFolder + QStringLiteral("/backup/Casa_20240305_140809.zif");
        // The archive is restored either when its content matches the file (no question) or after
        // Yes.
        if (!newerWork || answer == MessageService::Yes) {
            // The replaced project file is kept with the files it went with,
            // and as a dated backup the backup browser offers.
            const QString keptFolder = casaFolder + QStringLiteral("/backup/Casa_20240305_140809/");
            // The closing message gives the restore folder. The line naming the kept folder is
            // added only when files were replaced.
            QString message = QStringLiteral("Processo de descompactação concluído!\r\nO projeto foi restaurado em: ")
                              + QDir::toNativeSeparators(casaFolder + QLatin1Char('/'));
            if (newerWork)
                message += QStringLiteral("\r\nOs arquivos substituídos foram guardados em: ")
                           + QDir::toNativeSeparators(keptFolder);
            QCOMPARE(m_messages->shown.last().text, message);
            // In the matching case nothing is kept, so readAll yields an empty array for both kept
            // copies.
            QCOMPARE(readAll(keptFolder + QStringLiteral("Casa.zif")), newerWork ? projectBefore : QByteArray());
            // The archive's Adega content is loaded from the same project path, "ultimo" is
            // written again, and the file now holds Adega.
            QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Adega"));
            QCOMPARE(form().Folders().ProjectFile, m_casa);
            QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), m_casa);
            QVERIFY(readAll(m_casa).contains("Adega"));
            QCOMPARE(readAll(kept), newerWork ? projectBefore : QByteArray());
        } else {
            // No and Cancel show only the question and leave the folder, the project file, the
            // loaded model and "ultimo" as they were.
            QCOMPARE(m_messages->shown.size(), 1);
            QCOMPARE(zenttest::FilesBelow(casaFolder), filesBefore);
            QCOMPARE(readAll(m_casa), projectBefore);
            QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Adega"));
            QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), QStringLiteral("outro"));
        }
    }

    void revertFromTheBackupBrowser()
    {
        openCasa();
        form().MenuW()[0].nome = QStringLiteral("Depois");
        // The save writes a backup of the content before it, the one holding Sala, which will be
        // the browser's only row.
        form().RibbonItems().dxBarButtonSave->trigger(); // backs up "Sala"
        form().MenuW()[0].nome = QStringLiteral("Não salvo");
        form().MarkProjectModified();

        // The single scripted answer, No, answers the box this command shows before the browser
        // acts.
        m_messages->answers = {MessageService::No};
        TFormBackupList *browser = form().Peers().FormBackupList;
        // The queued lambda runs once the browser is up during the trigger below; it selects the
        // only row and clicks revert.
        QTimer::singleShot(0, browser, [browser] {
            QCOMPARE(browser->Grid()->rowCount(), 1);
            browser->Grid()->setCurrentCell(0, 0);
            browser->ReverterParaClick();
        });
        form().RibbonItems().dxBarLargeButtonCarregarBackup->trigger();

        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Sala"));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        // Its bar ends full, not where the revert's three steps of seven left it.
        QCOMPARE(browser->ProgressBar()->maximum(), 7);
        QCOMPARE(browser->ProgressBar()->value(), 7);
        QVERIFY(m_messages->shown.last().text.startsWith(QStringLiteral("Revertido para o arquivo de backup do dia 05/03/2024")));

        // The reverted content is only in the model: it counts as a change,
        // and closing the program asks before dropping it.
        QVERIFY(form().ProjectModified());
        m_messages->shown.clear();
        m_messages->answers = {MessageService::Cancel};
        QVERIFY(!form().close());
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, TForm1::SaveQuestionText);
        QCOMPARE(m_messages->shown[0].caption, QStringLiteral("ZentVantix Screen"));
        QVERIFY(readAll(m_casa).contains("Depois"));
        m_messages->answers = {MessageService::Yes};
        QVERIFY(form().close());
        QVERIFY(readAll(m_casa).contains("Sala"));
    }

    void leavingTheBrowserKeepsTheProjectModified()
    {
        openCasa();
        form().MarkProjectModified();
        m_messages->answers = {MessageService::No};
        TFormBackupList *browser = form().Peers().FormBackupList;
        // Leaving the browser with its exit click reverts nothing, so the earlier modified flag
        // stays.
        QTimer::singleShot(0, browser, [browser] { browser->SairClick(); });
        form().RibbonItems().dxBarLargeButtonCarregarBackup->trigger();
        QVERIFY(form().ProjectModified());
    }

    void revertKeepsTheProjectFile()
    {
        openCasa();
        form().MarkProjectModified();
        // RevertToBackup loads the given file's content but keeps Casa as the project path and
        // marks the project modified.
        QVERIFY(form().RevertToBackup(m_sitio));
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Varanda"));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QVERIFY(form().ProjectModified());
        QVERIFY(readAll(m_casa).contains("Sala")); // the file keeps its content until the next save
    }

    // Every open ends choosing the zoom for the device's screen height on
    // this display, whatever zoom the user had set: a project 95% as high
    // as the display (950 pixels on 1000) opens at 60%, one half as high at
    // 100%, through the ribbon's "Abrir" and through a revert.
    void everyOpenChoosesTheZoomForTheDisplay_data()
    {
        QTest::addColumn<bool>("revert");
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("zoom");
        QTest::newRow("Abrir, a tall project") << false << 0.95 << 0.6;
        QTest::newRow("Abrir, a small project") << false << 0.5 << 1.0;
        QTest::newRow("revert to a tall project") << true << 0.95 << 0.6;
    }
    void everyOpenChoosesTheZoomForTheDisplay()
    {
        QFETCH(bool, revert);
        QFETCH(double, share);
        QFETCH(double, zoom);
        // Screen heights are computed from the real display, so the zoom steps hold on any screen
        // that has a height.
        const int display = form().screen()->geometry().height();
        QVERIFY(display > 0);
        const QString file = sampleProjectFile(QStringLiteral("Torre"));
        // The project's screen is half the display wide and share of it high; for example, on a
        // 1000-pixel display, share 0.95 gives lround(950) = 950.
        writeProject(SampleProjectBuilder::newProject(QStringLiteral("Hall"))
                         .name(QStringLiteral("Torre"))
                         .screenSize(display / 2, int(std::lround(display * share)))
                         .project(),
                     file);
        if (revert)
            openCasa();
        // Entry 6 sets the zoom to 0.33 first, so the result shows that the open chose the zoom
        // again.
        form().RibbonItems().dxBarListItemZoom->clickEntry(6);
        QCOMPARE(form().Context().zoomFactor(), 0.33);

        if (revert) {
            QVERIFY(form().RevertToBackup(file));
        } else {
            m_files->answers = {file};
            form().RibbonItems().dxBarButtonOpen->trigger();
            QCOMPARE(form().Folders().ProjectFile, file);
        }
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Hall"));
        // The ribbon label follows the chosen zoom; for example, 0.6 gives "Zoom: 60%".
        QCOMPARE(form().Context().zoomFactor(), zoom);
        QCOMPARE(form().RibbonItems().dxBarListItemZoom->text(),
                 QStringLiteral("Zoom: %1%").arg(std::lround(zoom * 100)));
        QVERIFY(m_messages->shown.isEmpty());
    }

    // An archive from another computer, opened from the folder it was
    // received in, whose manifest names the folder of another project here:
    // it is restored beside itself and opened from there, the other
    // project's folder stays untouched, a picture it replaces beside itself
    // is replaced once the user says so and kept in the backup folder, and
    // the closing message says where.
    void receivedArchiveLeavesAnotherProjectsFolderAlone_data()
    {
        QTest::addColumn<bool>("olderPictureBeside");
        QTest::newRow("nothing beside it yet") << false;
        QTest::newRow("an older picture beside it") << true;
    }
    void receivedArchiveLeavesAnotherProjectsFolderAlone()
    {
        QFETCH(bool, olderPictureBeside);
        // Sitio's folder gets a picture, and its file list is saved, to prove later that the
        // restore never writes there.
        const QString sitioFolder = QFileInfo(m_sitio).absolutePath() + QLatin1Char('/');
        zenttest::WriteFile(sitioFolder + QStringLiteral("Images/keep.png"), "the picture of Sitio");
        const QStringList sitioBefore = zenttest::FilesBelow(sitioFolder);
        const QString received = m_dir->filePath(QStringLiteral("Downloads/"));
        const QString archive = received + QStringLiteral("Casa.ziz");
        // A Casa project file with menu Adega is written and then read back as the archive's
        // project bytes.
        writeProject(sampleProject(QStringLiteral("Casa"), QStringLiteral("Adega")), m_dir->filePath(QStringLiteral("packed/Casa.zif")));
        // The archive is built from Sitio's folder, the project file name Casa.zif, those bytes
        // and one keep.png picture with Casa's content.
        zenttest::ReceivedArchive{sitioFolder, QStringLiteral("Casa.zif"),
                                  readAll(m_dir->filePath(QStringLiteral("packed/Casa.zif"))),
                                  {{QStringLiteral("keep.png"), "the picture of Casa"}}}
            .write(archive);
        // Optionally, a different keep.png already sits beside the archive, which makes the
        // restore ask before replacing it.
        if (olderPictureBeside)
            zenttest::WriteFile(received + QStringLiteral("Images/keep.png"), "an older picture of Casa");
        // A picture it replaces, also beside itself, only once the user says so.
        m_messages->answers = {MessageService::Yes};

        m_files->answers = {archive};
        form().RibbonItems().dxBarButtonOpen->trigger();

        // With a conflicting picture there are two boxes (the question, then the closing message);
        // otherwise only the closing message is shown.
        QCOMPARE(m_messages->shown.size(), olderPictureBeside ? 2 : 1);
        if (olderPictureBeside)
            QVERIFY2(m_messages->shown.first().text.contains(
                         QStringLiteral("Na pasta \"%1\", 1 imagem ou som é diferente do que está no arquivo compactado.")
                             .arg(QDir::toNativeSeparators(received))),
                     qPrintable(m_messages->shown.first().text));

        // Sitio's folder and its picture are unchanged. The project is restored into the folder it
        // was received in and opened from there, and "ultimo" points at it.
        QCOMPARE(zenttest::FilesBelow(sitioFolder), sitioBefore);
        QCOMPARE(readAll(sitioFolder + QStringLiteral("Images/keep.png")), QByteArray("the picture of Sitio"));
        QCOMPARE(form().Folders().ProjectFile, received + QStringLiteral("Casa.zif"));
        QCOMPARE(form().MenuR()[0].nome, QStringLiteral("Adega"));
        QCOMPARE(store().ReadSetting(QStringLiteral("ultimo")), received + QStringLiteral("Casa.zif"));
        QCOMPARE(readAll(received + QStringLiteral("Images/keep.png")), QByteArray("the picture of Casa"));
        QString message = QStringLiteral("Processo de descompactação concluído!\r\nO projeto foi restaurado em: ")
                          + QDir::toNativeSeparators(received);
        if (olderPictureBeside) {
            // The replaced picture is kept in a backup folder beside the archive, stamped with the
            // clock's 140709.
            const QString kept = received + QStringLiteral("backup/Casa_20240305_140709/");
            message += QStringLiteral("\r\nOs arquivos substituídos foram guardados em: ") + QDir::toNativeSeparators(kept);
            QCOMPARE(readAll(kept + QStringLiteral("Images/keep.png")), QByteArray("an older picture of Casa"));
        }
        QCOMPARE(m_messages->shown.last().text, message);
    }

private:
    void openCasa()
    {
        // The open must land on Casa. Recorded boxes are then cleared, so each test counts only
        // the boxes of its own commands.
        m_files->answers = {m_casa};
        form().RibbonItems().dxBarButtonOpen->trigger();
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        m_messages->shown.clear();
    }

    // A folder in place of the file makes every write of it fail.
    void makeUnwritable(const QString &file)
    {
        // The file is removed and a directory with a child is made at its path, so the path exists
        // but cannot be written as a file.
        QFile::remove(file);
        QDir().mkpath(file + QStringLiteral("/blocked"));
    }

    // The value the replaced clock returns, moved forward by tests that need distinct backup
    // stamps.
    QDateTime m_now;
    QString m_casa;
    QString m_sitio;
};

ZENT_TEST_MAIN_GUI(TestProjectLifecycle)
#include "tst_project_lifecycle.moc"
