/*
 * Tests the PathContainment functions on a real tree in a temporary folder. initTestCase builds
 * project/ with links leading inside, outside, nowhere and to themselves, plus an outside/ folder
 * and a projectX/ whose name starts like project. IsInsideFolder must follow links as the system
 * does and not count the folder itself as inside. IsFolderOrInside also accepts the folder.
 * ResolvedPath gives the real path, or an empty QString for a dangling link. IsBelowFolder
 * compares only the written text.
 */
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/util/PathContainment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Where a path really leads, links followed the way the system follows them.
class TestPathContainment : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root; // the real place of the temporary folder

private slots:
    void initTestCase()
    {
        // canonicalPath resolves any link in the temporary folder's own path, so expected paths
        // built on m_root match the resolved paths the functions return.
        m_root = QDir(m_dir.path()).canonicalPath();
        // project/ with a file, a folder and links leading in and out;
        // outside/ beside it.
        zenttest::WriteFile(m_root + u"/project/Images/a.png"_s, "picture");
        zenttest::WriteFile(m_root + u"/outside/keep.png"_s, "keep");
        QDir().mkpath(m_root + u"/projectX"_s);
        QVERIFY(QFile::link(m_root + u"/outside"_s, m_root + u"/project/out"_s));
        QVERIFY(QFile::link(m_root + u"/outside/keep.png"_s, m_root + u"/project/Images/outfile.png"_s));
        QVERIFY(QFile::link(m_root + u"/project/Images"_s, m_root + u"/project/pictures"_s));
        QVERIFY(QFile::link(m_root + u"/nowhere"_s, m_root + u"/project/dangling"_s));
        // A link pointing at itself, so resolving it never reaches a real file; paths through it
        // must come back as not inside.
        QVERIFY(QFile::link(m_root + u"/project/loop"_s, m_root + u"/project/loop"_s));
        // A link to a folder deeper down: ".." behind it climbs from there.
        QVERIFY(QFile::link(m_root + u"/outside"_s, m_root + u"/project/Images/deep"_s));
    }

    void insideTheFolder_data()
    {
        QTest::addColumn<QString>("path"); // below the temporary folder
        QTest::addColumn<bool>("inside");  // inside project/
        QTest::newRow("a file") << "project/Images/a.png" << true;
        // Missing trailing parts are allowed as long as the existing part of the path resolves
        // inside project/.
        QTest::newRow("a file not made yet") << "project/Images/new/b.png" << true;
        QTest::newRow("the folder itself") << "project" << false;
        QTest::newRow("up and out") << "project/Images/../../outside/keep.png" << false;
        QTest::newRow("up and back in") << "project/Images/../Images/a.png" << true;
        QTest::newRow("a folder sharing the name's start") << "projectX/a.png" << false;
        QTest::newRow("through a folder link out") << "project/out/keep.png" << false;
        QTest::newRow("a new file through a folder link out") << "project/out/new/evil.png" << false;
        QTest::newRow("a file link out") << "project/Images/outfile.png" << false;
        QTest::newRow("a link that stays inside") << "project/pictures/a.png" << true;
        QTest::newRow("a link leading nowhere") << "project/dangling" << false;
        QTest::newRow("below a link leading nowhere") << "project/dangling/x.png" << false;
        QTest::newRow("a link in a loop") << "project/loop/x.png" << false;
        // deep leads to outside/, so ".." after it climbs to the temporary folder, giving
        // root/keep.png, which is outside project. Treating the path as text alone would instead
        // give project/Images/keep.png.
        QTest::newRow("parent of where a link leads") << "project/Images/deep/../keep.png" << false;
    }
    void insideTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QCOMPARE(IsInsideFolder(m_root + u'/' + path, m_root + u"/project"_s), inside);
        // The trailing slash on the folder, and the row for project itself, show that
        // IsFolderOrInside differs only in also accepting the folder.
        QCOMPARE(IsFolderOrInside(m_root + u'/' + path, m_root + u"/project/"_s),
                 inside || path == u"project"_s);
    }

    void resolvedPaths()
    {
        QCOMPARE(ResolvedPath(m_root + u"/project/out/new/b.png"_s), m_root + u"/outside/new/b.png"_s);
        // deep resolves to root/outside, ".." climbs from there to root, and the result is root/x.
        QCOMPARE(ResolvedPath(m_root + u"/project/Images/deep/../x"_s), m_root + u"/x"_s);
        QCOMPARE(ResolvedPath(m_root + u"/project/./Images//a.png"_s), m_root + u"/project/Images/a.png"_s);
        QCOMPARE(ResolvedPath(m_root + u"/project/dangling"_s), QString());
        QCOMPARE(ResolvedPath(QString()), QString());
        // A folder that is itself reached through a link is the place it leads to.
        QVERIFY(IsInsideFolder(m_root + u"/outside/keep.png"_s, m_root + u"/project/out"_s));
    }

    // Text only, no file system: a trailing slash on the folder is ignored, a folder is not below
    // itself, /a/bc is not below /a/b, and an empty folder contains nothing.
    void belowAFolderAsWritten()
    {
        QVERIFY(IsBelowFolder(u"/a/b/c"_s, u"/a/b"_s));
        QVERIFY(IsBelowFolder(u"/a/b/c"_s, u"/a/b/"_s));
        QVERIFY(!IsBelowFolder(u"/a/b"_s, u"/a/b"_s));
        QVERIFY(!IsBelowFolder(u"/a/bc"_s, u"/a/b"_s));
        QVERIFY(!IsBelowFolder(u"/a/b/c"_s, QString()));
    }
};

ZENT_TEST_MAIN_CORE(TestPathContainment)
#include "tst_pathcontainment.moc"
