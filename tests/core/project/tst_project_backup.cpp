/*
 * Tests the dated backups of project files and the creation of a project's folders. The backup
 * name is built from the file name and a given time. BackUpArquivo1 takes its clock as a function,
 * so the test can fix the time and move it by one second to check that a backup never replaces an
 * earlier one. The copies go into a backup folder beside the file.
 */
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/project/ProjectBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using zenttest::WriteFile;
using zenttest::FileBytes;

class TestProjectBackup : public QObject {
    Q_OBJECT
private slots:
    void datedNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("project") << "Casa.zif" << "Casa_20240305_140709.zif";
        // Only the part before the first dot is kept, and the backup gets .zif whatever the
        // original extension was: "a.b.zif" gives "a_20240305_140709.zif".
        QTest::newRow("two dots") << "a.b.zif" << "a_20240305_140709.zif";
        QTest::newRow("device file") << "screen.xml" << "screen_20240305_140709.zif";
        QTest::newRow("no dot") << "Casa" << "Casa_20240305_140709.zif";
    }
    void datedNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(DatedBackupName(file, when), expected);
    }

    void backupNeverOverwrites()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("Casa.zif"));
        WriteFile(project, "first");
        QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9));
        // The lambda captures now by reference, so moving now below changes the time the next
        // backup sees.
        const ClockFunction clock = [&now] { return now; };

        QVERIFY(BackUpArquivo1(project, clock));
        const QString copy = dir.filePath(QStringLiteral("backup/Casa_20240305_140709.zif"));
        QCOMPARE(FileBytes(copy), QByteArray("first"));

        WriteFile(project, "second");
        // The same second gives the same name, so the backup is refused.
        QVERIFY(!BackUpArquivo1(project, clock)); // same second: no second copy
        QCOMPARE(FileBytes(copy), QByteArray("first"));

        now = now.addSecs(1);
        QVERIFY(BackUpArquivo1(project, clock));
        // QDir::count includes the "." and ".." entries, so two backups give 2 + 2.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("backup"))).count(), 2 + 2u);
    }

    void backupOfMissingFileFails()
    {
        QTemporaryDir dir;
        const ClockFunction clock = [] { return QDateTime::currentDateTime(); };
        QVERIFY(!BackUpArquivo1(dir.filePath(QStringLiteral("nada.zif")), clock));
        // A failed backup leaves no backup folder behind.
        QVERIFY(!QDir(dir.filePath(QStringLiteral("backup"))).exists());
    }

    void projectFoldersAreCreated()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Casa/Casa.zif"));
        // Builds the file's folder and its Images, Sounds and output subfolders from the path of a
        // project file that does not exist yet.
        CreateProjectFolders(file);
        for (const char *sub : {"Casa", "Casa/Images", "Casa/Sounds", "Casa/output",
                                "Casa/output/Images", "Casa/output/Sounds"})
            QVERIFY2(QDir(dir.filePath(QString::fromLatin1(sub))).exists(), sub);
    }
};

ZENT_TEST_MAIN_CORE(TestProjectBackup)
#include "tst_project_backup.moc"
