// An unpack takes no more of a disk than the archive says it holds, and no
// more than the disk can spare: the sizes the archive declares are checked
// against the free space of the temporary folder's disk and of the project
// folder's before anything is extracted, and an entry that unpacks to more
// than it declares is stopped. A refused archive says why and leaves nothing.
// Each runs on a small file system of its own, so the disk really fills.

#include "SampleProjectBuilder.h"
#include "SmallFileSystem.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/files/ProjectFileWriter.h"
#include "core/files/ZippedProject.h"
#include "core/util/ZipArchive.h"
#include "platform/errors/SystemErrorText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/statvfs.h>

using zenttest::ContentBelow;
using zenttest::FileBytes;
using zenttest::FilesBelow;
using zenttest::WriteFile;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// The small disk: what a job may fill there is about 62 MiB (32 MiB and 2%
// stay free).
constexpr qint64 SmallDisk = 96 * MiB;

QByteArray projectBytes(const QString &menu)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProjectFileWriter().write(SampleProjectBuilder::newProject(menu).name(QStringLiteral("Casa")).project(), &buffer);
    return buffer.data();
}

qint64 availableOn(const QString &folder)
{
    struct statvfs disk {};
    return ::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 ? qint64(disk.f_bavail) * qint64(disk.f_frsize)
                                                                      : -1;
}

// Says that the entry of that name declares `declared` bytes, in its local
// header and in the central directory, whatever it really unpacks to.
bool declareSize(QByteArray *zip, const QByteArray &name, quint32 declared)
{
    const auto put = [zip](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            (*zip)[at + i] = char((value >> (8 * i)) & 0xff);
    };
    const auto get16 = [zip](qsizetype at) { return int(uchar(zip->at(at))) | int(uchar(zip->at(at + 1))) << 8; };
    const auto get32 = [zip, &get16](qsizetype at) { return quint32(get16(at)) | quint32(get16(at + 2)) << 16; };
    bool patched = false;
    for (qsizetype at = zip->indexOf(QByteArray("PK\x01\x02", 4)); at >= 0;
         at = zip->indexOf(QByteArray("PK\x01\x02", 4), at + 4)) {
        const int nameLength = get16(at + 28);
        if (zip->mid(at + 46, nameLength) != name)
            continue;
        put(at + 24, declared);
        const qsizetype local = get32(at + 42);
        if (zip->mid(local, 4) != QByteArray("PK\x03\x04", 4))
            return false;
        put(local + 22, declared);
        patched = true;
    }
    return patched;
}

} // namespace

class TestBoundedUnpacks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Casa packed with a sound of that many bytes of zeros (deflated to
    // almost nothing), recorded in folder; the archive's bytes.
    QByteArray packedCasa(const QString &folder, qint64 soundBytes)
    {
        const QString source = m_dir.filePath(QStringLiteral("source/"));
        QDir(source).removeRecursively();
        WriteFile(source + QStringLiteral("Casa.zif"), projectBytes(QStringLiteral("Nova")));
        WriteFile(source + QStringLiteral("Images/P_0.png"), "new picture");
        WriteFile(source + QStringLiteral("Sounds/long.wav"), QByteArray(soundBytes, '\0'));
        ZippedProject zip;
        const ZippedProjectResult packed = zip.Pack(source + QStringLiteral("Casa.zif"), folder);
        const QByteArray bytes = packed.ok ? FileBytes(packed.archive) : QByteArray();
        QDir(source).removeRecursively();
        return bytes;
    }

    // The project's older copy in folder, and the archive beside it.
    static void writeOlderCopy(const QString &folder, const QByteArray &archive)
    {
        WriteFile(folder + QStringLiteral("Casa.zif"), projectBytes(QStringLiteral("Antiga")));
        WriteFile(folder + QStringLiteral("Images/P_0.png"), "old picture");
        WriteFile(folder + QStringLiteral("Casa.ziz"), archive);
    }

private slots:
    // The temporary folder or the project folder on the small disk, the
    // other on the ordinary one: an archive that would leave the small disk
    // without its margin is refused before anything is extracted; one that
    // fits is restored.
    void archiveLargerThanTheFreeSpaceIsRefused_data()
    {
        QTest::addColumn<bool>("projectOnSmallDisk");
        QTest::addColumn<qint64>("soundBytes");
        QTest::addColumn<quint32>("declared"); // what the sound says it holds, when not its size
        QTest::addColumn<bool>("refused");
        QTest::newRow("temporary folder, too large") << false << 80 * MiB << 0u << true;
        QTest::newRow("temporary folder, 2 GiB declared") << false << MiB << quint32(2048 * MiB) << true;
        QTest::newRow("temporary folder, fits") << false << 16 * MiB << 0u << false;
        QTest::newRow("project folder, too large") << true << 80 * MiB << 0u << true;
        QTest::newRow("project folder, 2 GiB declared") << true << MiB << quint32(2048 * MiB) << true;
        QTest::newRow("project folder, fits") << true << 16 * MiB << 0u << false;
    }
    void archiveLargerThanTheFreeSpaceIsRefused()
    {
        QFETCH(bool, projectOnSmallDisk);
        QFETCH(qint64, soundBytes);
        QFETCH(quint32, declared);
        QFETCH(bool, refused);
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        zenttest::SmallFileSystem small(root + QStringLiteral("/small"), SmallDisk);
        if (!small.mounted())
            QSKIP("no tmpfs can be mounted here");
        // The other side on a large disk of its own, so what the machine's
        // disk has free plays no part.
        zenttest::SmallFileSystem large(root + QStringLiteral("/ordinary"), 64 * 1024 * MiB);
        if (!large.mounted())
            QSKIP("no tmpfs can be mounted here");
        const QString ordinary = large.root() + QLatin1Char('/');
        const QString onSmall = small.root() + QLatin1Char('/');
        const QString project = (projectOnSmallDisk ? onSmall : ordinary) + QStringLiteral("Casa/");
        const QString temp = (projectOnSmallDisk ? ordinary : onSmall) + QStringLiteral("temp/");
        QDir().mkpath(temp);
        QByteArray archive = packedCasa(project, soundBytes);
        QVERIFY(!archive.isEmpty());
        if (declared != 0)
            QVERIFY(declareSize(&archive, "long.wav", declared));
        writeOlderCopy(project, archive);
        const auto before = ContentBelow(project);
        const qint64 freeBefore = availableOn(small.root());

        ZippedProject zip;
        zip.SetTempBase(temp);
        int extracted = 0;
        connect(&zip, &ZippedProject::UnpackProgress, &zip, [&](const QString &entry) {
            extracted += entry == QStringLiteral("long.wav") ? 1 : 0;
        });
        const ZippedProjectResult result = zip.Unpack(project + QStringLiteral("Casa.ziz"));

        QCOMPARE(result.ok, !refused);
        QVERIFY(FilesBelow(temp).isEmpty());
        if (!refused) {
            QCOMPARE(FileBytes(project + QStringLiteral("Sounds/long.wav")).size(), soundBytes);
            return;
        }
        // Said why, naming the folder whose disk is short, before the sound
        // was extracted at all; nothing changed anywhere.
        const QString folder = QDir::toNativeSeparators(QDir::cleanPath(projectOnSmallDisk ? project : temp));
        QVERIFY2(result.error.contains(QStringLiteral("não há espaço livre")), qPrintable(result.error));
        QVERIFY2(result.error.contains(QStringLiteral("\"%1\"").arg(folder)), qPrintable(result.error));
        QVERIFY2(result.error.contains(QStringLiteral("Nenhum arquivo do projeto foi alterado")), qPrintable(result.error));
        QCOMPARE(extracted, 0);
        QCOMPARE(ContentBelow(project), before);
        QCOMPARE(availableOn(small.root()), freeBefore);
    }

    // An entry that declares a few bytes and unpacks to more than the disk
    // holds is stopped at what it declared: the archive is told damaged, not
    // the disk full, and nothing stays.
    void entryLargerThanItDeclaresIsStopped_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("a sound") << "long.wav";
        QTest::newRow("the project file") << "Casa.zif";
        QTest::newRow("the list of files") << "resources.xml";
    }
    void entryLargerThanItDeclaresIsStopped()
    {
        QFETCH(QString, entry);
        const QString root = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        zenttest::SmallFileSystem small(root + QStringLiteral("/small"), SmallDisk);
        if (!small.mounted())
            QSKIP("no tmpfs can be mounted here");
        const QString project = root + QStringLiteral("/Casa/");
        const QString temp = small.root() + QStringLiteral("/temp/");
        QDir().mkpath(temp);
        QByteArray archive;
        if (entry == QStringLiteral("long.wav")) {
            archive = packedCasa(project, 160 * MiB);
        } else {
            // The entry itself made large (a project file or a list followed
            // by zeros past its end), the rest as packed.
            const QString source = m_dir.filePath(QStringLiteral("swollen.ziz"));
            QList<ZipPackEntry> entries{
                {QStringLiteral("Casa.zif"), {}, projectBytes(QStringLiteral("Nova"))},
                {QStringLiteral("resources.xml"), {},
                 WriteZippedProjectManifest({project, QStringLiteral("Casa.zif"), project + QStringLiteral("Images"), {},
                                             project + QStringLiteral("Sounds"), {}})}};
            for (ZipPackEntry &packed : entries) {
                if (packed.name == entry)
                    packed.data += QByteArray(160 * MiB, ' ');
            }
            QString error;
            QVERIFY2(ZipArchive::Pack(source, entries, &error), qPrintable(error));
            archive = FileBytes(source);
        }
        QVERIFY(declareSize(&archive, entry.toUtf8(), 4096));
        writeOlderCopy(project, archive);
        const auto before = ContentBelow(project);
        const qint64 freeBefore = availableOn(small.root());

        ZippedProject zip;
        zip.SetTempBase(temp);
        const ZippedProjectResult result = zip.Unpack(project + QStringLiteral("Casa.ziz"));

        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(QStringLiteral("arquivo compactado danificado")), qPrintable(result.error));
        QVERIFY2(result.error.contains(QStringLiteral("\"%1\"").arg(entry)), qPrintable(result.error));
        QVERIFY2(!result.error.contains(SystemErrorText(ENOSPC)), qPrintable(result.error));
        QCOMPARE(ContentBelow(project), before);
        QVERIFY(FilesBelow(temp).isEmpty());
        QCOMPARE(availableOn(small.root()), freeBefore);
    }
};

ZENT_TEST_MAIN_CORE(TestBoundedUnpacks)
#include "tst_boundedunpacks.moc"
