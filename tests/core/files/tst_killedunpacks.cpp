// Opening a zipped project killed at each step of its restore, one kill
// per run: at no moment does the folder hold a project file beside pictures
// or sounds of another version, or without some of its own; the old files
// are never lost; a project file the kill left missing is found again where
// it was kept; and the next open removes what the killed one left, restores
// the project whole and says where that file was kept. The kill is real: a
// child process opens the archive and ends itself, at once and without
// tidying, at step k. A damaged archive (a listed picture missing, a listed
// name that climbs out) holds the same, the folder keeping its own picture.

#include "KilledAtStep.h"
#include "LockedEntry.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ProjectFileWriter.h"
#include "core/files/StagedRestore.h"
#include "core/files/ZippedProject.h"
#include "core/util/ZipArchive.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

using zenttest::FileBytes;
using zenttest::FilesBelow;
using zenttest::WriteFile;

namespace {


QByteArray projectBytes(const QString &menu)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProjectFileWriter().write(SampleProjectBuilder::newProject(menu).name(QStringLiteral("Casa")).project(), &buffer);
    return buffer.data();
}

// One version of the project: its files below the project folder.
using Version = QMap<QString, QByteArray>;

Version olderVersion()
{
    Version files{{QStringLiteral("Casa.zif"), projectBytes(QStringLiteral("Antiga"))},
                  {QStringLiteral("Images/X.png"), "only in the older version"},
                  {QStringLiteral("Sounds/S_0.wav"), "older sound 0"}};
    for (int i = 0; i < 4; ++i)
        files.insert(QStringLiteral("Images/P_%1.png").arg(i), "older picture " + QByteArray::number(i));
    return files;
}

Version newerVersion()
{
    Version files{{QStringLiteral("Casa.zif"), projectBytes(QStringLiteral("Nova"))},
                  {QStringLiteral("Sounds/S_0.wav"), "newer sound 0"},
                  {QStringLiteral("Sounds/S_1.wav"), "newer sound 1"}};
    for (int i = 0; i < 5; ++i)
        files.insert(QStringLiteral("Images/P_%1.png").arg(i), "newer picture " + QByteArray::number(i));
    // One picture the same in both.
    files.insert(QStringLiteral("Images/P_0.png"), "older picture 0");
    return files;
}

// Whether every file of the version is somewhere below the folder: in its
// place or kept.
bool nothingLost(const QString &folder, const Version &version)
{
    QSet<QByteArray> contents;
    for (const QString &file : FilesBelow(folder))
        contents.insert(FileBytes(folder + file));
    for (const QByteArray &content : version)
        if (!contents.contains(content))
            return false;
    return true;
}

// The newer version packed by hand with its picture P_3 listed but left
// out, and a listed name that climbs out of the folder.
bool packDamaged(const QString &folder, const Version &newer, const QString &archive, QString *error)
{
    ZippedProjectManifest manifest{folder, QStringLiteral("Casa.zif"), folder + QStringLiteral("Images"), {},
                                   folder + QStringLiteral("Sounds"), {}};
    QList<ZipPackEntry> entries;
    for (auto it = newer.cbegin(); it != newer.cend(); ++it) {
        const QString name = it.key().section(QLatin1Char('/'), -1);
        if (it.key().startsWith(QLatin1String("Images/")))
            manifest.images.append(name);
        else if (it.key().startsWith(QLatin1String("Sounds/")))
            manifest.sounds.append(name);
        if (name != QLatin1String("P_3.png"))
            entries.append({name, {}, it.value()});
    }
    manifest.images.append(QStringLiteral("../x.png"));
    entries.append({QStringLiteral("x.png"), {}, "climbing out"});
    entries.append({QStringLiteral("resources.xml"), {}, WriteZippedProjectManifest(manifest)});
    return ZipArchive::Pack(archive, entries, error);
}

QStringList stagingFolders(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".zentscreen-restore-*")}, QDir::Dirs | QDir::Hidden);
}

} // namespace

class TestKilledUnpacks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void everyKillLeavesAWholeProjectOrNone_data()
    {
        QTest::addColumn<bool>("overOlderCopy");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("over an older copy") << true << false;
        QTest::newRow("into a new folder") << false << false;
        QTest::newRow("damaged archive over an older copy") << true << true;
    }

    void everyKillLeavesAWholeProjectOrNone()
    {
        QFETCH(bool, overOlderCopy);
        QFETCH(bool, damaged);
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        const QString temp = root + QStringLiteral("/appdata/temp/");
        const QString project = root + QStringLiteral("/Casa/");
        const Version older = olderVersion();
        Version newer = newerVersion();
        zenttest::WriteFiles(project, newer);
        ZippedProject packer;
        const ZippedProjectResult packed = packer.Pack(project + QStringLiteral("Casa.zif"));
        QVERIFY2(packed.ok, qPrintable(packed.error));
        if (damaged) {
            QString error;
            QVERIFY2(packDamaged(project, newer, packed.archive, &error), qPrintable(error));
            // What the folder holds once restored: its own P_3.
            newer.insert(QStringLiteral("Images/P_3.png"), older.value(QStringLiteral("Images/P_3.png")));
        }
        const QByteArray archiveBytes = FileBytes(packed.archive);
        // Over the older copy the archive lies in the project's folder; into
        // a new folder it was received elsewhere, its project's folder gone.
        const QString folder = overOlderCopy ? project : root + QStringLiteral("/Recebido/");
        const QString archive = folder + QStringLiteral("Casa.ziz");
        const auto startOver = [&] {
            QDir(project).removeRecursively();
            QDir(folder).removeRecursively();
            QDir(temp).removeRecursively();
            QDir().mkpath(temp);
            if (overOlderCopy)
                zenttest::WriteFiles(folder, older);
            WriteFile(archive, archiveBytes);
        };

        int kills = 0;
        int withoutProjectFile = 0;
        for (int step = 1;; ++step) {
            startOver();
            const zenttest::ChildEnd end = zenttest::RunKilledAtStep(step, [&](const std::function<void()> &nextStep) {
                ZippedProject zip;
                zip.SetTempBase(temp);
                connect(&zip, &ZippedProject::RestoreStep, &zip, nextStep);
                return zip.Unpack(archive).ok;
            });
            if (end == zenttest::ChildEnd::Finished)
                break; // the restore has fewer steps: every one was tried
            QVERIFY(end == zenttest::ChildEnd::Killed);
            ++kills;

            const QString projectFile = folder + QStringLiteral("Casa.zif");
            const QString at = QStringLiteral("killed at step %1").arg(step);
            // Where the old project file waits, when the kill left none.
            QString kept;
            if (!QFileInfo::exists(projectFile)) {
                ++withoutProjectFile;
                kept = KeptProjectFileFor(projectFile);
                QCOMPARE(kept.isEmpty(), !overOlderCopy);
                if (overOlderCopy) {
                    QCOMPARE(FileBytes(kept), older.value(QStringLiteral("Casa.zif")));
                    // The note names the kept file and, first, the archive
                    // whose opening finishes the restore.
                    const QString note = MissingProjectFileNote(projectFile);
                    QVERIFY2(note.contains(QDir::toNativeSeparators(kept)), qPrintable(at));
                    QVERIFY2(note.contains(QStringLiteral("\"%1\" foi interrompida").arg(QDir::toNativeSeparators(archive))),
                             qPrintable(at + QStringLiteral(": ") + note));
                }
            } else if (FileBytes(projectFile) == newer.value(QStringLiteral("Casa.zif")))
                QVERIFY2(zenttest::HoldsFiles(folder, newer), qPrintable(at));
            else
                QVERIFY2(overOlderCopy && zenttest::HoldsFiles(folder, older), qPrintable(at));
            if (overOlderCopy)
                QVERIFY2(nothingLost(folder, older), qPrintable(at));

            // The next open tidies up after the killed one and restores whole.
            ZippedProject zip;
            zip.SetTempBase(temp);
            const ZippedProjectResult again = zip.Unpack(archive);
            QVERIFY2(again.ok, qPrintable(at + QStringLiteral(": ") + again.error));
            QCOMPARE(again.folder, folder);
            QCOMPARE(again.earlierKeptProjectFile, kept);
            QCOMPARE(again.leftOut.size(), damaged ? 2 : 0);
            QVERIFY2(zenttest::HoldsFiles(folder, newer), qPrintable(at));
            QVERIFY2(FilesBelow(temp).isEmpty(), qPrintable(at));
            QVERIFY2(stagingFolders(folder).isEmpty(), qPrintable(at));
            QVERIFY2(UnfinishedRestoresOf(projectFile).isEmpty(), qPrintable(at));
            if (overOlderCopy)
                QVERIFY2(nothingLost(folder, older), qPrintable(at));
        }
        // Killed before the swap, during it and after it.
        QVERIFY2(kills > 15, qPrintable(QString::number(kills)));
        QVERIFY(withoutProjectFile > 0);
        QVERIFY(withoutProjectFile < kills);
        qInfo("%d kills, %d without a project file", kills, withoutProjectFile);
    }

    // What a restore killed at one moment leaves, each taken up by the next
    // run as its record or note says:
    // - killed after its note, before the project file went out: the note
    //   is stale, and once the project file goes missing for another reason
    //   nothing says a restore was interrupted;
    // - killed after the project file came in: the next open makes the dated
    //   backup of the one it replaced, and the note goes;
    // - killed twice midway: the run that finishes names every folder where
    //   the interrupted ones kept files;
    // - killed with files staged, one of them locked at the next start: the
    //   staging folder stays with its record (in the unpack folder, which
    //   stays too) and goes at the start after the lock is gone.
    void eachKillIsTakenUpByTheNextRun_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("note written, project file still in") << "note";
        QTest::newRow("project file come in") << "project file in";
        QTest::newRow("killed twice midway") << "twice";
        QTest::newRow("staged file locked at the next start") << "locked";
    }
    void eachKillIsTakenUpByTheNextRun()
    {
        QFETCH(QString, moment);
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        const QString temp = root + QStringLiteral("/appdata/temp/");
        const QString folder = root + QStringLiteral("/Casa/");
        const QString projectFile = folder + QStringLiteral("Casa.zif");
        const Version older = olderVersion();
        const Version newer = newerVersion();
        zenttest::WriteFiles(folder, newer);
        ZippedProject packer;
        const ZippedProjectResult packed = packer.Pack(projectFile);
        QVERIFY2(packed.ok, qPrintable(packed.error));
        QVERIFY(QDir(folder + QStringLiteral("Images")).removeRecursively());
        QVERIFY(QDir(folder + QStringLiteral("Sounds")).removeRecursively());
        zenttest::WriteFiles(folder, older);
        QDir().mkpath(temp);
        const QString archive = packed.archive;
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QString keptFolder = folder + QStringLiteral("backup/Casa_20240305_140709/");
        const QString note = keptFolder + StagedRestore::UnfinishedName;

        // Opens the archive in a child that ends itself at the first step
        // after which killedWhen holds.
        const auto killWhen = [&](const QDateTime &at, const std::function<bool()> &killedWhen) {
            return zenttest::RunKilledAtStep(1, [&](const std::function<void()> &nextStep) {
                ZippedProject zip;
                zip.SetTempBase(temp);
                zip.SetClock([at] { return at; });
                connect(&zip, &ZippedProject::RestoreStep, &zip, [&] {
                    if (killedWhen())
                        nextStep();
                });
                return zip.Unpack(archive).ok;
            });
        };
        const auto openAgain = [&] {
            ZippedProject zip;
            zip.SetTempBase(temp);
            zip.SetClock([when] { return when.addSecs(60); });
            return zip.Unpack(archive);
        };

        if (moment == QStringLiteral("note")) {
            QCOMPARE(killWhen(when, [&] { return QFileInfo::exists(note); }), zenttest::ChildEnd::Killed);
            QCOMPARE(FileBytes(projectFile), older.value(QStringLiteral("Casa.zif")));
            QVERIFY(!QFileInfo::exists(keptFolder + QStringLiteral("Casa.zif")));
            // Much later the project file goes for another reason.
            QVERIFY(QFile::remove(projectFile));
            const QString told = MissingProjectFileNote(projectFile);
            QVERIFY2(!told.contains(QStringLiteral("interrompida")), qPrintable(told));
            QVERIFY(UnfinishedRestoresOf(projectFile).isEmpty());
            QVERIFY(!QFileInfo::exists(note));
            QVERIFY(!QFileInfo::exists(keptFolder)); // it held nothing else
        } else if (moment == QStringLiteral("project file in")) {
            QCOMPARE(killWhen(when, [&] { return FileBytes(projectFile) == newer.value(QStringLiteral("Casa.zif")); }),
                     zenttest::ChildEnd::Killed);
            const QString dated = folder + QStringLiteral("backup/Casa_20240305_140709.zif");
            QVERIFY(!QFileInfo::exists(dated));
            QVERIFY(QFileInfo::exists(note));
            // The next open of the project file.
            QCOMPARE(SettleFinishedRestores(projectFile), QStringList{keptFolder});
            QCOMPARE(FileBytes(dated), older.value(QStringLiteral("Casa.zif")));
            QCOMPARE(FileBytes(keptFolder + QStringLiteral("Casa.zif")), older.value(QStringLiteral("Casa.zif")));
            QVERIFY(!QFileInfo::exists(note));
            QVERIFY(zenttest::HoldsFiles(folder, newer));
            QVERIFY(SettleFinishedRestores(projectFile).isEmpty());
        } else if (moment == QStringLiteral("twice")) {
            // The first run keeps the project file and two pictures, the
            // second, a minute later, some more.
            QCOMPARE(killWhen(when, [&] { return FilesBelow(keptFolder + QStringLiteral("Images")).size() >= 2; }),
                     zenttest::ChildEnd::Killed);
            const QString secondKept = folder + QStringLiteral("backup/Casa_20240305_140739/");
            QCOMPARE(killWhen(when.addSecs(30), [&] { return FilesBelow(secondKept + QStringLiteral("Images")).size() >= 1; }),
                     zenttest::ChildEnd::Killed);
            const ZippedProjectResult finished = openAgain();
            QVERIFY2(finished.ok, qPrintable(finished.error));
            QCOMPARE(finished.earlierKeptFolders, QStringList({secondKept, keptFolder}));
            QCOMPARE(finished.earlierKeptProjectFile, keptFolder + QStringLiteral("Casa.zif"));
            QVERIFY(zenttest::HoldsFiles(folder, newer));
            QVERIFY(nothingLost(folder, older));
            QCOMPARE(FileBytes(folder + QStringLiteral("backup/Casa_20240305_140709.zif")), older.value(QStringLiteral("Casa.zif")));
            QVERIFY(UnfinishedRestoresOf(projectFile).isEmpty());
        } else {
            QCOMPARE(killWhen(when, [&] { return stagingFolders(folder).size() == 1
                                                && QDir(folder + stagingFolders(folder).constFirst()).entryList(QDir::Files).size() >= 2; }),
                     zenttest::ChildEnd::Killed);
            const QString staging = folder + stagingFolders(folder).constFirst();
            {
                const zenttest::LockedEntry lock(staging + QStringLiteral("/0"), zenttest::LockedEntry::Lock::Immutable);
                if (!lock.locked())
                    QSKIP("the file system takes no lock here");
                ZippedProject::RemoveUnpackLeftovers(temp); // the next start
                QVERIFY(QFileInfo(staging).isDir());
            }
            // The start after the lock is gone finds it again.
            QCOMPARE(ZippedProject::RemoveUnpackLeftovers(temp), QStringList{QDir::cleanPath(folder)});
            QVERIFY(stagingFolders(folder).isEmpty());
            QVERIFY(FilesBelow(temp).isEmpty());
            QVERIFY(zenttest::HoldsFiles(folder, older));
        }
    }
};

ZENT_TEST_MAIN_CORE(TestKilledUnpacks)
#include "tst_killedunpacks.moc"
