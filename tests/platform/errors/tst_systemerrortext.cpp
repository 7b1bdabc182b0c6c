#include "TestFiles.h"
#include "ZentTest.h"

#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <unistd.h>

// A file operation the system refuses is told in Portuguese, whatever the
// language of the system's own texts.
class TestSystemErrorText : public QObject {
    Q_OBJECT
private slots:
    // Files that fail as they do on a user's disk: the device's text, from
    // the system or from Qt, becomes the reason in Portuguese.
    void failedFileOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("writing where a folder is") << "write folder" << "o caminho é uma pasta";
        QTest::newRow("reading a folder") << "read folder" << "o caminho é uma pasta";
        QTest::newRow("saving where a folder is") << "save folder" << "o caminho é uma pasta";
        QTest::newRow("reading a missing file") << "read missing" << "arquivo ou pasta inexistente";
        QTest::newRow("writing into a missing folder") << "write missing" << "arquivo ou pasta inexistente";
        QTest::newRow("writing through a file") << "write through file" << "parte do caminho não é uma pasta";
        QTest::newRow("writing in a read-only folder") << "write read-only" << "permissão negada";
    }
    void failedFileOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, reason);
        const QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pasta"));
        QVERIFY(QDir().mkpath(folder));
        zenttest::WriteFile(dir.filePath(QStringLiteral("arquivo")), "texto");

        QFile file;
        QSaveFile saved;
        QIODevice *failed = &file;
        if (operation == QLatin1String("write folder")) {
            file.setFileName(folder);
            QVERIFY(!file.open(QIODevice::WriteOnly));
        } else if (operation == QLatin1String("read folder")) {
            file.setFileName(folder);
            QVERIFY(!file.open(QIODevice::ReadOnly));
        } else if (operation == QLatin1String("save folder")) {
            saved.setFileName(folder);
            QVERIFY(!saved.open(QIODevice::WriteOnly));
            failed = &saved;
        } else if (operation == QLatin1String("read missing")) {
            file.setFileName(dir.filePath(QStringLiteral("nenhum")));
            QVERIFY(!file.open(QIODevice::ReadOnly));
        } else if (operation == QLatin1String("write missing")) {
            file.setFileName(dir.filePath(QStringLiteral("nenhuma/arquivo")));
            QVERIFY(!file.open(QIODevice::WriteOnly));
        } else if (operation == QLatin1String("write through file")) {
            file.setFileName(dir.filePath(QStringLiteral("arquivo/dentro")));
            QVERIFY(!file.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() == 0)
                QSKIP("the administrator writes in any folder");
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            file.setFileName(folder + QStringLiteral("/novo"));
            QVERIFY(!file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(FileErrorText(*failed), reason);
    }

    // The C library's own words, in the language it uses now, are known
    // by their number; a number without a text of ours is still named.
    void systemTextsAreKnownByTheirNumber()
    {
        for (int number : {EISDIR, ENOENT, EACCES, ENOSPC, EROFS, EEXIST})
            QCOMPARE(SystemErrorNumberOf(QString::fromLocal8Bit(std::strerror(number))), number);
        QCOMPARE(SystemErrorNumberOf(QStringLiteral("nada disso")), 0);
        QCOMPARE(SystemErrorText(EISDIR), QStringLiteral("o caminho é uma pasta"));
        QCOMPARE(SystemErrorText(ENOSPC), QStringLiteral("não há espaço livre no disco"));
        QCOMPARE(SystemErrorText(9999), QStringLiteral("erro 9999 do sistema"));
    }
};

ZENT_TEST_MAIN_CORE(TestSystemErrorText)
#include "tst_systemerrortext.moc"
