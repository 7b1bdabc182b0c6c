/*
 * Checks that ZipArchive packs entries and extracts them into a target folder, and that it refuses
 * an archive before writing anything when an entry would land outside the target. The helpers
 * write each entry's bytes to a numbered source file in the shared m_dir, pack them with
 * ZipArchive::Pack, and then the slots call ZipArchive::Extract and inspect the folders on disk.
 * QtTest runs private slots in the order they are declared. The first slot relies on that, because
 * it asserts the zip library is not yet mapped into the process. Several slots reuse an archive
 * name, so each data row overwrites the previous row's archive.
 */
#include "ZentTest.h"

#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestZipArchive : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        // Sources sit under "sources/", apart from the archives and the extraction targets that
        // also live in m_dir.
        const QString path = m_dir.filePath(QStringLiteral("sources/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    QString makeArchive(const QString &archiveName, const QList<QPair<QString, QByteArray>> &entries)
    {
        QList<ZipPackEntry> pack;
        // Each source file is named by a counter (1, 2, 3, ...), so an entry name such as
        // "../evil" lives only inside the archive and never becomes a path on disk.
        int n = 0;
        for (const auto &[name, content] : entries)
            pack.append({name, writeFile(QString::number(++n), content)});
        const QString archive = m_dir.filePath(archiveName);
        QString error;
        // A failed pack only logs a warning; the extraction that follows then fails the test.
        if (!ZipArchive::Pack(archive, pack, &error))
            qWarning() << error;
        return archive;
    }

    // The archive extracted into a target folder whose entry "link" is a
    // link out of it, to the folder outside.
    static ZipExtractResult extractThroughALink(const QString &archive, const QString &target, const QString &outside)
    {
        QDir().mkpath(outside);
        QDir().mkpath(target);
        // The link is made inside the target before extraction, so the archive meets a folder that
        // already leads outside.
        if (!QFile::link(outside, target + QStringLiteral("/link")))
            QTest::qFail("the link could not be made", __FILE__, __LINE__);
        return ZipArchive::Extract(archive, target);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, which fails the comparison instead of
        // stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool zipLibraryMapped()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        // The check is true when any line of the process's memory map mentions "libzip".
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libzip");
    }

private slots:
    // First, before any archive was touched in this process.
    void packedEntriesComeBackInTheirFolders()
    {
        // The zip library is opened by the first archive, not with the program.
        QVERIFY(!zipLibraryMapped());
        const QString archive = makeArchive(
            QStringLiteral("good.zip"),
            {{QStringLiteral("setup.exe"), "MZ program"},
             {QStringLiteral("data/readme.txt"), "leia-me"},
             {QStringLiteral("data\\windows.txt"), "janela"}});
        const QString target = m_dir.filePath(QStringLiteral("good"));

        const ZipExtractResult result = ZipArchive::Extract(archive, target);

        QVERIFY(zipLibraryMapped());
        QVERIFY2(result.ok, qPrintable(result.error));
        // The written list keeps the archive's order and turns a backslash into a folder
        // separator, so "data\\windows.txt" comes back as "data/windows.txt".
        QCOMPARE(result.written, QStringList({QStringLiteral("setup.exe"),
                                              QStringLiteral("data/readme.txt"),
                                              QStringLiteral("data/windows.txt")}));
        QCOMPARE(readAll(target + QStringLiteral("/setup.exe")), QByteArray("MZ program"));
        QCOMPARE(readAll(target + QStringLiteral("/data/readme.txt")), QByteArray("leia-me"));
        QCOMPARE(readAll(target + QStringLiteral("/data/windows.txt")), QByteArray("janela"));
    }

    void escapingEntryRefusesTheWholeArchive_data()
    {
        QTest::addColumn<QString>("badName");
        // Each row leaves the target in a different way: by a parent segment, with backslashes, as
        // an absolute path, or with a drive letter.
        QTest::newRow("parent") << QStringLiteral("../evil");
        QTest::newRow("deep parent") << QStringLiteral("data/../../evil");
        QTest::newRow("backslash parent") << QStringLiteral("..\\evil");
        QTest::newRow("absolute") << QStringLiteral("/tmp/evil");
        QTest::newRow("drive") << QStringLiteral("C:/evil");
    }

    void escapingEntryRefusesTheWholeArchive()
    {
        QFETCH(QString, badName);
        // The harmless "setup.exe" comes first, so an empty target shows that refusal happens
        // before any entry is written.
        const QString archive = makeArchive(
            QStringLiteral("bad.zip"),
            {{QStringLiteral("setup.exe"), "MZ program"}, {badName, "evil"}});
        const QString outer = m_dir.filePath(QStringLiteral("outer"));
        const QString target = outer + QStringLiteral("/inner");
        QDir().mkpath(target);

        const ZipExtractResult result = ZipArchive::Extract(archive, target);

        QVERIFY(!result.ok);
        QVERIFY(result.written.isEmpty());
        QVERIFY2(result.error.contains(QStringLiteral("recusado")), qPrintable(result.error));
        QVERIFY(QDir(target).isEmpty());
        QVERIFY(!QFile::exists(outer + QStringLiteral("/evil")));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("evil"))));
    }

    void entryNamesThatStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::addColumn<bool>("bare");
        // Only names with no folder part count as bare. "a..b.txt" is safe because ".." appears
        // only inside a segment, while "./", "..", an empty name and an empty segment are all
        // refused.
        QTest::newRow("file") << QStringLiteral("setup.exe") << true << true;
        QTest::newRow("file in a folder") << QStringLiteral("data/setup.exe") << true << false;
        QTest::newRow("backslash folder") << QStringLiteral("data\\setup.exe") << true << false;
        QTest::newRow("folder entry") << QStringLiteral("data/") << true << false;
        QTest::newRow("dots in name") << QStringLiteral("a..b.txt") << true << true;
        QTest::newRow("empty") << QString() << false << false;
        QTest::newRow("dot segment") << QStringLiteral("./setup.exe") << false << false;
        QTest::newRow("parent") << QStringLiteral("..") << false << false;
        QTest::newRow("double slash") << QStringLiteral("data//x") << false << false;
    }

    void entryNamesThatStayInside()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QFETCH(bool, bare);
        QCOMPARE(ZipArchive::IsSafeEntryName(name), safe);
        QCOMPARE(ZipArchive::IsBareFileName(name), bare);
    }

    void linkInTheTargetDoesNotCarryWritesOut()
    {
        // With "link" leading outside, the entry "link/evil" would be written into the outside
        // folder.
        const QString archive =
            makeArchive(QStringLiteral("link.zip"), {{QStringLiteral("link/evil"), "evil"}});
        const QString outside = m_dir.filePath(QStringLiteral("elsewhere"));
        const ZipExtractResult result = extractThroughALink(archive, m_dir.filePath(QStringLiteral("linked")), outside);

        QVERIFY(!result.ok);
        QVERIFY(!QFile::exists(outside + QStringLiteral("/evil")));
    }

    void noFolderIsMadeThroughALink_data()
    {
        QTest::addColumn<QString>("entry");
        // Each entry needs folders made below the link, so a check that looked only at the final
        // file would still let folders appear outside.
        QTest::newRow("file deeper below the link") << QStringLiteral("link/sub/deeper/evil");
        QTest::newRow("folder entry below the link") << QStringLiteral("link/sub/");
        QTest::newRow("backslashes") << QStringLiteral("link\\sub\\evil");
    }

    void noFolderIsMadeThroughALink()
    {
        QFETCH(QString, entry);
        const QString archive = makeArchive(QStringLiteral("deep.zip"), {{entry, "evil"}});
        QTemporaryDir place;
        const QString outside = place.filePath(QStringLiteral("elsewhere"));
        const ZipExtractResult result = extractThroughALink(archive, place.filePath(QStringLiteral("target")), outside);

        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("fora da pasta de destino")));
        // Nothing at all was made where the link leads.
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void foldersInsideAreMadeLevelByLevel()
    {
        const QString archive = makeArchive(QStringLiteral("nested.zip"),
                                            {{QStringLiteral("a/b/c.txt"), "c"}, {QStringLiteral("a/d/"), {}},
                                             {QStringLiteral("e.txt"), "e"}});
        QTemporaryDir place;
        // A link that stays inside the target may be gone through.
        QDir().mkpath(place.filePath(QStringLiteral("target/real")));
        // target/a links to target/real. Entry "a/b/c.txt" therefore goes through the link, lands
        // at real/b/c.txt, and is accepted because it stays inside the target.
        QVERIFY(QFile::link(place.filePath(QStringLiteral("target/real")), place.filePath(QStringLiteral("target/a"))));

        const ZipExtractResult result = ZipArchive::Extract(archive, place.filePath(QStringLiteral("target")));

        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(readAll(place.filePath(QStringLiteral("target/real/b/c.txt"))), QByteArray("c"));
        QVERIFY(QFileInfo(place.filePath(QStringLiteral("target/real/d"))).isDir());
        QCOMPARE(readAll(place.filePath(QStringLiteral("target/e.txt"))), QByteArray("e"));
    }

    void notAnArchiveIsReported()
    {
        // The garbage file is written under "sources/", and the error must name it.
        const QString path = writeFile(QStringLiteral("garbage.zip"), "not a zip at all");
        const ZipExtractResult result =
            ZipArchive::Extract(path, m_dir.filePath(QStringLiteral("garbage")));
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("garbage.zip")));
    }
};

ZENT_TEST_MAIN_CORE(TestZipArchive)
#include "tst_ziparchive.moc"
