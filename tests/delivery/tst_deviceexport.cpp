// An export onto a device over an earlier one: the device keeps every file
// that no export wrote, loses the files of the earlier export that this one
// no longer brings, and at every step (a step that fails, or the program
// killed then) holds a device file only among the files of its own export.
// The kill is real: a child process exports and ends itself, at once and
// without tidying, at step k.

#include "ZentTest.h"

#include "FatImage.h"
#include "FaultyDevice.h"
#include "KilledAtStep.h"
#include "TestFiles.h"
#include "delivery/DeviceExport.h"
#include "delivery/FolderDeviceLink.h"

#include <QCryptographicHash>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesWithBytes;
using zenttest::WriteFile;
using zenttest::WriteFiles;

namespace {


// Files below a folder, a path relative to it and its bytes.
using Files = QMap<QString, QByteArray>;

// What a compile leaves in the output folder, as the export window copies
// it: the pictures and sounds, then the device file.
Files firstCompile()
{
    return {{u"screen.xml"_s, "old screens"},
            {u"Images/A.png"_s, "old A"},
            {u"Images/B.png"_s, "old B, only in the first"},
            {u"Sounds/S.wav"_s, "old sound, only in the first"}};
}

Files secondCompile()
{
    return {{u"screen.xml"_s, "new screens"}, {u"Images/A.png"_s, "new A"}, {u"Images/c.png"_s, "new c"}};
}

// The user's own files on the device, some named as the export's would be.
Files usersFiles()
{
    return {{u"Images/holiday.jpg"_s, "the user's picture"},
            {u"Sounds/ringtone.wav"_s, "the user's sound"},
            {u"Images/A.png.zent-old"_s, "the user's, named as a kept copy"},
            {u"notes.txt"_s, "the user's notes"}};
}

// An export of an output folder onto a device, as the export window makes it.
bool exportTo(DeviceLink &device, const QString &installFolder, const QString &output, const Files &compile,
              QString *error, const std::function<void(DeviceExport &)> &watch = {}, QStringList *leftBehind = nullptr)
{
    const QString folder = installFolder + u'\\';
    DeviceExport delivery(device, folder + u"screen.xml"_s);
    if (watch)
        watch(delivery);
    const auto tell = qScopeGuard([&] {
        if (leftBehind)
            *leftBehind = delivery.leftBehind();
    });
    if (!delivery.recover({installFolder, folder + u"Images"_s, folder + u"Sounds"_s}, error))
        return false;
    device.createFolder(folder + u"Images"_s);
    device.createFolder(folder + u"Sounds"_s);
    for (auto it = compile.cbegin(); it != compile.cend(); ++it) {
        if (it.key() != u"screen.xml"_s
            && !delivery.stage(output + it.key(), folder + QString(it.key()).replace(u'/', u'\\'), error))
            return false;
    }
    return delivery.stage(output + u"screen.xml"_s, folder + u"screen.xml"_s, error) && delivery.commit(error);
}

// Whether the device's install folder holds every file of the compile.
bool holds(const QString &install, const Files &compile)
{
    return zenttest::HoldsFiles(install, compile);
}

// The device's files less those the export keeps for itself (its record,
// journal, temporary and kept copies).
QStringList withoutExportsOwn(QStringList files, const QString &install)
{
    files.removeIf([&](const QString &file) {
        return file.contains(u".zent-tmp"_s) || file.contains(u"screen.xml.zent-"_s)
               || (file.contains(u".zent-old"_s) && !file.startsWith(install + u"Images/A.png.zent-old "_s));
    });
    return files;
}

// A device's root, its install folder and the two compiles' output folders.
struct ExportPlace {
    QTemporaryDir dir;
    QString root = dir.filePath(u"device"_s);
    QString installFolder; // the device's way
    QString install;       // relative to root, with a trailing '/' unless empty
    QString first = dir.filePath(u"first/"_s);
    QString second = dir.filePath(u"second/"_s);

    explicit ExportPlace(const QString &zentdir) : installFolder(zentdir)
    {
        install = zentdir.isEmpty() ? QString() : QString(zentdir).mid(1).replace(u'\\', u'/') + u'/';
        WriteFiles(first, firstCompile());
        WriteFiles(second, secondCompile());
    }
    QString installPath() const { return root + u'/' + install; }

    // The device as the first export and the user left it.
    void placeFirstExport()
    {
        QDir(root).removeRecursively();
        QDir().mkpath(installPath());
        WriteFiles(installPath(), usersFiles());
        FolderDeviceLink device(root);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        QVERIFY2(exportTo(device, installFolder, first, firstCompile(), &error), qPrintable(error));
    }

    // The first export placed, then an export of compile (in the second
    // output folder) killed at its step-th change of the device.
    zenttest::ChildEnd placeKilledExport(int step, const Files &compile)
    {
        placeFirstExport();
        return zenttest::RunKilledAtStep(step, [&](const std::function<void()> &nextStep) {
            FolderDeviceLink device(root);
            device.connect(0, nullptr);
            QString error;
            return exportTo(device, installFolder, second, compile, &error,
                            [&](DeviceExport &d) { QObject::connect(&d, &DeviceExport::deviceChanged, nextStep); });
        });
    }

    // An export of compile on a device that works ends whole and tidy: the
    // install folder holds the files of final, its record and nothing else.
    void exportEndsWhole(const Files &compile, const Files &final, const QString &at)
    {
        FolderDeviceLink device(root);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        QVERIFY2(exportTo(device, installFolder, second, compile, &error), qPrintable(at + u": "_s + error));
        QStringList left = zenttest::FilesBelow(installPath());
        left.removeAll(u"screen.xml"_s + DeviceExport::RecordSuffix);
        QVERIFY2(left == final.keys(), qPrintable(at + u"\n"_s + left.join(u'\n')));
        QVERIFY2(holds(installPath(), final), qPrintable(at));
    }
};

// The root folder of a device in dir: a folder of this computer, or a FAT
// card mounted there (card); empty when no card can be mounted here.
QString deviceRoot(const QTemporaryDir &dir, bool fat, std::optional<zenttest::FatImage> &card)
{
    if (!fat)
        return dir.filePath(u"device"_s);
    card.emplace(dir.path());
    return card->mounted() ? card->root() : QString();
}

} // namespace

class TestDeviceExport : public QObject {
    Q_OBJECT
private slots:
    void exportsRemoveOnlyTheirOwnFiles_data()
    {
        QTest::addColumn<QString>("zentdir");
        QTest::newRow("install folder") << u"\\Program Files\\ZentData"_s;
        QTest::newRow("device root, no install folder") << QString();
    }
    // Two exports over the user's files: the second removes the first's
    // files it does not bring, the user's stay byte for byte. Names differ
    // in case as a card shows them; a device without the record (an export
    // of an older program) loses nothing.
    void exportsRemoveOnlyTheirOwnFiles()
    {
        QFETCH(QString, zentdir);
        ExportPlace place(zentdir);
        place.placeFirstExport();
        const QString install = place.installPath();
        // The card shows a name of the first export in capitals.
        QVERIFY(QFile::rename(install + u"Images/B.png"_s, install + u"Images/B.PNG"_s));

        FolderDeviceLink device(place.root);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        QVERIFY2(exportTo(device, place.installFolder, place.second, secondCompile(), &error), qPrintable(error));

        Files expected = secondCompile();
        expected.insert(usersFiles());
        QVERIFY(holds(install, expected));
        QStringList left = zenttest::FilesBelow(install);
        left.removeAll(u"screen.xml"_s + DeviceExport::RecordSuffix);
        QCOMPARE(left, expected.keys());

        // Without the record nothing is removed: the third export brings
        // the first one back, the second's "c.png" stays.
        QVERIFY(QFile::remove(install + u"screen.xml"_s + DeviceExport::RecordSuffix));
        QVERIFY2(exportTo(device, place.installFolder, place.first, firstCompile(), &error), qPrintable(error));
        expected.insert(firstCompile());
        QVERIFY(holds(install, expected));
    }

    // A name the record holds in one case and this export brings in
    // another is the same file on the device: not removed as one the export
    // no longer brings, but replaced, its old spelling gone with it.
    void aNameBroughtInAnotherCaseReplacesTheOldSpelling()
    {
        ExportPlace place(u"\\ZentData"_s);
        place.placeFirstExport();
        Files compile = secondCompile();
        compile.insert(u"Images/b.png"_s, "b, in another case");
        WriteFiles(place.second, compile);

        FolderDeviceLink device(place.root);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        QVERIFY2(exportTo(device, place.installFolder, place.second, compile, &error), qPrintable(error));
        QVERIFY(holds(place.installPath(), compile));
        QVERIFY(!QDir(place.installPath() + u"Images"_s).entryList(QDir::Files).contains(u"B.png"_s));
        QVERIFY(!QFileInfo::exists(place.installPath() + u"Sounds/S.wav"_s));
    }

    // A failure at each step of the export in turn (a full card, a file
    // that cannot be replaced, a folder that cannot be made durable)
    // leaves the previous export byte for byte; one that goes on failing
    // leaves no device file and says so, and the next export ends whole. A
    // file that cannot be removed is left and named, never a failure.
    void everyFailingStepPutsThePreviousExportBack_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("onward");
        QTest::newRow("a full card") << int(zenttest::FaultyDevice::Fault::Copy) << false;
        QTest::newRow("a file that cannot be replaced") << int(zenttest::FaultyDevice::Fault::Rename) << false;
        QTest::newRow("a sync that fails") << int(zenttest::FaultyDevice::Fault::Sync) << false;
        QTest::newRow("a put-back that fails too") << int(zenttest::FaultyDevice::Fault::Rename) << true;
        QTest::newRow("files that cannot be removed") << int(zenttest::FaultyDevice::Fault::Remove) << true;
    }
    void everyFailingStepPutsThePreviousExportBack()
    {
        QFETCH(int, fault);
        QFETCH(bool, onward);
        ExportPlace place(u"\\ZentData"_s);
        const QString install = place.installPath();
        Files final = secondCompile();
        final.insert(usersFiles());

        int failures = 0;
        int withoutDeviceFile = 0;
        for (int at = 1;; ++at) {
            place.placeFirstExport();
            const QStringList previous = FilesWithBytes(place.root);
            zenttest::FaultyDevice device(place.root, zenttest::FaultyDevice::Fault(fault), at, onward);
            QVERIFY(device.connect(0, nullptr));
            QStringList leftBehind;
            QString error;
            const bool exported =
                exportTo(device, place.installFolder, place.second, secondCompile(), &error, {}, &leftBehind);
            const QString at_ = u"failing from call %1: %2"_s.arg(at).arg(error);
            if (!device.failed()) {
                QVERIFY2(exported, qPrintable(at_));
                break; // every call was refused once
            }
            if (zenttest::FaultyDevice::Fault(fault) == zenttest::FaultyDevice::Fault::Remove) {
                // The export is whole; what it could not remove is named.
                QVERIFY2(exported, qPrintable(at_));
                QVERIFY(holds(install, final));
                for (const QString &file : {u"Images/B.png"_s, u"Sounds/S.wav"_s, u"Images/A.png.zent-old2"_s}) {
                    const QString devicePath = u"\\ZentData\\"_s + QString(file).replace(u'/', u'\\');
                    QVERIFY2(!QFileInfo::exists(install + file) || leftBehind.contains(devicePath),
                             qPrintable(at_ + u" "_s + file));
                }
            } else if (exported) {
                // A failing sync of the copies' removal, after the new
                // device file is in: the new export is whole.
                QVERIFY2(holds(install, final), qPrintable(at_));
            } else {
                ++failures;
                QVERIFY2(!error.isEmpty(), qPrintable(at_));
                const QStringList now = FilesWithBytes(place.root);
                if (!onward) {
                    QVERIFY2(now == previous, qPrintable(at_ + u"\n"_s + now.join(u'\n')));
                    QVERIFY2(!error.contains(u"sem telas"_s), qPrintable(at_));
                } else if (!QFileInfo::exists(install + u"screen.xml"_s)) {
                    ++withoutDeviceFile;
                    QVERIFY2(error.contains(u"O dispositivo está sem telas"_s), qPrintable(at_));
                    QVERIFY2(error.contains(u"renomear recusado"_s), qPrintable(at_));
                } else {
                    QVERIFY2(withoutExportsOwn(now, place.install) == withoutExportsOwn(previous, place.install),
                             qPrintable(at_ + u"\n"_s + now.join(u'\n')));
                }
                for (const QString &file : usersFiles().keys())
                    QCOMPARE(FileBytes(install + file), usersFiles().value(file));
            }
            // The next export, on a device that works again, ends whole and
            // tidy.
            FolderDeviceLink healthy(place.root);
            QVERIFY(healthy.connect(0, nullptr));
            QVERIFY2(exportTo(healthy, place.installFolder, place.second, secondCompile(), &error),
                     qPrintable(at_ + u": "_s + error));
            QStringList left = zenttest::FilesBelow(install);
            left.removeAll(u"screen.xml"_s + DeviceExport::RecordSuffix);
            QVERIFY2(left == final.keys(), qPrintable(at_ + u"\n"_s + left.join(u'\n')));
            QVERIFY(holds(install, final));
            if (at > 200)
                QFAIL("the export never ended");
        }
        const auto kind = zenttest::FaultyDevice::Fault(fault);
        if (kind != zenttest::FaultyDevice::Fault::Remove)
            QVERIFY(failures > 3);
        if (onward)
            QVERIFY(kind == zenttest::FaultyDevice::Fault::Remove || withoutDeviceFile > 0);
    }

    // A card that ignores case (FAT, as the handheld's) and a folder that
    // tells case apart: a picture whose name changed only in case is found
    // in its place, kept aside and, when a step fails, put back under its
    // own spelling, byte for byte; the export that ends leaves only the new
    // spelling.
    void aNameChangedOnlyInCaseIsKeptAsideAndReplaced_data()
    {
        QTest::addColumn<bool>("fat");
        QTest::newRow("FAT card") << true;
        QTest::newRow("folder that tells case apart") << false;
    }
    void aNameChangedOnlyInCaseIsKeptAsideAndReplaced()
    {
        QFETCH(bool, fat);
        QTemporaryDir dir;
        std::optional<zenttest::FatImage> card;
        const QString root = deviceRoot(dir, fat, card);
        if (root.isEmpty())
            QSKIP("no FAT image can be mounted here (dosfstools, fusefat)");
        const Files first{{u"screen.xml"_s, "old screens"}, {u"Images/Logo.png"_s, "old logo"}, {u"Images/A.png"_s, "old A"}};
        const Files second{{u"screen.xml"_s, "new screens"}, {u"Images/logo.png"_s, "new logo"}, {u"Images/A.png"_s, "new A"}};
        WriteFiles(dir.filePath(u"first/"_s), first);
        WriteFiles(dir.filePath(u"second/"_s), second);
        WriteFile(root + u"/ZentData/notes.txt"_s, "the user's notes");
        {
            FolderDeviceLink device(root);
            QVERIFY(device.connect(0, nullptr));
            QString error;
            QVERIFY2(exportTo(device, u"\\ZentData"_s, dir.filePath(u"first/"_s), first, &error), qPrintable(error));
        }
        const QStringList previous = FilesWithBytes(root);
        int failures = 0;
        for (int at = 1; at < 100; ++at) {
            zenttest::FaultyDevice device(root, zenttest::FaultyDevice::Fault::Rename, at, false);
            QVERIFY(device.connect(0, nullptr));
            QString error;
            const bool exported = exportTo(device, u"\\ZentData"_s, dir.filePath(u"second/"_s), second, &error);
            if (!device.failed()) {
                QVERIFY2(exported, qPrintable(error));
                break;
            }
            if (exported)
                break; // only a tidying rename failed: the new export is whole
            ++failures;
            const QStringList now = FilesWithBytes(root);
            QVERIFY2(now == previous, qPrintable(u"failing at %1\n"_s.arg(at) + now.join(u'\n')));
            QVERIFY2(!error.contains(u"sem telas"_s), qPrintable(error));
        }
        QVERIFY(failures > 2);
        const QString images = root + u"/ZentData/Images"_s;
        QCOMPARE(QDir(images).entryList(QDir::Files), (QStringList{u"A.png"_s, u"logo.png"_s}));
        QCOMPARE(FileBytes(images + u"/logo.png"_s), QByteArray("new logo"));
        QCOMPARE(FileBytes(root + u"/ZentData/notes.txt"_s), QByteArray("the user's notes"));
    }

    // A user's file whose name differs only in case from one an earlier
    // export wrote is the user's: it stays byte for byte, and is named.
    void aUsersFileNamedInAnotherCaseStays_data()
    {
        QTest::addColumn<bool>("fat");
        QTest::addColumn<bool>("exportsOwnStays"); // the export's spelling still beside it
        QTest::newRow("FAT card, saved over the export's") << true << false;
        QTest::newRow("folder that tells case apart, in its place") << false << false;
        QTest::newRow("folder that tells case apart, beside the export's") << false << true;
    }
    void aUsersFileNamedInAnotherCaseStays()
    {
        QFETCH(bool, fat);
        QFETCH(bool, exportsOwnStays);
        QTemporaryDir dir;
        std::optional<zenttest::FatImage> card;
        const QString root = deviceRoot(dir, fat, card);
        if (root.isEmpty())
            QSKIP("no FAT image can be mounted here (dosfstools, fusefat)");
        QVERIFY(QDir().mkpath(root + u"/ZentData"_s));
        const Files first{{u"screen.xml"_s, "old screens"}, {u"Images/logo.png"_s, "the export's logo"}};
        const Files second{{u"screen.xml"_s, "new screens"}};
        WriteFiles(dir.filePath(u"first/"_s), first);
        WriteFiles(dir.filePath(u"second/"_s), second);
        FolderDeviceLink device(root);
        QVERIFY(device.connect(0, nullptr));
        QString error;
        QVERIFY2(exportTo(device, u"\\ZentData"_s, dir.filePath(u"first/"_s), first, &error), qPrintable(error));
        const QString images = root + u"/ZentData/Images/"_s;
        if (!exportsOwnStays)
            QVERIFY(QFile::remove(images + u"logo.png"_s));
        WriteFile(images + u"LOGO.PNG"_s, "the user's logo");

        DeviceExport delivery(device, u"\\ZentData\\screen.xml"_s);
        QVERIFY(delivery.recover({u"\\ZentData"_s}, &error));
        QVERIFY(delivery.stage(dir.filePath(u"second/screen.xml"_s), u"\\ZentData\\screen.xml"_s, &error));
        QVERIFY2(delivery.commit(&error), qPrintable(error));

        QCOMPARE(QDir(images).entryList(QDir::Files), QStringList{u"LOGO.PNG"_s});
        QCOMPARE(FileBytes(images + u"LOGO.PNG"_s), QByteArray("the user's logo"));
        if (!exportsOwnStays)
            QVERIFY2(delivery.findings().join(u'\n').contains(u"\\ZentData\\Images\\LOGO.PNG"_s),
                     qPrintable(delivery.findings().join(u'\n')));
    }

    // On a card that ignores case a record naming the pictures folder in
    // another case names the export's own folder: the picture the export no
    // longer brings goes, as it holds what was written, and the user's stay.
    void aFolderRecordedInAnotherCaseIsTheCardsOwn()
    {
        ExportPlace place(u"\\ZentData"_s);
        std::optional<zenttest::FatImage> card;
        place.root = deviceRoot(place.dir, true, card);
        if (place.root.isEmpty())
            QSKIP("no FAT image can be mounted here (dosfstools, fusefat)");
        place.placeFirstExport();
        const QString recordFile = place.installPath() + u"screen.xml"_s + DeviceExport::RecordSuffix;
        QByteArray recorded = FileBytes(recordFile);
        QVERIFY(recorded.contains("\tImages\\B.png\r\n"));
        recorded.replace("\tImages\\B.png\r\n", "\timages\\B.png\r\n");
        WriteFile(recordFile, recorded);

        Files final = secondCompile();
        final.insert(usersFiles());
        place.exportEndsWhole(secondCompile(), final, u"a record naming images\\B.png"_s);
    }

    // An export killed at each step in turn, and then what a user or
    // another device does to what it left: a folder it names removed, its
    // journal or done mark damaged, a journal naming the user's files. The
    // next export never stops over it for good: it ends whole, or says why;
    // the one after ends whole, and the user's files stay.
    void interruptedExportsNeverBlock_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("a folder it names removed") << u"folder"_s;
        QTest::newRow("its journal damaged") << u"journal"_s;
        QTest::newRow("its journal naming the user's files") << u"forged"_s;
        QTest::newRow("its done mark damaged") << u"done"_s;
    }
    void interruptedExportsNeverBlock()
    {
        QFETCH(QString, damage);
        ExportPlace place(u"\\ZentData"_s);
        const QString install = place.installPath();
        const QString journal = install + u"screen.xml"_s + DeviceExport::JournalSuffix;
        const QString done = install + u"screen.xml"_s + DeviceExport::DoneSuffix;
        int damaged = 0;
        for (int step = 1;; ++step) {
            const zenttest::ChildEnd end = place.placeKilledExport(step, secondCompile());
            if (end == zenttest::ChildEnd::Finished)
                break;
            QVERIFY(end == zenttest::ChildEnd::Killed);
            Files users = usersFiles();
            const auto cut = [](const QString &file) {
                QFile bookkeeping(file);
                return bookkeeping.open(QIODevice::ReadWrite) && bookkeeping.resize(bookkeeping.size() / 2);
            };
            if (damage == u"folder"_s && (QFileInfo::exists(journal) || QFileInfo::exists(done))) {
                QVERIFY(QDir(install + u"Images"_s).removeRecursively());
                users.removeIf([](const auto &file) { return file.key().startsWith(u"Images/"_s); });
                ++damaged;
            } else if (damage == u"journal"_s && QFileInfo::exists(journal)) {
                QVERIFY(cut(journal));
                ++damaged;
            } else if (damage == u"forged"_s && QFileInfo::exists(journal)) {
                const QByteArray notes = usersFiles().value(u"notes.txt"_s);
                const QByteArray hash = QCryptographicHash::hash(notes, QCryptographicHash::Sha256).toHex();
                const QByteArray content = "{\"size\": " + QByteArray::number(notes.size()) + ", \"sha256\": \"" + hash + "\"}";
                const QByteArray forged =
                    "{\"device\": {\"path\": \"\\\\ZentData\\\\screen.xml\", \"after\": " + content
                    + "}, \"files\": [], \"stale\": [{\"path\": \"\\\\ZentData\\\\notes.txt\", \"content\": " + content
                    + "}, {\"path\": \"\\\\ZentData\\\\..\\\\escape.txt\", \"content\": " + content + "}]}";
                WriteFile(journal, forged);
                ++damaged;
            } else if (damage == u"done"_s && QFileInfo::exists(done)) {
                QVERIFY(cut(done));
                ++damaged;
            }
            const QString at = u"killed at step %1"_s.arg(step);

            // The next export ends whole or says why; the one after, whole.
            FolderDeviceLink device(place.root);
            QVERIFY(device.connect(0, nullptr));
            QString error;
            if (!exportTo(device, place.installFolder, place.second, secondCompile(), &error))
                QVERIFY2(!error.isEmpty(), qPrintable(at));
            Files final = secondCompile();
            final.insert(users);
            place.exportEndsWhole(secondCompile(), final, at);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(damaged > 2);
    }

    // The export killed at each step in turn: the device holds the previous
    // export whole, the new one whole, or no device file; the user's files
    // stay; and the next export ends whole and tidy. On a FAT card the new
    // export also brings a picture of the previous one renamed only in case.
    void everyKillLeavesAWholeExportOrNone_data()
    {
        QTest::addColumn<bool>("fat");
        QTest::newRow("folder") << false;
        QTest::newRow("FAT card, a picture renamed only in case") << true;
    }
    void everyKillLeavesAWholeExportOrNone()
    {
        QFETCH(bool, fat);
        ExportPlace place(u"\\ZentData"_s);
        std::optional<zenttest::FatImage> card;
        place.root = deviceRoot(place.dir, fat, card);
        if (place.root.isEmpty())
            QSKIP("no FAT image can be mounted here (dosfstools, fusefat)");
        Files compile = secondCompile();
        if (fat) {
            compile.insert(u"Images/b.png"_s, "b, renamed only in case");
            WriteFiles(place.second, compile);
        }
        const QString install = place.installPath();
        Files final = compile;
        final.insert(usersFiles());
        Files previous = firstCompile();
        previous.insert(usersFiles());

        int kills = 0;
        int withoutDeviceFile = 0;
        int withTheNewOne = 0;
        for (int step = 1;; ++step) {
            const zenttest::ChildEnd end = place.placeKilledExport(step, compile);
            if (end == zenttest::ChildEnd::Finished)
                break; // the export has fewer steps: every one was tried
            QVERIFY(end == zenttest::ChildEnd::Killed);
            ++kills;

            const QString at = u"killed at step %1"_s.arg(step);
            const QByteArray deviceFile = FileBytes(install + u"screen.xml"_s);
            if (!QFileInfo::exists(install + u"screen.xml"_s)) {
                ++withoutDeviceFile;
            } else if (deviceFile == "new screens") {
                ++withTheNewOne;
                QVERIFY2(holds(install, final), qPrintable(at));
            } else {
                QVERIFY2(holds(install, previous), qPrintable(at));
            }
            for (const QString &file : usersFiles().keys())
                QVERIFY2(FileBytes(install + file) == usersFiles().value(file), qPrintable(at));

            place.exportEndsWhole(compile, final, at);
            if (QTest::currentTestFailed())
                return;
        }
        // Killed while it copied, while it swapped and while it tidied.
        QVERIFY2(kills > 15, qPrintable(QString::number(kills)));
        QVERIFY(withoutDeviceFile > 0);
        QVERIFY(withTheNewOne > 0);
        qInfo("%d kills, %d without a device file, %d with the new one", kills, withoutDeviceFile, withTheNewOne);
    }
};

ZENT_TEST_MAIN_CORE(TestDeviceExport)
#include "tst_deviceexport.moc"
