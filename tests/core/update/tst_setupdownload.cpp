/*
 * Tests SetupDownload end to end against a local HTTP server. makeZip builds archive bytes with
 * ZipArchive::Pack, installServed serves them on the loopback address, and install drives one
 * IniciaInstalacao run. That run records every StatusChanged, ProgressChanged and FileDownloaded
 * emission and every program the injected starter is handed. The connection test and the program
 * starter are lambdas, so no real reachability check or process launch takes place. Each test then
 * checks the returned Run: which statuses appeared, that progress reached 100, where the archive
 * was saved, what was unpacked or refused, and what would have been started.
 */
#include "LoopbackHttpServer.h"
#include "ZentTest.h"

#include "core/update/SetupDownload.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestSetupDownload : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter that gives each makeZip call its own work folder (zip1, zip2, …) under m_dir, so
    // archives from different tests never share source files.
    int m_archives = 0;

    // A zip archive made of the given (name, content) entries.
    QByteArray makeZip(const QList<QPair<QString, QByteArray>> &entries)
    {
        const QString work = m_dir.filePath(QStringLiteral("zip%1").arg(++m_archives));
        QDir().mkpath(work);
        QList<ZipPackEntry> pack;
        for (int i = 0; i < entries.size(); ++i) {
            // Each entry's content is first written to a numbered file because Pack takes pairs of
            // name-in-archive and source path. The name inside the archive is therefore free to
            // differ from the file on disk, which is how an entry such as "../evil" gets in.
            const QString source = work + QStringLiteral("/%1.bin").arg(i);
            QFile file(source);
            file.open(QIODevice::WriteOnly);
            file.write(entries.at(i).second);
            pack.append({entries.at(i).first, source});
        }
        const QString archive = work + QStringLiteral("/archive.zip");
        // When packing fails, the result is empty bytes, so the server serves an empty body
        // instead of the test stopping here.
        if (!ZipArchive::Pack(archive, pack))
            return {};
        QFile file(archive);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // What one installation produced, each list in signal order. started holds the programs given
    // to the starter, which the starter reports as launched.
    struct Run {
        QStringList started;
        QStringList statuses;
        QList<int> progress;
        QStringList downloaded;
    };

    // Runs one installation from `address` into `folder` and waits for it.
    Run install(const QUrl &address, const QString &folder, bool reachable = true)
    {
        Run run;
        SetupDownload download;
        download.SetDownloadFolder(folder);
        // Replaces the reachability check. With reachable false, the tests expect the run to stop
        // after the connecting status without sending any request.
        download.SetConnectionTest([reachable](const QUrl &) { return reachable; });
        // Records the program instead of launching it and returns success, so a test sees exactly
        // which file would have been run.
        download.SetProgramStarter([&run](const QString &program) {
            run.started.append(program);
            return true;
        });
        // These lambdas capture run by reference. That is sound because download is destroyed when
        // install returns, and Qt drops a sender's connections when the sender is destroyed.
        connect(&download, &SetupDownload::StatusChanged, this,
                [&run](const QString &text) { run.statuses.append(text); });
        connect(&download, &SetupDownload::ProgressChanged, this,
                [&run](int percent) { run.progress.append(percent); });
        connect(&download, &SetupDownload::FileDownloaded, this,
                [&run](const QString &path) { run.downloaded.append(path); });
        // The spy exists before the run starts, so a Finished emitted at any point during the run
        // is caught.
        QSignalSpy finished(&download, &SetupDownload::Finished);

        download.IniciaInstalacao(address);
        // If the run already ended inside IniciaInstalacao there is nothing to wait for; otherwise
        // it waits up to 10 s for Finished. A timeout is not checked here, so a stuck run shows up
        // as failed comparisons in the caller.
        if (download.IsRunning())
            finished.wait(10000);
        return run;
    }

    // Serves an archive of those entries at `path` on the loopback address
    // and installs from there into `folder`.
    Run installServed(const QString &path, const QList<QPair<QString, QByteArray>> &entries, const QString &folder)
    {
        // The server only has to live for this call, because install does not return until the run
        // has finished or timed out.
        LoopbackHttpServer server;
        server.addFile(path, makeZip(entries));
        return install(server.url(path), folder);
    }

private slots:
    // Happy path: the archive is saved under its URL name, every entry is unpacked including the
    // one in a subfolder, and the setup.exe from it is started.
    void downloadsUnpacksAndStartsTheSetup()
    {
        const QString folder = m_dir.filePath(QStringLiteral("good"));

        const Run run = installServed(QStringLiteral("/ZentUpdaterSetup.zip"),
                                      {{QStringLiteral("setup.exe"), "MZ setup"},
                                       {QStringLiteral("dados/leia.txt"), "leia"}},
                                      folder);

        // Statuses are expected to begin with the connecting message and end with the downloading
        // one, which names the archive taken from the URL path.
        QCOMPARE(run.statuses.first(), QStringLiteral("Conectando ao servidor..."));
        QCOMPARE(run.statuses.last(), QStringLiteral("Baixando ZentUpdaterSetup.zip..."));
        QVERIFY(!run.progress.isEmpty());
        QCOMPARE(run.progress.last(), 100);
        // FileDownloaded reports the archive saved inside the download folder under the last
        // segment of the URL.
        QCOMPARE(run.downloaded, QStringList(folder + QStringLiteral("/ZentUpdaterSetup.zip")));
        QCOMPARE(run.started, QStringList(folder + QStringLiteral("/setup.exe")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/dados/leia.txt")));
    }

    // A setup.exe left in the folder beforehand must not be started when the new archive has none,
    // even though the download itself counts as done.
    void setupLeftOverFromBeforeIsNotStarted()
    {
        const QString folder = m_dir.filePath(QStringLiteral("stale"));
        QDir().mkpath(folder);
        QFile stale(folder + QStringLiteral("/setup.exe"));
        stale.open(QIODevice::WriteOnly);
        stale.close();

        const Run run = installServed(QStringLiteral("/s.zip"), {{QStringLiteral("leia.txt"), "leia"}}, folder);

        QCOMPARE(run.downloaded.size(), 1);
        QVERIFY(run.started.isEmpty());
    }

    // The archive pairs a valid setup.exe with ../evil. Nothing may be written above the download
    // folder, and the whole archive is expected to be refused, so not even its valid setup.exe is
    // unpacked or started.
    void archiveClimbingOutOfItsFolderIsRefused()
    {
        const QString outer = m_dir.filePath(QStringLiteral("outer"));
        const QString folder = outer + QStringLiteral("/download");

        const Run run = installServed(QStringLiteral("/evil.zip"),
                                      {{QStringLiteral("setup.exe"), "MZ setup"}, {QStringLiteral("../evil"), "evil"}},
                                      folder);

        QCOMPARE(run.downloaded.size(), 1);
        QVERIFY(run.started.isEmpty());
        QVERIFY(!QFile::exists(outer + QStringLiteral("/evil")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/setup.exe")));
    }

    // Two failures: a path the server does not have, and /cut.zip, which is registered with
    // addFile's third argument set. That is the case this row calls a cut connection.
    void failedDownloadsStartNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << QStringLiteral("/nao-existe.zip");
        QTest::newRow("connection cut") << QStringLiteral("/cut.zip");
    }

    void failedDownloadsStartNothing()
    {
        QFETCH(QString, path);
        LoopbackHttpServer server;
        server.addFile(QStringLiteral("/cut.zip"),
                       makeZip({{QStringLiteral("setup.exe"), QByteArray(4096, 'x')}}), true);
        const QString folder = m_dir.filePath(QStringLiteral("failed"));

        const Run run = install(server.url(path), folder);

        // Exactly one request shows the download was tried once and not retried.
        QCOMPARE(server.requests, 1);
        QVERIFY(run.downloaded.isEmpty());
        QVERIFY(run.started.isEmpty());
        // Only files are listed, so this check holds whether or not the run created the folder.
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty()); // no half archive left
    }

    // With the connection test returning false, the connecting status is the only one emitted and
    // the server never receives a request.
    void unreachableAddressStopsAfterConnecting()
    {
        LoopbackHttpServer server;
        server.addFile(QStringLiteral("/s.zip"), makeZip({{QStringLiteral("setup.exe"), "MZ"}}));

        const Run run = install(server.url(QStringLiteral("/s.zip")),
                                m_dir.filePath(QStringLiteral("offline")), false);

        QCOMPARE(run.statuses, QStringList(QStringLiteral("Conectando ao servidor...")));
        QCOMPARE(server.requests, 0);
        QVERIFY(run.started.isEmpty());
    }

    // Calls the real ConnectionLooksAvailable with no server running: loopback given by IP and by
    // the name localhost must both pass.
    void loopbackAddressesCountAsReachable()
    {
        QVERIFY(ConnectionLooksAvailable(QUrl(QStringLiteral("http://127.0.0.1:8080/x.zip"))));
        QVERIFY(ConnectionLooksAvailable(QUrl(QStringLiteral("http://localhost/x.zip"))));
    }

    // The expected names amount to this: the last path segment after percent-decoding.
    // "..%2Fx.zip" becomes "../x.zip" and only "x.zip" is kept. "se%3Ftup.zip" becomes
    // "se?tup.zip" and the reserved "?" is dropped. An empty segment, or one that decodes to "..",
    // falls back to "setup.zip".
    void archiveNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "http://127.0.0.1/a/Setup.zip" << "Setup.zip";
        QTest::newRow("no file") << "http://127.0.0.1/a/" << "setup.zip";
        QTest::newRow("encoded slash") << "http://127.0.0.1/a/..%2Fx.zip" << "x.zip";
        QTest::newRow("reserved character") << "http://127.0.0.1/a/se%3Ftup.zip" << "setup.zip";
        QTest::newRow("parent") << "http://127.0.0.1/a/%2E%2E" << "setup.zip";
    }

    void archiveNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(SetupDownload::ArchiveNameFor(QUrl(address)), name);
    }
};

// The .moc include below is required because the Q_OBJECT class is declared in this .cpp file, not
// in a header.
ZENT_TEST_MAIN_CORE(TestSetupDownload)
#include "tst_setupdownload.moc"
