#include "FileSizeLimit.h"
#include "KilledAtStep.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ProjectFileWriter.h"
#include "core/files/StagedRestore.h"
#include "core/files/ZippedProject.h"
#include "core/util/ZipArchive.h"
#include "platform/errors/SystemErrorText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include <zip.h>

using zenttest::WriteFile;

namespace {

using zenttest::ContentBelow;
using zenttest::FilesBelow;
using zenttest::FileBytes;

struct ArchiveEntry {
    QByteArray content;
    int method = -1;
};

// The archive as libzip reads it: entry name -> content and compression.
QMap<QString, ArchiveEntry> readArchive(const QString &path)
{
    QMap<QString, ArchiveEntry> entries;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        ArchiveEntry entry;
        entry.method = stat.comp_method;
        entry.content.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, entry.content.data(), stat.size);
        zip_fclose(file);
        entries.insert(QString::fromUtf8(stat.name), entry);
    }
    zip_discard(zip);
    return entries;
}

// A project file of that project name, with one menu of that name.
QByteArray projectBytes(const QString &projectName, const QString &menu = QStringLiteral("Sala"))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProjectFileWriter().write(SampleProjectBuilder::newProject(menu).name(projectName).project(), &buffer);
    return buffer.data();
}

int entryCount(const QString &path)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return -1;
    const int count = int(zip_get_num_entries(zip, 0));
    zip_discard(zip);
    return count;
}

} // namespace

class TestZippedProject : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;    // this test's own folder
    QString m_project; // folder, with trailing '/'
    QString m_file;
    QString m_temp;    // the unpacks' temporary base
    QByteArray m_projectBytes; // the project file as packed

    ZippedProjectManifest expectedManifest() const
    {
        return {m_project, QStringLiteral("Casa.zif"), m_project + QStringLiteral("Images"),
                {QStringLiteral("notes.txt"), QStringLiteral("sub_B_1_2_3.png"), QStringLiteral("T_1.png")},
                m_project + QStringLiteral("Sounds"),
                {QStringLiteral("ambient.mp3"), QStringLiteral("Sound_1.wav")}};
    }

    ZippedProjectResult pack()
    {
        ZippedProject zip;
        return zip.Pack(m_file);
    }

    ZippedProjectResult unpack(const QString &archive)
    {
        ZippedProject zip;
        zip.SetTempBase(m_temp);
        return zip.Unpack(archive);
    }

    // An archive put together by hand, as anyone could send one.
    QString handMadeArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
    {
        QList<ZipPackEntry> pack;
        for (const auto &[name, data] : entries)
            pack.append({name, {}, data});
        QDir().mkpath(QFileInfo(path).path());
        QString error;
        if (!ZipArchive::Pack(path, pack, &error))
            qWarning() << error;
        return path;
    }

    static QByteArray manifestXml(const QString &projectPath, const QString &projectName,
                                  const QString &imagesPath, const QStringList &images,
                                  const QString &soundsPath = QString())
    {
        return WriteZippedProjectManifest({projectPath, projectName, imagesPath, images,
                                           soundsPath.isEmpty() ? projectPath + QStringLiteral("Sounds")
                                                                : soundsPath,
                                           {}});
    }

private slots:
    void init()
    {
        m_root = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction());
        QDir(m_root).removeRecursively();
        m_project = m_root + QStringLiteral("/Casa/");
        m_file = m_project + QStringLiteral("Casa.zif");
        m_temp = m_root + QStringLiteral("/appdata/temp/");
        m_projectBytes = projectBytes(QStringLiteral("Casa"));
        WriteFile(m_file, m_projectBytes);
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one");
        WriteFile(m_project + QStringLiteral("Images/notes.txt"), "some notes about the pictures");
        WriteFile(m_project + QStringLiteral("Images/sub/sub_B_1_2_3.png"), "png picture in a subfolder");
        WriteFile(m_project + QStringLiteral("Sounds/Sound_1.wav"), "RIFF wave sound");
        WriteFile(m_project + QStringLiteral("Sounds/ambient.mp3"), "ID3 mp3 sound");
        WriteFile(m_project + QStringLiteral("output/screen.xml"), "<DEVICE/>");
        QDir().mkpath(m_temp);
    }

    void manifestIsWrittenInItsExactForm()
    {
        const ZippedProjectManifest manifest{QStringLiteral("/p/Casa/"), QStringLiteral("Casa.zif"),
                                             QStringLiteral("/p/Casa/Images"),
                                             {QStringLiteral("T_1.png"), QStringLiteral("B_1_2_3.png")},
                                             QStringLiteral("/p/Casa/Sounds"), {}};

        QCOMPARE(WriteZippedProjectManifest(manifest),
                 QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<!-- Interface Zentavo Zippada -->\r\n"
                            "<PROJECT path=\"/p/Casa/\" name=\"Casa.zif\">\r\n"
                            "  <IMAGES path=\"/p/Casa/Images\">\r\n"
                            "    <IMAGE name=\"T_1.png\"/>\r\n"
                            "    <IMAGE name=\"B_1_2_3.png\"/>\r\n"
                            "  </IMAGES>\r\n"
                            "  <SOUNDS path=\"/p/Casa/Sounds\"/>\r\n"
                            "</PROJECT>\r\n"));
    }

    void manifestReadsBackByElementName()
    {
        ZippedProjectManifest manifest = expectedManifest();
        manifest.projectPath = QStringLiteral("/a \"b\" & c/");
        ZippedProjectManifest read;
        QVERIFY(ReadZippedProjectManifest(WriteZippedProjectManifest(manifest), &read));
        QCOMPARE(read, manifest);

        // A later path replaces an earlier one; names accumulate; items
        // outside their own group do not count.
        const QByteArray twice =
            "<PROJECT path=\"/one/\" name=\"a.zif\"><IMAGES path=\"/one/Images\"><IMAGE name=\"x.png\"/>"
            "</IMAGES><IMAGES path=\"/two/Images\"><IMAGE name=\"y.png\"/><SOUND name=\"stray.wav\"/>"
            "</IMAGES><SOUNDS path=\"/two/Sounds\"><SOUND name=\"s.wav\"/></SOUNDS><IMAGE name=\"z.png\"/>"
            "</PROJECT>";
        ZippedProjectManifest merged;
        QVERIFY(ReadZippedProjectManifest(twice, &merged));
        QCOMPARE(merged.imagesPath, QStringLiteral("/two/Images"));
        QCOMPARE(merged.images, QStringList({QStringLiteral("x.png"), QStringLiteral("y.png")}));
        QCOMPARE(merged.sounds, QStringList({QStringLiteral("s.wav")}));

        ZippedProjectManifest broken;
        QVERIFY(!ReadZippedProjectManifest("<PROJECT path=\"/x/\">", &broken));
    }

    void archiveIsNamedAfterTheProjectFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("archive");
        QTest::newRow("project") << "/p/Casa/Casa.zif" << "/p/Casa/Casa.ziz";
        QTest::newRow("two dots") << "/p/Casa/a.b.zif" << "/p/Casa/a.b.ziz";
        QTest::newRow("capitals give no base") << "/p/Casa/Casa.ZIF" << "/p/Casa/.ziz";
        QTest::newRow("device file") << "/p/Casa/output/screen.xml" << "/p/Casa/output/.ziz";
    }

    void archiveIsNamedAfterTheProjectFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, archive);
        QCOMPARE(ZippedProjectArchiveFor(file), archive);
    }

    void packHoldsProjectPicturesSoundsAndManifest()
    {
        ZippedProject zip;
        QSignalSpy progress(&zip, &ZippedProject::PackProgress);

        const ZippedProjectResult result = zip.Pack(m_file);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.archive, m_project + QStringLiteral("Casa.ziz"));
        const auto entries = readArchive(result.archive);
        QCOMPARE(entries.keys(), QStringList({QStringLiteral("Casa.zif"), QStringLiteral("Sound_1.wav"),
                                              QStringLiteral("T_1.png"), QStringLiteral("ambient.mp3"),
                                              QStringLiteral("notes.txt"), QStringLiteral("resources.xml"),
                                              QStringLiteral("sub_B_1_2_3.png")}));
        QCOMPARE(entries.value(QStringLiteral("sub_B_1_2_3.png")).content,
                 QByteArray("png picture in a subfolder"));
        QCOMPARE(entries.value(QStringLiteral("resources.xml")).content,
                 WriteZippedProjectManifest(expectedManifest()));
        // The manifest is not left in (nor written into) the project folder.
        QVERIFY(!QFile::exists(m_project + QStringLiteral("resources.xml")));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(2).toInt(), 100);
    }

    void formatsCompressedAlreadyAreStored_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("method");
        QTest::newRow("png") << "T_1.png" << int(ZIP_CM_STORE);
        QTest::newRow("mp3") << "ambient.mp3" << int(ZIP_CM_STORE);
        QTest::newRow("wav") << "Sound_1.wav" << int(ZIP_CM_DEFLATE);
        QTest::newRow("text") << "notes.txt" << int(ZIP_CM_DEFLATE);
        QTest::newRow("project file") << "Casa.zif" << int(ZIP_CM_DEFLATE);
        QTest::newRow("manifest") << "resources.xml" << int(ZIP_CM_DEFLATE);
    }

    void formatsCompressedAlreadyAreStored()
    {
        QFETCH(QString, entry);
        QFETCH(int, method);
        const ZippedProjectResult result = pack();
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readArchive(result.archive).value(entry).method, method);
    }

    void storedExtensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        for (const char *name : {"a.png", "a.PNG", "a.jpg", "a.jpeg", "a.gif", "a.mp3", "a.zip"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name : {"a.wav", "a.zif", "a.xml", "png", "a.png.txt"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    void storedExtensions()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        QCOMPARE(IsStoredWithoutCompression(name), stored);
    }

    void packingAgainReplacesEntriesOfTheSameName()
    {
        QVERIFY(pack().ok);
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, changed");
        QVERIFY(QFile::remove(m_project + QStringLiteral("Sounds/Sound_1.wav")));

        const ZippedProjectResult again = pack();

        QVERIFY2(again.ok, qPrintable(again.error));
        const auto entries = readArchive(again.archive);
        QCOMPARE(entryCount(again.archive), 7); // one entry per name
        QCOMPARE(entries.value(QStringLiteral("T_1.png")).content, QByteArray("png picture one, changed"));
        // The removed sound stays in the archive but the manifest drops it.
        QVERIFY(entries.contains(QStringLiteral("Sound_1.wav")));
        ZippedProjectManifest manifest;
        QVERIFY(ReadZippedProjectManifest(entries.value(QStringLiteral("resources.xml")).content, &manifest));
        QCOMPARE(manifest.sounds, QStringList({QStringLiteral("ambient.mp3")}));

        const ZippedProjectResult restored = unpack(again.archive);
        QVERIFY(restored.ok);
        QVERIFY(!QFile::exists(m_project + QStringLiteral("Sounds/Sound_1.wav")));
    }

    // A file of the archive's name that is not the archive this program
    // packed last there (one received from another computer, one cut short
    // on its way, one changed since, one that is no archive at all, a link
    // to a file elsewhere) is kept byte for byte in the backup folder under
    // a dated name before the new archive, written anew, takes its name (a
    // link is replaced, what it leads to left as it is); the program's own
    // archive is then packed into again without another copy.
    void packKeepsAFileOfTheArchivesNameItDidNotWrite_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("received") << QStringLiteral("received");
        QTest::newRow("cut short") << QStringLiteral("cut short");
        QTest::newRow("changed, same size") << QStringLiteral("changed");
        QTest::newRow("not an archive") << QStringLiteral("not an archive");
        QTest::newRow("a link to a file elsewhere") << QStringLiteral("link");
    }
    void packKeepsAFileOfTheArchivesNameItDidNotWrite()
    {
        QFETCH(QString, file);
        const QString project = m_project;
        const QString projectFile = project + QStringLiteral("Casa.zif");
        const QString archive = project + QStringLiteral("Casa.ziz");
        const QString elsewhere = m_root + QStringLiteral("/Downloads/Casa.ziz");
        ZippedProject zip;
        zip.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        const ZippedProjectResult first = zip.Pack(projectFile);
        QVERIFY2(first.ok, qPrintable(first.error));
        if (file == QStringLiteral("received") || file == QStringLiteral("link")) {
            QVERIFY(QFile::remove(archive));
            const QString received = file == QStringLiteral("link") ? elsewhere : archive;
            const QByteArray theirs = projectBytes(QStringLiteral("Casa"), QStringLiteral("Adega"));
            handMadeArchive(received, {{QStringLiteral("Casa.zif"), theirs},
                                       {QStringLiteral("R.png"), "received picture"},
                                       {QStringLiteral("resources.xml"),
                                        manifestXml(QStringLiteral("/outro/Casa/"), QStringLiteral("Casa.zif"),
                                                    QStringLiteral("/outro/Casa/Images"), {QStringLiteral("R.png")})}});
            if (file == QStringLiteral("link"))
                QVERIFY(QFile::link(elsewhere, archive));
        } else if (file == QStringLiteral("cut short")) {
            WriteFile(archive, FileBytes(archive).left(FileBytes(archive).size() / 2));
        } else if (file == QStringLiteral("changed")) {
            QByteArray bytes = FileBytes(archive);
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
            WriteFile(archive, bytes);
        } else {
            WriteFile(archive, "notes kept under this name");
        }
        const QByteArray foreign = FileBytes(archive);
        WriteFile(project + QStringLiteral("Images/T_1.png"), "png picture one, changed");

        const ZippedProjectResult result = zip.Pack(projectFile);

        QVERIFY2(result.ok, qPrintable(result.error));
        const QString kept = project + QStringLiteral("backup/Casa_20240305_140709.ziz");
        QCOMPARE(result.keptArchive, kept);
        QCOMPARE(FileBytes(kept), foreign);
        QVERIFY(!QFileInfo(archive).isSymLink());
        if (file == QStringLiteral("link"))
            QCOMPARE(FileBytes(elsewhere), foreign);
        const auto entries = readArchive(archive);
        QCOMPARE(entries.value(QStringLiteral("T_1.png")).content, QByteArray("png picture one, changed"));
        QVERIFY(!entries.contains(QStringLiteral("R.png"))); // written anew, not added to
        QVERIFY(IsArchivePackedLast(archive));

        const ZippedProjectResult again = zip.Pack(projectFile);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.keptArchive, QString());
        QCOMPARE(QDir(project + QStringLiteral("backup")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Casa_20240305_140709.ziz")});
        QCOMPARE(FileBytes(kept), foreign);
    }

    // A project packed where it is built, before it is moved into its
    // place (the converter's), carries its archive along: there it is the
    // program's own, and the next save packs into it without a copy.
    void archivePackedBeforeTheMoveIsOwnInItsPlace()
    {
        const QString place = m_root + QStringLiteral("/Nova/");
        QVERIFY(ZippedProject().Pack(m_file, place).ok);
        QVERIFY(QDir().rename(m_project, place));

        QVERIFY(IsArchivePackedLast(place + QStringLiteral("Casa.ziz")));
        const ZippedProjectResult again = ZippedProject().Pack(place + QStringLiteral("Casa.zif"));
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.keptArchive, QString());
        QVERIFY(!QFileInfo::exists(place + QStringLiteral("backup")));
    }

    // A pack killed while it writes, after it kept the file of the
    // archive's name it did not write: that file is still in its place and
    // in the backup folder, byte for byte, and the next pack goes through.
    void killedPackLeavesTheFileItDidNotWrite_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("first entry") << 1;
        QTest::newRow("later entry") << 4;
    }
    void killedPackLeavesTheFileItDidNotWrite()
    {
        QFETCH(int, step);
        QVERIFY(pack().ok);
        const QString archive = m_project + QStringLiteral("Casa.ziz");
        const QByteArray foreign = "an archive received from another computer";
        WriteFile(archive, foreign);
        const auto clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };

        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(step, [&](const std::function<void()> &nextStep) {
            ZippedProject zip;
            zip.SetClock(clock);
            connect(&zip, &ZippedProject::PackProgress, &zip, nextStep);
            return zip.Pack(m_file).ok;
        });

        QCOMPARE(end, zenttest::ChildEnd::Killed);
        QCOMPARE(FileBytes(archive), foreign);
        const QString kept = m_project + QStringLiteral("backup/Casa_20240305_140709.ziz");
        QCOMPARE(FileBytes(kept), foreign);
        ZippedProject zip;
        zip.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 8, 9)); });
        const ZippedProjectResult again = zip.Pack(m_file);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(FileBytes(again.keptArchive), foreign);
        QCOMPARE(FileBytes(kept), foreign);
        QVERIFY(IsArchivePackedLast(archive));
    }

    // When that file cannot be kept (a file where the backup folder goes),
    // the pack fails, says why, and leaves it byte for byte.
    void packThatCannotKeepTheFileLeavesIt()
    {
        QVERIFY(pack().ok);
        const QString archive = m_project + QStringLiteral("Casa.ziz");
        WriteFile(archive, "an archive received from another computer");
        WriteFile(m_project + QStringLiteral("backup"), "a file in the way");

        const ZippedProjectResult result = pack();

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("não foi possível guardar uma cópia dele")),
                 qPrintable(result.error));
        QCOMPARE(FileBytes(archive), QByteArray("an archive received from another computer"));
        QCOMPARE(FileBytes(m_project + QStringLiteral("backup")), QByteArray("a file in the way"));
        QCOMPARE(result.keptArchive, QString());
    }

    void failedPackKeepsTheEarlierArchive()
    {
        const ZippedProjectResult first = pack();
        QVERIFY(first.ok);
        const QByteArray good = FileBytes(first.archive);
        const QStringList before = FilesBelow(m_project);
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, changed");

        // A file vanishing while the archive is written makes the pack fail.
        ZippedProject zip;
        const QString vanishing = m_project + QStringLiteral("Sounds/Sound_1.wav");
        connect(&zip, &ZippedProject::PackProgress, this, [&] { QFile::remove(vanishing); });
        const ZippedProjectResult result = zip.Pack(m_file);

        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(FileBytes(first.archive), good);
        QStringList after = FilesBelow(m_project);
        after.removeOne(QStringLiteral("Sounds/Sound_1.wav"));
        QStringList expected = before;
        expected.removeOne(QStringLiteral("Sounds/Sound_1.wav"));
        QCOMPARE(after, expected); // no half-written file left beside it
    }

    void packOfAMissingFileFails()
    {
        const ZippedProjectResult result = ZippedProject().Pack(m_project + QStringLiteral("Nada.zif"));
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!QFile::exists(m_project + QStringLiteral("Nada.ziz")));
    }

    void unpackRestoresEveryFileIntoPlace()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        for (const QString &name : {QStringLiteral("Casa.zif"), QStringLiteral("Images/T_1.png"),
                                    QStringLiteral("Images/notes.txt"), QStringLiteral("Images/sub/sub_B_1_2_3.png"),
                                    QStringLiteral("Sounds/Sound_1.wav"), QStringLiteral("Sounds/ambient.mp3")})
            QVERIFY(QFile::remove(m_project + name));

        ZippedProject zip;
        zip.SetTempBase(m_temp);
        QSignalSpy started(&zip, &ZippedProject::RestoreStarted);
        QSignalSpy restoredFiles(&zip, &ZippedProject::FileRestored);
        const ZippedProjectResult result = zip.Unpack(packed.archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.projectFile, m_file);
        QCOMPARE(FileBytes(m_file), m_projectBytes);
        QCOMPARE(FileBytes(m_project + QStringLiteral("Images/sub_B_1_2_3.png")),
                 QByteArray("png picture in a subfolder"));
        QCOMPARE(FileBytes(m_project + QStringLiteral("Sounds/Sound_1.wav")), QByteArray("RIFF wave sound"));
        QCOMPARE(FilesBelow(m_project),
                 QStringList({QStringLiteral("Casa.zif"), QStringLiteral("Casa.ziz"),
                              QStringLiteral("Images/T_1.png"), QStringLiteral("Images/notes.txt"),
                              QStringLiteral("Images/sub_B_1_2_3.png"), QStringLiteral("Sounds/Sound_1.wav"),
                              QStringLiteral("Sounds/ambient.mp3"), QStringLiteral("output/screen.xml")}));
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(0).toInt(), 6);
        QCOMPARE(restoredFiles.size(), 6);
        QCOMPARE(restoredFiles.first().at(0).toString(), m_project + QStringLiteral("Sounds/ambient.mp3"));
        QCOMPARE(restoredFiles.last().at(0).toString(), m_file); // the project file goes in last
        QVERIFY(FilesBelow(m_temp).isEmpty()); // the temporary files are gone again
        QVERIFY(result.keptFolder.isEmpty());
        QVERIFY(!QFileInfo::exists(m_project + QStringLiteral("backup")));
    }

    void movedArchiveRestoresIntoTheRecordedFolders()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        const QString moved = m_root + QStringLiteral("/moved/Casa.ziz");
        QDir().mkpath(QFileInfo(moved).path());
        QVERIFY(QFile::rename(packed.archive, moved));
        // The same project, changed since it was packed.
        const QByteArray changed = projectBytes(QStringLiteral("Casa"), QStringLiteral("Mudou"));
        WriteFile(m_file, changed);

        const ZippedProjectResult result = unpack(moved);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.projectFile, m_file);
        QCOMPARE(FileBytes(m_file), m_projectBytes);
        QCOMPARE(FilesBelow(QFileInfo(moved).path()), QStringList({QStringLiteral("Casa.ziz")}));
        // The project file it replaced is kept with the rest.
        QCOMPARE(FileBytes(result.keptFolder + QStringLiteral("Casa.zif")), changed);
    }

    void projectFromAnotherMachineOpensBesideTheArchive()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        // The recorded folder does not exist here.
        const QString elsewhere = m_root + QStringLiteral("/Recebido/");
        QDir().mkpath(elsewhere);
        QVERIFY(QFile::rename(packed.archive, elsewhere + QStringLiteral("Casa.ziz")));
        QVERIFY(QDir(m_project).removeRecursively());

        const ZippedProjectResult result = unpack(elsewhere + QStringLiteral("Casa.ziz"));

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.projectFile, elsewhere + QStringLiteral("Casa.zif"));
        QCOMPARE(FilesBelow(elsewhere),
                 QStringList({QStringLiteral("Casa.zif"), QStringLiteral("Casa.ziz"),
                              QStringLiteral("Images/T_1.png"), QStringLiteral("Images/notes.txt"),
                              QStringLiteral("Images/sub_B_1_2_3.png"), QStringLiteral("Sounds/Sound_1.wav"),
                              QStringLiteral("Sounds/ambient.mp3")}));
        QVERIFY(!QFileInfo::exists(m_project));
    }

    // An archive received in another folder whose manifest names an
    // existing folder of another project restores beside itself: that
    // project's files stay as they are.
    void anotherProjectsFolderIsLeftAlone()
    {
        const QString other = m_root + QStringLiteral("/Outro/");
        WriteFile(other + QStringLiteral("Outro.zif"), "another project");
        WriteFile(other + QStringLiteral("Images/keep.png"), "png picture of another project");
        const QStringList otherBefore = FilesBelow(other);
        const QString downloads = m_root + QStringLiteral("/Downloads/");
        const QString archive = handMadeArchive(
            downloads + QStringLiteral("Casa.ziz"),
            {{QStringLiteral("Casa.zif"), m_projectBytes},
             {QStringLiteral("keep.png"), "png picture of the archive"},
             {QStringLiteral("resources.xml"),
              manifestXml(other, QStringLiteral("Casa.zif"), other + QStringLiteral("Images"),
                          {QStringLiteral("keep.png")})}});

        const ZippedProjectResult result = unpack(archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(FilesBelow(other), otherBefore);
        QCOMPARE(FileBytes(other + QStringLiteral("Images/keep.png")), QByteArray("png picture of another project"));
        QCOMPARE(result.folder, downloads);
        QCOMPARE(result.projectFile, downloads + QStringLiteral("Casa.zif"));
        QCOMPARE(FileBytes(downloads + QStringLiteral("Images/keep.png")), QByteArray("png picture of the archive"));
        QVERIFY(result.keptFolder.isEmpty());
    }

    // A picture or sound the restore replaces with other content is kept
    // first in a dated folder of the project's backup folder, one for each
    // unpack; files of the same content are not kept again.
    void replacedPicturesAndSoundsAreKept()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, drawn again");
        WriteFile(m_project + QStringLiteral("Sounds/Sound_1.wav"), "RIFF wave sound, recorded again");
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 8, 9));

        ZippedProject zip;
        zip.SetTempBase(m_temp);
        zip.SetClock([when] { return when; });
        const ZippedProjectResult result = zip.Unpack(packed.archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        const QString kept = m_project + QStringLiteral("backup/Casa_20240305_140809/");
        QCOMPARE(result.keptFolder, kept);
        QCOMPARE(FilesBelow(kept), (QStringList{QStringLiteral("Images/T_1.png"), QStringLiteral("Sounds/Sound_1.wav")}));
        QCOMPARE(FileBytes(kept + QStringLiteral("Images/T_1.png")), QByteArray("png picture one, drawn again"));
        QCOMPARE(FileBytes(kept + QStringLiteral("Sounds/Sound_1.wav")), QByteArray("RIFF wave sound, recorded again"));
        QCOMPARE(FileBytes(m_project + QStringLiteral("Images/T_1.png")), QByteArray("png picture one"));

        // Again within the same second: a folder of its own, nothing overwritten.
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, drawn a third time");
        const ZippedProjectResult again = zip.Unpack(packed.archive);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.keptFolder, m_project + QStringLiteral("backup/Casa_20240305_140809_2/"));
        QCOMPARE(FileBytes(again.keptFolder + QStringLiteral("Images/T_1.png")),
                 QByteArray("png picture one, drawn a third time"));
        QCOMPARE(FileBytes(kept + QStringLiteral("Images/T_1.png")), QByteArray("png picture one, drawn again"));

        // Nothing replaced, nothing kept.
        const ZippedProjectResult same = zip.Unpack(packed.archive);
        QVERIFY(same.ok);
        QVERIFY(same.keptFolder.isEmpty());
    }

    // An archive is checked before anything is written: one without its
    // project file, or whose project file is none, restores nothing, not
    // even beside itself, and the folder its manifest names (holding a file
    // of that name) stays as it was. The message tells the fault as it is,
    // and that nothing changed.
    void incompleteArchivesRestoreNothing_data()
    {
        QTest::addColumn<QString>("projectName"); // as the manifest names it
        QTest::addColumn<QByteArray>("projectFile"); // its entry; none when empty
        QTest::addColumn<QStringList>("images");  // as the manifest names them; entries "a.png" only
        QTest::addColumn<QString>("reason");      // a part of the message
        const QByteArray project = projectBytes(QStringLiteral("Casa"));
        const QStringList a{QStringLiteral("a.png")};
        QTest::newRow("no project file") << "Casa.zif" << QByteArray() << a
                                         << "não traz o seu arquivo de projeto (\"Casa.zif\")";
        QTest::newRow("project file no project") << "Casa.zif" << QByteArray("<settings/>") << a << "Casa.zif";
        QTest::newRow("project file no xml") << "Casa.zif" << QByteArray("PK\x03\x04 binary") << a
                                             << "falta a marca de início de um elemento";
        QTest::newRow("xml name") << "settings.xml" << project << a
                                  << "\"settings.xml\", que não é um arquivo de projeto (\".zif\")";
        QTest::newRow("device file name") << "screen.xml" << project << a
                                          << "\"screen.xml\", que não é um arquivo de projeto";
        QTest::newRow("climbing name") << "../../evil.zif" << project << a
                                       << "\"../../evil.zif\", que não é um simples nome de arquivo";
        QTest::newRow("no name") << "" << QByteArray() << a << "não indica o arquivo de projeto";
    }
    void incompleteArchivesRestoreNothing()
    {
        QFETCH(QString, projectName);
        QFETCH(QByteArray, projectFile);
        QFETCH(QStringList, images);
        QFETCH(QString, reason);
        // The folder the manifest names holds files of those names.
        WriteFile(m_project + QStringLiteral("settings.xml"), "the user's settings");
        WriteFile(m_project + QStringLiteral("screen.xml"), "<DEVICE/>");
        WriteFile(m_project + QStringLiteral("Images/a.png"), "the picture of Casa");
        const QString inbox = m_root + QStringLiteral("/inbox/");
        WriteFile(inbox + QStringLiteral("Images/a.png"), "an older picture");
        QList<QPair<QString, QByteArray>> entries{{QStringLiteral("a.png"), "picture"}};
        if (!projectFile.isEmpty())
            entries.append({QFileInfo(projectName).fileName(), projectFile});
        entries.append({QStringLiteral("resources.xml"),
                        manifestXml(m_project, projectName, m_project + QStringLiteral("Images"), images)});
        const QString archive = handMadeArchive(inbox + QStringLiteral("x.ziz"), entries);
        const QMap<QString, QByteArray> before = ContentBelow(m_root);

        const ZippedProjectResult result = unpack(archive);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(reason), qPrintable(result.error));
        QVERIFY2(result.error.endsWith(QStringLiteral(" Nenhum arquivo do projeto foi alterado.")),
                 qPrintable(result.error));
        // The reader's own English never reaches the user.
        QVERIFY2(!result.error.contains(QStringLiteral("expected")), qPrintable(result.error));
        QVERIFY(result.projectFile.isEmpty());
        QCOMPARE(ContentBelow(m_root), before);
    }

    // When the old files cannot be kept, nothing is replaced: the folder
    // stays as it was, missing files and all.
    void restoreThatCannotKeepTheOldFilesIsRefused()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, drawn again");
        WriteFile(m_project + QStringLiteral("backup"), "a file where the backup folder would be");
        QVERIFY(QFile::remove(m_project + QStringLiteral("Sounds/ambient.mp3")));
        const QMap<QString, QByteArray> before = ContentBelow(m_project);

        const ZippedProjectResult result = unpack(packed.archive);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(m_project + QStringLiteral("backup"))),
                 qPrintable(result.error));
        QCOMPARE(ContentBelow(m_project), before);
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    // The recorded folder is taken only when its layout is what a pack
    // records and it is this project's: the archive's own folder, or one
    // holding the same project (a project file of that name, not a link,
    // with the archive's project name), the archive carrying its file.
    void restoreFoldersAreTheRecordedOnesOnlyWhenSound_data()
    {
        QTest::addColumn<QString>("projectPath"); // relative to the test folder unless absolute-looking
        QTest::addColumn<QString>("imagesPath");
        QTest::addColumn<QString>("archived");    // the project name of the archive's project file; none when empty
        QTest::addColumn<bool>("recorded");
        QTest::newRow("as packed") << "Casa/" << "Casa/Images" << "Casa" << true;
        QTest::newRow("archive without its project file") << "Casa/" << "Casa/Images" << "" << false;
        QTest::newRow("project renamed since") << "Casa/" << "Casa/Images" << "Casa Nova" << false;
        QTest::newRow("the archive's own folder") << "inbox/" << "inbox/Images" << "Casa" << true;
        QTest::newRow("another project's folder") << "Outro/" << "Outro/Images" << "Casa" << false;
        QTest::newRow("a file of that name, no project") << "Falso/" << "Falso/Images" << "Casa" << false;
        QTest::newRow("another project of that name") << "Outro2/" << "Outro2/Images" << "Casa" << false;
        QTest::newRow("a link of that name") << "Atalho/" << "Atalho/Images" << "Casa" << false;
        QTest::newRow("missing folder") << "Nada/" << "Nada/Images" << "Casa" << false;
        QTest::newRow("climbing") << "Casa/../Casa/" << "Casa/../Casa/Images" << "Casa" << false;
        QTest::newRow("no trailing slash") << "Casa" << "CasaImages" << "Casa" << false;
        QTest::newRow("images elsewhere") << "Casa/" << "outside" << "Casa" << false;
        QTest::newRow("windows path") << "C:\\P\\Casa\\" << "C:\\P\\Casa\\Images" << "Casa" << false;
        QTest::newRow("root") << "/" << "/Images" << "Casa" << false;
        QTest::newRow("empty") << "" << "" << "Casa" << false;
    }

    void restoreFoldersAreTheRecordedOnesOnlyWhenSound()
    {
        QFETCH(QString, projectPath);
        QFETCH(QString, imagesPath);
        QFETCH(QString, archived);
        QFETCH(bool, recorded);
        auto place = [&](const QString &path) {
            const bool asWritten =
                path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
            return asWritten ? path : m_root + QLatin1Char('/') + path;
        };
        // Other projects, and folders holding a "Casa.zif" of another kind;
        // the folder the archive was received in.
        WriteFile(m_root + QStringLiteral("/Outro/Outro.zif"), projectBytes(QStringLiteral("Outro")));
        WriteFile(m_root + QStringLiteral("/Outro/Images/keep.png"), "png picture of another project");
        WriteFile(m_root + QStringLiteral("/Falso/Casa.zif"), "<settings/>");
        WriteFile(m_root + QStringLiteral("/Outro2/Casa.zif"), projectBytes(QStringLiteral("Outro")));
        QDir().mkpath(m_root + QStringLiteral("/Atalho"));
        QVERIFY(QFile::link(m_file, m_root + QStringLiteral("/Atalho/Casa.zif")));
        QDir().mkpath(m_root + QStringLiteral("/inbox"));
        const QString archivedFile = archived.isEmpty() ? QString() : m_root + QStringLiteral("/extracted/Casa.zif");
        if (!archived.isEmpty())
            WriteFile(archivedFile, projectBytes(archived));
        ZippedProjectManifest manifest;
        manifest.projectPath = place(projectPath);
        manifest.projectName = QStringLiteral("Casa.zif");
        manifest.imagesPath = place(imagesPath);
        manifest.soundsPath = manifest.projectPath + QStringLiteral("Sounds");
        const QString archive = m_root + QStringLiteral("/inbox/Casa.ziz");

        const ZippedProjectFolders folders = ChooseRestoreFolders(manifest, archive, archivedFile);

        QCOMPARE(folders.recorded, recorded);
        if (recorded) {
            QCOMPARE(folders.project, manifest.projectPath);
            QCOMPARE(folders.images, manifest.imagesPath);
        } else {
            QCOMPARE(folders.project, m_root + QStringLiteral("/inbox/"));
            QCOMPARE(folders.images, m_root + QStringLiteral("/inbox/Images"));
            QCOMPARE(folders.sounds, m_root + QStringLiteral("/inbox/Sounds"));
        }
    }

    void hostileArchivesWriteNothingOutside_data()
    {
        // %O is an existing folder outside the archive's; %P the project
        // folder that the archive claims. Names are entry names.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("projectPath");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<QString>("imagesPath");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<bool>("refused");

        QTest::newRow("parent entry") << QStringList{"x.zif", "../evil.png"} << "%P" << "x.zif"
                                      << "%PImages" << QStringList{"../evil.png"} << true;
        QTest::newRow("absolute entry") << QStringList{"x.zif", "%O/evil.png"} << "%P" << "x.zif"
                                        << "%PImages" << QStringList{} << true;
        QTest::newRow("entry in a subfolder") << QStringList{"x.zif", "Images/evil.png"} << "%P"
                                              << "x.zif" << "%PImages" << QStringList{} << true;
        // Left out, the rest restored.
        QTest::newRow("manifest name climbing") << QStringList{"x.zif", "evil.png"} << "%P" << "x.zif"
                                                << "%PImages" << QStringList{"../../evil.png"} << false;
        QTest::newRow("manifest project name climbing")
            << QStringList{"x.zif", "evil.png"} << "%P" << "../evil.zif" << "%PImages"
            << QStringList{"evil.png"} << true;
        QTest::newRow("manifest images outside") << QStringList{"x.zif", "evil.png"} << "%P" << "x.zif"
                                                 << "%O" << QStringList{"evil.png"} << false;
        QTest::newRow("manifest project outside") << QStringList{"x.zif", "evil.png"} << "%O/" << "x.zif"
                                                  << "%O/../Images" << QStringList{"evil.png"} << false;
        QTest::newRow("manifest project file not a project")
            << QStringList{"x.zif", ".profile"} << "%O/" << ".profile" << "%O/Images"
            << QStringList{} << true;
    }

    void hostileArchivesWriteNothingOutside()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, projectPath);
        QFETCH(QString, projectName);
        QFETCH(QString, imagesPath);
        QFETCH(QStringList, images);
        QFETCH(bool, refused);
        const QString &root = m_root;
        const QString outside = root + QStringLiteral("/outside");
        const QString inbox = root + QStringLiteral("/inbox/deep/");
        QDir().mkpath(outside);
        QDir().mkpath(inbox);
        auto expand = [&](QString text) {
            return text.replace(QStringLiteral("%O"), outside).replace(QStringLiteral("%P"), inbox);
        };
        QList<QPair<QString, QByteArray>> content;
        for (const QString &entry : entries)
            content.append({expand(entry), entry == QLatin1String("x.zif") ? m_projectBytes : QByteArray("hostile")});
        content.append({QStringLiteral("resources.xml"),
                        manifestXml(expand(projectPath), projectName, expand(imagesPath), images)});
        const QString archive = handMadeArchive(inbox + QStringLiteral("x.ziz"), content);
        const QStringList rootBefore = FilesBelow(root);

        const ZippedProjectResult result = unpack(archive);

        QCOMPARE(!result.error.isEmpty(), refused);
        if (refused)
            QVERIFY(!result.ok);
        QVERIFY(FilesBelow(outside).isEmpty());
        QVERIFY(!QFile::exists(root + QStringLiteral("/evil.png")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/evil.zif")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/inbox/evil.zif")));
        // Whatever was written stays in the archive's own folder tree.
        for (const QString &file : FilesBelow(root)) {
            if (!rootBefore.contains(file))
                QVERIFY2(file.startsWith(QStringLiteral("inbox/deep/")), qPrintable(file));
        }
        if (refused)
            QCOMPARE(FilesBelow(inbox), QStringList({QStringLiteral("x.ziz")}));
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    // An archive cut short, or one whose index names a place beyond its
    // end, is said to be damaged; nothing changes.
    void damagedArchiveReportsFailure_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("bad offset") << "bad offset";
    }
    void damagedArchiveReportsFailure()
    {
        QFETCH(QString, damage);
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        QByteArray bytes = FileBytes(packed.archive);
        if (damage == QStringLiteral("truncated")) {
            bytes = bytes.left(bytes.size() / 2);
        } else {
            // The first entry's local header, as the central directory
            // records it, far beyond the end of the file.
            const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
            QVERIFY(central >= 0);
            for (int i = 0; i < 4; ++i)
                bytes[central + 42 + i] = char(i == 3 ? 0x70 : 0x00);
        }
        WriteFile(packed.archive, bytes);
        WriteFile(m_file, "kept as it was");

        const ZippedProjectResult result = unpack(packed.archive);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("arquivo compactado danificado")), qPrintable(result.error));
        QVERIFY2(!result.error.contains(QStringLiteral("não é um arquivo compactado")), qPrintable(result.error));
        QVERIFY2(!result.error.contains(QStringLiteral("argumento inválido")), qPrintable(result.error));
        QVERIFY(result.projectFile.isEmpty());
        QCOMPARE(FileBytes(m_file), QByteArray("kept as it was"));
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    void archiveWithoutManifestReportsFailure()
    {
        const QString archive = handMadeArchive(m_root + QStringLiteral("/bare/x.ziz"),
                                                {{QStringLiteral("x.zif"), "x"}});
        const ZippedProjectResult result = unpack(archive);
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("resources.xml")));
        QCOMPARE(FilesBelow(m_root + QStringLiteral("/bare")), QStringList({QStringLiteral("x.ziz")}));
    }

    // Whatever a link leads to outside the folder restored into is never
    // written: the restore is refused, naming the link and where it leads,
    // and the folder and the place outside stay as they were.
    void linksLeadingOutAreNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("link");   // inside the project folder
        QTest::addColumn<QString>("leadsTo"); // inside the folder outside
        QTest::addColumn<bool>("folder");    // the link stands for a folder
        QTest::newRow("Images") << "Images" << "pictures" << true;
        QTest::newRow("Sounds") << "Sounds" << "sounds" << true;
        QTest::newRow("backup") << "backup" << "backups" << true;
        QTest::newRow("a picture") << "Images/T_1.png" << "picture.png" << false;
        QTest::newRow("the project file") << "Casa.zif" << "Casa.zif" << false;
        QTest::newRow("leading nowhere") << "Images/notes.txt" << "gone.txt" << false;
    }
    void linksLeadingOutAreNotWrittenThrough()
    {
        QFETCH(QString, link);
        QFETCH(QString, leadsTo);
        QFETCH(bool, folder);
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        // Something to keep, so the backup folder matters too.
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "png picture one, drawn again");
        const QString outside = m_root + QStringLiteral("/outside/");
        const QString target = outside + leadsTo;
        if (folder) {
            QDir(m_project + link).removeRecursively();
            QDir().mkpath(target);
            WriteFile(target + QStringLiteral("/keep.bin"), "outside");
        } else if (leadsTo != QLatin1String("gone.txt")) {
            QFile::remove(m_project + link);
            WriteFile(target, "outside");
        } else {
            QFile::remove(m_project + link);
            QDir().mkpath(outside);
        }
        QVERIFY(QFile::link(target, m_project + link));
        const QMap<QString, QByteArray> before = ContentBelow(m_root);

        const ZippedProjectResult result = unpack(packed.archive);

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("leva para fora da pasta")), qPrintable(result.error));
        QVERIFY2(result.error.contains(QDir::toNativeSeparators(m_project + link)), qPrintable(result.error));
        if (leadsTo != QLatin1String("gone.txt"))
            QVERIFY2(result.error.contains(QDir::toNativeSeparators(target)), qPrintable(result.error));
        QCOMPARE(ContentBelow(m_root), before);
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    // A link that stays inside the folder is the user's own arrangement:
    // the restore goes through it.
    void linkInsideTheFolderIsFollowed()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        QVERIFY(QDir(m_project + QStringLiteral("Images")).removeRecursively());
        QDir().mkpath(m_project + QStringLiteral("Pictures"));
        QVERIFY(QFile::link(m_project + QStringLiteral("Pictures"), m_project + QStringLiteral("Images")));

        const ZippedProjectResult result = unpack(packed.archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(FileBytes(m_project + QStringLiteral("Pictures/T_1.png")), QByteArray("png picture one"));
        QVERIFY(QFileInfo(m_project + QStringLiteral("Images")).isSymLink());
    }

    // A step of the restore that fails once the folder began to change puts
    // back what was done, the project file last: the folder is as it was.
    void failedStepPutsTheFolderBack()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        // An older version: other pictures and sounds, one of them missing
        // from its place ("Images/sub_B_1_2_3.png" lies in "Images/sub").
        WriteFile(m_file, projectBytes(QStringLiteral("Casa"), QStringLiteral("Antiga")));
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "an older picture one");
        WriteFile(m_project + QStringLiteral("Sounds/Sound_1.wav"), "an older sound");
        const QMap<QString, QByteArray> before = ContentBelow(m_project);

        // Another program takes the staged project file away once the
        // restore began to change the folder: the last step fails.
        ZippedProject zip;
        zip.SetTempBase(m_temp);
        bool changing = false;
        connect(&zip, &ZippedProject::RestoreStep, this, [&] {
            if (changing || QFile::exists(m_file))
                return;
            changing = true;
            const QStringList staging = QDir(m_project).entryList({QStringLiteral(".zentscreen-restore-*")},
                                                                  QDir::Dirs | QDir::Hidden);
            QCOMPARE(staging.size(), 1);
            QDir staged(m_project + staging.first());
            QStringList files = staged.entryList(QDir::Files);
            std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            QVERIFY(staged.remove(files.last()));
        });
        const ZippedProjectResult result = zip.Unpack(packed.archive);

        QVERIFY(changing);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("ficaram como estavam")), qPrintable(result.error));
        QVERIFY(result.projectFile.isEmpty());
        QCOMPARE(ContentBelow(m_project), before);
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    // A put-back that cannot be done whole (a new picture that cannot be
    // taken out again, its old copy that cannot come back) never brings the
    // old project file back beside a mix of old and new pictures: it stays
    // where it was kept, and the message names it; with nothing kept, no
    // kept folder is named.
    void partPutBackLeavesTheProjectFileAside_data()
    {
        QTest::addColumn<bool>("overOlderCopy");
        QTest::newRow("over an older copy") << true;
        QTest::newRow("into an empty folder") << false;
    }
    void partPutBackLeavesTheProjectFileAside()
    {
        QFETCH(bool, overOlderCopy);
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        const QByteArray olderProject = projectBytes(QStringLiteral("Casa"), QStringLiteral("Antiga"));
        if (overOlderCopy) {
            WriteFile(m_file, olderProject);
            WriteFile(m_project + QStringLiteral("Images/T_1.png"), "an older picture one");
            WriteFile(m_project + QStringLiteral("Sounds/Sound_1.wav"), "an older sound");
        } else {
            for (const QString &file : FilesBelow(m_project)) {
                if (file != QLatin1String("Casa.ziz"))
                    QFile::remove(m_project + file);
            }
        }
        const QString picture = m_project + QStringLiteral("Images/T_1.png");

        // Once the new picture is in, another program puts a folder in its
        // place and takes the staged project file away: the last step fails,
        // and the picture can be neither taken out nor put back.
        ZippedProject zip;
        zip.SetTempBase(m_temp);
        bool blocked = false;
        connect(&zip, &ZippedProject::RestoreStep, this, [&] {
            if (blocked || FileBytes(picture) != QByteArray("png picture one"))
                return;
            blocked = true;
            QVERIFY(QFile::remove(picture));
            WriteFile(picture + QStringLiteral("/in the way"), "a folder of another program");
            const QStringList staging = QDir(m_project).entryList({QStringLiteral(".zentscreen-restore-*")},
                                                                  QDir::Dirs | QDir::Hidden);
            QDir staged(m_project + staging.value(0));
            QStringList files = staged.entryList(QDir::Files);
            std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            QVERIFY(!files.isEmpty() && staged.remove(files.last()));
        });
        const ZippedProjectResult result = zip.Unpack(packed.archive);

        QVERIFY(blocked);
        QVERIFY(!result.ok);
        QVERIFY(result.projectFile.isEmpty());
        QVERIFY(!QFileInfo::exists(m_file));
        QVERIFY2(result.error.contains(QStringLiteral("Nem todos os arquivos da pasta \"%1\" puderam voltar ao lugar "
                                                      "(\"%2\").")
                                           .arg(QDir::toNativeSeparators(m_project.chopped(1)),
                                                QDir::toNativeSeparators(QStringLiteral("Images/T_1.png")))),
                 qPrintable(result.error));
        if (overOlderCopy) {
            QVERIFY(!result.keptFolder.isEmpty());
            const QString kept = result.keptFolder + QStringLiteral("Casa.zif");
            QCOMPARE(FileBytes(kept), olderProject);
            QVERIFY2(result.error.contains(QStringLiteral("O arquivo de projeto anterior ficou guardado em \"%1\"")
                                               .arg(QDir::toNativeSeparators(kept))),
                     qPrintable(result.error));
            QVERIFY2(result.error.contains(QDir::toNativeSeparators(result.keptFolder.chopped(1))), qPrintable(result.error));
            // What could go back did: the older sound.
            QCOMPARE(FileBytes(m_project + QStringLiteral("Sounds/Sound_1.wav")), QByteArray("an older sound"));
            QCOMPARE(KeptProjectFileFor(m_file), kept);
        } else {
            QVERIFY(result.keptFolder.isEmpty());
            QVERIFY2(!result.error.contains(QStringLiteral("guardad")), qPrintable(result.error));
            QVERIFY2(!result.error.contains(QStringLiteral("\"\"")), qPrintable(result.error));
        }
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }

    // The full disk shows while the files are staged too (a file listed
    // twice is copied for its second place): the message gives the
    // system's reason and says that the folder was left as it was.
    void fullDiskWhileStagingSaysWhy()
    {
        const QString inbox = m_root + QStringLiteral("/inbox/");
        const QByteArray big(4096, 'p');
        const QString archive = handMadeArchive(
            inbox + QStringLiteral("x.ziz"),
            {{QStringLiteral("x.zif"), m_projectBytes},
             {QStringLiteral("a.png"), big},
             {QStringLiteral("resources.xml"),
              WriteZippedProjectManifest({inbox, QStringLiteral("x.zif"), inbox + QStringLiteral("Images"),
                                          {QStringLiteral("a.png")}, inbox + QStringLiteral("Sounds"),
                                          {QStringLiteral("a.png")}})}});
        const QMap<QString, QByteArray> before = ContentBelow(inbox);
        ZippedProject zip;
        zip.SetTempBase(m_temp);
        std::optional<zenttest::FileSizeLimit> full;
        connect(&zip, &ZippedProject::ExtractionFinished, this, [&] { full.emplace(1024); });
        const ZippedProjectResult result = zip.Unpack(archive);
        full.reset();

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("Não foi possível preparar")), qPrintable(result.error));
        QVERIFY2(result.error.contains(SystemErrorText(EFBIG)), qPrintable(result.error));
        QVERIFY2(result.error.endsWith(QStringLiteral("Nenhum arquivo da pasta \"%1\" foi alterado.")
                                           .arg(QDir::toNativeSeparators(inbox.chopped(1)))),
                 qPrintable(result.error));
        QCOMPARE(ContentBelow(inbox), before);
    }

    // A name the list gives as both a picture and a sound is restored in
    // both folders.
    void nameInBothListsIsRestoredTwice()
    {
        const QString inbox = m_root + QStringLiteral("/inbox/");
        const QString archive = handMadeArchive(
            inbox + QStringLiteral("x.ziz"),
            {{QStringLiteral("x.zif"), m_projectBytes},
             {QStringLiteral("a.png"), "picture"},
             {QStringLiteral("resources.xml"),
              WriteZippedProjectManifest({inbox, QStringLiteral("x.zif"), inbox + QStringLiteral("Images"),
                                          {QStringLiteral("a.png"), QStringLiteral("a.png")},
                                          inbox + QStringLiteral("Sounds"), {QStringLiteral("a.png")}})}});

        const ZippedProjectResult result = unpack(archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(FilesBelow(inbox), (QStringList{QStringLiteral("Images/a.png"), QStringLiteral("Sounds/a.png"),
                                                 QStringLiteral("x.zif"), QStringLiteral("x.ziz")}));
        QCOMPARE(FileBytes(inbox + QStringLiteral("Sounds/a.png")), QByteArray("picture"));
    }

    // What an unpack killed midway left goes at the next unpack: its own
    // folder in the temporary folder and the staging folder it recorded,
    // found through their records and their marks. Folders named as the
    // program names its own that it did not make stay byte for byte: in the
    // temporary folder, in the project's folder, one a record names, links.
    void leftoversOfKilledUnpacksGo()
    {
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        WriteFile(m_file, projectBytes(QStringLiteral("Casa"), QStringLiteral("Antiga")));
        const QString outside = m_root + QStringLiteral("/outside/");
        WriteFile(outside + QStringLiteral("keep.bin"), "outside");
        zenttest::WriteFiles(m_root, {{QStringLiteral("Casa/.zentscreen-restore-Ab12Cd/notas.txt"), "the user's notes"},
                                      {QStringLiteral("Casa/.zentscreen-restore-Ab12Cd/foto.png"), "the user's photo"},
                                      {QStringLiteral("appdata/temp/zentscreen-Xy98Zw/notas.txt"), "the user's"},
                                      {QStringLiteral("Outro/.zentscreen-restore-Qq11Ww/foto.png"), "the user's"}});
        QVERIFY(QFile::link(outside, m_temp + QStringLiteral("zentscreen-Li9k00")));
        QVERIFY(QFile::link(outside, m_project + QStringLiteral(".zentscreen-restore-Li9k00")));
        // A record naming a folder of the user's, as a stale or forged one
        // would: without the folder holding its mark, it is not obeyed.
        WriteFile(m_temp + QStringLiteral("zentscreen-Xy98Zw.zent-record"),
                  "ZentScreen working folder\n" + QByteArray(32, 'a') + '\n'
                      + QFile::encodeName(m_temp + QStringLiteral("zentscreen-Xy98Zw")));
        const QString forged = m_temp + QStringLiteral("zentscreen-Xy98Zw.zent-record");
        const QStringList users{m_project + QStringLiteral(".zentscreen-restore-Ab12Cd"),
                                m_temp + QStringLiteral("zentscreen-Xy98Zw"), m_root + QStringLiteral("/Outro"), outside};
        const auto theirs = [&] {
            QList<QMap<QString, QByteArray>> all;
            for (const QString &folder : users)
                all << ContentBelow(folder);
            all << QMap<QString, QByteArray>{{forged, FileBytes(forged)}};
            return all;
        };
        const QList<QMap<QString, QByteArray>> theirsBefore = theirs();
        QCOMPARE(theirsBefore.first().size(), 2);

        // A restore killed once it had staged a file or two.
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(5, [&](const std::function<void()> &nextStep) {
            ZippedProject zip;
            zip.SetTempBase(m_temp);
            connect(&zip, &ZippedProject::RestoreStep, &zip, nextStep);
            return zip.Unpack(packed.archive).ok;
        });
        QCOMPARE(end, zenttest::ChildEnd::Killed);
        const QStringList left = QDir(m_project).entryList({QStringLiteral(".zentscreen-restore-*")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
        QCOMPARE(left.size(), 2); // the user's and the killed restore's
        QCOMPARE(QDir(m_temp).entryList({QStringLiteral("zentscreen-*")}, QDir::Dirs | QDir::NoSymLinks).size(), 2);
        QVERIFY(theirs() == theirsBefore);

        const ZippedProjectResult again = unpack(packed.archive);

        QVERIFY2(again.ok, qPrintable(again.error));
        QVERIFY(theirs() == theirsBefore);
        QCOMPARE(QDir(m_project).entryList({QStringLiteral(".zentscreen-restore-*")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks),
                 QStringList{QStringLiteral(".zentscreen-restore-Ab12Cd")});
        QCOMPARE(QDir(m_temp).entryList({QStringLiteral("zentscreen-*")}, QDir::Dirs | QDir::NoSymLinks),
                 QStringList{QStringLiteral("zentscreen-Xy98Zw")});
        QVERIFY(QFileInfo(m_temp + QStringLiteral("zentscreen-Li9k00")).isSymLink());
        QCOMPARE(FileBytes(outside + QStringLiteral("keep.bin")), QByteArray("outside"));
        QCOMPARE(FileBytes(m_file), m_projectBytes);
    }

    // A restore that changes nothing removes nothing, a folder of the
    // user's named like a staging folder included.
    void restoreThatChangesNothingRemovesNothing()
    {
        // A picture in a subfolder would come back beside the others.
        QVERIFY(QDir(m_project + QStringLiteral("Images/sub")).removeRecursively());
        const ZippedProjectResult packed = pack();
        QVERIFY(packed.ok);
        WriteFile(m_project + QStringLiteral(".zentscreen-restore-Ab12Cd/notas.txt"), "the user's notes");
        const QMap<QString, QByteArray> before = ContentBelow(m_project);

        const ZippedProjectResult result = unpack(packed.archive);

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(ContentBelow(m_project), before);
        QVERIFY(FilesBelow(m_temp).isEmpty());
    }
};

ZENT_TEST_MAIN_CORE(TestZippedProject)
#include "tst_zippedproject.moc"
