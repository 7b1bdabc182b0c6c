#include "MainWindowFixture.h"
#include "SampleProjects.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "delivery/FolderDeviceLink.h"
#include "delivery/forms/Form_LogErros.h"
#include "delivery/forms/Form_Pda.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesBelow;

namespace {

const QString Confirmation = u"Atualizar a interface do ZentData PDA Plus no seu dispositivo móvel?"_s;
const QString Success = u"Esquemas de cenas atualizadas com êxito no Pocket PC!"_s;
const QString CopyError = u"error while copying files to PocketPC."_s;
const QString NoDevice = u"Não foi localizado nenhum dispositivo conectado ao computador."_s;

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
        expected << FolderDeviceLink::InformationFileName;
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

    // The device's old "screen.xml" goes before anything is copied and the
    // new one comes last, after the pictures and the sound, each file
    // through a name of its own: an export that stops midway leaves no
    // device file beside pictures of another compile, and a device file on
    // the device means a whole export.
    void exportStoppedMidwayLeavesNoDeviceFile_data()
    {
        QTest::addColumn<QString>("inTheWay"); // below the install folder: what makes a copy fail
        // The second picture: the first one is on the device by then.
        QTest::newRow("copy of a picture fails")
            << u"Images/"_s + PicturedSamplePictures().value(1) + u".zent-tmp/in the way"_s;
        QTest::newRow("copy of the device file fails") << u"screen.xml.zent-tmp/in the way"_s;
        QTest::newRow("copy whole") << QString();
    }
    void exportStoppedMidwayLeavesNoDeviceFile()
    {
        QFETCH(QString, inTheWay);
        chooseDevice();
        const QString install = m_device + u"/Program Files/ZentData/"_s;
        const QString screen = install + u"screen.xml"_s;
        // What an earlier export left.
        zenttest::WriteFile(screen, "the screens the device had");
        zenttest::WriteFile(install + u"Images/old.png"_s, "a picture the device had");
        const QStringList pictures = PicturedSamplePictures();
        if (!inTheWay.isEmpty())
            QVERIFY(QDir().mkpath(install + inTheWay));

        const bool copied = synchronise();

        QCOMPARE(copied, inTheWay.isEmpty());
        const QStringList copies = pda().InfoLines().filter(QRegularExpression(u"^Copiando arquivo: "_s));
        if (!copied) {
            QVERIFY2(m_messages->shown.last().text.startsWith(CopyError), qPrintable(m_messages->shown.last().text));
            QVERIFY(!QFileInfo::exists(screen));
            for (const QString &line : copies)
                QVERIFY2(!line.endsWith(u"\\screen.xml"_s), qPrintable(line));
            return;
        }
        QCOMPARE(m_messages->shown.last().text, Success);
        QCOMPARE(FileBytes(screen), FileBytes(form().Folders().ScreenXmlFile));
        for (const QString &file : FilesBelow(m_device))
            QVERIFY2(!file.contains(u".zent-tmp"_s), qPrintable(file));
        // The order of the copies: every picture and the sound, the device file last.
        QStringList expected;
        for (const QString &name : pictures)
            expected << u"Copiando arquivo: \\Program Files\\ZentData\\Images\\"_s + name;
        expected << u"Copiando arquivo: \\Program Files\\ZentData\\Sounds\\Sound_1.wav"_s
                 << u"Copiando arquivo: \\Program Files\\ZentData\\screen.xml"_s;
        QStringList sortedCopies = copies.mid(0, copies.size() - 2);
        sortedCopies.sort();
        QCOMPARE(sortedCopies + copies.mid(copies.size() - 2), expected);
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
            // The old device file went first; no new one came.
            QVERIFY(!QFileInfo::exists(screen));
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

    // A line of "ZentDevice.ini" is kept only up to its limit, the rest of
    // a longer one skipped: a file of one huge line is read in little memory,
    // and the lines after it still count.
    void hugeLinesAreCutShort_data()
    {
        QTest::addColumn<QByteArray>("before"); // ahead of the usual lines
        QTest::addColumn<QString>("installFolder");
        const QByteArray huge(30 * 1024 * 1024, 'x');
        const QByteArray usual = "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\r\nzentdir=";
        QTest::newRow("a huge comment") << QByteArray("; " + huge + "\r\n" + usual + "\\Program Files\\ZentData\r\n")
                                        << u"\\Program Files\\ZentData"_s;
        QTest::newRow("a huge value")
            << QByteArray(usual + "\\" + huge + "\r\n")
            << (u"\\"_s + QString::fromLatin1(huge)).left(FolderDeviceLink::MaxLineLength - 8);
        QTest::newRow("a huge line ended by CR alone")
            << QByteArray(huge + "\r" + usual + "\\Program Files\\ZentData\r") << u"\\Program Files\\ZentData"_s;
    }
    void hugeLinesAreCutShort()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, installFolder);
        zenttest::WriteFile(m_device + u"/"_s + FolderDeviceLink::InformationFileName,
                            before + "[Dispositivo]\nResolucaoVertical=320\nBitsPorPixel=16\n");
        chooseDevice();
        m_inWindow = [&] { pda().suiButton1Click(); };
        form().RibbonItems().ToolButton6->trigger();

        QCOMPARE(pda().InstallFolder(), installFolder);
        const QStringList lines = pda().InfoLines();
        QVERIFY(lines.contains(u"Resolução Vertical : 320"_s));
        QVERIFY(lines.contains(u"Bits por pixel : 16"_s));
        QVERIFY(lines.contains(u"Diretório do ZentData: "_s + installFolder));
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
    TFormPda &pda() { return *form().Peers().FormPda; }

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
