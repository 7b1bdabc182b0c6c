// New files in a folder the user keeps: a name nothing there has, in any
// letter case, and a file written whole or not at all, never into or
// through something already there.

#include "SmallFileSystem.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/util/NewFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

using zenttest::ContentBelow;
using zenttest::FileBytes;
using zenttest::WriteFile;

class TestNewFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Absolute path of a name below the temporary folder; the name may contain subfolders.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Removes and recreates the temporary folder so each test sees only the files it wrote itself,
    // which writtenWhole's count of exactly two files depends on.
    void init()
    {
        QDir folder(m_dir.path());
        QVERIFY(folder.removeRecursively());
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // Anything already present counts as taken: a file matched in any letter case, a link whether
    // or not its target exists, a folder, a hidden file, or a name reserved on the FreeFileNames
    // object. The empty name is never free.
    void takenNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("free");
        QTest::newRow("a file") << "T_0.png" << false;
        QTest::newRow("a file in another case") << "t_0.PNG" << false;
        QTest::newRow("a link") << "B_0_1_5.png" << false;
        QTest::newRow("a link leading nowhere") << "B_0_1_6.png" << false;
        QTest::newRow("a folder") << "pasta" << false;
        QTest::newRow("a hidden file") << ".oculto" << false;
        QTest::newRow("a reserved name") << "F_1_2_3.png" << false;
        QTest::newRow("a reserved name in another case") << "f_1_2_3.png" << false;
        QTest::newRow("nothing") << "T_1.png" << true;
        QTest::newRow("empty") << "" << false;
    }
    void takenNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, free);
        WriteFile(path(QStringLiteral("T_0.png")), "a");
        WriteFile(path(QStringLiteral(".oculto")), "b");
        // QFile::link takes the target first, then the link name: B_0_1_5.png points at T_0.png,
        // and B_0_1_6.png points at falta.png, which is never created.
        QVERIFY(QFile::link(path(QStringLiteral("T_0.png")), path(QStringLiteral("B_0_1_5.png"))));
        QVERIFY(QFile::link(path(QStringLiteral("falta.png")), path(QStringLiteral("B_0_1_6.png"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("pasta"))));
        // Built after the folder has been filled. reserve adds a name that has no file behind it.
        FreeFileNames names(m_dir.path());
        names.reserve(QStringLiteral("F_1_2_3.png"));
        QCOMPARE(names.isFree(name), free);
        // After take, a name that was free a moment before is refused.
        names.take(QStringLiteral("T_1.png"));
        QVERIFY(!names.isFree(QStringLiteral("T_1.png")));
    }

    // Whatever has the name stays as it is, and what a link leads to too;
    // the write fails and leaves no file behind.
    void nothingIsWrittenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a file") << "link";
        QTest::newRow("a link leading nowhere") << "dangling";
    }
    void nothingIsWrittenOver()
    {
        QFETCH(QString, kind);
        const QString target = path(QStringLiteral("pasta/T_0.png"));
        const QString outside = path(QStringLiteral("fora.png"));
        WriteFile(path(QStringLiteral("pasta/outro.png")), "other");
        if (kind == QLatin1String("file")) {
            WriteFile(target, "the old picture");
        } else {
            if (kind == QLatin1String("link"))
                WriteFile(outside, "the user's file");
            QVERIFY(QFile::link(outside, target));
        }
        // A snapshot of every file's bytes below the temporary folder. Equality after both failed
        // writes shows nothing was replaced, created, or written through a link, including
        // fora.png outside pasta, which a write through the dangling link would have created.
        const QMap<QString, QByteArray> before = ContentBelow(m_dir.path());
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QString error;
        // Both writers must refuse a target that exists in any of the three forms, and the picture
        // writer must also fill in the reason.
        QVERIFY(!WriteNewPicture(picture, target, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!CopyToNewFile(path(QStringLiteral("pasta/outro.png")), target, &error));
        QCOMPARE(ContentBelow(m_dir.path()), before);
    }

    void writtenWhole()
    {
        QImage picture(5, 7, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        const QString target = path(QStringLiteral("T_3.png"));
        // What a write of that name left when it was killed goes.
        WriteFile(path(QStringLiteral(".T_3.png.zent-tmp-Ab12Cd")), "\x89PNG half");
        QString error;
        QVERIFY2(WriteNewPicture(picture, target, &error), qPrintable(error));
        QCOMPARE(QImage(target).size(), QSize(5, 7));
        const QString copy = path(QStringLiteral("B_0_1_2.png"));
        QVERIFY2(CopyToNewFile(target, copy, &error), qPrintable(error));
        QCOMPARE(FileBytes(copy), FileBytes(target));
        // Hidden files are listed too, so a leftover temporary file would raise the count. Only
        // T_3.png and B_0_1_2.png may remain.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // On a full disk the write fails with the reason in Portuguese and
    // leaves nothing: no piece of the file, no temporary file.
    void fullDiskLeavesNothing()
    {
        // A 512 KiB tmpfs makes a full disk cheap to produce; the test is skipped wherever it
        // cannot be mounted.
        zenttest::SmallFileSystem disk(path(QStringLiteral("disco")), 512 * 1024);
        if (!disk.mounted())
            QSKIP("no tmpfs can be mounted here (needs root and mount namespaces)");
        WriteFile(disk.root() + QStringLiteral("/T_0.png"), "the old picture");
        QImage picture(200, 200, QImage::Format_ARGB32);
        // Random pixels from a fixed seed make the PNG nearly incompressible, about 200×200×4 =
        // 160000 bytes. That cannot fit in the 32 KiB fillLeaving keeps free, and every run sees
        // the same data.
        QRandomGenerator random(3);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = random.generate();
        }
        const QString source = path(QStringLiteral("grande.png"));
        QVERIFY(picture.save(source, "PNG"));
        QVERIFY(disk.fillLeaving(32 * 1024));
        const QMap<QString, QByteArray> before = ContentBelow(disk.root());

        QString error;
        // The target names do not exist on the disk yet, so the failure can only come from the
        // lack of space.
        QVERIFY(!WriteNewPicture(picture, disk.root() + QStringLiteral("/T_0_1.png"), &error));
        QCOMPARE(error, QStringLiteral("não há espaço livre no disco"));
        QCOMPARE(ContentBelow(disk.root()), before);
        error.clear();
        QVERIFY(!CopyToNewFile(source, disk.root() + QStringLiteral("/B_0_0_1.png"), &error));
        QCOMPARE(error, QStringLiteral("não há espaço livre no disco"));
        QCOMPARE(ContentBelow(disk.root()), before);

        // Once the filler is gone, the same copy to the same name succeeds, showing the failed
        // attempt left nothing that blocks the name.
        disk.removeFiller();
        QVERIFY2(CopyToNewFile(source, disk.root() + QStringLiteral("/B_0_0_1.png"), &error), qPrintable(error));
        QCOMPARE(FileBytes(disk.root() + QStringLiteral("/B_0_0_1.png")), FileBytes(source));
    }
};

ZENT_TEST_MAIN_CORE(TestNewFiles)
#include "tst_newfiles.moc"
