// The phone server window against hostile peers on loopback, timed:
//
// - Slow senders: 1,000 connections from 20 addresses (127.0.0.10 ...)
//   each trickle a request head that never ends, a byte every 2 s, and
//   connect again whenever the server closes them. Meanwhile a phone on an
//   address of its own (127.0.0.250) fetches the manifest and a picture
//   every few seconds on a new connection; each fetch is timed. The same
//   again with the senders spread over 100 addresses, so that the server
//   is full and has to make room.
// - Log flood: peers send as many requests as they can for a while, short
//   paths and then 15,000-character ones, to a started server window; the
//   window's event loop is watched for its longest stall, and the process's
//   resident memory before and after.
//
// Prints one "name value" line per figure.

#include "RawHttpGet.h"
#include "ResidentMemory.h"
#include "SampleProjects.h"
#include "delivery/CompileProject.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/server/DiscoveryBeacon.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/AddressWatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int SlowSenders = 1000;
constexpr int SlowByteIntervalMs = 2000;
constexpr int ReconnectDelayMs = 100;
constexpr int PhoneFetches = 12;
constexpr int PhonePauseMs = 2000;
constexpr int PhoneGiveUpMs = 30000;
constexpr int FloodSeconds = 8;
constexpr int FloodPeers = 4;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

quint32 loopback(int last)
{
    return (127u << 24) | quint32(last);
}

int connectFrom(quint32 from, quint16 port, bool blocking)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
        || (::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0 && errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Peers that trickle a head that never ends, from `addresses` addresses,
// on a thread of their own until stopped.
class SlowPeers {
public:
    SlowPeers(quint16 port, int addresses) : m_port(port), m_addresses(addresses)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~SlowPeers()
    {
        m_stop = true;
        m_thread.join();
    }
    qint64 closedByServer() const { return m_closed; }

private:
    struct Peer {
        int fd = -1;
        quint32 from = 0;
        qsizetype sent = 0;
        qint64 nextAt = 0;
    };

    void run()
    {
        static const QByteArray head = "GET /arquivos.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        std::mt19937 random(7);
        std::vector<Peer> peers(SlowSenders);
        for (size_t i = 0; i < peers.size(); ++i)
            peers[i].from = loopback(10 + int(i) % m_addresses);
        std::vector<pollfd> polled;
        while (!m_stop) {
            const qint64 now = nowMs();
            polled.clear();
            for (Peer &p : peers) {
                if (p.fd < 0 && now >= p.nextAt) {
                    p.fd = connectFrom(p.from, m_port, false);
                    p.sent = 0;
                    p.nextAt = now + qint64(random() % SlowByteIntervalMs);
                }
                if (p.fd >= 0 && now >= p.nextAt) {
                    const char byte = p.sent < head.size() ? head[p.sent] : 'a';
                    if (::send(p.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
                        ++p.sent;
                    p.nextAt = now + SlowByteIntervalMs;
                }
                if (p.fd >= 0)
                    polled.push_back({p.fd, POLLIN | POLLRDHUP, 0});
            }
            ::poll(polled.data(), polled.size(), 50);
            for (const pollfd &r : polled) {
                if (!(r.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)))
                    continue;
                char buffer[4096];
                const ssize_t n = ::recv(r.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR)))
                    continue;
                for (Peer &p : peers) {
                    if (p.fd == r.fd) {
                        ::close(p.fd);
                        p.fd = -1;
                        p.nextAt = nowMs() + ReconnectDelayMs;
                        ++m_closed;
                        break;
                    }
                }
            }
        }
        for (Peer &p : peers) {
            if (p.fd >= 0)
                ::close(p.fd);
        }
    }

    quint16 m_port;
    int m_addresses;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_closed{0};
    std::thread m_thread;
};

// A phone's visit: the manifest and a picture on one new connection; its
// time in ms, or -1 when it was not served within PhoneGiveUpMs.
qint64 phoneVisit(quint16 port, const QByteArray &picture)
{
    const qint64 start = nowMs();
    deliverysamples::RawConnection phone(port, "127.0.0.250", PhoneGiveUpMs);
    for (const QByteArray &path : {QByteArray("/"), picture}) {
        if (!phone.send(deliverysamples::getRequest(path)) || phone.readReply().status != 200)
            return -1;
    }
    const qint64 ms = nowMs() - start;
    return ms <= PhoneGiveUpMs ? ms : -1;
}

void slowSenders(const char *name, quint16 port, int addresses, const QByteArray &picture)
{
    SlowPeers peers(port, addresses);
    // The senders first take what they can.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * SlowByteIntervalMs));
    std::vector<qint64> times;
    int failed = 0;
    for (int i = 0; i < PhoneFetches; ++i) {
        const qint64 ms = phoneVisit(port, picture);
        if (ms < 0)
            ++failed;
        else
            times.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(PhonePauseMs));
    }
    std::sort(times.begin(), times.end());
    const auto over = std::count_if(times.begin(), times.end(), [](qint64 ms) { return ms > 15000; });
    std::printf("%s_senders %d\n", name, SlowSenders);
    std::printf("%s_addresses %d\n", name, addresses);
    std::printf("%s_phone_visits %d\n", name, PhoneFetches);
    std::printf("%s_phone_median_ms %lld\n", name, times.empty() ? -1LL : static_cast<long long>(times[times.size() / 2]));
    std::printf("%s_phone_max_ms %lld\n", name, times.empty() ? -1LL : static_cast<long long>(times.back()));
    std::printf("%s_phone_over_15s %lld\n", name, static_cast<long long>(over + failed));
    std::printf("%s_closed_by_server %lld\n", name, static_cast<long long>(peers.closedByServer()));
    std::fflush(stdout);
}

// Peers request paths as fast as they can for FloodSeconds while the window
// turns; its longest stall and what the flood cost in memory.
void logFlood(const char *name, TFormAndroidServer &window, quint16 port, int pathLength)
{
    window.Memo1()->clear();
    const qint64 before = ResidentKiB();
    std::atomic<bool> stop{false};
    std::atomic<qint64> requests{0};
    std::vector<std::thread> peers;
    for (int p = 0; p < FloodPeers; ++p) {
        peers.emplace_back([&, p] {
            const QByteArray from = "127.0.1." + QByteArray::number(p + 1);
            auto connection = std::make_unique<deliverysamples::RawConnection>(port, from.constData());
            for (qint64 i = 0; !stop; ++i) {
                const QByteArray path = "/" + QByteArray::number(p) + "-" + QByteArray::number(i)
                                        + QByteArray(pathLength, 'L');
                if (!connection->send(deliverysamples::getRequest(path)) || connection->readReply().status != 404)
                    connection = std::make_unique<deliverysamples::RawConnection>(port, from.constData());
                else
                    ++requests;
            }
        });
    }
    qint64 longestStall = 0;
    qint64 last = nowMs();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = nowMs();
        longestStall = std::max(longestStall, now - last);
        last = now;
    });
    tick.start(10);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < FloodSeconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    stop = true;
    for (std::thread &t : peers)
        t.join();
    // Until the log has taken the last lines.
    clock.restart();
    while (clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    tick.stop();
    const QTextDocument *log = window.Memo1()->document();
    int longest = 0;
    for (QTextBlock b = log->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, int(b.text().size()));
    std::printf("%s_requests %lld\n", name, static_cast<long long>(requests.load()));
    std::printf("%s_max_stall_ms %lld\n", name, static_cast<long long>(longestStall));
    std::printf("%s_rss_growth_mb %.1f\n", name, (ResidentKiB() - before) / 1024.0);
    std::printf("%s_log_lines %d\n", name, log->blockCount());
    std::printf("%s_log_longest_line %d\n", name, longest);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each slow sender is a socket of this process, and so is each of the
    // server's connections.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);

    QTemporaryDir dir;
    const ProjectFolders folders = ProjectFolders::forProjectFile(dir.path() + u"/Casa/Casa.zif"_s);
    QDir().mkpath(folders.ImagesFolder);
    QDir().mkpath(folders.SoundsFolder);
    const QString picture = u"T_0.png"_s;
    QFile file(folders.ImagesFolder + picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(50000, 'p')) != 50000)
        qFatal("cannot write the picture");
    file.close();
    const CompileResult compiled =
        CompileProject(CompileSampleProject(), folders, CompileSampleFeedbackTable(), CompileOptions{}, nullptr);
    if (!compiled.ok)
        qFatal("the sample project did not compile: %s", qPrintable(compiled.error));

    // The window as the Android command leaves it, wired to loopback only.
    TFormAndroidServer window;
    window.SetCloseDelay(0);
    window.IdIPWatch1().setAddressSource([] { return u"127.0.0.1"_s; });
    window.IdIPWatch1().checkNow();
    window.IdHTTPServer1().setListenAddress(QHostAddress::LocalHost);
    window.TimerTrigger().setDestination(QHostAddress::LocalHost, deliverysamples::freePort());
    const quint16 port = deliverysamples::freePort();
    window.EditPort()->setText(QString::number(port));
    window.PresetDeviceFile(folders.ScreenXmlFile);
    window.show();
    window.IniciarButton()->click();
    if (!window.IsActive())
        qFatal("the server did not start: %s", qPrintable(window.LastError()));

    // The senders run on threads of their own; the window keeps turning.
    const QByteArray picturePath = "/Images/" + picture.toUtf8();
    for (const auto &[name, addresses] : {std::pair{"slow", 20}, std::pair{"wide", 100}}) {
        std::atomic<bool> done{false};
        std::thread run([&, name = name, addresses = addresses] {
            slowSenders(name, port, addresses, picturePath);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        run.join();
    }
    logFlood("flood_short", window, port, 8);
    logFlood("flood_long", window, port, 15000);
    window.FecharButton()->click();
    return 0;
}
