// Times the phone server against nginx on loopback, both serving the same
// compiled output folder: 200 pictures of 50 KB and one of 20 MB.
//
//   bench_serve [path of the nginx program]
//
// nginx (default /usr/sbin/nginx) is started here on 127.0.0.1 with a
// temporary configuration and as many worker processes as our server has
// threads, and stopped at the end. Each client connects from a loopback
// address of its own (127.0.0.2, 127.0.0.3 ...), as each phone has one.
// Every figure is measured in a few short slices, the two servers taking
// turns slice by slice, and prints the slowest, median and fastest slice of
// each ("_min_", "_median_", "_max_").
// Prints one "name value" line per figure; the plain names are ours, the
// "nginx_" ones nginx's, the ratios ours / nginx of the medians.

#include "RunTimes.h"
#include "delivery/CompileProject.h"
#include "delivery/server/ScreenFileService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// With 10 buttons to a screen, 200 pictures make the 20 screens of compiledProject, each small
// picture on exactly one button.
constexpr int SmallFiles = 200;
// Both sizes are multiples of 4, so writeRandomFile's fill of size / 4 words reaches every byte.
constexpr int SmallSize = 50 * 1000;
constexpr int LargeSize = 20 * 1000 * 1000;
// The machine is shared: each figure is measured in short slices, the two
// servers taking turns slice by slice.
constexpr int Rounds = 8;
// Each figure takes Rounds slices per server: 8 × 0.5 s = 4 s for ours and 4 s for nginx, plus the
// time to finish requests still in flight at each deadline.
constexpr double RoundSeconds = 0.5;
constexpr int ManyClients = 32;

// --- the served folder -------------------------------------------------------

QString smallName(int i)
{
    // Zero-padded to three digits, e.g. 7 gives "P_007.png", so the 200 names sort and stay one
    // length.
    return QStringLiteral("P_%1.png").arg(i, 3, 10, QLatin1Char('0'));
}

// Only the first screen's background uses this picture, so the compiled output carries it once.
const QString LargeName = QStringLiteral("Fundo_grande.png");

// Fills the file with generated words seeded from the path's hash, so each file gets contents of
// its own; a short write ends the bench.
void writeRandomFile(const QString &path, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // qHash(path) is truncated to uint for the seed; equal paths give equal bytes.
    QRandomGenerator generator(uint(qHash(path)));
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        qFatal("cannot write %s", qPrintable(path));
}

// A project whose screens use every picture, compiled into its output folder.
ProjectFolders compiledProject(const QString &folder)
{
    // The file names below are appended to ImagesFolder with no separator added here.
    const ProjectFolders folders = ProjectFolders::forProjectFile(folder + QStringLiteral("/Entrega.zif"));
    QDir().mkpath(folders.ImagesFolder);
    QDir().mkpath(folders.SoundsFolder);
    for (int i = 0; i < SmallFiles; ++i)
        writeRandomFile(folders.ImagesFolder + smallName(i), SmallSize);
    writeRandomFile(folders.ImagesFolder + LargeName, LargeSize);

    ProjectModel model;
    TMyMenu menu;
    menu.nome = QStringLiteral("Principal");
    // Screen s holds buttons for pictures s × 10 to s × 10 + 9; s runs 0 to 19, so pictures 0 to
    // 199 are each used once.
    for (int s = 0; s < SmallFiles / 10; ++s) {
        TJanelas screen;
        screen.nome = QStringLiteral("Tela %1").arg(s + 1);
        screen.indice = s;
        if (s == 0)
            screen.imagem = LargeName;
        for (int b = 0; b < 10; ++b) {
            TBotoes button;
            button.caption = QStringLiteral("Botão %1").arg(b);
            button.imagem = smallName(s * 10 + b);
            button.width = 64;
            button.height = 64;
            screen.botoes.append(button);
        }
        menu.janelas.append(screen);
    }
    model.menus.append(menu);
    // The clients ask for "/Images/<name>", so the compiled output folder must hold the pictures
    // under Images for the fetches to succeed.
    const CompileResult compiled = CompileProject(model, folders, {}, CompileOptions{}, nullptr);
    if (!compiled.ok)
        qFatal("the project did not compile: %s", qPrintable(compiled.error));
    return folders;
}

// --- a plain HTTP/1.1 client -----------------------------------------------

class Client {
public:
    // from: the client's own loopback address, as each phone has its own.
    Client(quint16 port, quint32 from) : m_port(port), m_from(from), m_scratch(1 << 18) {}
    ~Client() { disconnect(); }

    // Fetches one path on the kept-alive connection; the body's length, or
    // -1 when the reply was not a 200 with a length.
    qint64 get(const std::string &path)
    {
        // The connection opens lazily on the first fetch, so connecting falls inside the timed
        // slice.
        if (m_fd < 0 && !connectToServer())
            return -1;
        // Host is the one header HTTP/1.1 requires; no Connection header is sent, so the
        // connection stays open by default.
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        // A failed send means the kept-alive connection was closed; one reconnect is tried before
        // giving up.
        if (!sendAll(request)) {
            // The server closed a kept-alive connection: once more anew.
            disconnect();
            if (!connectToServer() || !sendAll(request))
                return -1;
        }
        size_t headEnd = std::string::npos;
        // Reads until the blank line ending the head; a read may also pull in part of the body,
        // which stays in m_buffer.
        while ((headEnd = m_buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!receiveMore())
                return fail();
        }
        const std::string head = m_buffer.substr(0, headEnd);
        // Drops the head and its four-byte "\r\n\r\n" terminator, leaving only body bytes at the
        // front.
        m_buffer.erase(0, headEnd + 4);
        // Any other status, 404 included, counts as a failure and closes the connection, since its
        // body was not read.
        if (head.compare(0, 12, "HTTP/1.1 200") != 0 && head.compare(0, 12, "HTTP/1.0 200") != 0)
            return fail();
        qint64 length = -1;
        bool closes = false;
        for (size_t at = 0; at < head.size();) {
            size_t end = head.find("\r\n", at);
            if (end == std::string::npos)
                end = head.size();
            std::string line = head.substr(at, end - at);
            // Header names are case-insensitive, so each line is lowered before the prefix tests;
            // the status line is scanned too but matches neither.
            std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            // "content-length:" is 15 characters; atoll skips the spaces after it, so
            // "Content-Length: 50000" gives 50000.
            if (line.rfind("content-length:", 0) == 0)
                length = std::atoll(line.c_str() + 15);
            if (line.rfind("connection:", 0) == 0 && line.find("close") != std::string::npos)
                closes = true;
            at = end + 2;
        }
        // A reply without Content-Length, such as a chunked one, cannot be delimited here and
        // counts as a failure.
        if (length < 0)
            return fail();
        qint64 left = length;
        // Body bytes already buffered are taken first. E.g. for length 50,000 with 30,000
        // buffered, 30,000 are erased and 20,000 are left to recv.
        const qint64 buffered = std::min<qint64>(left, qint64(m_buffer.size()));
        m_buffer.erase(0, size_t(buffered));
        left -= buffered;
        while (left > 0) {
            // Each read is capped at the bytes left, so no byte of a following reply is consumed;
            // the body is discarded into scratch, not kept.
            const ssize_t got = ::recv(m_fd, m_scratch.data(), size_t(std::min<qint64>(left, qint64(m_scratch.size()))), 0);
            // Zero means the server closed; a negative result includes the 5-second receive
            // timeout.
            if (got <= 0)
                return fail();
            left -= got;
        }
        // After "Connection: close" the next fetch opens a new connection.
        if (closes)
            disconnect();
        return length;
    }

private:
    bool connectToServer()
    {
        // SOCK_CLOEXEC keeps the descriptor out of any program started by exec.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        // TCP_NODELAY sends each small request at once rather than waiting to coalesce it.
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // A server that stops answering ends the round instead of the bench.
        timeval wait{5, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The local port is left at zero so the system picks one; only the address is chosen, and
        // on Linux every 127.x.x.x address is loopback.
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(m_from);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
            || ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            disconnect();
            return false;
        }
        return true;
    }
    // Buffered bytes belong to the closed connection, so they are dropped with it.
    void disconnect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_buffer.clear();
    }
    bool sendAll(const std::string &data)
    {
        for (size_t sent = 0; sent < data.size();) {
            // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising
            // SIGPIPE, which would end the process before get could reconnect.
            const ssize_t n = ::send(m_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }
    bool receiveMore()
    {
        const ssize_t got = ::recv(m_fd, m_scratch.data(), m_scratch.size(), 0);
        if (got <= 0)
            return false;
        m_buffer.append(m_scratch.data(), size_t(got));
        return true;
    }
    // After a failure the stream position is unknown, so the connection is closed and the next
    // fetch starts fresh.
    qint64 fail()
    {
        disconnect();
        return -1;
    }

    quint16 m_port;
    quint32 m_from;
    int m_fd = -1;
    std::string m_buffer;
    std::vector<char> m_scratch;
};

// Totals of one slice across all clients; seconds runs from the start signal until every client
// thread has joined.
struct Load {
    qint64 requests = 0;
    qint64 bytes = 0;
    qint64 failures = 0;
    double seconds = 0;
};

// clients connections fetch paths in turn for RoundSeconds.
Load runClients(quint16 port, const std::vector<std::string> &paths, int clients)
{
    std::atomic<qint64> requests{0}, bytes{0}, failures{0};
    // Threads wait for go, so creating the threads is not timed; the clock starts before go is
    // set, so no thread reads an unstarted clock.
    std::atomic<bool> go{false};
    QElapsedTimer clock;
    const qint64 roundNs = qint64(RoundSeconds * 1e9);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            // Each client is a phone of its own: 127.0.0.2, 127.0.0.3 ...
            Client client(port, INADDR_LOOPBACK + 1 + quint32(c));
            while (!go.load())
                std::this_thread::yield();
            qint64 mine = 0, myBytes = 0, myFailures = 0;
            // Starting at c × 7 staggers the clients over the files: client 0 starts at P_000,
            // client 1 at P_007, client 2 at P_014. A client also stops after 100 failures. With
            // one path, i % 1 always picks it.
            for (size_t i = size_t(c) * 7; clock.nsecsElapsed() < roundNs && myFailures < 100; ++i) {
                const qint64 got = client.get(paths[i % paths.size()]);
                if (got < 0) {
                    ++myFailures;
                    continue;
                }
                ++mine;
                myBytes += got;
            }
            // Each thread adds its own totals once at the end, keeping the shared atomics out of
            // the request loop.
            requests += mine;
            bytes += myBytes;
            failures += myFailures;
        });
    }
    clock.start();
    go = true;
    for (std::thread &t : threads)
        t.join();
    // A request begun before the deadline still completes and counts, so seconds can exceed
    // RoundSeconds, e.g. by a whole 20 MB transfer.
    return {requests.load(), bytes.load(), failures.load(), clock.nsecsElapsed() / 1e9};
}

// Runs work on a thread of its own while this thread serves the event loop,
// as the window does for the server's log lines.
Load whileServing(const std::function<Load()> &work)
{
    Load result;
    QEventLoop loop;
    // The quit is queued to the loop's thread; if work ends before exec starts, the queued quit
    // waits and ends the loop as soon as it runs.
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // Delivers events still queued after the loop quit, such as late log signals.
    QCoreApplication::processEvents();
    return result;
}

// --- nginx -------------------------------------------------------------------

quint16 freeLoopbackPort()
{
    // Binding port 0 lets the system choose a free port, read back with getsockname; the socket is
    // closed so nginx can bind that port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// True once something listens on the port; the nginx start polls it.
bool accepts(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

class Nginx {
public:
    Nginx(const QString &program, const QString &root, const QString &workFolder, int workers)
        : m_port(freeLoopbackPort())
    {
        QDir().mkpath(workFolder + QStringLiteral("/logs"));
        const QString config = workFolder + QStringLiteral("/nginx.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the nginx configuration");
        QString text;
        // arg fills the lowest-numbered marker first: workFolder goes to %1, workers to %2.
        text += QStringLiteral("worker_processes %2;\ndaemon off;\npid %1/nginx.pid;\nerror_log %1/logs/error.log;\n")
                    .arg(workFolder)
                    .arg(workers);
        if (::geteuid() == 0)
            text += QStringLiteral("user root;\n"); // the worker must read the temporary folder
        // Every temporary path points into workFolder, so nginx writes nothing outside the
        // temporary folder; %2 is the port and %3 the served root.
        text += QStringLiteral(
                    "events { worker_connections 1024; }\n"
                    "http {\n"
                    "  access_log off;\n"
                    "  sendfile on; tcp_nopush on; tcp_nodelay on;\n"
                    "  keepalive_timeout 65; keepalive_requests 1000000;\n"
                    "  client_body_temp_path %1/body; proxy_temp_path %1/proxy; fastcgi_temp_path %1/fastcgi;\n"
                    "  uwsgi_temp_path %1/uwsgi; scgi_temp_path %1/scgi;\n"
                    "  types { image/png png; text/xml xml; }\n"
                    "  default_type application/octet-stream;\n"
                    "  server { listen 127.0.0.1:%2; root %3; }\n"
                    "}\n")
                    .arg(workFolder)
                    .arg(m_port)
                    .arg(root);
        file.write(text.toUtf8());
        file.close();

        // nginx's output and errors appear in the bench's own streams.
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, {QStringLiteral("-p"), workFolder, QStringLiteral("-c"), config,
                                  QStringLiteral("-e"), workFolder + QStringLiteral("/logs/error.log")});
        if (!m_process.waitForStarted(5000))
            qFatal("nginx did not start: %s", qPrintable(m_process.errorString()));
        QElapsedTimer clock;
        clock.start();
        // Polls every 20 ms for up to 10 seconds, stopping early if nginx exits.
        while (!accepts(m_port) && clock.elapsed() < 10000 && m_process.state() == QProcess::Running)
            QThread::msleep(20);
        if (!accepts(m_port))
            qFatal("nginx does not answer on 127.0.0.1:%d", m_port);
    }
    ~Nginx()
    {
        // A polite stop first; after 5 seconds nginx is killed.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    quint16 port() const { return m_port; }
    // The worker processes running under the master, as the system lists
    // them.
    int runningWorkers() const
    {
        // The file lists the child ids separated by spaces: "1201 1202 1203" has two spaces, so 3
        // workers; -1 when it cannot be read.
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(m_process.processId()));
        if (!children.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray list = children.readAll().simplified();
        return list.isEmpty() ? 0 : int(list.count(' ')) + 1;
    }

private:
    quint16 m_port;
    QProcess m_process;
};

// --- figures -----------------------------------------------------------------

using benchtiming::Spread;

// Requests per second with 1 and with 32 clients on the small pictures, and megabytes per second
// on the large one.
struct Figures {
    Spread small1;
    Spread small32;
    Spread largeMbps;
};

// Measures one figure of both servers, slice by slice in turn.
void measureFigure(const std::function<double(quint16 port, bool serveEvents)> &figure, quint16 ours,
                   quint16 nginx, Spread &oursSlices, Spread &nginxSlices)
{
    // Alternating within each round exposes both servers to the same changes in machine load.
    for (int round = 0; round < Rounds; ++round) {
        // Only our server runs in this process and needs its event loop served; nginx is a process
        // of its own.
        oursSlices.add(figure(ours, true));
        nginxSlices.add(figure(nginx, false));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString nginxProgram = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/sbin/nginx");
    if (!QFile::exists(nginxProgram))
        qFatal("nginx not found at %s (bench/run_bench_serve.sh installs it)", qPrintable(nginxProgram));

    QTemporaryDir dir;
    const ProjectFolders folders = compiledProject(dir.path());
    std::vector<std::string> small;
    for (int i = 0; i < SmallFiles; ++i)
        small.push_back("/Images/" + smallName(i).toStdString());
    const std::string large = "/Images/" + LargeName.toStdString();

    ScreenFileService service;
    service.setListenAddress(QHostAddress::LocalHost);
    service.setRootFolder(folders.OutputFolder);
    QString error;
    if (!service.start(0, &error))
        qFatal("the server did not start: %s", qPrintable(error));
    qint64 logLines = 0;
    // Counts the server's log signals; they arrive only while an event loop runs, as whileServing
    // provides.
    QObject::connect(&service, &ScreenFileService::requestLogged, [&logLines] { ++logLines; });

    // Equal terms: a worker process of nginx for each thread of ours.
    const int threads = ScreenFileService::threadCount();
    // cleanPath removes a trailing separator and redundant parts before the folder goes into the
    // nginx configuration as its root.
    Nginx nginx(nginxProgram, QDir::cleanPath(folders.OutputFolder), dir.filePath(QStringLiteral("nginx")), threads);

    Figures ours, theirs;
    qint64 failures = 0;
    // Failures from every slice of both servers add into one total.
    auto run = [&](quint16 port, bool serveEvents, const std::vector<std::string> &paths, int clients) {
        const auto work = [&] { return runClients(port, paths, clients); };
        const Load load = serveEvents ? whileServing(work) : work();
        failures += load.failures;
        return load;
    };
    measureFigure(
        [&](quint16 port, bool serveEvents) {
            const Load one = run(port, serveEvents, small, 1);
            // E.g. 4,000 requests in 0.5 s give 8,000 requests per second.
            return one.requests / one.seconds;
        },
        service.serverPort(), nginx.port(), ours.small1, theirs.small1);
    measureFigure(
        [&](quint16 port, bool serveEvents) {
            const Load many = run(port, serveEvents, small, ManyClients);
            return many.requests / many.seconds;
        },
        service.serverPort(), nginx.port(), ours.small32, theirs.small32);
    measureFigure(
        [&](quint16 port, bool serveEvents) {
            const Load big = run(port, serveEvents, {large}, 1);
            // Bytes over 1e6 give decimal megabytes: 25 fetches of 20,000,000 bytes in 0.5 s give
            // 1,000 MB/s.
            return big.bytes / 1e6 / big.seconds;
        },
        service.serverPort(), nginx.port(), ours.largeMbps, theirs.largeMbps);
    service.stop();

    std::printf("our_threads %d\n", threads);
    std::printf("nginx_workers %d\n", nginx.runningWorkers());
    using benchtiming::medianRatio;
    using benchtiming::printSpread;
    using benchtiming::printValue;
    printSpread("small_1", ours.small1, "rps", 0);
    printSpread("small_32", ours.small32, "rps", 0);
    printSpread("large", ours.largeMbps, "mbps", 0);
    printSpread("nginx_small_1", theirs.small1, "rps", 0);
    printSpread("nginx_small_32", theirs.small32, "rps", 0);
    printSpread("nginx_large", theirs.largeMbps, "mbps", 0);
    // E.g. medians of 6,000 ours and 8,000 nginx give 0.75.
    printValue("small_1_ratio", medianRatio(ours.small1, theirs.small1));
    printValue("small_32_ratio", medianRatio(ours.small32, theirs.small32));
    printValue("large_ratio", medianRatio(ours.largeMbps, theirs.largeMbps));
    std::printf("failed_requests %lld\n", static_cast<long long>(failures));
    std::printf("log_lines %lld\n", static_cast<long long>(logLines));
    // Any failed request makes the exit status 1, though the figures are still printed.
    return failures == 0 ? 0 : 1;
}
