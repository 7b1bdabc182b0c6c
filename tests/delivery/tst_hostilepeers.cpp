// The phone server against peers that do not behave: raw sockets on
// loopback only, every wait bounded. The server runs on its own threads, so
// the test blocks on its sockets freely.

#include "ZentTest.h"

#include "DeliverySamples.h"
#include "RawHttpGet.h"
#include "ResidentMemory.h"
#include "delivery/server/ScreenFileService.h"

#include <QElapsedTimer>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace deliverysamples;

namespace {

constexpr int WaitMs = RawConnection::WaitMs;

// A well-behaved phone asking for the manifest on a connection of its own.
RawReply manifestFor(quint16 port)
{
    RawConnection phone(port);
    if (!phone.connected() || !phone.send(getRequest("/")))
        return {};
    return phone.readReply();
}

// The manifest, asking again on a new connection while the server turns
// peers away, until it answers or ms have passed.
RawReply manifestWithin(quint16 port, int ms)
{
    QElapsedTimer clock;
    clock.start();
    RawReply reply;
    while ((reply = manifestFor(port)).status == 0 && clock.elapsed() < ms)
        QThread::msleep(50);
    return reply;
}

// A served output folder, and beside it a file no request may reach.
struct ServedFolder {
    TempProject place;
    ScreenFileService service;

    explicit ServedFolder(int idleSeconds = ScreenFileService::DefaultIdleTimeoutSeconds)
    {
        writeFile(place.folders.OutputFolder + u"arquivos.xml"_s, "<ARQUIVOS/>");
        writeFile(place.folders.OutputImagesFolder + u"T_0.png"_s, pictureBytes(u"T_0.png"_s));
        writeFile(place.folders.ProjectFolder + u"secret.txt"_s, "SECRET-CONTENT");
        service.setListenAddress(QHostAddress::LocalHost);
        service.setRootFolder(place.folders.OutputFolder);
        service.setIdleTimeout(idleSeconds);
    }
    quint16 port() const { return service.serverPort(); }
};

} // namespace

class TestHostilePeers : public QObject {
    Q_OBJECT

private slots:
    void oversizedRequests_data();
    void oversizedRequests();
    void idleFlood_data();
    void idleFlood();
    void slowSenders();
    void headsHaveATimeLimit_data();
    void headsHaveATimeLimit();
    void fullServerMakesRoomForAPhone();
    void connectionEndsAsAsked_data();
    void connectionEndsAsAsked();
    void traversalFindsNothingOutside_data();
    void traversalFindsNothingOutside();
};

void TestHostilePeers::oversizedRequests_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("endless"); // bytes of padding sent after the head, 0 for none
    QTest::addColumn<QList<int>>("answers"); // accepted statuses, 0 for a close

    const QList<int> refused{431, 414, 0};
    QTest::newRow("one header line over the cap")
        << QByteArray(getRequest("/", "X-Pad: " + QByteArray(64 * 1024, 'a') + "\r\n")) << qint64(0) << refused;
    QByteArray manyLines;
    for (int i = 0; i < 4000; ++i)
        manyLines += "X-Line-" + QByteArray::number(i) + ": " + QByteArray(16, 'b') + "\r\n";
    QTest::newRow("many header lines over the cap") << getRequest("/", manyLines) << qint64(0) << refused;
    QTest::newRow("request line over the cap")
        << getRequest("/" + QByteArray(64 * 1024, 'c')) << qint64(0) << refused;
    // The head never ends: the server must stop reading long before.
    QTest::newRow("endless header")
        << QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: ") << qint64(256) * 1024 * 1024 << refused;
    // A body is never kept: the reply goes out at once and the rest is not read.
    QTest::newRow("endless body")
        << QByteArray("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n")
        << qint64(256) * 1024 * 1024 << QList<int>{200, 0};
    // What a phone sends stays well inside.
    QTest::newRow("a large but fair head")
        << getRequest("/", "User-Agent: " + QByteArray(12 * 1024, 'd') + "\r\n") << qint64(0) << QList<int>{200};
}

void TestHostilePeers::oversizedRequests()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, endless);
    QFETCH(QList<int>, answers);

    ServedFolder served;
    QVERIFY(served.service.start(0));
    const qint64 before = ResidentKiB();

    RawConnection peer(served.port());
    QVERIFY(peer.connected());
    bool taken = peer.send(head);
    const QByteArray padding(1024 * 1024, 'e');
    for (qint64 sent = 0; taken && sent < endless; sent += padding.size())
        taken = peer.send(padding);
    const RawReply reply = peer.readReply();
    QVERIFY2(answers.contains(reply.status), reply.head.constData());
    if (endless > 0)
        QVERIFY2(!taken, "the server read the endless request to its end");

    // The server keeps answering others, and kept nothing of the request.
    QCOMPARE(manifestFor(served.port()).body, QByteArray("<ARQUIVOS/>"));
    QVERIFY2(ResidentKiB() - before < 16 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(ResidentKiB() - before)));
}

void TestHostilePeers::idleFlood_data()
{
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<bool>("servedAtOnce");
    // Past its own share: the other peers do not even notice.
    QTest::newRow("one address") << QStringList{u"127.0.0.2"_s} << 200 << true;
    // Past the whole server's limit: the idle ones are closed in time and
    // the server answers again.
    QTest::newRow("many addresses") << QStringList{u"127.0.0.2"_s, u"127.0.0.3"_s, u"127.0.0.4"_s, u"127.0.0.5"_s,
                                                   u"127.0.0.6"_s}
                                    << 60 << false;
}

void TestHostilePeers::idleFlood()
{
    QFETCH(QStringList, from);
    QFETCH(int, perAddress);
    QFETCH(bool, servedAtOnce);

    ServedFolder served(1);
    QVERIFY(served.service.start(0));
    const qint64 before = ResidentKiB();

    std::vector<std::unique_ptr<RawConnection>> flood;
    for (const QString &address : from) {
        const QByteArray source = address.toLatin1();
        for (int i = 0; i < perAddress; ++i) {
            flood.push_back(std::make_unique<RawConnection>(served.port(), source.constData()));
            QVERIFY(flood.back()->connected());
            // Half of them start a request and never finish it.
            if (i % 2)
                flood.back()->send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
    }

    const RawReply reply = servedAtOnce ? manifestFor(served.port()) : manifestWithin(served.port(), 4 * WaitMs);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("<ARQUIVOS/>"));
    for (const auto &idle : flood)
        QVERIFY(idle->closedByServer(WaitMs));
    QVERIFY2(ResidentKiB() - before < 16 * 1024, qPrintable(u"grew by %1 KiB"_s.arg(ResidentKiB() - before)));
}

void TestHostilePeers::slowSenders()
{
    ServedFolder served(2);
    QVERIFY(served.service.start(0));

    // Each sends its request a byte at a time, slower than any phone but
    // within the head's time limit; four addresses, each at its limit.
    const QByteArray request = getRequest("/Images/T_0.png");
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (const char *from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        for (int i = 0; i < ScreenFileService::MaxConnectionsPerAddress; ++i) {
            slow.push_back(std::make_unique<RawConnection>(served.port(), from));
            QVERIFY(slow.back()->connected());
        }
    }
    RawConnection phone(served.port());
    QVERIFY(phone.connected());
    for (qsizetype at = 0; at < request.size(); ++at) {
        for (const auto &peer : slow)
            QVERIFY(peer->send(request.mid(at, 1)));
        // Meanwhile a phone's requests are answered one after another.
        if (at % 4 == 0) {
            QVERIFY(phone.send(getRequest("/")));
            QCOMPARE(phone.readReply().body, QByteArray("<ARQUIVOS/>"));
        }
        QThread::msleep(15);
    }
    for (const auto &peer : slow)
        QCOMPARE(peer->readReply().body, pictureBytes(u"T_0.png"_s));
}

void TestHostilePeers::headsHaveATimeLimit_data()
{
    QTest::addColumn<bool>("afterARequest");
    // A peer that trickles its head never goes idle, yet is closed.
    QTest::newRow("first head") << false;
    // So is a kept-alive connection whose next head does not come whole.
    QTest::newRow("head after a reply") << true;
}

void TestHostilePeers::headsHaveATimeLimit()
{
    QFETCH(bool, afterARequest);

    ServedFolder served; // idle for 30 s before the idle time-out
    served.service.setHeadTimeLimit(600);
    QVERIFY(served.service.start(0));

    RawConnection peer(served.port(), "127.0.0.2");
    QVERIFY(peer.connected());
    if (afterARequest) {
        QVERIFY(peer.send(getRequest("/")));
        QCOMPARE(peer.readReply().status, 200);
    }
    const QByteArray head = getRequest("/", "X-Pad: " + QByteArray(200, 'p') + "\r\n");
    qsizetype sent = 0;
    bool closed = false;
    while (sent < head.size() && !closed) {
        closed = !peer.send(head.mid(sent, 1)) || peer.closedByServer(50);
        ++sent;
    }
    QVERIFY2(closed, "a trickled head was read to its end");
    QVERIFY(sent < head.size());
    QCOMPARE(peer.readReply().status, 0);

    // A phone's head comes whole and is answered.
    QCOMPARE(manifestFor(served.port()).body, QByteArray("<ARQUIVOS/>"));
}

void TestHostilePeers::fullServerMakesRoomForAPhone()
{
    // Neither time limit helps here: only the room made for a newcomer.
    ServedFolder served(60);
    served.service.setHeadTimeLimit(60000);
    served.service.setConnectionLimits(16, 4);
    QVERIFY(served.service.start(0));

    // Unfinished heads from five addresses, more than the server holds.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (const char *from : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}) {
        for (int i = 0; i < 4; ++i) {
            slow.push_back(std::make_unique<RawConnection>(served.port(), from));
            QVERIFY(slow.back()->connected());
            QVERIFY(slow.back()->send("GET /Images/T_0.png HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
            // Each is in before the next arrives, so their order is known.
            QTRY_COMPARE(served.service.connectionsTaken(), qint64(slow.size()));
        }
    }
    // The first ones made room for the last; the newest are kept.
    for (int i = 0; i < 4; ++i)
        QVERIFY(slow[size_t(i)]->closedByServer(WaitMs));
    QVERIFY(!slow.back()->closedByServer(100));

    // A phone gets its file on its first connection, again and again,
    // while the slow peers keep sending.
    for (int round = 0; round < 3; ++round) {
        for (const auto &peer : slow)
            peer->send("X");
        const RawReply reply = manifestFor(served.port());
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("<ARQUIVOS/>"));
    }
}

void TestHostilePeers::connectionEndsAsAsked_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("closes");
    QTest::newRow("HTTP/1.0") << getRequest("/", {}, "HTTP/1.0") << true;
    QTest::newRow("HTTP/1.0 keep-alive") << getRequest("/", "Connection: keep-alive\r\n", "HTTP/1.0") << false;
    QTest::newRow("Connection: close") << getRequest("/", "Connection: close\r\n") << true;
    QTest::newRow("HTTP/1.1") << getRequest("/") << false;
}

void TestHostilePeers::connectionEndsAsAsked()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, closes);

    ServedFolder served;
    QVERIFY(served.service.start(0));
    RawConnection phone(served.port());
    QVERIFY(phone.send(request));
    QCOMPARE(phone.readReply().body, QByteArray("<ARQUIVOS/>"));
    if (closes) {
        QVERIFY(phone.closedByServer(WaitMs));
        return;
    }
    // Kept open: the next request goes on the same connection.
    QVERIFY(phone.send(request));
    QCOMPARE(phone.readReply().body, QByteArray("<ARQUIVOS/>"));
}

void TestHostilePeers::traversalFindsNothingOutside_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("parent") << QByteArray("/../secret.txt") << 404;
    QTest::newRow("encoded dots") << QByteArray("/%2e%2e/secret.txt") << 404;
    QTest::newRow("encoded slash") << QByteArray("/..%2Fsecret.txt") << 404;
    QTest::newRow("encoded backslash") << QByteArray("/..%5Csecret.txt") << 404;
    QTest::newRow("dot then parent") << QByteArray("/./../secret.txt") << 404;
    QTest::newRow("parent deeper in") << QByteArray("/Images/../../secret.txt") << 404;
    QTest::newRow("double encoded") << QByteArray("/%252e%252e/secret.txt") << 404;
    QTest::newRow("NUL") << QByteArray("/../secret.txt%00.png") << 404;
    QTest::newRow("link to a file outside") << QByteArray("/Images/link.txt") << 404;
    QTest::newRow("link to a folder outside") << QByteArray("/Fora/secret.txt") << 404;
    QTest::newRow("absolute") << QByteArray("ABSOLUTE") << 404;
    QTest::newRow("doubled slash then absolute") << QByteArray("/ABSOLUTE") << 404;
    QTest::newRow("folder") << QByteArray("/Images") << 404;
    QTest::newRow("link that stays inside") << QByteArray("/Images/alias.png") << 200;
}

void TestHostilePeers::traversalFindsNothingOutside()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);

    ServedFolder served;
    const ProjectFolders &f = served.place.folders;
    QVERIFY(QFile::link(f.ProjectFolder + u"secret.txt"_s, f.OutputImagesFolder + u"link.txt"_s));
    QVERIFY(QFile::link(f.ProjectFolder, f.OutputFolder + u"Fora"_s));
    QCOMPARE(::symlink("T_0.png", QFile::encodeName(f.OutputImagesFolder + u"alias.png"_s).constData()), 0);
    QVERIFY(served.service.start(0));

    const QByteArray secret = QUrl::toPercentEncoding(f.ProjectFolder + u"secret.txt"_s, "/");
    target.replace("ABSOLUTE", secret.startsWith('/') ? secret : "/" + secret);
    RawConnection peer(served.port());
    QVERIFY(peer.send(getRequest(target, "Connection: close\r\n")));
    const RawReply reply = peer.readReply();
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.body.contains("SECRET-CONTENT"));
    if (status == 404) {
        QVERIFY(reply.body.startsWith("The requested URL "));
        QVERIFY(reply.head.contains("Content-Type: text/plain"));
    }
    else
        QCOMPARE(reply.body, pictureBytes(u"T_0.png"_s));
}

ZENT_TEST_MAIN_CORE(TestHostilePeers)
#include "tst_hostilepeers.moc"
