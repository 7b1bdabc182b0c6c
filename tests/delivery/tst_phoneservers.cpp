/*
 * Tests the pieces that serve a compiled project to phones: the manifest written from a read-back
 * device file, the reader of that device file, the address and URL text, the mapping of request
 * paths to files below the output folder, the HTTP service, its request log, and the broadcast
 * beacon. Manifest tests compile a sample project, read its screen.xml back with ReadScreenXml,
 * and pass the menus to WriteFileList or CollectManifestNames. Server tests start a
 * ScreenFileService on localhost, on port 0 or a chosen port, and send raw requests with rawGet.
 * The library-loading test is declared first because QtTest runs slots in declaration order.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "RawHttpGet.h"
#include "bindings/AutomationVocabulary.h"
#include "delivery/CompileProject.h"
#include "delivery/server/DeviceFileReader.h"
#include "delivery/server/DiscoveryBeacon.h"
#include "delivery/server/FileManifest.h"
#include "delivery/server/MicroHttpd.h"
#include "delivery/server/RequestLog.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/PortInUse.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QXmlStreamReader>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace deliverysamples;

namespace {

// The manifest as "name url" lines, in file order.
QStringList manifestEntries(const QString &path)
{
    QStringList out;
    QFile file(path);
    // A missing file gives one marker entry, so the comparison fails with a readable list rather
    // than an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {u"(no file)"_s};
    QXmlStreamReader xml(&file);
    // The root element is entered by the first call; ARQUIVOS is also entered so its ARQUIVO
    // children are visited, while every other element, and each ARQUIVO once its attributes are
    // read, is skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"ARQUIVOS"_s)
            continue;
        if (xml.name() == u"ARQUIVO"_s) {
            QStringList attrs;
            for (const QXmlStreamAttribute &a : xml.attributes())
                attrs.append(a.name().toString() + u'=' + a.value().toString());
            out.append(attrs.join(u' '));
        }
        xml.skipCurrentElement();
    }
    return out;
}

QString entry(const QString &name, const QString &url)
{
    // Same form manifestEntries produces for an entry with the two expected attributes.
    return u"arquivo_nome="_s + name + u" arquivo_caminho="_s + url;
}

const ServerUrls urls = UrlsForAddress(u"10.0.0.5:8099"_s);

// An action that plays the sound file.
TFuncoes soundAction(const QString &file)
{
    return SampleAction(ActionSound, 0, file);
}

} // namespace

class TestPhoneServers : public QObject {
    Q_OBJECT

private slots:
    // First, while no server has started in this process.
    void httpLibraryLoadsWhenAServerFirstStarts();
    void manifestOfCompiledProject();
    void manifestNames_data();
    void manifestNames();
    void readerJoinsColoursAndActions();
    void readerRefusesBrokenFile();
    void addressText_data();
    void addressText();

    // servedPath checks the path mapping alone; the service tests further down check the same
    // through a running server.
    void servedPath_data();
    void servedPath();
    void serviceAnswersOverHttp();
    void requestLogKeepsTheNewest();
    void serviceRefusesEscapes_data();
    void serviceRefusesEscapes();
    void fixedPortInUse();
    void stopReleasesPort();

    void beaconSendsPayload();
    void beaconStopsAndReleases();
};

void TestPhoneServers::manifestOfCompiledProject()
{
    TempProject place;
    placeFiles(place.folders);
    const CompileResult compiled =
        CompileProject(CompileSampleProject(), place.folders, CompileSampleFeedbackTable(), CompileOptions{},
                       nullptr);
    QVERIFY2(compiled.ok, qPrintable(compiled.error));

    TMenu_Geral menus;
    QString error;
    // The manifest is built from the device file as read back, not from the project in memory.
    QVERIFY2(ReadScreenXml(place.folders.ScreenXmlFile, menus, &error), qPrintable(error));
    const QString manifest = place.folders.OutputFolder + FileManifestName;
    QVERIFY2(WriteFileList(menus, urls, manifest, &error), qPrintable(error));

    const QString base = u"http://10.0.0.5:8099/"_s;
    // The missing on picture and the 8-byte background were not copied, so
    // the device file does not name them; the slider's sound is not looked at.
    QCOMPARE(manifestEntries(manifest),
             (QStringList{entry(u"screen.xml"_s, base + u"screen.xml"_s),
                          entry(u"T_0.png"_s, base + u"Images/T_0.png"_s),
                          entry(u"B_0_1_1.png"_s, base + u"Images/B_0_1_1.png"_s),
                          entry(u"TB_0_4_1.png"_s, base + u"Images/TB_0_4_1.png"_s),
                          entry(u"F_off.png"_s, base + u"Images/F_off.png"_s),
                          entry(u"Sound_1.wav"_s, base + u"Sounds/Sound_1.wav"_s)}));
    QVERIFY(readAll(manifest).startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));

    // Writing into a folder that does not exist must fail, with an error naming the file.
    QVERIFY(!WriteFileList(menus, urls, place.folders.OutputFolder + u"none/arquivos.xml"_s, &error));
    QVERIFY(error.contains(u"arquivos.xml"_s));
}

void TestPhoneServers::manifestNames_data()
{
    QTest::addColumn<TMenu_Geral>("menus");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("sounds");

    const TJanelas background = SampleScreen().image(u"fundo.png"_s);
    // One picture used on two screens is listed once.
    QTest::newRow("same background on two screens")
        << oneMenu({background, background}) << QStringList{u"fundo.png"_s} << QStringList{};

    const TJanelas shared = SampleScreen().image(u"x.png"_s).add(SampleButton().image(u"x.png"_s));
    QTest::newRow("screen and button share a picture") << oneMenu({shared}) << QStringList{u"x.png"_s} << QStringList{};

    const TJanelas ring = SampleScreen().add(SampleButton().image(u"bell"_s).actions({soundAction(u"bell"_s)}));
    // A sound and a picture of one name appear in both lists: names are deduplicated within each
    // list, not across them.
    QTest::newRow("sound and picture of one name") << oneMenu({ring}) << QStringList{u"bell"_s} << QStringList{u"bell"_s};

    const TJanelas mixed =
        SampleScreen()
            .add(SampleSlider()
                     .edit([](TTrackBars &slider) { slider.thumbimage = u"t.png"_s; })
                     .actions({soundAction(u"slider.wav"_s)}))
            .add(SampleFeedbackButton()
                     .states({}, {}, u"On.png"_s, u"on.png"_s)
                     .actions({soundAction({}), soundAction(u"s.wav"_s)}));
    // The expected lists show first-seen order, On.png and on.png kept apart by letter case, empty
    // picture and sound names dropped, and the slider's thumb picture kept while its sound is left
    // out.
    QTest::newRow("order, letter case, empty names, slider sounds")
        << oneMenu({mixed}) << QStringList{u"t.png"_s, u"On.png"_s, u"on.png"_s} << QStringList{u"s.wav"_s};
}

void TestPhoneServers::manifestNames()
{
    QFETCH(TMenu_Geral, menus);
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, sounds);
    const ManifestNames names = CollectManifestNames(menus);
    QCOMPARE(names.pictures, pictures);
    QCOMPARE(names.sounds, sounds);
}

void TestPhoneServers::readerJoinsColoursAndActions()
{
    QFile file(QStringLiteral(ZENT_TEST_DATA_DIR "/sample_screen.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Starting with three entries shows the reader replaces the list: only the two menus in the
    // file remain.
    TMenu_Geral menus(3); // emptied first
    QString error;
    QVERIFY2(ReadScreenXml(&file, menus, &error), qPrintable(error));
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0].nome, u"Principal"_s);
    const TJanelas &screen = menus[0].janelas[0];
    QCOMPARE(screen.cor, 0x00FF8040);
    QCOMPARE(screen.imagem, u"T_0.png"_s);
    QCOMPARE(screen.botoes.size(), 2);
    QCOMPARE(screen.botoes[0].acoes.size(), 3);
    QCOMPARE(screen.botoes[0].acoes[2].modulo, u"Sound_1.wav"_s);
    QCOMPARE(screen.botoes[0].color, 0x000000FF);
    QCOMPARE(screen.botoesfb[0].imagemoff, u"F_off.png"_s);
    QCOMPARE(screen.trackbars.size(), 1);
    QCOMPARE(screen.trackbars[0].thumbimage, u"TB_0_4_1.png"_s);
}

void TestPhoneServers::readerRefusesBrokenFile()
{
    QBuffer broken;
    // A non-numeric j_numero makes the whole read fail with a message.
    broken.setData("<ZENTCOMPILER><MENUS><MENU menu_nome=\"a\"><JANELA j_numero=\"x\"/></MENU></MENUS></ZENTCOMPILER>");
    QVERIFY(broken.open(QIODevice::ReadOnly));
    TMenu_Geral menus;
    QString error;
    QVERIFY(!ReadScreenXml(&broken, menus, &error));
    QVERIFY(!error.isEmpty());

    // The path overload reports an unopenable file with its name in the error.
    QVERIFY(!ReadScreenXml(u"/nonexistent/screen.xml"_s, menus, &error));
    QVERIFY(error.contains(u"screen.xml"_s));
}

void TestPhoneServers::addressText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("baseUrl");
    // Mode 0 uses the PC address and port and ignores the host; mode 1 uses the host as given, and
    // an empty host falls back to the PC address and port.
    QTest::newRow("PC address") << 0 << u"casa.example:9000"_s << u"http://192.168.0.7:8099/"_s;
    QTest::newRow("host with its own port") << 1 << u"casa.example:9000"_s << u"http://casa.example:9000/"_s;
    QTest::newRow("empty host") << 1 << QString() << u"http://192.168.0.7:8099/"_s;
}

void TestPhoneServers::addressText()
{
    QFETCH(int, mode);
    QFETCH(QString, host);
    QFETCH(QString, baseUrl);
    const QString address = ServerAddressText(AddressMode(mode), u"192.168.0.7"_s, u"8099"_s, host);
    // Images and Sounds URLs are always the base URL with those folder names appended.
    const ServerUrls u = UrlsForAddress(address);
    QCOMPARE(u.BaseUrl, baseUrl);
    QCOMPARE(u.ImagesUrl, u.BaseUrl + u"Images/"_s);
    QCOMPARE(u.SoundsUrl, u.BaseUrl + u"Sounds/"_s);
}

void TestPhoneServers::servedPath_data()
{
    QTest::addColumn<QString>("path");
    // Empty expected value means no file is served for that path.
    QTest::addColumn<QString>("served"); // relative to the output folder, empty for none
    QTest::newRow("manifest") << u"/arquivos.xml"_s << u"arquivos.xml"_s;
    QTest::newRow("picture") << u"/Images/T_0.png"_s << u"Images/T_0.png"_s;
    // Backslashes count as separators.
    QTest::newRow("backslashes") << u"/Images\\T_0.png"_s << u"Images/T_0.png"_s;
    QTest::newRow("missing") << u"/Images/none.png"_s << QString();
    QTest::newRow("folder") << u"/Images"_s << QString();
    QTest::newRow("parent") << u"/../secret.txt"_s << QString();
    QTest::newRow("parent by backslash") << u"/..\\secret.txt"_s << QString();
    QTest::newRow("parent inside") << u"/Images/../../secret.txt"_s << QString();
    // Any parent step is refused, even one that ends back inside the output folder.
    QTest::newRow("parent that comes back") << u"/Images/../arquivos.xml"_s << QString();
    QTest::newRow("link out") << u"/Images/link.txt"_s << QString();
    // Reaches the project folder through the folder link made below.
    QTest::newRow("folder link out") << u"/Fora/secret.txt"_s << QString();
}

void TestPhoneServers::servedPath()
{
    TempProject place;
    writeFile(place.folders.OutputFolder + u"arquivos.xml"_s, "<ARQUIVOS/>");
    writeFile(place.folders.OutputImagesFolder + u"T_0.png"_s, "picture");
    writeFile(place.folders.ProjectFolder + u"secret.txt"_s, "secret");
    // A file link and a folder link both point from the output folder into the project folder,
    // where secret.txt lies.
    QVERIFY(QFile::link(place.folders.ProjectFolder + u"secret.txt"_s, place.folders.OutputImagesFolder + u"link.txt"_s));
    QVERIFY(QFile::link(place.folders.ProjectFolder, place.folders.OutputFolder + u"Fora"_s));

    QFETCH(QString, path);
    QFETCH(QString, served);
    const QString got = ServedFilePath(place.folders.OutputFolder, path);
    // A served path is compared as the absolute path of the file below the output folder.
    QCOMPARE(got, served.isEmpty() ? QString() : QFileInfo(place.folders.OutputFolder + served).absoluteFilePath());
}

void TestPhoneServers::httpLibraryLoadsWhenAServerFirstStarts()
{
    // Looks for the HTTP library among the process's mapped files, which /proc/self/maps lists on
    // Linux.
    const auto mapped = [] {
        QFile maps(u"/proc/self/maps"_s);
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmicrohttpd");
    };
    // Not yet mapped, which holds only while no earlier slot has started a server.
    QVERIFY(!mapped());
    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    QString error;
    QVERIFY2(service.start(0, &error), qPrintable(error));
    QVERIFY(mapped());
    // This page is served even though no root folder was set.
    QCOMPARE(rawGet(service.serverPort(), "/aurea.html").status, 200);
    service.stop();
    // Once loaded, the same entry points serve every later server.
    QVERIFY(MicroHttpd::load() == MicroHttpd::load());
    QVERIFY(MicroHttpd::load());
}

void TestPhoneServers::serviceAnswersOverHttp()
{
    TempProject place;
    writeFile(place.folders.OutputFolder + u"arquivos.xml"_s, "<ARQUIVOS/>");
    writeFile(place.folders.OutputImagesFolder + u"B_0_1_1.png"_s, pictureBytes(u"B_0_1_1.png"_s));

    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    service.setRootFolder(place.folders.OutputFolder);
    QStringList log;
    connect(&service, &ScreenFileService::requestLogged, this, [&](const QString &line) { log.append(line); });
    QString error;
    QVERIFY2(service.start(0, &error), qPrintable(error));
    const quint16 port = service.serverPort();

    // The bare root path answers with the manifest's content.
    HttpReply reply = rawGet(port, "/");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("<ARQUIVOS/>"));

    reply = rawGet(port, "/Images/B_0_1_1.png");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, pictureBytes(u"B_0_1_1.png"_s));

    // Paths arrive percent-decoded.
    reply = rawGet(port, "/Images/B%5F0%5F1%5F1.png");
    QCOMPARE(reply.status, 200);

    // Files go with no content type, as ever.
    QVERIFY(!reply.headers.toLower().contains("content-type"));

    reply = rawGet(port, "/AUREA.HTML");
    QCOMPARE(reply.status, 200);

    // The query string is not part of the path repeated in the not-found message.
    reply = rawGet(port, "/Images/nada.png?x=1");
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.body, QByteArray("The requested URL /Images/nada.png was not found on this server."));
    // The page repeats the path: it goes as plain text, so no browser takes
    // markup in a path for a page.
    reply = rawGet(port, "/%3Cscript%3Ealert(1)%3C/script%3E");
    QCOMPARE(reply.status, 404);
    // The decoded path comes back unescaped in the body, which is why the plain-text type and
    // nosniff header matter.
    QVERIFY(reply.body.contains("<script>"));
    QVERIFY2(reply.headers.contains("\r\nContent-Type: text/plain; charset=utf-8"), reply.headers.constData());
    QVERIFY(reply.headers.contains("\r\nX-Content-Type-Options: nosniff"));

    // The server's threads hand the lines over once the replies are out.
    QTRY_COMPARE(log, (QStringList{u"Arquivo /arquivos.xml OK."_s, u"Arquivo /Images/B_0_1_1.png OK."_s,
                               u"Arquivo /Images/B_0_1_1.png OK."_s,
                               u"Arquivo /Images/nada.png OK."_s,
                               u"Arquivo /<script>alert(1)</script> OK."_s}));
}

void TestPhoneServers::requestLogKeepsTheNewest()
{
    // Holds at most 1000 paths and cuts each to 8 bytes.
    RequestLog log(1000, 8);
    // The first claim wins; the next is refused until the claim is released.
    QVERIFY(log.claimHandOver());
    QVERIFY(!log.claimHandOver()); // one wakes the window, not every thread

    // Four server threads at once, far more paths than the log holds.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 5000; ++i)
                log.add(QByteArray("/" + QByteArray::number(t) + "/" + QByteArray::number(i) + "-cut-here").constData());
        });
    }
    for (std::thread &t : threads)
        t.join();
    const QList<QByteArray> paths = log.take();
    // Only 1000 of the 20000 added paths are kept.
    QCOMPARE(paths.size(), 1000);
    QList<int> last(4, -1);
    for (const QByteArray &path : paths) {
        QVERIFY2(path.size() <= 8, path.constData());
        const QList<QByteArray> parts = path.split('/');
        const int thread = parts.value(1).toInt();
        // Takes the number before the dash, e.g. /0/0-cut gives 0; numbers stay below 5000, so
        // four digits and the dash always fit in 8 bytes.
        const int number = parts.value(2).left(parts.value(2).indexOf('-')).toInt();
        QVERIFY(number > last[thread]); // each thread's paths in their order
        last[thread] = number;
    }
    // take empties the log.
    QVERIFY(log.take().isEmpty());

    // A path that came while the claim was held is not left behind.
    log.add("/late");
    // A path added during the claim makes the release return true, telling the caller to take
    // again; with nothing waiting the release returns false, and the claim can be won once more.
    QVERIFY(log.releaseHandOver());
    QCOMPARE(log.take(), QList<QByteArray>{"/late"});
    QVERIFY(!log.releaseHandOver());
    QVERIFY(log.claimHandOver());
}

void TestPhoneServers::serviceRefusesEscapes_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("parent") << QByteArray("/../secret.txt");
    QTest::newRow("encoded dots") << QByteArray("/%2e%2e/secret.txt");
    QTest::newRow("encoded slash") << QByteArray("/..%2Fsecret.txt");
    QTest::newRow("encoded backslash") << QByteArray("/..%5Csecret.txt");
    QTest::newRow("inner parent") << QByteArray("/Images/../../secret.txt");
    QTest::newRow("link out") << QByteArray("/Images/link.txt");
    // Replaced in the test with the secret's absolute path, percent-encoded except for slashes.
    QTest::newRow("absolute") << QByteArray("ABSOLUTE");
}

void TestPhoneServers::serviceRefusesEscapes()
{
    TempProject place;
    writeFile(place.folders.ProjectFolder + u"secret.txt"_s, "SECRET-CONTENT");
    QVERIFY(QFile::link(place.folders.ProjectFolder + u"secret.txt"_s, place.folders.OutputImagesFolder + u"link.txt"_s));

    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    service.setRootFolder(place.folders.OutputFolder);
    QVERIFY(service.start(0));

    QFETCH(QByteArray, target);
    if (target == "ABSOLUTE")
        target = "/" + QUrl::toPercentEncoding(place.folders.ProjectFolder + u"secret.txt"_s, "/");
    const HttpReply reply = rawGet(service.serverPort(), target);
    QCOMPARE(reply.status, 404);
    QVERIFY(!reply.body.contains("SECRET-CONTENT"));
    // Refusals answer with the same not-found body as missing files, never the secret's content.
    QVERIFY(reply.body.startsWith("The requested URL "));
}

void TestPhoneServers::fixedPortInUse()
{
    QTcpServer holder;
    // Port 0 lets the holder take a free port, which the service then finds in use.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));

    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    QString error;
    QVERIFY(!service.start(holder.serverPort(), &error));
    QCOMPARE(error, PortInUseMessage);
    // The exact text is checked as well as the shared constant.
    QCOMPARE(error, u"Ja existe um programa da Zentavo aberto no computador."_s);
    QVERIFY(!service.isListening());
}

void TestPhoneServers::stopReleasesPort()
{
    // A known port lets the test listen on it again after stop.
    const quint16 port = freePort();
    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    QVERIFY(service.start(port));
    QCOMPARE(service.serverPort(), port);
    // A second start on the same port replaces the running listener.
    QString error;
    // Starting on the port the service already holds succeeds rather than finding it in use.
    QVERIFY2(service.start(port, &error), qPrintable(error));
    service.stop();
    QVERIFY(!service.isListening());

    QTcpServer next;
    // Listening succeeds only if stop freed the port.
    QVERIFY2(next.listen(QHostAddress::LocalHost, port), qPrintable(next.errorString()));
}

void TestPhoneServers::beaconSendsPayload()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    // The payload is a fixed five bytes, compared as they stand.
    QCOMPARE(DiscoveryBeacon::payload(), QByteArray("\xC8\x01\x00\x02\xFF", 5));

    DiscoveryBeacon beacon;
    // Defaults are the broadcast address on port 8780, every 50 ms for 30000 ms.
    QCOMPARE(beacon.destinationAddress(), QHostAddress(QHostAddress::Broadcast));
    QCOMPARE(beacon.destinationPort(), quint16(8780));
    QCOMPARE(beacon.interval(), 50);
    QCOMPARE(beacon.duration(), 30000);

    beacon.setDestination(QHostAddress::LocalHost, receiver.localPort());
    beacon.setInterval(5);
    beacon.setDuration(15);
    beacon.start();
    // 5, 10 and 15 ms are within the duration, 20 is not: four datagrams.
    QTRY_VERIFY(!beacon.isActive());
    // The count is read after the beacon has ended by itself.
    QCOMPARE(beacon.sentCount(), 4);
    QList<QByteArray> received;
    // Drains whatever datagrams have arrived on each try, until four are in or 5 s pass.
    QTRY_COMPARE_WITH_TIMEOUT((
        [&] {
            while (receiver.hasPendingDatagrams()) {
                QByteArray d(int(receiver.pendingDatagramSize()), '\0');
                receiver.readDatagram(d.data(), d.size());
                received.append(d);
            }
            return received.size();
        }()),
        4, 5000);
    for (const QByteArray &d : received)
        QCOMPARE(d, DiscoveryBeacon::payload());
}

void TestPhoneServers::beaconStopsAndReleases()
{
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    DiscoveryBeacon beacon;
    beacon.setDestination(QHostAddress::LocalHost, receiver.localPort());
    beacon.setInterval(5);
    beacon.setDuration(60000);
    beacon.start();
    // The long duration means only stop can end this beacon.
    QTRY_VERIFY(beacon.sentCount() >= 2);
    beacon.stop();
    QVERIFY(!beacon.isActive());
    // Stopping resets the elapsed time to zero.
    QCOMPARE(beacon.elapsed(), 0);
    const int sent = beacon.sentCount();
    // Thirty milliseconds is six intervals, so a beacon still running would have sent more.
    QTest::qWait(30);
    QCOMPARE(beacon.sentCount(), sent);
}

ZENT_TEST_MAIN_CORE(TestPhoneServers)
#include "tst_phoneservers.moc"
