/*
 * Tests ProjectController, which runs the open, save, pack and revert commands on a ProjectSession
 * without a window. Before each test, init writes a project whose first menu is "Sala" to
 * Casa/Casa.zif in a temporary folder and opens it. It also fixes the clock so that backups are
 * named Casa_20240305_140709.zif, and installs editor hooks and an after-open step that record
 * their calls in m_events. Each test then checks the order of those calls, the session's model,
 * file and modified flag, the files on disk, and the last project kept in the program settings,
 * both when a step succeeds and when one fails.
 */
#include "FileSizeLimit.h"
#include "ProgramSettings.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ProjectFileWriter.h"
#include "core/model/ModelRoutines.h"
#include "core/project/ProjectController.h"
#include "core/project/ProjectSession.h"
#include "core/settings/RegZentavo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using zenttest::FreshProgramSettings;
using zenttest::ProgramSettings;
using zenttest::WriteFile;

using zenttest::FileBytes;

namespace {

QString lastProject()
{
    // The program setting "ultimo" holds the project last opened or saved; tests compare it to see
    // whether a command took effect.
    return ProgramSettings().ReadSetting(QStringLiteral("ultimo"), ProductZentScreen);
}

ProjectModel namedProject(const QString &menuName)
{
    return SampleProjectBuilder::newProject(menuName).name(QStringLiteral("Casa")).project();
}

void writeProject(const ProjectModel &model, const QString &path)
{
    // The parent folder is made first because the writer is given only the full file path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ProjectFileWriter writer;
    // On failure QVERIFY2 returns from this helper only, and the calling test goes on.
    QVERIFY2(writer.save(model, path), qPrintable(writer.errorString()));
}

// The project file the file-format tests read: a real, complete project.
QByteArray tinyProject()
{
    // Its first menu is named "Principal", which the tests use to tell it apart from the "Sala"
    // project made in init.
    return FileBytes(QStringLiteral(ZENT_FILES_DATA_DIR "/tiny-project.zif"));
}

} // namespace

// The project commands' steps without a window: what is taken over, written,
// backed up and packed, and what stays when a step fails.
class TestProjectController : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Settings are reset before every test so that a last project from an earlier test cannot
        // leak into lastProject().
        FreshProgramSettings();
        m_dir = std::make_unique<QTemporaryDir>();
        m_session = std::make_unique<ProjectSession>();
        m_controller = std::make_unique<ProjectController>(*m_session);
        m_controller->setArchiver(ZippedProjectArchiver(m_dir->filePath(QStringLiteral("temp"))));
        m_now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        // The clock lambda reads m_now at each call, so a test can move m_now between saves.
        m_controller->setClock([this] { return m_now; });
        m_events.clear();
        m_editorsClose = true;
        ProjectController::EditorHooks editors;
        editors.store = [this] { m_events << QStringLiteral("store"); };
        editors.release = [this] {
            m_events << QStringLiteral("release");
            // The release hook returns m_editorsClose, which lets a test decide whether the
            // editors agree to close before an open.
            return m_editorsClose;
        };
        m_controller->setEditorHooks(editors);
        m_controller->setAfterOpen([this] { m_events << QStringLiteral("after open"); });

        m_casa = m_dir->filePath(QStringLiteral("Casa/Casa.zif"));
        writeProject(namedProject(QStringLiteral("Sala")), m_casa);
        QString error;
        // Opening here makes m_casa the session's project file before each test. The events are
        // cleared afterwards so each test sees only its own.
        QVERIFY2(m_controller->openChosenFile(m_casa, &error), qPrintable(error));
        QCOMPARE(m_session->model().menus[0].nome, QStringLiteral("Sala"));
        m_events.clear();
    }
    void cleanup()
    {
        // The controller, constructed with *m_session, is reset before the session, and the
        // temporary folder goes last, after the objects that work in it.
        m_controller.reset();
        m_session.reset();
        m_dir.reset();
    }

    // A file is read to the side: the open project is replaced only when the
    // read succeeded and the editors closed, and only then does the
    // after-open step run.
    void openTakesOverOnlyOnSuccess_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("editorsClose");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("events");
        const QStringList released{QStringLiteral("release")};
        // A successful open asks the editors to close and then runs the after-open step. A refused
        // file records no event at all, so the file is read before the editors are asked.
        const QStringList opening{QStringLiteral("release"), QStringLiteral("after open")};
        QTest::newRow("project file") << "Sitio.zif" << tinyProject() << true << true << opening;
        QTest::newRow("an editor stays open") << "Sitio.zif" << tinyProject() << false << false << released;
        QTest::newRow("not xml") << "Sitio.zif" << QByteArray("isto não é um projeto") << true << false
                                 << QStringList();
        QTest::newRow("truncated") << "Sitio.zif" << tinyProject().left(80) << true << false << QStringList();
        QTest::newRow("no menus") << "Sitio.zif" << QByteArray("<?xml version=\"1.0\"?><ZENTCOMPILER/>") << true
                                  << false << QStringList();
        // Empty content means the file is never written, so this row opens a path that does not
        // exist.
        QTest::newRow("missing file") << "Sitio.zif" << QByteArray() << true << false << QStringList();
        QTest::newRow("broken archive") << "Sitio.ziz" << QByteArray("PK não é zip") << true << false
                                        << QStringList();
    }
    void openTakesOverOnlyOnSuccess()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, editorsClose);
        QFETCH(bool, opened);
        m_editorsClose = editorsClose;
        m_session->model().menus[0].nome = QStringLiteral("Sala (editada)");
        // The open project is edited and marked modified so a failed open can be seen to leave
        // both as they were.
        m_session->markProjectModified();
        const QString file = m_dir->filePath(QStringLiteral("Sitio/") + name);
        if (!content.isEmpty())
            WriteFile(file, content);
        QSignalSpy replaced(m_session.get(), &ProjectSession::modelReplaced);

        QString error;
        QCOMPARE(m_controller->openChosenFile(file, &error), opened);
        QTEST(m_events, "events");
        if (opened) {
            QVERIFY(error.isEmpty());
            // "Principal" is the first menu of tinyProject, so the model read from the file
            // replaced the open one.
            QCOMPARE(m_session->model().menus[0].nome, QStringLiteral("Principal"));
            QCOMPARE(m_session->projectFile(), file);
            QVERIFY(QDir(m_dir->filePath(QStringLiteral("Sitio/output/Images"))).exists());
            QCOMPARE(lastProject(), file);
            QVERIFY(!m_session->projectModified());
            QCOMPARE(replaced.size(), 1);
            return;
        }
        // A cancelled editor question has nothing to tell; a refused file names itself.
        QCOMPARE(error.isEmpty(), editorsClose == false);
        // A refused file's message must name it; "Sitio.zi" matches both the .zif and the .ziz
        // names used in the rows.
        if (!error.isEmpty())
            QVERIFY2(error.contains(QStringLiteral("Sitio.zi")), qPrintable(error));
        QCOMPARE(m_session->model().menus[0].nome, QStringLiteral("Sala (editada)"));
        QCOMPARE(m_session->projectFile(), m_casa);
        QCOMPARE(lastProject(), m_casa);
        QVERIFY(m_session->projectModified());
        QCOMPARE(replaced.size(), 0);
    }

    // Before every write the file as it was goes to a dated backup; a second
    // save within the same second, or a name already taken, never replaces one.
    void backupsNeverOverwrite_data()
    {
        QTest::addColumn<QList<int>>("secondsOfSaves");
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<QStringList>("backedUp");
        QTest::newRow("one save") << QList<int>{0} << false << QStringList{"Sala"};
        QTest::newRow("same second") << QList<int>{0, 0} << false << QStringList{"Sala"};
        // The second save, one second later, backs up the file the first save wrote, so that
        // backup holds "Versão 1".
        QTest::newRow("next second") << QList<int>{0, 1} << false << QStringList{"Sala", "Versão 1"};
        // A file already holding the backup's name is kept as it is, and the save still succeeds.
        QTest::newRow("name taken") << QList<int>{0} << true << QStringList{"alheio"};
    }
    void backupsNeverOverwrite()
    {
        QFETCH(QList<int>, secondsOfSaves);
        QFETCH(bool, nameTaken);
        QFETCH(QStringList, backedUp);
        const QString folder = m_controller->backupFolder();
        QCOMPARE(folder, m_dir->filePath(QStringLiteral("Casa/backup")));
        if (nameTaken)
            WriteFile(folder + QStringLiteral("/Casa_20240305_140709.zif"), "alheio");
        const QDateTime start = m_now;
        for (qsizetype i = 0; i < secondsOfSaves.size(); ++i) {
            // Each save runs at the start time plus its given second, so rows with equal seconds
            // produce equal backup names.
            m_now = start.addSecs(secondsOfSaves[i]);
            m_session->model().menus[0].nome = QStringLiteral("Versão %1").arg(i + 1);
            QString error;
            QVERIFY2(m_controller->saveCurrentProject(false, &error), qPrintable(error));
        }
        // Sorted by name, which for the dated names of one project is the order of their times.
        const QStringList backups = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(backups.size(), backedUp.size());
        for (qsizetype i = 0; i < backups.size(); ++i) {
            const QByteArray content = FileBytes(folder + QLatin1Char('/') + backups[i]);
            QVERIFY2(content.contains(backedUp[i].toUtf8()), qPrintable(backups[i]));
        }
        // Every save still wrote the project file.
        QVERIFY(FileBytes(m_casa).contains(QStringLiteral("Versão %1").arg(secondsOfSaves.size()).toUtf8()));
    }

    // The save's steps in order; the first that fails ends it with the project
    // still marked modified and the last project unchanged.
    void saveStepsInOrder_data()
    {
        QTest::addColumn<bool>("pack");
        QTest::addColumn<bool>("packSucceeds");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("plain") << false << true << true << QStringList{"store"};
        QTest::newRow("packed") << true << true << true << QStringList{"store", "pack"};
        QTest::newRow("pack fails") << true << false << false << QStringList{"store", "pack"};
    }
    void saveStepsInOrder()
    {
        QFETCH(bool, pack);
        QFETCH(bool, packSucceeds);
        QFETCH(bool, saved);
        // The name the fixed clock from init gives to the backup of Casa.zif.
        const QString backup = m_dir->filePath(QStringLiteral("Casa/backup/Casa_20240305_140709.zif"));
        ProjectArchiver archiver;
        // QCOMPARE and QVERIFY return from their function without a value, so they sit in an inner
        // void lambda inside this bool-returning pack function.
        archiver.pack = [&](const QString &projectFile, QString *error) {
            m_events << QStringLiteral("pack");
            // Packing comes after the backup and the write.
            [&] {
                QCOMPARE(projectFile, m_casa);
                QVERIFY(FileBytes(backup).contains("Sala"));
                QVERIFY(FileBytes(m_casa).contains("Cozinha"));
            }();
            if (!packSucceeds)
                *error = QStringLiteral("sem espaço");
            return packSucceeds;
        };
        m_controller->setArchiver(archiver);
        // Sets the last project to something else so the test can see whether the save writes it
        // back.
        ProgramSettings().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"), ProductZentScreen);
        m_session->model().menus[0].nome = QStringLiteral("Cozinha");
        m_session->markProjectModified();

        QString error;
        QCOMPARE(m_controller->saveCurrentProject(pack, &error), saved);
        QTEST(m_events, "events");
        QCOMPARE(error, saved ? QString() : QStringLiteral("sem espaço"));
        QVERIFY(FileBytes(backup).contains("Sala"));
        QVERIFY(FileBytes(m_casa).contains("Cozinha"));
        QCOMPARE(lastProject(), saved ? m_casa : QStringLiteral("outro"));
        QCOMPARE(m_session->projectModified(), !saved);
    }

    void saveFailureKeepsTheOldFile()
    {
        const QByteArray previous = FileBytes(m_casa);
        // A model far larger than the file size the process may write.
        ProjectModel &model = m_session->model();
        // Eight doublings give 256 times the menus, and the 100 KiB description alone already
        // exceeds the 64 KiB limit set below.
        for (int i = 0; i < 8; ++i)
            model.menus += model.menus;
        model.ProjectDescription = QString(100 * 1024, QLatin1Char('x'));
        m_session->markProjectModified();

        // The disk "fills up" half-way through the new file.
        QString error;
        const bool ok = [&] {
            // The limit holds only while this lambda runs, so the file reads after it are not
            // limited.
            const zenttest::FileSizeLimit full(64 * 1024);
            return m_controller->saveCurrentProject(false, &error);
        }();

        QVERIFY(!ok);
        QVERIFY2(error.contains(QStringLiteral("Casa.zif")), qPrintable(error));
        QCOMPARE(FileBytes(m_casa), previous);
        // Only Casa.zif remains among the project folder's files, so the failed write leaves no
        // other file there.
        QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Casa"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("Casa.zif")});
        // The backup made before the write holds the same, whole file.
        QCOMPARE(FileBytes(m_dir->filePath(QStringLiteral("Casa/backup/Casa_20240305_140709.zif"))), previous);
        QVERIFY(m_session->projectModified());
    }

    // A save with packing, then an open of the archive, brings back the
    // project file, pictures and sounds as they were packed.
    void packUnpackRoundTrip()
    {
        const QString picture = m_dir->filePath(QStringLiteral("Casa/Images/sala.png"));
        const QString sound = m_dir->filePath(QStringLiteral("Casa/Sounds/campainha.wav"));
        WriteFile(picture, "imagem");
        WriteFile(sound, "som");
        m_session->model().menus[0].nome = QStringLiteral("Adega");
        QString error;
        QVERIFY2(m_controller->saveCurrentProject(true, &error), qPrintable(error));
        const QString archive = m_dir->filePath(QStringLiteral("Casa/Casa.ziz"));
        QVERIFY(QFile::exists(archive));

        // Overwrites the project, removes the picture and changes the sound, so the open below
        // must bring each of them back from the archive.
        writeProject(namedProject(QStringLiteral("Sobrescrito")), m_casa);
        QVERIFY(QFile::remove(picture));
        WriteFile(sound, "outro som");
        m_session->markProjectModified();

        QVERIFY2(m_controller->openChosenFile(archive, &error), qPrintable(error));
        QCOMPARE(m_session->model().menus[0].nome, QStringLiteral("Adega"));
        // Opening the .ziz archive makes the project's .zif file, not the archive, the session's
        // project file.
        QCOMPARE(m_session->projectFile(), m_casa);
        QCOMPARE(FileBytes(picture), QByteArray("imagem"));
        QCOMPARE(FileBytes(sound), QByteArray("som"));
        QCOMPARE(lastProject(), m_casa);
        QVERIFY(!m_session->projectModified());
    }

    // The revert takes the backup's content while the project keeps its own
    // file, which stays as it was until the next save; until then the
    // project is marked modified.
    void revertKeepsTheProjectFile_data()
    {
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<bool>("reverted");
        QTest::addColumn<int>("steps");
        // steps counts the calls of the callback passed to revertToBackup: 3 for a backup that is
        // taken over, 1 for one that is refused.
        QTest::newRow("backup") << tinyProject() << true << 3;
        QTest::newRow("refused backup") << QByteArray("<ZENTCOMPILER>") << false << 1;
    }
    void revertKeepsTheProjectFile()
    {
        QFETCH(QByteArray, backup);
        QFETCH(bool, reverted);
        const QString file = m_dir->filePath(QStringLiteral("Casa/backup/Casa_20240101_000000.zif"));
        WriteFile(file, backup);
        const QByteArray onDisk = FileBytes(m_casa);
        ProgramSettings().WriteSetting(QStringLiteral("ultimo"), QStringLiteral("outro"), ProductZentScreen);
        // The project is marked saved first, so a modified flag afterwards can only come from the
        // revert.
        m_session->markProjectSaved();

        int steps = 0;
        QString error;
        QCOMPARE(m_controller->revertToBackup(file, [&steps] { ++steps; }, &error), reverted);
        QTEST(steps, "steps");
        QCOMPARE(m_events.contains(QStringLiteral("after open")), reverted);
        QCOMPARE(error.isEmpty(), reverted);
        QCOMPARE(m_session->model().menus[0].nome,
                 reverted ? QStringLiteral("Principal") : QStringLiteral("Sala"));
        QCOMPARE(m_session->projectFile(), m_casa);
        // The project's file on disk keeps its bytes; the reverted content is only in memory.
        QCOMPARE(FileBytes(m_casa), onDisk);
        QCOMPARE(lastProject(), reverted ? m_casa : QStringLiteral("outro"));
        // Reverted content is not on disk yet, so the project counts as modified.
        QCOMPARE(m_session->projectModified(), reverted);
    }

    void saveWithoutProjectFileDoesNothing()
    {
        ProjectSession fresh;
        ProjectController controller(fresh);
        int stored = 0;
        // Only a store hook is given; the release hook is left empty.
        controller.setEditorHooks({[&stored] { ++stored; }, {}});
        QString error;
        QVERIFY(!controller.saveCurrentProject(true, &error));
        QCOMPARE(error, QStringLiteral("Não há nenhum projeto aberto para salvar."));
        // With no project file, the save stops before asking the editors to store their work.
        QCOMPARE(stored, 0);
    }

private:
    // Made anew in init for each test and destroyed in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProjectSession> m_session;
    std::unique_ptr<ProjectController> m_controller;
    QDateTime m_now;
    // Calls made by the hooks, the after-open step and the archiver, in the order they happened.
    QStringList m_events;
    bool m_editorsClose = true;
    QString m_casa;
};

ZENT_TEST_MAIN_CORE(TestProjectController)
#include "tst_project_controller.moc"
