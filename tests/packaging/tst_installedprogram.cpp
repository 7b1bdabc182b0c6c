// Run by InstallCheck.cmake from the bin folder of a fresh installation,
// beside the installed ZentScreen: from there it finds the program's module
// and data files as the installed program does.

#include "PixelChecks.h"
#include "SoundChecks.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "app/MainWindowPeers.h"
#include "app/ProgramLook.h"
#include "core/newproject/ResolutionPresets.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/ModuleUdpProtocol.h"
#include "platform/layout/ProgramLayout.h"
#include "platform/sound/SoundPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString prefix()
{
    return QDir::cleanPath(programFolder() + u"/.."_s);
}

bool insideInstallation(const QString &path)
{
    return path.startsWith(prefix() + u'/') && !path.startsWith(programFolder() + u'/');
}

// Whether the process holds a UDP socket bound to the port.
bool holdsUdpPort(qint64 pid, quint16 port)
{
    const QByteArray local = u":%1"_s.arg(uint(port), 4, 16, QLatin1Char('0')).toUpper().toLatin1();
    QStringList sockets;
    for (const QByteArray &line : zenttest::FileBytes(u"/proc/net/udp"_s).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 9 && fields[1].endsWith(local))
            sockets << u"socket:[%1]"_s.arg(QString::fromLatin1(fields[9]));
    }
    const QDir descriptors(u"/proc/%1/fd"_s.arg(pid));
    for (const QString &fd : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray link = descriptors.filePath(fd).toLocal8Bit();
        if (::readlink(link.constData(), target, sizeof target - 1) > 0
            && sockets.contains(QString::fromLatin1(target)))
            return true;
    }
    return false;
}

// A build with AddressSanitizer or UndefinedBehaviorSanitizer: their tables
// in the program name each source file by the path it was compiled from.
// The build says so when its flags ask for one (GCC's undefined-behaviour
// checks announce nothing to the code); the compilers tell of the others.
constexpr bool SanitizedBuild()
{
#if defined(ZENT_SANITIZED_BUILD) || defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer);
#else
    return false;
#endif
}

// The installed sound module.
QString installedModule()
{
    for (const QString &folder : ProgramModuleFolders()) {
        const QString module = folder + u"/libzentsound.so"_s;
        if (insideInstallation(module) && QFileInfo::exists(module))
            return module;
    }
    return {};
}

} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programHoldsNoSourceOrBuildFolder_data();
    void programHoldsNoSourceOrBuildFolder();
    void dataFilesBesideTheProgramComeFirst_data();
    void dataFilesBesideTheProgramComeFirst();
    void newProjectDialogReadsTheInstalledPresets();
    void soundPlaysThroughTheInstalledModule();
    void windowsCarryTheProgramIcon();
    void installedProgramStartsToItsMainWindow();
};

void TestInstalledProgram::initTestCase()
{
    if (!QFileInfo(programFolder() + u"/ZentScreen"_s).isExecutable())
        QSKIP("not run from an installation's bin folder");
}

void TestInstalledProgram::programHoldsNoSourceOrBuildFolder_data()
{
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("folder");
    // Named by the install check, which knows where the build came from.
    const QString sources = qEnvironmentVariable("ZENT_SOURCE_FOLDER");
    const QString build = qEnvironmentVariable("ZENT_BUILD_FOLDER");
    QVERIFY2(!sources.isEmpty() && !build.isEmpty(), "run by the install check, which names the folders");
    const QString module = installedModule();
    QVERIFY(!module.isEmpty());
    for (const auto &[name, binary] : {std::pair{"program", programFolder() + u"/ZentScreen"_s},
                                       std::pair{"module", module}}) {
        QTest::addRow("%s, sources", name) << binary << sources;
        QTest::addRow("%s, build", name) << binary << build;
    }
}

void TestInstalledProgram::programHoldsNoSourceOrBuildFolder()
{
    QFETCH(QString, binary);
    QFETCH(QString, folder);
    if (SanitizedBuild())
        QSKIP("a sanitizer build: the sanitizers' tables name every source file by its full path");
    const QByteArray bytes = zenttest::FileBytes(binary);
    QVERIFY(!bytes.isEmpty());
    // As text and as Qt's UTF-16 literals hold it.
    const QByteArray utf16(reinterpret_cast<const char *>(folder.utf16()), folder.size() * 2);
    QVERIFY2(!bytes.contains(folder.toUtf8()), qPrintable(folder));
    QVERIFY2(!bytes.contains(utf16), qPrintable(folder));
}

void TestInstalledProgram::dataFilesBesideTheProgramComeFirst_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("besideFound");
    QTest::newRow("beside only") << true << false << true;
    QTest::newRow("installed only") << false << true << false;
    QTest::newRow("both") << true << true << true;
    QTest::newRow("neither") << false << false << false;
}

void TestInstalledProgram::dataFilesBesideTheProgramComeFirst()
{
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(bool, besideFound);
    const QString dataFolder = QFileInfo(ProgramDataFile(ResolutionPresetsFileName())).absolutePath();
    const QString name = u"verificacao.txt"_s;
    const QString besideFile = programFolder() + u'/' + name;
    const QString installedFile = dataFolder + u'/' + name;
    for (auto [wanted, file] : {std::pair{beside, besideFile}, std::pair{installed, installedFile}}) {
        QFile::remove(file);
        QFile out(file);
        QVERIFY(!wanted || out.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ProgramDataFile(name), besideFound ? besideFile : installedFile);
    QFile::remove(besideFile);
    QFile::remove(installedFile);
}

void TestInstalledProgram::newProjectDialogReadsTheInstalledPresets()
{
    const QString presets = ProgramDataFile(ResolutionPresetsFileName());
    QVERIFY2(insideInstallation(presets) && QFileInfo(presets).isFile(), qPrintable(presets));
    ApplicationWindows windows(SchemeBlue);
    TFormProjeto *dialog = windows.form1().Peers().FormProjeto;
    QCOMPARE(dialog->PresetsFile(), presets);
    QVERIFY(!dialog->Presets().isEmpty());
}

void TestInstalledProgram::soundPlaysThroughTheInstalledModule()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"curto.wav"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(zenttest::ShortSilentWave());
    out.close();
    QString error;
    const bool played = WaveSoundPlayer().playToEnd(file, &error);
    QVERIFY2(zenttest::PlayedOrNoSoundDevice(played, error), qPrintable(error));
    const QString module = zenttest::LoadedLibrary("zentsound");
    QVERIFY2(insideInstallation(module), qPrintable(module));
    QCOMPARE(QFileInfo(module).absolutePath(), ProgramModuleFolders().last());
}

void TestInstalledProgram::windowsCarryTheProgramIcon()
{
    // The windows show the icon the desktop entry names, in the same sizes.
    InstallProgramLook(*qApp);
    const QIcon icon = QApplication::windowIcon();
    const QDir hicolor(prefix() + u"/share/icons/hicolor"_s);
    const QStringList sizes = hicolor.entryList({u"*x*"_s}, QDir::Dirs);
    QCOMPARE(icon.availableSizes().size(), sizes.size());
    for (const QString &size : sizes) {
        const QImage installed(hicolor.filePath(size + u"/apps/zentscreen.png"_s));
        QVERIFY2(!installed.isNull(), qPrintable(size));
        const int side = size.section(u'x', 0, 0).toInt();
        QCOMPARE(installed.size(), QSize(side, side));
        // A pixmap keeps its pixels in premultiplied alpha.
        QCOMPARE(zenttest::PictureDifference(icon.pixmap(installed.size()).toImage(), installed), QString());
    }
}

void TestInstalledProgram::installedProgramStartsToItsMainWindow()
{
    {
        QUdpSocket probe;
        if (!probe.bind(QHostAddress::AnyIPv4, ModuleUdpPort, QAbstractSocket::DontShareAddress))
            QSKIP("another program holds the module port");
    }
    QProcess program;
    program.start(programFolder() + u"/ZentScreen"_s, QStringList());
    QVERIFY(program.waitForStarted());
    // The port is bound once every window exists, just before the main
    // window shows.
    QTRY_VERIFY_WITH_TIMEOUT(holdsUdpPort(program.processId(), ModuleUdpPort)
                                 || program.state() != QProcess::Running,
                             60000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

ZENT_TEST_MAIN_GUI(TestInstalledProgram)
#include "tst_installedprogram.moc"
