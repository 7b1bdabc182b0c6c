/*
 * Tests UpdaterLauncher's button click: depending on the data row, it starts the updater already
 * recorded in the registry, or asks whether to download its setup. The registry file is removed
 * before each test. installUpdater writes the key the updater's setup would leave, and
 * updaterInstalled asks TRegZentavo whether that product key exists. The asker, installer and
 * starter passed to the launcher are recording lambdas, so flow can check per row what was asked,
 * whether an install was requested with the click's value and setup address, what was started, and
 * which color scheme value ends up stored. The last test connects the launcher's installer to a
 * real SetupDownload served from loopback.
 */
#include "LoopbackHttpServer.h"
#include "ZentTest.h"

#include "core/settings/RegZentavo.h"
#include "core/update/MakerAddresses.h"
#include "core/update/SetupDownload.h"
#include "core/update/UpdaterLauncher.h"
#include "core/util/ZipArchive.h"
#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryRoutines.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QString ProgramPath = QStringLiteral("/opt/zentavo/ZentScreen");
// Registry key the tests fill and read back. CurrentDir followed by ApplicationName is the exact
// program path flow expects to be started.
const QString UpdaterKey = QStringLiteral("SOFTWARE\\Zentavo\\ZentUpdater\\Application");
const QString ColorScheme = QStringLiteral("Color_Scheme");

// The three starting states of the Color_Scheme value: absent, present but empty, or already
// holding a value that must be kept.
enum SchemeState { SchemeMissing, SchemeEmpty, SchemeStored };

// The updater as its own setup leaves it in the registry.
void installUpdater(SchemeState scheme)
{
    // A QVERIFY failing inside this void helper returns from the helper only. The calling test
    // keeps running and shows the failure again in its later comparisons.
    QVERIFY(RegistryCreateKey(UpdaterKey));
    for (const auto &[name, value] :
         {std::pair{QStringLiteral("ApplicationName"), QStringLiteral("ZentUpdater.exe")},
          std::pair{QStringLiteral("CurrentDir"), QStringLiteral("/opt/zentavo/updater/")}}) {
        // Each value is created first and only then written; SchemeEmpty below relies on the
        // create alone to leave a value that exists but is empty.
        QVERIFY(RegistryCreateValue(UpdaterKey, name));
        QVERIFY(RegistryWriteIfExists(UpdaterKey, name, value));
    }
    if (scheme != SchemeMissing)
        QVERIFY(RegistryCreateValue(UpdaterKey, ColorScheme));
    if (scheme == SchemeStored)
        QVERIFY(RegistryWriteIfExists(UpdaterKey, ColorScheme, QStringLiteral("6908265")));
}

bool updaterInstalled()
{
    // Asks the product settings class, not the raw key, whether the updater counts as installed
    // for the program at ProgramPath.
    return TRegZentavo(ProductZentScreen, ProgramPath).ProductKeyExists(ProductZentUpdater);
}

} // namespace

class TestUpdaterLauncher : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Everything the launcher requested through its callbacks during one click.
    struct Calls {
        QStringList questions; // caption + "|" + text
        QList<QPair<int, QUrl>> installs;
        QStringList started;
    };

    QByteArray zipBytes(const QList<QPair<QString, QByteArray>> &entries)
    {
        // Static, so the counter keeps going across every call in the process and each archive
        // gets its own work folder under m_dir.
        static int n = 0;
        const QString work = m_dir.filePath(QStringLiteral("zip%1").arg(++n));
        QDir().mkpath(work);
        QList<ZipPackEntry> pack;
        for (int i = 0; i < entries.size(); ++i) {
            QFile file(work + QStringLiteral("/%1").arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(entries.at(i).second);
            pack.append({entries.at(i).first, file.fileName()});
        }
        const QString archive = work + QStringLiteral("/a.zip");
        ZipArchive::Pack(archive, pack);
        QFile file(archive);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

private slots:
    // Every test starts from an empty registry file, so a row that installed the updater cannot
    // make the next row look installed.
    void init() { QFile::remove(RegistryFile::defaultPath()); }

    // How the rows read. Installed: nothing is asked and the updater is started; an absent or
    // empty scheme is filled with the click value 11906734, while a stored one is kept. Not
    // installed: answers 0 and 7 ask and do nothing else, answer 6 requests the install, and the
    // updater is started only when the installer callback has registered it before returning.
    void flow_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("installerInstalls"); // the setup finishes at once
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("updaterScheme");

        QTest::newRow("installed, no scheme yet")
            << true << int(SchemeMissing) << 0 << false << false << false << true << "11906734";
        QTest::newRow("installed, empty scheme")
            << true << int(SchemeEmpty) << 0 << false << false << false << true << "11906734";
        QTest::newRow("installed, own scheme kept")
            << true << int(SchemeStored) << 0 << false << false << false << true << "6908265";
        QTest::newRow("not installed, Não")
            << false << 0 << 0 << false << true << false << false << QString();
        QTest::newRow("not installed, Não as No")
            << false << 0 << 7 << false << true << false << false << QString();
        QTest::newRow("not installed, Sim, setup still running")
            << false << 0 << 6 << false << true << true << false << QString();
        QTest::newRow("not installed, Sim, setup done at once")
            << false << 0 << 6 << true << true << true << true << "11906734";
    }

    void flow()
    {
        QFETCH(bool, installed);
        QFETCH(int, scheme);
        QFETCH(int, answer);
        QFETCH(bool, installerInstalls);
        QFETCH(bool, asks);
        QFETCH(bool, installs);
        QFETCH(bool, starts);
        QFETCH(QString, updaterScheme);
        if (installed)
            installUpdater(SchemeState(scheme));

        Calls calls;
        // The installer callback only records this address for comparison and never fetches it.
        const QUrl address(QStringLiteral("http://127.0.0.1:9/ZentUpdaterSetup.zip"));
        UpdaterLauncher launcher(
            ProgramPath,
            [&](const QString &caption, const QString &text) {
                calls.questions.append(caption + QLatin1Char('|') + text);
                return answer;
            },
            [&](int code, const QUrl &url) {
                calls.installs.append({code, url});
                if (installerInstalls)
                    installUpdater(SchemeMissing);
            },
            [&](const QString &program) {
                calls.started.append(program);
                return true;
            },
            address);

        // One synchronous click drives the whole flow; each check below reads only what the
        // callbacks recorded.
        launcher.dxBarLargeButtonAtualizaClick(11906734);

        QCOMPARE(calls.questions.size(), asks ? 1 : 0);
        if (asks)
            QCOMPARE(calls.questions.first(),
                     QStringLiteral("Download Updater|Agora você pode utilizar o Zentavo Updater, um "
                                    "sistema que auxilia na instalação e atualização dos programas "
                                    "Zentavo. Só que você ainda não possui o software instalado! Se "
                                    "desejar o sistema pode baixá-lo e instalá-lo para você. Você "
                                    "deseja fazer isso agora?"));
        QCOMPARE(calls.installs.size(), installs ? 1 : 0);
        if (installs)
            QCOMPARE(calls.installs.first(), qMakePair(11906734, address));
        QCOMPARE(calls.started,
                 starts ? QStringList(QStringLiteral("/opt/zentavo/updater/ZentUpdater.exe"))
                        : QStringList());
        // Where nothing was installed the value does not exist, and the rows expect the read to
        // return an empty QString.
        QCOMPARE(RegistryReadString(UpdaterKey, ColorScheme), updaterScheme);
        // After a decline, or an install still in progress, the launcher itself must not have
        // created the product key.
        if (!installed && !installerInstalls)
            QVERIFY(!updaterInstalled());
    }

    void defaultSetupAddressIsTheMakersSite()
    {
        // Empty callbacks are enough because only the default setup address is inspected; it must
        // be an http URL ending in .zip.
        const UpdaterLauncher launcher(ProgramPath, {}, {});
        QCOMPARE(launcher.setupAddress().scheme(), QStringLiteral("http"));
        QVERIFY(launcher.setupAddress().path().endsWith(QStringLiteral(".zip")));
    }

    // Checks relations between the addresses rather than the addresses themselves: each shares the
    // site's host, Sistema differs from Site, and Tutoriais and Catalogos both equal Downloads.
    void webLinksOpenTheMakersPages()
    {
        const QUrl site = MakerWebAddress(MakerWebLink::Site);
        QCOMPARE(site.scheme(), QStringLiteral("http"));
        QCOMPARE(MakerWebAddress(MakerWebLink::Sistema).host(), site.host());
        QVERIFY(MakerWebAddress(MakerWebLink::Sistema) != site);
        // Tutorials and catalogues are published on the downloads page.
        const QUrl downloads = MakerWebAddress(MakerWebLink::Downloads);
        QCOMPARE(downloads.host(), site.host());
        QCOMPARE(MakerWebAddress(MakerWebLink::Tutoriais), downloads);
        QCOMPARE(MakerWebAddress(MakerWebLink::Catalogos), downloads);
        QCOMPARE(DefaultUpdaterSetupAddress().host(), site.host());
    }

    void simDownloadsUnpacksAndStartsTheSetup_data()
    {
        QTest::addColumn<bool>("escapes");
        QTest::newRow("good archive") << false;
        QTest::newRow("archive with ../evil") << true;
    }

    // The launcher's installer callback starts a real SetupDownload, so a click answered with 6
    // runs the full download, unpack and start path. The same record lambda is the starter for
    // both objects, so started would show a launch coming from either one.
    void simDownloadsUnpacksAndStartsTheSetup()
    {
        QFETCH(bool, escapes);
        QList<QPair<QString, QByteArray>> entries{{QStringLiteral("setup.exe"), "MZ setup"}};
        if (escapes)
            entries.append({QStringLiteral("../evil"), "evil"});
        LoopbackHttpServer server;
        server.addFile(QStringLiteral("/ZentUpdaterSetup.zip"), zipBytes(entries));

        // A separate folder per row, so the outer folder where ../evil would land is checked only
        // for the row that carries it.
        const QString outer = m_dir.filePath(escapes ? QStringLiteral("bad") : QStringLiteral("good"));
        const QString folder = outer + QStringLiteral("/download");
        SetupDownload download;
        download.SetDownloadFolder(folder);
        QStringList started;
        auto record = [&started](const QString &program) {
            started.append(program);
            return true;
        };
        download.SetProgramStarter(record);
        QSignalSpy finished(&download, &SetupDownload::Finished);

        UpdaterLauncher launcher(
            ProgramPath, [](const QString &, const QString &) { return 6; },
            [&download](int, const QUrl &url) { download.IniciaInstalacao(url); }, record,
            server.url(QStringLiteral("/ZentUpdaterSetup.zip")));
        launcher.dxBarLargeButtonAtualizaClick(15647140);

        // The download continues after the click returns, so the test waits for Finished. A single
        // request shows the click triggered exactly one download.
        QVERIFY(finished.wait(10000));
        QCOMPARE(server.requests, 1);
        if (escapes) {
            QVERIFY(started.isEmpty());
            QVERIFY(!QFile::exists(outer + QStringLiteral("/evil")));
        } else {
            QCOMPARE(started, QStringList(folder + QStringLiteral("/setup.exe")));
        }
    }
};

ZENT_TEST_MAIN_CORE(TestUpdaterLauncher)
#include "tst_updaterlauncher.moc"
