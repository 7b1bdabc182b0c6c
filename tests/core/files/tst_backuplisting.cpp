/*
 * Tests how backup file names are read and listed. ParseBackupFileName takes a name ending in
 * _YYYYMMDD_HHMMSS plus a .zif or .ziz extension and gives the date as dd/mm/yyyy and the time as
 * hh:mm:ss. ListBackups filters a list of paths and orders it newest first. ListBackupFolder does
 * the same for a folder and its subfolders, and gives an empty list for a folder that does not
 * exist.
 */
#include "ZentTest.h"

#include "core/files/BackupListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestBackupListing : public QObject {
    Q_OBJECT

private slots:
    // The date must be exactly eight characters and the time exactly six. The extension is matched
    // without regard to case. Example: "Casa_2024ab05_14h709" is split by position only, giving
    // day "05", month "ab", year "2024", and time "14:h7:09".
    void datedNamesAreRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("project file") << "/p/Casa/backup/Casa_20240305_140709.zif" << true
                                      << "05/03/2024" << "14:07:09";
        // Only the last two underscores separate the fields, so a base name that holds underscores
        // still parses.
        QTest::newRow("name with _") << "/p/Minha_Casa/backup/Minha_Casa_20231231_235959.zif" << true
                                     << "31/12/2023" << "23:59:59";
        QTest::newRow("zipped project") << "/p/Casa/backup/Casa_20240305_140709.ziz" << true
                                        << "05/03/2024" << "14:07:09";
        QTest::newRow("capitals") << "/p/Casa/backup/Casa_20240305_140709.ZIF" << true
                                  << "05/03/2024" << "14:07:09";
        // The trailing blanks are tolerated, and the expected entry keeps them in its path,
        // because the comparison below uses the path exactly as given.
        QTest::newRow("trailing blanks") << "/p/b/Casa_20240305_140709.zif  " << true
                                         << "05/03/2024" << "14:07:09";
        QTest::newRow("not checked to be digits") << "/p/b/Casa_2024ab05_14h709.zif" << true
                                                  << "05/ab/2024" << "14:h7:09";
        QTest::newRow("bare name") << "Casa_20240305_140709.zif" << true << "05/03/2024" << "14:07:09";
        QTest::newRow("other extension") << "/p/b/Casa_20240305_140709.xml" << false << "" << "";
        QTest::newRow("short time") << "/p/b/Casa_20240305_14070.zif" << false << "" << "";
        QTest::newRow("long time") << "/p/b/Casa_20240305_1407090.zif" << false << "" << "";
        QTest::newRow("short date") << "/p/b/Casa_2024035_140709.zif" << false << "" << "";
        QTest::newRow("no date") << "/p/b/Casa_140709.zif" << false << "" << "";
        QTest::newRow("no separators") << "/p/b/Casa.zif" << false << "" << "";
        // A name made only of the separator and time, with no date part, is refused.
        QTest::newRow("separator first") << "_140709.zif" << false << "" << "";
        QTest::newRow("only extension") << ".zif" << false << "" << "";
    }

    // The whole entry is compared, path included, and only for rows expected to be listed.
    void datedNamesAreRead()
    {
        QFETCH(QString, path);
        QFETCH(bool, listed);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const auto entry = ParseBackupFileName(path);
        QCOMPARE(entry.has_value(), listed);
        if (listed)
            QCOMPARE(*entry, (BackupListEntry{date, time, path}));
    }

    // Ordered by date and time alone, not by base name or its case. notes.txt is dropped, and the
    // older .ziz still counts.
    void newestComeFirst()
    {
        const QStringList files = {
            QStringLiteral("/b/casa_20240305_140709.zif"), QStringLiteral("/b/Casa_20240306_080000.zif"),
            QStringLiteral("/b/Casa_20240101_000000.ziz"), QStringLiteral("/b/notes.txt"),
            QStringLiteral("/b/Outra_20250101_000000.zif")};
        QStringList paths;
        for (const BackupListEntry &entry : ListBackups(files))
            paths.append(entry.path);
        QCOMPARE(paths, QStringList({QStringLiteral("/b/Outra_20250101_000000.zif"),
                                     QStringLiteral("/b/Casa_20240306_080000.zif"),
                                     QStringLiteral("/b/casa_20240305_140709.zif"),
                                     QStringLiteral("/b/Casa_20240101_000000.ziz")}));
    }

    // The files are created empty, since only their names matter. leia.txt is ignored and the file
    // under antigos is included.
    void folderIsListedWithItsSubfolders()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/backup");
        for (const char *name : {"Casa_20240305_140709.zif", "antigos/Casa_20230101_120000.zif", "leia.txt"}) {
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QList<BackupListEntry> entries = ListBackupFolder(folder);
        QCOMPARE(entries.size(), 2);
        // Sorted as full paths: "antigos/..." before "Casa_...", then walked backwards.
        QCOMPARE(entries.at(0).path, folder + QStringLiteral("/Casa_20240305_140709.zif"));
        QCOMPARE(entries.at(1).path, folder + QStringLiteral("/antigos/Casa_20230101_120000.zif"));
        // A folder that was never created gives an empty list, not an error.
        QVERIFY(ListBackupFolder(dir.path() + QStringLiteral("/nada")).isEmpty());
    }
};

ZENT_TEST_MAIN_CORE(TestBackupListing)
#include "tst_backuplisting.moc"
