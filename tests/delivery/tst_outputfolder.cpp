/*
 * Checks that clearing the output folder before a compile removes only the files below that
 * folder, keeps its subfolders, and deletes the device file before any picture. Each test builds a
 * TempProject, places bystander files around it, calls PrepareOutputFolder or CompileProject, then
 * compares filesBelow listings of the output folder and of the bystanders. The refusal test feeds
 * each kind of bad ProjectFolders to OutputFolderProblem, PrepareOutputFolder and CompileProject
 * in turn and checks that none of them writes or deletes anything. The ordering test records
 * folder states while the clearing runs with FolderSnapshots and inspects every recorded state.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "FolderSnapshots.h"
#include "delivery/CompileProject.h"
#include "delivery/OutputFolder.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace deliverysamples;

namespace {

// Files that must survive anything done to the output folder.
void placeBystanders(const TempProject &place)
{
    // One file beside the project folder, the project file itself, and a picture in the project's
    // own Images folder, which shares its folder name with the output Images folder.
    writeFile(place.dir.path() + u"/outside.txt"_s, "outside");
    writeFile(place.folders.ProjectFolder + u"Casa.zif"_s, "project file");
    writeFile(place.folders.ImagesFolder + u"T_0.png"_s, "a picture of the project");
}

// Keeps only the three bystander paths from everything below the temporary folder, so files a test
// writes into the output folder never change the result; the pattern is anchored at the start of
// each relative path.
QStringList bystanders(const TempProject &place)
{
    return filesBelow(place.dir.path()).filter(QRegularExpression(u"^(outside.txt|Casa/Casa.zif|Casa/Images/)"_s));
}

// Compared with QCOMPARE, so this order must match the order in which filesBelow lists the three
// paths.
const QStringList expectedBystanders{u"Casa/Casa.zif"_s, u"Casa/Images/T_0.png"_s, u"outside.txt"_s};

} // namespace

class TestOutputFolder : public QObject {
    Q_OBJECT
private slots:
    // Without its "Images" folder (a first run, or pictures removed by hand)
    // the folder is made and nothing else deleted, but an old device file
    // still goes first: it must never stand for a compile whose pictures
    // are not there.
    void missingImagesFolderIsMadeAfterTheDeviceFileGoes()
    {
        TempProject place;
        placeBystanders(place);
        // The whole output folder goes, then writing the device file and a sound brings back the
        // output and Sounds folders but not Images.
        QVERIFY(QDir(place.folders.OutputFolder).removeRecursively());
        writeFile(place.folders.ScreenXmlFile, "old");
        writeFile(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s, "sound");

        QString error;
        QVERIFY2(PrepareOutputFolder(place.folders, &error), qPrintable(error));
        QVERIFY(QFileInfo(place.folders.OutputImagesFolder).isDir());
        // Only the sound is left: the device file was deleted and Images was made empty, so a
        // single path is listed.
        QCOMPARE(filesBelow(place.folders.OutputFolder), QStringList{u"Sounds/Sound_1.wav"_s});
        QCOMPARE(bystanders(place), expectedBystanders);

        // With no output folder at all, the folders are made.
        QVERIFY(QDir(place.folders.OutputFolder).removeRecursively());
        // The second call covers a missing output folder as well, and must still create Images.
        QVERIFY2(PrepareOutputFolder(place.folders, &error), qPrintable(error));
        QVERIFY(QFileInfo(place.folders.OutputImagesFolder).isDir());
    }

    void laterRunsDeleteEveryFileAndKeepTheFolders()
    {
        TempProject place;
        placeBystanders(place);
        writeFile(place.folders.ScreenXmlFile, "old");
        writeFile(place.folders.OutputImagesFolder + u"B.png"_s, "picture");
        writeFile(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s, "sound");
        // A file in a nested folder shows that clearing reaches into any subfolder, not just
        // Images and Sounds.
        writeFile(place.folders.OutputFolder + u"backup/screen_20240101_101010.zif"_s, "backup");

        QString error;
        QVERIFY2(PrepareOutputFolder(place.folders, &error), qPrintable(error));
        // Every file is gone while all three folders, backup included, remain as folders.
        QVERIFY(filesBelow(place.folders.OutputFolder).isEmpty());
        for (const QString &folder : {u"Images"_s, u"Sounds"_s, u"backup"_s})
            QVERIFY(QFileInfo(place.folders.OutputFolder + folder).isDir());
        QCOMPARE(bystanders(place), expectedBystanders);
    }

    // The old device file goes before anything else: at no moment of the
    // clearing (the program killed then) does it lie beside some of its
    // pictures only.
    void deviceFileGoesFirst()
    {
        TempProject place;
        writeFile(place.folders.ScreenXmlFile, "old");
        for (const QString &name : {u"A.png"_s, u"B.png"_s, u"C.png"_s, u"D.png"_s})
            writeFile(place.folders.OutputImagesFolder + name, "picture");
        writeFile(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s, "sound");
        // Listing before the clearing; any snapshot that still holds screen.xml must equal it,
        // meaning nothing else went before the device file.
        const QStringList whole = zenttest::FilesBelow(place.folders.OutputFolder);

        // Snapshots are taken while PrepareOutputFolder runs; stop ends the recording and returns
        // the listings, the last being checked as the final state.
        zenttest::FolderSnapshots snapshots(place.folders.OutputFolder);
        QString error;
        QVERIFY2(PrepareOutputFolder(place.folders, &error), qPrintable(error));
        const QList<QStringList> states = snapshots.stop();

        bool seenMidway = false;
        for (const QStringList &state : states) {
            if (state.contains(u"screen.xml"_s))
                QCOMPARE(state, whole);
            // A state holding D.png but not A.png shows a snapshot fell between two picture
            // deletions, so the device-file check above saw the clearing midway; this expects
            // A.png to go before D.png.
            seenMidway = seenMidway || (state.contains(u"Images/D.png"_s) && !state.contains(u"Images/A.png"_s));
        }
        QVERIFY(seenMidway); // the clearing was seen step by step
        QVERIFY(states.last().isEmpty());
    }

    // Each row is a fault number chosen in the switch of the test below.
    void foldersThatAreNotTheProjectsAreRefused_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("empty project folder") << 0;
        QTest::newRow("relative project folder") << 1;
        QTest::newRow("root as project folder") << 2;
        QTest::newRow("output folder elsewhere") << 3;
        QTest::newRow("output folder is the project folder") << 4;
        QTest::newRow("images folder outside the output folder") << 5;
        QTest::newRow("output folder is a link") << 6;
        QTest::newRow("images folder is a link") << 7;
    }
    void foldersThatAreNotTheProjectsAreRefused()
    {
        QFETCH(int, fault);
        TempProject place;
        placeBystanders(place);
        writeFile(place.folders.OutputImagesFolder + u"B.png"_s, "picture");
        // A folder with files the links below point at.
        const QString elsewhere = place.dir.path() + u"/elsewhere/"_s;
        writeFile(elsewhere + u"Images/keep.png"_s, "keep");

        ProjectFolders folders = place.folders;
        switch (fault) {
        case 0:
            // Default-constructed folders.
            folders = ProjectFolders{};
            break;
        case 1:
            // The project folder is then made relative.
            folders = ProjectFolders::forProjectFile(u"Casa.zif"_s);
            folders.ProjectFolder = u"Casa/"_s;
            break;
        case 2:
            // A project file at the filesystem root makes the root the project folder.
            folders = ProjectFolders::forProjectFile(u"/Casa.zif"_s);
            break;
        case 3:
            // The output folder becomes the one holding keep.png, which the checks below require
            // to survive.
            folders.OutputFolder = elsewhere;
            break;
        case 4:
            folders.OutputFolder = folders.ProjectFolder;
            break;
        case 5:
            folders.OutputImagesFolder = elsewhere + u"Images/"_s;
            break;
        case 6: {
            // cleanPath drops the trailing separator, so the link is made at the folder's own name
            // after the real folder is removed.
            const QString output = QDir::cleanPath(folders.OutputFolder);
            QVERIFY(QDir(output).removeRecursively());
            QVERIFY(QFile::link(elsewhere, output));
            break;
        }
        case 7: {
            const QString images = QDir::cleanPath(folders.OutputImagesFolder);
            QVERIFY(QDir(images).removeRecursively());
            QVERIFY(QFile::link(elsewhere + u"Images"_s, images));
            break;
        }
        }

        // OutputFolderProblem must name the fault without acting, and PrepareOutputFolder must
        // refuse with a message.
        QVERIFY(!OutputFolderProblem(folders).isEmpty());
        QString error;
        QVERIFY(!PrepareOutputFolder(folders, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(elsewhere + u"Images/keep.png"_s), QByteArray("keep"));
        QCOMPARE(bystanders(place), expectedBystanders);

        // Compiling with such folders writes and deletes nothing either.
        const CompileResult result = CompileProject(CompileSampleProject(), folders, {}, {}, nullptr);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(readAll(elsewhere + u"Images/keep.png"_s), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(elsewhere + u"screen.xml"_s));
        QCOMPARE(bystanders(place), expectedBystanders);
        // In the two link cases the output or Images folder was removed to make the link, so B.png
        // is no longer there to compare.
        if (fault < 6)
            QCOMPARE(readAll(place.folders.OutputImagesFolder + u"B.png"_s), QByteArray("picture"));
    }

    void projectFoldersAreAccepted()
    {
        TempProject place;
        QCOMPARE(OutputFolderProblem(place.folders), QString());
        // Folders written with a doubled separator name the same places.
        ProjectFolders folders = place.folders;
        // The doubled separator must not make the output folder look like a different place.
        folders.OutputFolder.replace(u"/output/"_s, u"//output/"_s);
        QCOMPARE(OutputFolderProblem(folders), QString());
    }

    void compileRecreatesAMissingSoundsFolder()
    {
        TempProject place;
        placeFiles(place.folders);
        // With Sounds removed, the compile must make it again to copy Sound_1.wav.
        QVERIFY(QDir(place.folders.OutputSoundsFolder).removeRecursively());
        const CompileResult result = CompileProject(CompileSampleProject(), place.folders, {}, {}, nullptr);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(QFileInfo::exists(place.folders.OutputSoundsFolder + u"Sound_1.wav"_s));
    }
};

ZENT_TEST_MAIN_CORE(TestOutputFolder)
#include "tst_outputfolder.moc"
