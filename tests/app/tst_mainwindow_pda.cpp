#include "FailingRenames.h"
#include "FaultyDevice.h"
#include "FileSizeLimit.h"
#include "FolderSnapshots.h"
#include "KilledAtStep.h"
#include "LockedEntry.h"
#include "MainWindowFixture.h"
#include "PaintWatch.h"
#include "SampleProjects.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "delivery/DeviceExport.h"
#include "delivery/DeviceInformationFile.h"
#include "delivery/FolderDeviceLink.h"
#include "delivery/forms/Form_LogErros.h"
#include "delivery/forms/Form_Pda.h"
#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/RibbonAction.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesBelow;

namespace {

const QString Confirmation = u"Atualizar a interface do ZentData PDA Plus no seu dispositivo móvel?"_s;
const QString Success = u"Esquemas de cenas atualizadas com êxito no Pocket PC!"_s;
const QString CopyError = u"error while copying files to PocketPC."_s;
const QString NoDevice = u"Não foi localizado nenhum dispositivo conectado ao computador."_s;
// The record of the files an export wrote, beside the device file.
QString record() { return DeviceExport::RecordSuffix; }

// Notes, at each notice, whether the busy pointer is up.
class PointerAtNotices : public ScriptedMessageService {
public:
    QList<bool> busyAtNotice;

    void notify(const QString &caption, const QString &text, Icon icon) override
    {
        const QCursor *pointer = QGuiApplication::overrideCursor();
        busyAtNotice << (pointer && pointer->shape() == Qt::WaitCursor);
        ScriptedMessageService::notify(caption, text, icon);
    }
};

// A device folder that tells each copy made and each rename asked, as it
// comes: a test stops the program there.
class WatchedDevice : public FolderDeviceLink {
public:
    using Watch = std::function<void(const QString &step, const QString &devicePath)>;

    WatchedDevice(const QString &root, Watch watch) : FolderDeviceLink(root), m_watch(std::move(watch)) {}

    bool copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error) override
    {
        const bool copied = FolderDeviceLink::copyFileToDevice(localFile, devicePath, error);
        if (copied)
            m_watch(u"copied"_s, devicePath);
        return copied;
    }
    bool renameFile(const QString &from, const QString &to, QString *error) override
    {
        m_watch(u"renaming"_s, from);
        return FolderDeviceLink::renameFile(from, to, error);
    }

private:
    Watch m_watch;
};

} // namespace

// "Windows Mobile" from the ribbon: the project is compiled and the export
// window copies it to the handheld, here a folder that plays the device.
class TestMainWindowPda : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init()
    {
        startMainWindow();
        pda().SetMessageService(m_messages);
        pda().SetFileChooser(m_files);
        m_inWindow = {};
        form().SetModalRunner([this](QDialog &dialog) {
            m_shown << QString::fromLatin1(dialog.metaObject()->className());
            if (&dialog == &pda() && m_inWindow)
                m_inWindow();
            return 0;
        });
        openPicturedSampleProject();

        m_device = m_dir->filePath(u"device"_s);
        QVERIFY(QDir().mkpath(m_device + u"/Program Files/ZentData"_s));
        setDeviceRegistry(u"\\Program Files\\ZentData"_s);
    }
    void cleanup() { stopMainWindow(); }

    void devicePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("device path") << u"\\Program Files\\ZentData\\screen.xml"_s
                                     << QStringList{u"Program Files"_s, u"ZentData"_s, u"screen.xml"_s} << true;
        QTest::newRow("root") << u"\\"_s << QStringList{} << true;
        QTest::newRow("parent") << u"\\Program Files\\..\\..\\x"_s << QStringList{} << false;
        QTest::newRow("dot") << u"\\.\\x"_s << QStringList{} << false;
        QTest::newRow("drive") << u"C:\\x"_s << QStringList{} << false;
    }
    void devicePaths()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, parts);
        QFETCH(bool, accepted);
        QStringList split{u"left over"_s};
        QCOMPARE(SplitDevicePath(path, &split), accepted);
        QCOMPARE(split, parts);
    }

    void synchronisationCopiesTheCompiledProject_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("saved project") << false;
        QTest::newRow("modified project, not saved") << true;
    }
    void synchronisationCopiesTheCompiledProject()
    {
        QFETCH(bool, modified);
        chooseDevice();
        bool synchronised = false;
        m_inWindow = [&] {
            if (modified)
                form().MarkProjectModified();
            synchronised = pda().suiButton2Click();
        };
        m_messages->answers = {MessageService::Yes};
        if (modified)
            m_messages->answers.prepend(MessageService::No);
        form().RibbonItems().ToolButton6->trigger();

        QCOMPARE(m_shown, QStringList{u"TFormPda"_s});
        QVERIFY(synchronised);
        if (modified) {
            QCOMPARE(m_messages->shown.takeFirst().text,
                     u"Você deseja salvar as modificações e compilar antes de enviar para o dispositivo móvel?"_s);
            QVERIFY(form().ProjectModified());
        }
        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown[0].text, Confirmation);
        QCOMPARE(m_messages->shown[0].caption, u"ZentData"_s);
        QCOMPARE(m_messages->shown[1].text, Success);
        // Exactly the device file, the compiled pictures and the sound.
        QStringList expected{u"Program Files/ZentData/screen.xml"_s,
                             u"Program Files/ZentData/Sounds/Sound_1.wav"_s};
        for (const QString &name : PicturedSamplePictures())
            expected << u"Program Files/ZentData/Images/"_s + name;
        expected << u"Program Files/ZentData/screen.xml"_s + record() << FolderDeviceLink::InformationFileName;
        expected.sort();
        QCOMPARE(FilesBelow(m_device), expected);
        QCOMPARE(FileBytes(m_device + u"/Program Files/ZentData/screen.xml"_s),
                 FileBytes(form().Folders().ScreenXmlFile));
        const QStringList lines = pda().InfoLines();
        QVERIFY(lines.contains(u"Diretório do ZentData: \\Program Files\\ZentData"_s));
        QVERIFY(lines.contains(u"Resolução Vertical : 320"_s));
        QVERIFY(lines.contains(u"Copiando arquivo: \\Program Files\\ZentData\\screen.xml"_s));
        QVERIFY(lines.contains(u"Copiando arquivo: \\Program Files\\ZentData\\Sounds\\Sound_1.wav"_s));
    }

    // With Debug down the verification window runs first; its "Executar"
    // opens the export window.
    void debugRouteEndsInTheExportWindow()
    {
        form().RibbonItems().dxBarLargeButtonDebugView->trigger(); // down
        form().RibbonItems().ToolButton6->trigger();
        QVERIFY(m_shown.isEmpty());
        TLogErros *verification = form().Peers().LogErros;
        QVERIFY(verification->isVisible());
        emit verification->ExecutarRequested(TLogErros::TargetWindowsMobile);
        QCOMPARE(m_shown, QStringList{u"TFormPda"_s});
        verification->close();
    }

    void withoutADeviceNothingIsFound()
    {
        m_messages->answers = {MessageService::Yes};
        m_inWindow = [this] { pda().suiButton1Click(); };
        form().RibbonItems().ToolButton6->trigger();
        QCOMPARE(pda().InfoLines(), (QStringList{u"Não foi encontrado nenhum dispositivo"_s,
                                                 u"Conecte o dispositivo no computador e tenta novamente"_s}));
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, NoDevice);
    }

    // A copy that fails stops the export; no success is claimed.
    void failedCopyShowsNoSuccess()
    {
        chooseDevice();
        QVERIFY(QDir().mkpath(m_device + u"/Program Files/ZentData/Images/T_0.png/x"_s));
        const bool synchronised = synchronise();

        QVERIFY(!synchronised);
        QCOMPARE(m_messages->shown.size(), 2);
        QVERIFY2(m_messages->shown[1].text.startsWith(CopyError), qPrintable(m_messages->shown[1].text));
    }

    // An export over a previous one: everything is copied beside its place
    // first, then the old device file goes aside, the pictures and the sound
    // take their places and the new device file comes last. At every step
    // of it (the program killed then) a device file on the device lies only
    // among the files of its own export, byte for byte; what an interrupted
    // export left is cleaned away. A place that cannot be taken (a folder
    // there) is found before anything moves: the previous export stays, and
    // the failure is said. A previous export that left no record of its
    // files (an older program's) loses none of them.
    void exportTakesThePlaceOfThePreviousOneWhole_data()
    {
        QTest::addColumn<QString>("inTheWay"); // below the install folder: what makes the commit fail
        QTest::newRow("over a previous export") << QString();
        QTest::newRow("a picture's place taken by a folder")
            << u"Images/"_s + PicturedSamplePictures().value(2) + u"/in the way"_s;
    }
    void exportTakesThePlaceOfThePreviousOneWhole()
    {
        QFETCH(QString, inTheWay);
        chooseDevice();
        placePreviousExport();
        if (!inTheWay.isEmpty()) {
            QFile::remove(install() + QFileInfo(inTheWay).path());
            QVERIFY(QDir().mkpath(install() + inTheWay));
        }
        // What an export killed while it copied left.
        zenttest::WriteFile(install() + u"screen.xml.zent-tmp"_s, "half a device file");
        zenttest::WriteFile(install() + u"Images/B.png.zent-tmp"_s, "half a picture");
        const QStringList previous = withoutTemporaries(zenttest::FilesWithBytes(m_device));

        zenttest::FolderSnapshots snapshots(m_device, zenttest::FolderSnapshots::Noted::Bytes);
        const bool copied = synchronise();
        const QList<QStringList> states = snapshots.stop();

        QCOMPARE(copied, inTheWay.isEmpty());
        const QStringList last = states.last();
        for (const QString &file : last)
            QVERIFY2(!file.contains(u".zent-"_s) || file.contains(u".zent-files "_s), qPrintable(file));
        bool staged = false; // copies seen beside the previous export
        bool committing = false; // seen without a device file, some files moved
        for (const QStringList &state : states) {
            const QStringList kept = withoutTemporaries(state);
            if (hasDeviceFile(kept))
                QVERIFY2(kept == previous || (copied && kept == withoutTemporaries(last)), qPrintable(kept.join(u'\n')));
            staged = staged || (kept == previous && kept != state);
            committing = committing || (!hasDeviceFile(kept) && kept.size() > 1);
        }
        QVERIFY(staged);
        QCOMPARE(committing, copied);
        if (!copied) {
            QCOMPARE(last, previous);
            QVERIFY2(m_messages->shown.last().text.startsWith(CopyError), qPrintable(m_messages->shown.last().text));
            QVERIFY(!m_messages->texts().contains(Success));
            return;
        }
        QCOMPARE(m_messages->shown.last().text, Success);
        // The new export, and the previous one's picture it knew nothing of.
        QCOMPARE(FileBytes(install() + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
        QCOMPARE(FileBytes(install() + u"Images/old.png"_s), QByteArray("a picture the device had"));
        QStringList expected{u"Program Files/ZentData/screen.xml"_s, u"Program Files/ZentData/Sounds/Sound_1.wav"_s,
                             u"Program Files/ZentData/Images/old.png"_s, u"Program Files/ZentData/screen.xml"_s + record(),
                             FolderDeviceLink::InformationFileName};
        for (const QString &name : PicturedSamplePictures()) {
            expected << u"Program Files/ZentData/Images/"_s + name;
            QCOMPARE(FileBytes(install() + u"Images/"_s + name),
                     FileBytes(form().Folders().OutputImagesFolder + name));
        }
        expected.sort();
        QCOMPARE(FilesBelow(m_device), expected);
        // The order of the copies: every picture and the sound, the device file last.
        const QStringList copies = pda().InfoLines().filter(QRegularExpression(u"^Copiando arquivo: "_s));
        QStringList expectedCopies;
        for (const QString &name : PicturedSamplePictures())
            expectedCopies << u"Copiando arquivo: \\Program Files\\ZentData\\Images\\"_s + name;
        expectedCopies << u"Copiando arquivo: \\Program Files\\ZentData\\Sounds\\Sound_1.wav"_s
                       << u"Copiando arquivo: \\Program Files\\ZentData\\screen.xml"_s;
        QStringList sortedCopies = copies.mid(0, copies.size() - 2);
        sortedCopies.sort();
        QCOMPARE(sortedCopies + copies.mid(copies.size() - 2), expectedCopies);
    }

    // An export that fails at any copy, before anything of the previous
    // export gave way: the device keeps the previous export byte for byte,
    // no copy is left behind, and no success is claimed.
    void failedExportKeepsThePreviousExport_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("copy of a picture fails") << u"picture in the way"_s;
        QTest::newRow("copy of the device file fails") << u"device file in the way"_s;
        QTest::newRow("a picture that cannot be read") << u"unreadable picture"_s;
        QTest::newRow("a full card") << u"full card"_s;
    }
    void failedExportKeepsThePreviousExport()
    {
        QFETCH(QString, fault);
        chooseDevice();
        placePreviousExport();
        if (fault == u"picture in the way"_s) // the second one: the first is copied by then
            QVERIFY(QDir().mkpath(install() + u"Images/"_s + PicturedSamplePictures().value(1)
                                  + u".zent-tmp/in the way"_s));
        if (fault == u"device file in the way"_s)
            QVERIFY(QDir().mkpath(install() + u"screen.xml.zent-tmp/in the way"_s));
        std::optional<zenttest::FileSizeLimit> fullCard;
        afterCompile([&] {
            const QString picture = form().Folders().OutputImagesFolder + PicturedSamplePictures().value(1);
            if (fault == u"unreadable picture"_s) {
                QFile::remove(picture);
                QDir().mkpath(picture);
            }
            if (fault == u"full card"_s)
                fullCard.emplace(8);
        });
        const QStringList previous = zenttest::FilesWithBytes(m_device);

        const bool copied = synchronise();
        fullCard.reset();

        QVERIFY(!copied);
        QCOMPARE(zenttest::FilesWithBytes(m_device), previous);
        QVERIFY2(m_messages->shown.last().text.startsWith(CopyError), qPrintable(m_messages->shown.last().text));
        QVERIFY(!m_messages->texts().contains(Success));
        for (const QString &line : pda().InfoLines())
            QVERIFY2(!line.endsWith(u"\\screen.xml"_s), qPrintable(line));
    }

    // With the computer's clock before 2000 every file the compile writes
    // is dated then: the device file, the pictures and the sound are
    // delivered all the same. Any other file lying in the output folder
    // goes only when it is dated from 2000 on.
    void deviceFileArrivesWithTheClockBefore2000()
    {
        chooseDevice();
        placePreviousExport();
        afterCompile([this] {
            const QString output = form().Folders().OutputFolder;
            zenttest::WriteFile(output + u"stray 1999.txt"_s, "a stray file of 1999");
            zenttest::WriteFile(output + u"stray 2020.txt"_s, "a stray file of 2020");
            const QDateTime before2000(QDate(1999, 12, 31), QTime(12, 0));
            for (const QString &name : FilesBelow(output)) {
                QFile file(QDir(output).filePath(name));
                QVERIFY(file.open(QIODevice::ReadWrite));
                const QDateTime date = name == u"stray 2020.txt"_s ? QDateTime(QDate(2020, 5, 1), QTime(8, 0)) : before2000;
                QVERIFY(file.setFileTime(date, QFileDevice::FileModificationTime));
            }
        });
        QVERIFY(synchronise());
        QCOMPARE(m_messages->shown.last().text, Success);
        QCOMPARE(FileBytes(install() + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
        for (const QString &name : PicturedSamplePictures())
            QCOMPARE(FileBytes(install() + u"Images/"_s + name), FileBytes(form().Folders().OutputImagesFolder + name));
        QCOMPARE(FileBytes(install() + u"Sounds/Sound_1.wav"_s),
                 FileBytes(form().Folders().OutputSoundsFolder + u"Sound_1.wav"_s));
        QVERIFY(!QFileInfo::exists(install() + u"stray 1999.txt"_s));
        QCOMPARE(FileBytes(install() + u"stray 2020.txt"_s), QByteArray("a stray file of 2020"));
        QVERIFY(pda().InfoLines().contains(u"Copiando arquivo: \\Program Files\\ZentData\\screen.xml"_s));
    }

    // Two exports of two projects onto a device holding the user's own
    // pictures and sounds: the second removes the files of the first that
    // it does not bring, as the card shows them (names in another case),
    // and nothing of the user's. With no install folder on the device the
    // export goes to its root, and the same holds. The window opened for
    // the second project starts without the first one's lines.
    void usersFilesStayAcrossExports_data()
    {
        QTest::addColumn<QString>("zentdir"); // empty: none on the device
        QTest::newRow("install folder") << u"\\Program Files\\ZentData"_s;
        QTest::newRow("device root") << QString();
    }
    void usersFilesStayAcrossExports()
    {
        QFETCH(QString, zentdir);
        if (zentdir.isEmpty())
            zenttest::WriteFile(m_device + u"/"_s + FolderDeviceLink::InformationFileName,
                                "[Dispositivo]\nResolucaoVertical=320\n");
        const QString folder = zentdir.isEmpty() ? m_device + u'/' : install();
        const QMap<QString, QByteArray> users{{u"Images/holiday.jpg"_s, "the user's picture"},
                                              {u"Sounds/ringtone.wav"_s, "the user's ringtone"},
                                              {u"leia-me.txt"_s, "the user's notes"}};
        zenttest::WriteFiles(folder, users);
        chooseDevice();
        QVERIFY(synchronise());
        QVERIFY(QFileInfo::exists(folder + u"Sounds/Sound_1.wav"_s));
        // The card shows two of the export's names in capitals.
        QVERIFY(QFile::rename(folder + u"Images/B.png"_s, folder + u"Images/B.PNG"_s));
        QVERIFY(QFile::rename(folder + u"Sounds/Sound_1.wav"_s, folder + u"Sounds/SOUND_1.WAV"_s));

        // Another project, with one picture of the same name and no sound.
        const QString other = sampleProjectFile(u"Outra"_s);
        zenttest::WriteFile(QFileInfo(other).path() + u"/Images/T_0.png"_s, "Outra's background");
        openProjectFile(SampleProjectBuilder::newProject(u"Principal"_s)
                            .name(u"Outra"_s)
                            .screen(SampleScreen(u"Tela 1"_s, 0).image(u"T_0.png"_s))
                            .project(),
                        other);
        QStringList linesAtOpening{u"not seen"_s};
        m_messages->answers = {MessageService::Yes};
        bool synchronised = false;
        m_inWindow = [&] {
            linesAtOpening = pda().InfoLines();
            synchronised = pda().suiButton2Click();
        };
        form().RibbonItems().ToolButton6->trigger();
        QCOMPARE(linesAtOpening, QStringList());
        QVERIFY(synchronised);

        QMap<QString, QByteArray> expected = users;
        expected.insert(u"screen.xml"_s, FileBytes(form().Folders().ScreenXmlFile));
        expected.insert(u"Images/T_0.png"_s, "Outra's background");
        QVERIFY(zenttest::HoldsFiles(folder, expected));
        QStringList left = FilesBelow(folder);
        left.removeAll(u"screen.xml"_s + record());
        left.removeAll(FolderDeviceLink::InformationFileName);
        QCOMPARE(left, expected.keys());
    }

    // Through the window, a failure at each step of the export in turn: a
    // full card, a picture that cannot be replaced, a sync the device
    // refuses. Each leaves the previous export byte for byte and says so;
    // the step after the last one is a whole export. A file of the previous
    // export that cannot be removed is left and named, and the export
    // succeeds.
    void everyFailingStepKeepsThePreviousExport_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("a full card") << int(zenttest::FaultyDevice::Fault::Copy);
        QTest::newRow("a picture that cannot be replaced") << int(zenttest::FaultyDevice::Fault::Rename);
        QTest::newRow("a failing sync") << int(zenttest::FaultyDevice::Fault::Sync);
        QTest::newRow("a file that cannot be removed") << int(zenttest::FaultyDevice::Fault::Remove);
    }
    void everyFailingStepKeepsThePreviousExport()
    {
        QFETCH(int, fault);
        const auto kind = zenttest::FaultyDevice::Fault(fault);
        chooseDevice();
        // The previous export: the sample with a picture of its own.
        zenttest::WriteFile(form().Folders().ImagesFolder + u"T_0.png"_s, "the previous background");
        const QString stale = form().Folders().ImagesFolder + u"stale.png"_s;
        zenttest::WriteFile(stale, "a picture only the previous export had");
        TMenu_Geral &menus = form().MenuW();
        menus[0].janelas[0].imagem = u"stale.png"_s;
        QVERIFY(synchronise());
        QVERIFY(QFileInfo::exists(install() + u"Images/stale.png"_s));
        menus[0].janelas[0].imagem = u"T_0.png"_s;
        zenttest::WriteFile(form().Folders().ImagesFolder + u"T_0.png"_s, "the new background");
        const QStringList previous = zenttest::FilesWithBytes(m_device);

        int failures = 0;
        for (int at = 1; at < 200; ++at) {
            zenttest::FaultyDevice *device = nullptr;
            pda().SetDeviceLinkFactory([&](const QString &root) {
                auto made = std::make_unique<zenttest::FaultyDevice>(root, kind, at, kind == zenttest::FaultyDevice::Fault::Remove);
                device = made.get();
                return made;
            });
            m_messages->shown.clear();
            QStringList compiled; // the new export's files, as the device would hold them
            afterCompile([&] {
                for (const QString &file : zenttest::FilesWithBytes(form().Folders().OutputFolder))
                    compiled << u"Program Files/ZentData/"_s + file;
            });
            const QStringList before = withoutTemporaries(zenttest::FilesWithBytes(m_device));
            zenttest::FolderSnapshots snapshots(m_device, zenttest::FolderSnapshots::Noted::Bytes);
            const bool copied = synchronise();
            const QList<QStringList> states = snapshots.stop();
            const QString at_ = u"failing from call %1"_s.arg(at);
            QVERIFY(device);
            // At every moment, also while it puts back, a device file lies
            // among its own export: the previous one, or the new one whole.
            for (const QStringList &state : states) {
                const QStringList kept = withoutTemporaries(state);
                const bool whole = std::all_of(compiled.begin(), compiled.end(),
                                               [&](const QString &file) { return kept.contains(file); });
                if (hasDeviceFile(kept))
                    QVERIFY2(kept == before || whole,
                             qPrintable(at_ + u"\n"_s + kept.join(u'\n')));
            }
            // A failure after the new device file is in and checked (a
            // sync, the record rewritten once the old files went) leaves
            // the new export whole; what is left goes with the next one.
            if (copied && kind != zenttest::FaultyDevice::Fault::Remove) {
                QCOMPARE(FileBytes(install() + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
                QCOMPARE(FileBytes(install() + u"Images/T_0.png"_s), QByteArray("the new background"));
            }
            if (kind == zenttest::FaultyDevice::Fault::Remove || (copied && device->failed())) {
                QVERIFY2(copied, qPrintable(at_));
                if (QFileInfo::exists(install() + u"Images/stale.png"_s))
                    QVERIFY2(pda().InfoLines().contains(u"Não foi possível apagar "
                                                        u"\"\\Program Files\\ZentData\\Images\\stale.png\" do "
                                                        u"dispositivo; o arquivo ficou lá."_s),
                             qPrintable(at_ + u"\n"_s + pda().InfoLines().join(u'\n')));
                if (!device->failed())
                    break;
                // Back to the previous export for the next step.
                pda().SetDeviceLinkFactory({});
                menus[0].janelas[0].imagem = u"stale.png"_s;
                QVERIFY(synchronise());
                menus[0].janelas[0].imagem = u"T_0.png"_s;
                continue;
            }
            if (copied)
                break;
            ++failures;
            QCOMPARE(zenttest::FilesWithBytes(m_device), previous);
            QVERIFY2(m_messages->shown.last().text.startsWith(CopyError), qPrintable(at_));
            QVERIFY(!m_messages->texts().contains(Success));
        }
        pda().SetDeviceLinkFactory({});
        pda().SetProject(PdaProjectOf(&form()));
        QVERIFY(kind == zenttest::FaultyDevice::Fault::Remove || failures > 3);
        QCOMPARE(m_messages->shown.last().text, Success);
        QCOMPARE(FileBytes(install() + u"Images/T_0.png"_s), QByteArray("the new background"));
        QCOMPARE(FileBytes(install() + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
    }

    // Files the export cannot move, on the real file system: an old picture
    // or an old device file made immutable or append-only, a pictures
    // folder that only takes new files (chattr +i, +a), and a card whose
    // every rename fails with an input/output error (the kernel refuses the
    // calls, in a child process). Each export fails and says why, naming
    // the locked file or folder; a lock is found before anything moves, so
    // no file of the previous export was even renamed (its inode's change
    // time is as it was). The device keeps the previous export byte for
    // byte, no copy of any kind is left, and once the cause is gone the next
    // export is whole.
    void lockedFilesLeaveThePreviousExport_data()
    {
        QTest::addColumn<QString>("locked"); // below the install folder, or "renames" for the failing card
        QTest::addColumn<int>("lock");
        QTest::addColumn<QString>("said");
        const int immutable = int(zenttest::LockedEntry::Lock::Immutable);
        const int appendOnly = int(zenttest::LockedEntry::Lock::AppendOnly);
        const QString picture = PicturedSamplePictures().value(3);
        const QString pictureLocked =
            u"O arquivo \"\\Program Files\\ZentData\\Images\\%1\" do dispositivo está protegido"_s.arg(picture);
        const QString screenLocked = u"O arquivo \"\\Program Files\\ZentData\\screen.xml\" do dispositivo está protegido"_s;
        QTest::newRow("an immutable old picture") << u"Images/"_s + picture << immutable << pictureLocked;
        QTest::newRow("an append-only old picture") << u"Images/"_s + picture << appendOnly << pictureLocked;
        QTest::newRow("an immutable old screen.xml") << u"screen.xml"_s << immutable << screenLocked;
        QTest::newRow("an append-only old screen.xml") << u"screen.xml"_s << appendOnly << screenLocked;
        QTest::newRow("an append-only pictures folder")
            << u"Images"_s << int(zenttest::LockedEntry::Lock::AppendOnly)
            << u"A pasta \"\\Program Files\\ZentData\\Images\" do dispositivo está protegida"_s;
        QTest::newRow("renames failing with an input/output error") << u"renames"_s << 0
                                                                    << u"erro de entrada e saída no disco"_s;
    }
    void lockedFilesLeaveThePreviousExport()
    {
        QFETCH(QString, locked);
        QFETCH(int, lock);
        QFETCH(QString, said);
        chooseDevice();
        placePreviousExport();
        const QStringList previous = zenttest::FilesWithBytes(m_device);
        ChangeTimes untouched; // taken once the lock is on: setting it changes the locked entry's
        const auto failsKeepingThePreviousExport = [&] {
            const bool synchronised = synchronise();
            const QString shown = m_messages->shown.last().text;
            return !synchronised && shown.startsWith(CopyError) && shown.contains(said)
                   && !shown.contains(u"sem telas"_s) && !m_messages->texts().contains(Success)
                   && zenttest::FilesWithBytes(m_device) == previous && changeTimes() == untouched;
        };
        if (locked == u"renames"_s) {
            untouched = changeTimes();
            QVERIFY(zenttest::PoolThreadsEnded());
            const zenttest::ChildEnd end = zenttest::RunKilledAtStep(0, [&](const std::function<void()> &) {
                afterCompile([] {
                    if (!zenttest::FailRenamesWith(EIO))
                        ::kill(::getpid(), SIGKILL); // told apart from a failed test: skipped
                });
                return failsKeepingThePreviousExport();
            });
            if (end == zenttest::ChildEnd::Lost)
                QSKIP("the system takes no filter of its calls here");
            QCOMPARE(end, zenttest::ChildEnd::Finished);
        } else {
            zenttest::LockedEntry locking(install() + locked, zenttest::LockedEntry::Lock(lock));
            if (!locking.locked())
                QSKIP("the file system does not lock entries here (chattr needs the administrator)");
            untouched = changeTimes();
            const bool failed = failsKeepingThePreviousExport();
            locking.unlock();
            QVERIFY2(failed, qPrintable(m_messages->shown.last().text + u"\n"_s
                                        + zenttest::FilesWithBytes(m_device).join(u'\n')));
        }
        m_messages->shown.clear();
        QVERIFY2(synchronise(), qPrintable(m_messages->shown.last().text));
        QCOMPARE(FileBytes(install() + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
        for (const QString &name : PicturedSamplePictures())
            QCOMPARE(FileBytes(install() + u"Images/"_s + name), FileBytes(form().Folders().OutputImagesFolder + name));
        for (const QString &file : FilesBelow(m_device))
            QVERIFY2(!file.contains(u".zent-"_s) || file.endsWith(record()), qPrintable(file));
    }

    // The record of an export names only what it wrote and left, each with
    // what it held; an export removes a recorded file it no longer brings
    // only while it holds that, and only in the folders exports write. A
    // user's file saved where an earlier export removed one, and a record
    // or done mark edited (or brought from another device) to name the
    // user's files, "ZentDevice.ini" or a file in another folder: all stay
    // byte for byte and are named in the list, while what exports wrote and
    // no longer bring still goes.
    void recordedFilesGoOnlyWhileTheyAreTheExportsOwn_data()
    {
        QTest::addColumn<QString>("zentdir"); // empty: the device's root
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("staleGoes");
        QTest::newRow("a user's file where an earlier export removed one")
            << u"\\Program Files\\ZentData"_s << u"saved"_s << true;
        QTest::newRow("a record naming the user's files and another folder's")
            << u"\\Program Files\\ZentData"_s << u"record"_s << true;
        QTest::newRow("a record naming ZentDevice.ini, at the device's root") << QString() << u"record"_s << true;
        QTest::newRow("a record of the first kind, names alone")
            << u"\\Program Files\\ZentData"_s << u"names"_s << false;
        QTest::newRow("a done mark naming the user's files") << u"\\Program Files\\ZentData"_s << u"done"_s << true;
    }
    void recordedFilesGoOnlyWhileTheyAreTheExportsOwn()
    {
        QFETCH(QString, zentdir);
        QFETCH(QString, edit);
        QFETCH(bool, staleGoes);
        const QString ini = m_device + u"/"_s + FolderDeviceLink::InformationFileName;
        if (zentdir.isEmpty())
            zenttest::WriteFile(ini, "[Dispositivo]\nResolucaoVertical=320\n");
        const QString folder = zentdir.isEmpty() ? m_device + u'/' : install();
        QMap<QString, QByteArray> users{{u"Images/holiday.jpg"_s, "the user's picture"},
                                        {u"leia-me.txt"_s, "the user's notes"},
                                        {u"Outra/dados.txt"_s, "the user's data"}};
        zenttest::WriteFiles(folder, users);
        chooseDevice();
        // The previous export: the sample with a picture of its own.
        const QString stale = u"Images/stale.png"_s;
        zenttest::WriteFile(form().Folders().ImagesFolder + u"stale.png"_s, "a picture only the previous export had");
        TMenu_Geral &menus = form().MenuW();
        const QString background = menus[0].janelas[0].imagem;
        menus[0].janelas[0].imagem = u"stale.png"_s;
        QVERIFY(synchronise());
        QVERIFY(QFileInfo::exists(folder + stale));
        menus[0].janelas[0].imagem = background;

        const QString recordFile = folder + u"screen.xml"_s + record();
        const auto line = [](const QString &name, const QByteArray &bytes) {
            return QByteArray::number(bytes.size()) + '\t'
                   + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\t' + name.toUtf8() + "\r\n";
        };
        const QByteArray othersNotes = "another device's notes";
        if (edit == u"saved"_s) {
            QVERIFY(synchronise());
            QVERIFY(!QFileInfo::exists(folder + stale));
            QVERIFY(!FileBytes(recordFile).contains("stale.png"));
            zenttest::WriteFile(folder + stale, "the user's own picture of that name");
            users.insert(stale, "the user's own picture of that name");
        } else if (edit == u"record"_s) {
            QFile recorded(recordFile);
            QVERIFY(recorded.open(QIODevice::Append));
            recorded.write(line(u"leia-me.txt"_s, othersNotes) + line(u"Images\\holiday.jpg"_s, othersNotes)
                           + line(u"Outra\\dados.txt"_s, users.value(u"Outra/dados.txt"_s))
                           + line(u"..\\escape.txt"_s, othersNotes)
                           + line(FolderDeviceLink::InformationFileName, FileBytes(ini)));
        } else if (edit == u"names"_s) {
            zenttest::WriteFile(recordFile, "ZentScreen: arquivos gravados no dispositivo pela exportação\r\n"
                                            "leia-me.txt\r\nImages\\holiday.jpg\r\nImages\\stale.png\r\n");
        } else if (edit == u"done"_s) {
            const auto content = [](const QByteArray &bytes) {
                return "{\"size\": " + QByteArray::number(bytes.size()) + ", \"sha256\": \""
                       + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\"}";
            };
            zenttest::WriteFile(folder + u"screen.xml"_s + DeviceExport::DoneSuffix,
                                "{\"device\": {\"path\": \"\\\\Program Files\\\\ZentData\\\\screen.xml\", \"after\": "
                                    + content(othersNotes) + "}, \"files\": [], \"stale\": [{\"path\": "
                                    "\"\\\\Program Files\\\\ZentData\\\\Outra\\\\dados.txt\", \"content\": "
                                    + content(users.value(u"Outra/dados.txt"_s)) + "}, {\"path\": "
                                    "\"\\\\Program Files\\\\ZentData\\\\leia-me.txt\", \"content\": "
                                    + content(othersNotes) + "}]}");
        }
        const QByteArray iniBytes = FileBytes(ini);

        m_messages->shown.clear();
        QVERIFY(synchronise());
        QCOMPARE(m_messages->shown.last().text, Success);
        QVERIFY(zenttest::HoldsFiles(folder, users));
        QCOMPARE(FileBytes(ini), iniBytes);
        QCOMPARE(QFileInfo::exists(folder + stale), !staleGoes || edit == u"saved"_s);
        QCOMPARE(FileBytes(folder + u"screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
        const QString lines = pda().InfoLines().join(u'\n');
        if (edit == u"record"_s) {
            QVERIFY2(lines.contains(u"leia-me.txt\" ficou no dispositivo"_s), qPrintable(lines));
            QVERIFY2(lines.contains(u"Outra\\dados.txt\", fora das pastas"_s), qPrintable(lines));
        }
        if (edit == u"names"_s)
            QVERIFY2(lines.contains(u"é de uma versão anterior"_s), qPrintable(lines));
        if (edit == u"done"_s)
            QVERIFY2(lines.contains(u"estava danificada"_s), qPrintable(lines));
        // The record names only what is the export's on the device now.
        const QByteArray recorded = FileBytes(recordFile);
        const QByteArrayList others = {"leia-me.txt", "holiday.jpg", "dados.txt", "stale.png", "ZentDevice.ini"};
        for (const QByteArray &name : others)
            QVERIFY2(!recorded.contains(name) || (name == "stale.png" && !staleGoes), qPrintable(recorded));
    }

    // The user's files named like the export's temporary copies stay byte
    // for byte, beside the install folder's files and in "Sounds"; the copy
    // an export killed midway left of a picture it wrote goes with the next
    // export, also when that one no longer brings the picture.
    void onlyTheExportsOwnTemporariesGo_data()
    {
        QTest::addColumn<QString>("killedAt"); // the step of the killed export, at the picture's copy
        QTest::newRow("killed once the picture was copied") << u"copied"_s;
        QTest::newRow("killed as the picture took its place") << u"renaming"_s;
    }
    void onlyTheExportsOwnTemporariesGo()
    {
        QFETCH(QString, killedAt);
        const QMap<QString, QByteArray> users{{u"notas.zent-tmp"_s, "the user's notes"},
                                              {u"leia.zent-tmp"_s, "read me"},
                                              {u"Sounds/gravacao.zent-tmp"_s, "the user's recording"}};
        zenttest::WriteFiles(install(), users);
        chooseDevice();
        // The previous export brought a picture of its own.
        zenttest::WriteFile(form().Folders().ImagesFolder + u"pic_1.png"_s, "a picture of the previous export");
        TMenu_Geral &menus = form().MenuW();
        const QString background = menus[0].janelas[0].imagem;
        menus[0].janelas[0].imagem = u"pic_1.png"_s;
        QVERIFY(synchronise());
        const QString copy = install() + u"Images/pic_1.png"_s + DeviceExport::TemporarySuffix;

        // The same export again, killed at the picture's copy.
        QVERIFY(zenttest::PoolThreadsEnded());
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(1, [&](const std::function<void()> &nextStep) {
            pda().SetDeviceLinkFactory([&](const QString &root) {
                return std::make_unique<WatchedDevice>(root, [&](const QString &step, const QString &devicePath) {
                    if (step == killedAt && devicePath.endsWith(u"\\pic_1.png"_s + DeviceExport::TemporarySuffix))
                        nextStep();
                });
            });
            return synchronise();
        });
        QCOMPARE(end, zenttest::ChildEnd::Killed);
        QVERIFY(QFileInfo::exists(copy));

        // The next export no longer brings the picture.
        menus[0].janelas[0].imagem = background;
        m_messages->shown.clear();
        QVERIFY2(synchronise(), qPrintable(pda().InfoLines().join(u'\n')));
        QCOMPARE(m_messages->shown.last().text, Success);
        QVERIFY(zenttest::HoldsFiles(install(), users));
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(install() + u"Images/pic_1.png"_s));
        for (const QString &file : FilesBelow(install()))
            QVERIFY2(!file.contains(u".zent-"_s) || users.contains(file) || file == u"screen.xml"_s + record(),
                     qPrintable(file));
    }

    // A record naming a picture with its folder spelled in another case,
    // on a device that tells case apart: the picture is found as the device
    // finds it. The export's own goes while it holds what was written, a
    // changed one stays and is named as the device spells it, and where the
    // user keeps a folder of that very spelling beside the export's, that
    // folder is not the export's: its files stay, and the line says so.
    void recordedFolderInAnotherCase_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("the export's picture, as written") << u"unchanged"_s;
        QTest::newRow("the export's picture, changed since") << u"changed"_s;
        QTest::newRow("a user's folder of that spelling beside the export's") << u"user's folder"_s;
    }
    void recordedFolderInAnotherCase()
    {
        QFETCH(QString, device);
        chooseDevice();
        // The previous export: the sample with a picture of its own.
        zenttest::WriteFile(form().Folders().ImagesFolder + u"stale.png"_s, "a picture only the previous export had");
        TMenu_Geral &menus = form().MenuW();
        const QString background = menus[0].janelas[0].imagem;
        menus[0].janelas[0].imagem = u"stale.png"_s;
        QVERIFY(synchronise());
        menus[0].janelas[0].imagem = background;
        const QString stale = install() + u"Images/stale.png"_s;
        const QByteArray exported = FileBytes(stale);
        QVERIFY(!exported.isEmpty());

        const QString recordFile = install() + u"screen.xml"_s + record();
        QByteArray recorded = FileBytes(recordFile);
        QVERIFY(recorded.contains("\tImages\\stale.png\r\n"));
        recorded.replace("\tImages\\stale.png\r\n", "\timages\\stale.png\r\n");
        zenttest::WriteFile(recordFile, recorded);
        const QByteArray users = "the user's own picture of that name";
        if (device == u"changed"_s)
            zenttest::WriteFile(stale, users);
        const QString usersCopy = install() + u"images/stale.png"_s;
        if (device == u"user's folder"_s)
            zenttest::WriteFile(usersCopy, exported);

        m_messages->shown.clear();
        QVERIFY(synchronise());
        QCOMPARE(m_messages->shown.last().text, Success);
        const QStringList lines = pda().InfoLines();
        const QString changed = u"O arquivo \"\\Program Files\\ZentData\\Images\\stale.png\" ficou no dispositivo: o "
                                u"registro da exportação o nomeia, mas ele não tem o que a exportação gravou."_s;
        const QString outside = u"O registro da exportação nomeia \"\\Program Files\\ZentData\\images\\stale.png\", "
                                u"fora das pastas que a exportação grava; nada foi feito com esse arquivo."_s;
        QStringList said = lines.filter(u"stale.png"_s);
        said.removeIf([](const QString &line) { return line.startsWith(u"Copiando arquivo: "_s); });
        if (device == u"unchanged"_s) {
            QVERIFY(!QFileInfo::exists(stale));
            QCOMPARE(said, QStringList());
        } else if (device == u"changed"_s) {
            QCOMPARE(FileBytes(stale), users);
            QCOMPARE(said, QStringList{changed});
        } else {
            QCOMPARE(FileBytes(usersCopy), exported);
            QCOMPARE(FileBytes(stale), exported);
            QCOMPARE(said, QStringList{outside});
        }
    }

    // A device that cannot be read when the export starts (a card whose
    // folders fail to list with an input/output error, an install folder
    // gone since the detection) stops the export before anything is
    // written: the window says why, and the device keeps what it had.
    void unreadableDeviceStopsTheExport_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("folders that cannot be listed")
            << u"listings"_s
            << u"Não foi possível ler a pasta \"\\Program Files\\ZentData\" do dispositivo: erro de entrada e saída"_s;
        QTest::newRow("the install folder gone after the compile")
            << u"gone"_s << u"A pasta \"\\Program Files\\ZentData\" não existe no dispositivo."_s;
    }
    void unreadableDeviceStopsTheExport()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        chooseDevice();
        placePreviousExport();
        const QStringList previous = zenttest::FilesWithBytes(m_device);
        const auto failsSayingWhy = [&] {
            const bool synchronised = synchronise();
            const QString shown = m_messages->shown.last().text;
            const QStringList lines = pda().InfoLines();
            return !synchronised && shown.startsWith(CopyError + u'\n' + said) && !lines.isEmpty()
                   && lines.last() == shown.mid(CopyError.size() + 1) && !m_messages->texts().contains(Success);
        };
        if (fault == u"listings"_s) {
            QVERIFY(zenttest::PoolThreadsEnded());
            const zenttest::ChildEnd end = zenttest::RunKilledAtStep(0, [&](const std::function<void()> &) {
                afterCompile([] {
                    if (!zenttest::FailFolderReadsWith(EIO))
                        ::kill(::getpid(), SIGKILL); // told apart from a failed test: skipped
                });
                return failsSayingWhy();
            });
            if (end == zenttest::ChildEnd::Lost)
                QSKIP("the system takes no filter of its calls here");
            QCOMPARE(end, zenttest::ChildEnd::Finished);
            QCOMPARE(zenttest::FilesWithBytes(m_device), previous);
        } else {
            afterCompile([this] { QVERIFY(QDir(install()).removeRecursively()); });
            QVERIFY2(failsSayingWhy(), qPrintable(m_messages->shown.last().text));
            QCOMPARE(FilesBelow(m_device), QStringList{FolderDeviceLink::InformationFileName});
        }
    }

    // After a failure the window shows its reason as the last line, in view.
    void failureLineIsInView()
    {
        chooseDevice();
        QVERIFY(synchronise());
        QVERIFY(QDir().mkpath(install() + u"Images/T_0.png.zent-tmp/in the way"_s));
        m_messages->answers = {MessageService::Yes};
        QString lastLine;
        bool inView = false;
        bool scrolled = false; // more lines than the list shows
        m_inWindow = [&] {
            pda().resize(460, 200);
            pda().show();
            QVERIFY(!pda().suiButton2Click());
            QCoreApplication::processEvents();
            QListWidget *list = pda().InfoList();
            QListWidgetItem *last = list->item(list->count() - 1);
            lastLine = last->text();
            const QRect line = list->visualItemRect(last);
            scrolled = list->verticalScrollBar()->maximum() > 0;
            inView = line.top() >= 0 && line.bottom() <= list->viewport()->height();
            pda().hide();
        };
        form().RibbonItems().ToolButton6->trigger();
        QVERIFY2(lastLine.contains(u"T_0.png"_s), qPrintable(lastLine));
        QVERIFY(scrolled);
        QVERIFY(inView);
    }

    // "Sincronizar Telas" shows the busy pointer for its whole length, the
    // compile and the copy, the program busy meanwhile (no auto-save acts),
    // and the list shows and paints each copied file as it goes.
    void synchronisationShowsItsProgress()
    {
        chooseDevice();
        struct Moment {
            bool busyPointer;
            bool programBusy;
            int copies;
        };
        QList<Moment> moments;
        QList<int> paintedCopies;
        bool watching = true;
        const auto copiesListed = [this] {
            return int(pda().InfoLines().filter(QRegularExpression(u"^Copiando arquivo: "_s)).size());
        };
        std::function<void()> look = [&] {
            if (!watching)
                return;
            const QCursor *pointer = QGuiApplication::overrideCursor();
            moments.append({pointer && pointer->shape() == Qt::WaitCursor, ProgramActivity::instance().busy(),
                            copiesListed()});
            QMetaObject::invokeMethod(&pda(), look, Qt::QueuedConnection);
        };
        const PaintWatch paints(pda().InfoList()->viewport(), [&] { paintedCopies << copiesListed(); });
        m_messages->answers = {MessageService::Yes};
        bool synchronised = false;
        m_inWindow = [&] {
            pda().show();
            QMetaObject::invokeMethod(&pda(), look, Qt::QueuedConnection);
            synchronised = pda().suiButton2Click();
            watching = false;
            pda().hide();
        };
        form().RibbonItems().ToolButton6->trigger();

        QVERIFY(synchronised);
        const int files = copiesListed();
        QCOMPARE(files, PicturedSamplePictures().size() + 2);
        QVERIFY(!moments.isEmpty());
        for (const Moment &moment : moments) {
            QVERIFY(moment.busyPointer);
            QVERIFY(moment.programBusy);
        }
        // Seen during the compile, and file by file during the copy.
        QCOMPARE(moments.first().copies, 0);
        QVERIFY(std::any_of(moments.begin(), moments.end(),
                            [&](const Moment &moment) { return moment.copies > 0 && moment.copies < files; }));
        QVERIFY(std::any_of(paintedCopies.begin(), paintedCopies.end(),
                            [&](int copies) { return copies > 0 && copies < files; }));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The install folder, or a folder inside it, led by a link to a place
    // off the device: nothing is written there, and the window names it.
    void linksOffTheDeviceAreRefused_data()
    {
        QTest::addColumn<QString>("link"); // below the device folder, leading to the outside folder
        QTest::addColumn<bool>("namedAtOnce"); // refused before anything is compiled or copied
        QTest::newRow("install folder") << u"Program Files/ZentData"_s << true;
        QTest::newRow("a folder above it") << u"Program Files"_s << true;
        QTest::newRow("its pictures folder") << u"Program Files/ZentData/Images"_s << false;
    }
    void linksOffTheDeviceAreRefused()
    {
        QFETCH(QString, link);
        QFETCH(bool, namedAtOnce);
        chooseDevice();
        const QString outside = m_dir->filePath(u"outside"_s);
        zenttest::WriteFile(outside + u"/keep.txt"_s, "keep");
        if (link != u"Program Files"_s)
            QDir().mkpath(outside + u"/ZentData"_s);
        const QString placed = m_device + u'/' + link;
        QVERIFY(QDir(placed).removeRecursively());
        QDir().mkpath(QFileInfo(placed).path());
        QVERIFY(QFile::link(outside, placed));
        const QString screen = m_device + u"/Program Files/ZentData/screen.xml"_s;
        if (!namedAtOnce)
            zenttest::WriteFile(screen, "the screens the device had");

        QVERIFY(!synchronise());

        QStringList outsideFiles{u"keep.txt"_s};
        QCOMPARE(FilesBelow(outside), outsideFiles);
        QCOMPARE(FileBytes(outside + u"/keep.txt"_s), QByteArray("keep"));
        const QString shown = m_messages->shown.last().text;
        QVERIFY2(shown.contains(u"leva para fora da pasta do dispositivo"_s), qPrintable(shown));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(QDir(outside).canonicalPath())), qPrintable(shown));
        QVERIFY(pda().InfoLines().contains(shown.mid(CopyError.size() + 1)));
        if (namedAtOnce) {
            QVERIFY(!pda().InfoLines().contains(u"Aguarde. Processando modificações."_s));
        } else {
            // Refused before anything of the previous export gave way.
            QCOMPARE(FileBytes(screen), QByteArray("the screens the device had"));
        }
    }

    // "ZentDevice.ini" written the Windows way, where "\" separates the
    // levels of a key and of a path; doubled ones (as an escaping writer
    // puts them) and quoted values read the same.
    void deviceFileWrittenTheWindowsWay_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("single backslashes")
            << QByteArray("[HKEY_LOCAL_MACHINE]\r\nSoftware\\Zentavo\\zentdir=\\Program Files\\ZentData\r\n");
        QTest::newRow("key in the section")
            << QByteArray("; the handheld\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavo]\nZentDir = \\Program Files\\ZentData\n"
                          "[Dispositivo]\nResolucaoVertical=320\nRede=Sim\n");
        QTest::newRow("a header followed by a comment")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Zentavo] ; pasta\r\nzentdir=\\Program Files\\ZentData\r\n");
        QTest::newRow("doubled backslashes")
            << QByteArray("[HKEY_LOCAL_MACHINE]\nSoftware\\Zentavo\\zentdir=\\\\Program Files\\\\ZentData\n");
        QTest::newRow("quoted")
            << QByteArray("\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\n\"zentdir\"=\"\\\\Program Files\\\\ZentData\"\n");
    }
    void deviceFileWrittenTheWindowsWay()
    {
        QFETCH(QByteArray, ini);
        zenttest::WriteFile(m_device + u"/"_s + FolderDeviceLink::InformationFileName, ini);
        chooseDevice();
        QVERIFY2(synchronise(), qPrintable(m_messages->shown.last().text));
        QVERIFY(pda().InfoLines().contains(u"Diretório do ZentData: \\Program Files\\ZentData"_s));
        QCOMPARE(FileBytes(m_device + u"/Program Files/ZentData/screen.xml"_s),
                 FileBytes(form().Folders().ScreenXmlFile));
    }

    // Text that is not UTF-8 is read as Windows writes it (Windows-1252):
    // the export goes to the folder the device names, dashes, quotes and
    // accents and all.
    void deviceFileInTheWesternCodePage_data()
    {
        QTest::addColumn<QByteArray>("zentdir"); // as the file holds it
        QTest::addColumn<QString>("installFolder");
        QTest::newRow("accents") << QByteArray("\\Configura\xE7\xF5" "es") << u"\\Configurações"_s;
        QTest::newRow("a dash and curly quotes") << QByteArray("\\Casa \x96 \x93Sala\x94") << u"\\Casa – “Sala”"_s;
    }
    void deviceFileInTheWesternCodePage()
    {
        QFETCH(QByteArray, zentdir);
        QFETCH(QString, installFolder);
        zenttest::WriteFile(m_device + u"/"_s + FolderDeviceLink::InformationFileName,
                            "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\r\nzentdir=" + zentdir
                                + "\r\n[Dispositivo]\r\nProcessador=2577\r\n");
        const QString folder = m_device + QString(installFolder).replace(u'\\', u'/');
        QVERIFY(QDir().mkpath(folder));
        chooseDevice();

        QVERIFY2(synchronise(), qPrintable(m_messages->shown.last().text));
        QCOMPARE(pda().InstallFolder(), installFolder);
        QVERIFY(pda().InfoLines().contains(u"Diretório do ZentData: "_s + installFolder));
        QVERIFY(pda().InfoLines().contains(u"Tipo de Processador : 2577"_s));
        QCOMPARE(FileBytes(folder + u"/screen.xml"_s), FileBytes(form().Folders().ScreenXmlFile));
    }

    // Only a value the device file does not hold means the device's root:
    // the line "Diretório do ZentData: " with nothing after it.
    void absentInstallFolderIsTheRoot_data()
    {
        QTest::addColumn<QByteArray>("ini"); // empty: no device file
        QTest::newRow("no zentdir")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\n[Dispositivo]\nProcessador=1\n");
        QTest::newRow("no device file") << QByteArray();
    }
    void absentInstallFolderIsTheRoot()
    {
        QFETCH(QByteArray, ini);
        const QString iniFile = m_device + u"/"_s + FolderDeviceLink::InformationFileName;
        QVERIFY(QFile::remove(iniFile));
        if (!ini.isEmpty())
            zenttest::WriteFile(iniFile, ini);
        chooseDevice();
        m_inWindow = [&] { pda().suiButton1Click(); };
        form().RibbonItems().ToolButton6->trigger();

        const QStringList lines = pda().InfoLines();
        QCOMPARE(lines.last(), u"Diretório do ZentData: "_s);
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[1], u"Tipo de Processador : "_s + (ini.isEmpty() ? u"0"_s : u"1"_s));
        QCOMPARE(pda().InstallFolder(), QString());
    }

    // A device file the reader cannot read whole (a line past 4096 bytes,
    // the file past 64 MB, more names than it keeps, no text) never passes
    // for a device without an install folder, whose export would go to its
    // root: detection fails with the advice and the reason naming the file,
    // the export stops with it, and nothing reaches the device.
    void deviceFilesNotReadWholeStopTheExport_data()
    {
        // The file: head, then repeated written times over, then tail.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("repeated");
        QTest::addColumn<int>("times");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("why");
        const QByteArray header = "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\n";
        const QByteArray registry = header + "zentdir=\\Program Files\\ZentData\n";
        const QByteArray device = "[Dispositivo]\nProcessador=1\n";
        const QByteArray beyondALine(DeviceInformationFile::MaxLineLength + 100, 'x');
        const QString lineTooLong = u"passa de 4096 bytes"_s;
        const QString tooLarge = u"passa de 64 MB"_s;
        const QString notText = u"não pôde ser decodificado"_s;
        QTest::newRow("zentdir over 4 KB")
            << QByteArray(header + "zentdir=\\Program Files\\ZentData\\" + beyondALine + "\n" + device) << QByteArray()
            << 0 << QByteArray() << lineTooLong;
        QTest::newRow("a comment over 4 KB before the keys")
            << QByteArray("; " + beyondALine + "\r\n" + registry + device) << QByteArray() << 0 << QByteArray()
            << lineTooLong;
        QTest::newRow("a line over 4 KB ended by CR alone")
            << QByteArray(beyondALine + "\r" + registry + device) << QByteArray() << 0 << QByteArray() << lineTooLong;
        QTest::newRow("a header over 4 KB")
            << QByteArray(registry + device + "[" + beyondALine + "]\nProcessador=9\n") << QByteArray() << 0
            << QByteArray() << lineTooLong;
        const QByteArray mebibyte(1024 * 1024, 'x');
        QTest::newRow("a 65 MB line before the keys")
            << QByteArray("; ") << mebibyte << 65 << QByteArray("\n" + registry + device) << tooLarge;
        // Comment lines up to where the bound cuts "zentdir=\Pro|gram Files...".
        const QByteArray head = device + header;
        const QByteArray comment = "; " + QByteArray(3997, 'x') + "\n";
        const QByteArray value = "zentdir=\\Program Files\\ZentData\n";
        const qint64 filler = DeviceInformationFile::MaxFileBytes - 12 - head.size();
        int times = int(filler / comment.size());
        qint64 pad = filler % comment.size();
        if (pad < 3) {
            --times;
            pad += comment.size();
        }
        QTest::newRow("a value cut by the 64 MB bound")
            << head << comment << times << QByteArray(";" + QByteArray(pad - 2, 'x') + "\n" + value) << tooLarge;
        QByteArray names = "[Dispositivo]\n";
        for (int i = 0; i <= DeviceInformationFile::MaxValues; ++i)
            names += "Valor" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        QTest::newRow("zentdir below a header without its ]")
            << QByteArray("[Dispositivo]\nProcessador=1\n[HKEY_LOCAL_MACHINE\\Software\\Zentavo\nzentdir=\\Outro\n")
            << QByteArray() << 0 << QByteArray() << u"a linha 3 (\"[HKEY_LOCAL_MACHINE\\Software\\Zentavo\") não pôde ser lida"_s;
        QTest::newRow("more than 10,000 names before zentdir")
            << names << QByteArray() << 0 << registry << u"mais de 10.000 valores"_s;
        QRandomGenerator random(41);
        QByteArray noNul(16 * 1024, Qt::Uninitialized);
        for (char &byte : noNul)
            byte = char(random.bounded(1, 256));
        QTest::newRow("binary without NUL") << QByteArray(registry + device) << QByteArray() << 0 << noNul << notText;
        QTest::newRow("binary") << QByteArray(registry + QByteArray("\0\x01\x02", 3) + device) << QByteArray() << 0
                                << QByteArray() << notText;
        const QString text = QString::fromLatin1(registry + device);
        QStringEncoder littleEndian(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QStringEncoder bigEndian(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("UTF-16 with a BOM") << QByteArray(littleEndian(text)) << QByteArray() << 0 << QByteArray()
                                           << notText;
        QTest::newRow("UTF-16 big-endian with a BOM")
            << QByteArray(bigEndian(text)) << QByteArray() << 0 << QByteArray() << notText;
    }
    void deviceFilesNotReadWholeStopTheExport()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, repeated);
        QFETCH(int, times);
        QFETCH(QByteArray, tail);
        QFETCH(QString, why);
        const QString iniFile = m_device + u"/"_s + FolderDeviceLink::InformationFileName;
        {
            QFile ini(iniFile);
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(ini.write(head), head.size());
            for (int i = 0; i < times; ++i)
                QCOMPARE(ini.write(repeated), repeated.size());
            QCOMPARE(ini.write(tail), tail.size());
        }
        chooseDevice();

        QVERIFY(!synchronise());
        const QString shown = m_messages->shown.last().text;
        QVERIFY2(shown.contains(u'"' + QDir::toNativeSeparators(iniFile) + u'"'), qPrintable(shown));
        QVERIFY2(shown.contains(why), qPrintable(shown));
        QCOMPARE(pda().InfoLines(), (QStringList{u"Houve um erro na detecção do dispositivo"_s,
                                                 u"Verifique se o PDA está corretamento conectado ao computador"_s,
                                                 shown}));
        QVERIFY(!m_messages->texts().contains(Success));
        QCOMPARE(FilesBelow(m_device), QStringList{FolderDeviceLink::InformationFileName});
        QCOMPARE(pda().InstallFolder(), QString());
    }

    // "Detectar Dispositivo" alone: a device file that cannot be read adds
    // the advice's two lines and the reason on a line of its own, and the
    // busy pointer is up while the device is read.
    void detectionFailureShowsTheAdviceAndTheReason()
    {
        const QString iniFile = m_device + u"/"_s + FolderDeviceLink::InformationFileName;
        zenttest::WriteFile(iniFile, "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\nzentdir=\\a\x81\n");
        chooseDevice();
        m_inWindow = [&] { pda().suiButton1Click(); };
        form().RibbonItems().ToolButton6->trigger();

        const QStringList lines = pda().InfoLines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], u"Houve um erro na detecção do dispositivo"_s);
        QCOMPARE(lines[1], u"Verifique se o PDA está corretamento conectado ao computador"_s);
        const QString reason = u"O arquivo \""_s + QDir::toNativeSeparators(iniFile) + u"\" não pôde ser decodificado"_s;
        QVERIFY2(lines[2].startsWith(reason), qPrintable(lines[2]));
        QVERIFY(!QGuiApplication::overrideCursor());

        // The pointer, seen at the notice of a device folder gone meanwhile.
        auto messages = std::make_shared<PointerAtNotices>();
        pda().SetMessageService(messages);
        QVERIFY(QDir(m_device).removeRecursively());
        QVERIFY(!pda().suiButton1Click());
        QCOMPARE(messages->texts(), QStringList{NoDevice});
        QCOMPARE(messages->busyAtNotice, QList<bool>{true});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A device folder that is not there is named: the install folder the
    // device's registry gives, or the folder chosen to play the device.
    void missingDeviceFoldersAreNamed()
    {
        chooseDevice();
        setDeviceRegistry(u"\\Program Files\\Outro"_s);
        const bool synchronised = synchronise();
        QVERIFY(!synchronised);
        QCOMPARE(m_messages->shown.last().text,
                 CopyError + u"\nA pasta \"\\Program Files\\Outro\" não existe no dispositivo."_s);
        QVERIFY(pda().InfoLines().contains(u"A pasta \"\\Program Files\\Outro\" não existe no dispositivo."_s));

        QVERIFY(QDir(m_device).removeRecursively());
        m_inWindow = [&] { pda().suiButton1Click(); };
        form().RibbonItems().ToolButton6->trigger();
        QCOMPARE(pda().InfoLines(), (QStringList{u"Não foi encontrado nenhum dispositivo"_s,
                                                 u"Conecte o dispositivo no computador e tenta novamente"_s,
                                                 u"A pasta do dispositivo não foi encontrada: "_s
                                                     + QDir::toNativeSeparators(m_device)}));
    }

    // An install folder that climbs out of the device is refused.
    void installFolderAboveTheDeviceIsRefused()
    {
        chooseDevice();
        setDeviceRegistry(u"\\..\\escape"_s);
        const bool synchronised = synchronise();

        QVERIFY(!synchronised);
        QVERIFY(!QFile::exists(m_dir->filePath(u"escape"_s)));
        QVERIFY(!QFile::exists(m_dir->filePath(u"screen.xml"_s)));
        QCOMPARE(FilesBelow(m_device), QStringList{FolderDeviceLink::InformationFileName});
        QCOMPARE(m_messages->shown.size(), 2);
        QVERIFY(m_messages->shown[1].text.startsWith(u"O diretório do ZentData no dispositivo não é válido"_s));
    }

private:
    // The inode change time of each file on the device, to the nanosecond:
    // a rename sets it, also one undone later.
    using ChangeTimes = QMap<QString, QPair<qint64, qint64>>;
    ChangeTimes changeTimes() const
    {
        ChangeTimes times;
        for (const QString &file : FilesBelow(m_device)) {
            struct stat info {};
            if (::lstat(QFile::encodeName(m_device + u'/' + file).constData(), &info) == 0)
                times.insert(file, {qint64(info.st_ctim.tv_sec), qint64(info.st_ctim.tv_nsec)});
        }
        return times;
    }

    TFormPda &pda() { return *form().Peers().FormPda; }
    QString install() const { return m_device + u"/Program Files/ZentData/"_s; }

    // What an earlier export left: its device file, its pictures (the same
    // names as the sample's, other bytes, and one of its own) and its sound.
    void placePreviousExport()
    {
        zenttest::WriteFile(install() + u"screen.xml"_s, "the screens the device had");
        for (const QString &name : PicturedSamplePictures())
            zenttest::WriteFile(install() + u"Images/"_s + name, "the device's " + name.toUtf8());
        zenttest::WriteFile(install() + u"Images/old.png"_s, "a picture the device had");
        zenttest::WriteFile(install() + u"Sounds/Sound_1.wav"_s, "the device's sound");
    }

    // A snapshot of the device less what the export keeps for itself while
    // it works: the copies that wait beside their places, the old files
    // kept aside, its journal, and its record (written again once the old
    // files went).
    static QStringList withoutTemporaries(QStringList files)
    {
        files.removeIf([](const QString &file) {
            return file.contains(u".zent-tmp"_s) || file.contains(u".zent-old"_s)
                   || file.contains(u".zent-journal"_s) || file.contains(u".zent-done"_s)
                   || file.contains(u".zent-files"_s);
        });
        return files;
    }
    static bool hasDeviceFile(const QStringList &files)
    {
        return std::any_of(files.begin(), files.end(), [](const QString &file) {
            return file.startsWith(u"Program Files/ZentData/screen.xml "_s);
        });
    }

    // Runs a step after each compile the export window makes, before it copies.
    void afterCompile(std::function<void()> step)
    {
        PdaProject project = PdaProjectOf(&form());
        project.compile = [compile = project.compile, step](QStringList *names, QString *error) {
            const bool ok = compile(names, error);
            step();
            return ok;
        };
        pda().SetProject(project);
    }

    // "Windows Mobile" from the ribbon, then "Sincronizar Telas" confirmed.
    bool synchronise()
    {
        m_messages->answers = {MessageService::Yes};
        bool synchronised = false;
        m_inWindow = [&] { synchronised = pda().suiButton2Click(); };
        form().RibbonItems().ToolButton6->trigger();
        m_inWindow = {};
        return synchronised;
    }

    void chooseDevice()
    {
        m_files->answers = {m_device};
        pda().ChooseDeviceFolder();
        QCOMPARE(store().ReadSetting(TFormPda::DeviceFolderSetting), m_device);
    }

    void setDeviceRegistry(const QString &zentdir)
    {
        QSettings ini(m_device + u"/"_s + FolderDeviceLink::InformationFileName, QSettings::IniFormat);
        ini.setValue(u"HKEY_LOCAL_MACHINE/Software/Zentavo/zentdir"_s, zentdir);
        ini.setValue(u"Dispositivo/ResolucaoVertical"_s, 320);
        ini.sync();
    }

    std::function<void()> m_inWindow;
    QString m_device;
};

ZENT_TEST_MAIN_GUI(TestMainWindowPda)
#include "tst_mainwindow_pda.moc"
