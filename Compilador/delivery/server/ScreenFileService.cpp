#include "delivery/server/ScreenFileService.h"

#include "delivery/server/FileManifest.h"
#include "delivery/server/MicroHttpd.h"
#include "core/util/PathContainment.h"
#include "platform/errors/SystemErrorText.h"
#include "platform/network/PortInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Memory the server gives each connection for its request head and the
// head of its reply: a request head that does not fit, a little under
// MaxRequestHead bytes, is refused.
constexpr size_t ConnectionMemory = ScreenFileService::MaxRequestHead;

QString logLineFor(const QString &path)
{
    return u"Arquivo "_s + path + u" OK."_s;
}

// The segments of a request path below the folder, "/" and "\" both
// separating them and "." segments dropped; false when a segment climbs out
// with "..", or the path holds a NUL.
bool requestSegments(const QString &documentPath, QStringList *segments)
{
    if (documentPath.contains(QChar(0)))
        return false;
    const QChar *begin = documentPath.constData();
    const QChar *end = begin + documentPath.size();
    const QChar *start = begin;
    for (const QChar *p = begin;; ++p) {
        if (p == end || *p == u'/' || *p == u'\\') {
            const QStringView segment(start, p - start);
            if (segment == u".."_s)
                return false;
            if (!segment.isEmpty() && segment != u"."_s)
                segments->append(segment.toString());
            if (p == end)
                break;
            start = p + 1;
        }
    }
    return true;
}

// The same for a request path as it arrives, in UTF-8 (where "/", "\" and
// "." never occur inside another character): the path below the folder,
// its segments joined by "/".
bool relativeRequestPath(const char *documentPath, QByteArray *relative)
{
    const char *start = documentPath;
    for (const char *p = documentPath;; ++p) {
        if (*p == '\0' || *p == '/' || *p == '\\') {
            const qsizetype length = p - start;
            if (length == 2 && start[0] == '.' && start[1] == '.')
                return false;
            if (length > 0 && !(length == 1 && start[0] == '.')) {
                if (!relative->isEmpty())
                    relative->append('/');
                relative->append(start, length);
            }
            if (*p == '\0')
                return true;
            start = p + 1;
        }
    }
}

int openBeneath(int folder, const QByteArray &relative)
{
#ifdef SYS_openat2
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // The kernel keeps the whole walk, links included, below the folder.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return int(syscall(SYS_openat2, folder, relative.constData(), &how, sizeof how));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// The folder being served, held open so each request is looked up below
// the very folder that was chosen.
struct ServedRoot {
    QString folder;
    int fd = -1;

    explicit ServedRoot(const QString &path) : folder(path)
    {
        if (!path.isEmpty())
            fd = ::open(QFile::encodeName(QDir::cleanPath(path)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    ~ServedRoot()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ServedRoot(const ServedRoot &) = delete;
    ServedRoot &operator=(const ServedRoot &) = delete;

    // An open descriptor of the regular file that the request path names,
    // or -1. Opened without blocking, so a pipe left in the folder cannot
    // hold a server thread.
    int open(const char *documentPath, qint64 *size) const
    {
        QByteArray relative;
        if (fd < 0 || !relativeRequestPath(documentPath, &relative) || relative.isEmpty())
            return -1;
        int file = openBeneath(fd, relative);
        if (file < 0 && (errno == ENOSYS || errno == EPERM)) {
            // A kernel (or a sandbox) without the confined open: the path is
            // looked up first.
            const QString path = ServedFilePath(folder, QString::fromUtf8(documentPath));
            if (path.isEmpty())
                return -1;
            file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        }
        if (file < 0)
            return -1;
        struct stat info {};
        if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(file);
            return -1;
        }
        *size = info.st_size;
        return file;
    }
};

// A listening socket bound to address and port, or -1 with *error set.
int openListener(const QHostAddress &address, quint16 port, bool *ipv6, quint16 *boundPort, QString *error)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_INET;
    bool v6Only = true;
    const bool dualStack = address == QHostAddress(QHostAddress::Any);
    if (dualStack || address == QHostAddress(QHostAddress::AnyIPv6)
        || address.protocol() == QAbstractSocket::IPv6Protocol) {
        family = AF_INET6;
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        if (!dualStack && address != QHostAddress(QHostAddress::AnyIPv6)) {
            const Q_IPV6ADDR raw = address.toIPv6Address();
            std::memcpy(&in6->sin6_addr, raw.c, sizeof raw.c);
            in6->sin6_scope_id = address.scopeId().toUInt();
        } else {
            in6->sin6_addr = in6addr_any;
        }
        v6Only = !dualStack;
        length = sizeof(sockaddr_in6);
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = address == QHostAddress(QHostAddress::AnyIPv4) ? htonl(INADDR_ANY)
                                                                              : htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }

    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 && family == AF_INET6 && dualStack) {
        // No IPv6 on this computer: every IPv4 address then.
        family = AF_INET;
        storage = {};
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(INADDR_ANY);
        length = sizeof(sockaddr_in);
        fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    }
    if (fd < 0) {
        *error = SystemErrorText(errno);
        return -1;
    }
    const int on = 1;
    // As the network layer does: a port whose last connections are still
    // winding down can be taken again at once.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (family == AF_INET6) {
        const int only = v6Only ? 1 : 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&storage), length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        *error = port != 0 ? PortInUseMessage : SystemErrorText(errno);
        ::close(fd);
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&bound), &boundLength);
    *boundPort = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                          : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
    *ipv6 = family == AF_INET6;
    return fd;
}

void setCorked(int fd, bool corked)
{
    const int value = corked ? 1 : 0;
    if (fd >= 0)
        ::setsockopt(fd, IPPROTO_TCP, TCP_CORK, &value, sizeof value);
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the server knows of one connection to keep its slots fair: when the
// request head it waits for began (and its place among all heads begun, as
// heads a millisecond apart share a time), and whether that head is in.
struct TrackedConnection {
    int fd = -1;
    std::atomic<qint64> headSince{0};
    std::atomic<quint64> headNumber{0};
    std::atomic<bool> headPending{true};
    bool answered = false; // the current request's reply is queued (server's thread only)
    bool closing = false;  // closed by the guard, not yet let go by the server (guard's lock)
};

// Keeps slow peers from holding the server's slots: closes every request
// head that takes longer than the time limit, and when a connection arrives
// at a full server, the stalest unfinished head. A connection is closed by
// shutting its socket down, which the server's thread sees as the peer
// leaving; the socket itself stays the server's, and it closes it only
// after telling the guard, so the guard never touches a socket number that
// was given to another connection meanwhile.
class ConnectionGuard {
public:
    ConnectionGuard(int maxConnections, int headTimeLimitMs)
        : m_maxConnections(maxConnections)
        , m_headTimeLimit(std::max(headTimeLimitMs, 1))
        , m_reaper([this] { reap(); })
    {
    }
    ~ConnectionGuard()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_reaper.join();
    }
    ConnectionGuard(const ConnectionGuard &) = delete;
    ConnectionGuard &operator=(const ConnectionGuard &) = delete;

    void admit(TrackedConnection *connection)
    {
        headBegins(connection);
        const std::lock_guard lock(m_mutex);
        m_connections.push_back(connection);
        ++m_taken;
        if (qsizetype(m_connections.size()) - m_closing > m_maxConnections)
            closeStalestHead(connection);
    }

    // The connection now waits for a request head: its first, or the next
    // one after a reply.
    void headBegins(TrackedConnection *connection)
    {
        connection->headSince = steadyMs();
        connection->headNumber = ++m_heads;
    }

    qint64 taken() const { return m_taken; }

    void release(TrackedConnection *connection)
    {
        const std::lock_guard lock(m_mutex);
        const auto at = std::find(m_connections.begin(), m_connections.end(), connection);
        if (at != m_connections.end()) {
            *at = m_connections.back();
            m_connections.pop_back();
        }
        if (connection->closing)
            --m_closing;
    }

private:
    void closeConnection(TrackedConnection *connection)
    {
        connection->closing = true;
        ++m_closing;
        if (connection->fd >= 0)
            ::shutdown(connection->fd, SHUT_RDWR);
    }

    void closeStalestHead(const TrackedConnection *arriving)
    {
        TrackedConnection *stalest = nullptr;
        for (TrackedConnection *c : m_connections) {
            if (c != arriving && !c->closing && c->headPending
                && (!stalest || c->headNumber.load() < stalest->headNumber.load()))
                stalest = c;
        }
        if (stalest)
            closeConnection(stalest);
    }

    void reap()
    {
        const auto tick = std::chrono::milliseconds(std::clamp(m_headTimeLimit / 4, 10, 250));
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            const qint64 now = steadyMs();
            for (TrackedConnection *c : m_connections) {
                if (!c->closing && c->headPending && now - c->headSince.load() >= m_headTimeLimit)
                    closeConnection(c);
            }
            m_wake.wait_for(lock, tick);
        }
    }

    const int m_maxConnections;
    const int m_headTimeLimit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<TrackedConnection *> m_connections;
    qsizetype m_closing = 0;
    std::atomic<quint64> m_heads{0};
    std::atomic<qint64> m_taken{0};
    bool m_stopping = false;
    std::thread m_reaper;
};

} // namespace

QString ServedFilePath(const QString &rootFolder, const QString &documentPath)
{
    QStringList segments;
    if (rootFolder.isEmpty() || !requestSegments(documentPath, &segments) || segments.isEmpty())
        return {};
    const QString root = QDir::cleanPath(rootFolder);
    const QFileInfo file(root + u'/' + segments.join(u'/'));
    if (!file.isFile())
        return {};
    // A link (of the file or of a folder on the way) may lead anywhere: the
    // real place has to lie inside the real folder too.
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realFile = file.canonicalFilePath();
    if (realRoot.isEmpty() || realFile.isEmpty() || !IsBelowFolder(realFile, realRoot))
        return {};
    return file.absoluteFilePath();
}

// One running server: the HTTP daemon with its threads, the folder it
// serves and the guard of its connections.
struct ServiceDaemon {
    ServiceDaemon(ScreenFileService *owner, const MicroHttpd &library, int maxConnections, int headTimeLimitMs)
        : service(owner), http(library), guard(maxConnections, headTimeLimitMs)
    {
    }
    ~ServiceDaemon()
    {
        // Waits for the server's threads and closes the listening socket and
        // every connection, each leaving the guard first.
        if (daemon)
            http.stop_daemon(daemon);
    }

    // The folder can change while requests are served: each request reads
    // the current one without a lock, and a folder that was replaced stays
    // until the server stops, as a request may still be using it.
    void setRoot(const QString &folder)
    {
        auto next = std::make_unique<const ServedRoot>(folder);
        const QMutexLocker lock(&rootMutex);
        root.store(next.get(), std::memory_order_release);
        roots.push_back(std::move(next));
    }
    const ServedRoot *currentRoot() const { return root.load(std::memory_order_acquire); }

    static MHD_Result answer(void *context, MHD_Connection *connection, const char *url, const char *method,
                             const char *version, const char *uploadData, size_t *uploadSize, void **requestState);
    static void finished(void *context, MHD_Connection *connection, void **requestState,
                         MHD_RequestTerminationCode reason);
    static void connectionChanged(void *context, MHD_Connection *connection, void **socketContext,
                                  MHD_ConnectionNotificationCode change);

    ScreenFileService *service;
    const MicroHttpd &http;
    ConnectionGuard guard;
    MHD_Daemon *daemon = nullptr;
    quint16 port = 0;
    QMutex rootMutex;
    std::vector<std::unique_ptr<const ServedRoot>> roots;
    std::atomic<const ServedRoot *> root{nullptr};
};

void ServiceDaemon::connectionChanged(void *context, MHD_Connection *connection, void **socketContext,
                                      MHD_ConnectionNotificationCode change)
{
    auto *self = static_cast<ServiceDaemon *>(context);
    if (change == MHD_CONNECTION_NOTIFY_STARTED) {
        auto *tracked = new TrackedConnection;
        if (const MHD_ConnectionInfo *info =
                self->http.get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
            tracked->fd = info->connect_fd;
        *socketContext = tracked;
        self->guard.admit(tracked);
        return;
    }
    auto *tracked = static_cast<TrackedConnection *>(*socketContext);
    if (!tracked)
        return;
    self->guard.release(tracked);
    delete tracked;
    *socketContext = nullptr;
}

namespace {

TrackedConnection *trackedConnection(const MicroHttpd &http, MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = http.get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<TrackedConnection *>(info->socket_context) : nullptr;
}

} // namespace

MHD_Result ServiceDaemon::answer(void *context, MHD_Connection *connection, const char *url, const char *,
                                 const char *, const char *, size_t *uploadSize, void **requestState)
{
    // The first call comes when the head is in. A request without a body
    // is answered on the next call, so its connection stays open for the
    // phone's next request; one that brings a body is answered at once, and
    // the server then closes the connection without reading the body.
    auto *self = static_cast<ServiceDaemon *>(context);
    // A connection carries one request at a time: its record keeps where
    // the request stands.
    auto *tracked = static_cast<TrackedConnection *>(*requestState);
    if (!tracked) {
        tracked = trackedConnection(self->http, connection);
        if (!tracked)
            return MHD_NO;
        *requestState = tracked;
        tracked->headPending = false;
        tracked->answered = false;
        if (!self->http.lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)
            && !self->http.lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING))
            return MHD_YES;
    }
    *uploadSize = 0; // body bytes are dropped
    if (tracked->answered)
        return MHD_YES;
    tracked->answered = true;
    // The reply's head waits for its body, so both leave in full packets and
    // the phone is woken once; the reply is let go when it is complete.
    setCorked(tracked->fd, true);

    // Only the path counts: no query, body or method is looked at. The
    // path arrives percent-decoded, in UTF-8; the server's threads keep to
    // its bytes, and the window's thread makes the log line of it.
    static const QByteArray manifest = (u'/' + FileManifestName).toUtf8();
    MHD_Response *response = nullptr;
    unsigned int status = MHD_HTTP_OK;
    bool notFound = false;
    if (qstrlen(url) == 11 && qstrnicmp(url, "/aurea.html", 11) == 0) {
        response = self->http.create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
    } else {
        const char *path = qstrcmp(url, "/") == 0 ? manifest.constData() : url;
        self->service->queueLogLine(path);
        qint64 size = 0;
        const int file = self->currentRoot()->open(path, &size);
        if (file >= 0) {
            // The server sends from the descriptor and closes it when done.
            response = self->http.create_response_from_fd64(uint64_t(size), file);
            if (!response)
                ::close(file);
        }
        if (!response) {
            const QByteArray body = "The requested URL " + QByteArray(url) + " was not found on this server.";
            response = self->http.create_response_from_buffer(size_t(body.size()), const_cast<char *>(body.constData()),
                                                              MHD_RESPMEM_MUST_COPY);
            status = MHD_HTTP_NOT_FOUND;
            notFound = true;
        }
    }
    if (!response)
        return MHD_NO; // out of memory: the connection is closed
    self->http.add_response_header(response, "Server", ScreenFileService::ServerSoftware.constData());
    if (notFound) {
        // The page repeats the path it was asked for: it is text, never
        // something a browser may take for a page of its own.
        self->http.add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain; charset=utf-8");
        self->http.add_response_header(response, "X-Content-Type-Options", "nosniff");
    }
    const MHD_Result queued = self->http.queue_response(connection, status, response);
    self->http.destroy_response(response);
    return queued;
}

void ServiceDaemon::finished(void *context, MHD_Connection *, void **requestState, MHD_RequestTerminationCode)
{
    auto *self = static_cast<ServiceDaemon *>(context);
    if (auto *tracked = static_cast<TrackedConnection *>(*requestState)) {
        setCorked(tracked->fd, false);
        // A kept-alive connection now waits for its next head.
        self->guard.headBegins(tracked);
        tracked->headPending = true;
        *requestState = nullptr;
    }
    // The reply is out: only now is the window's thread woken for the log,
    // so waking it never delays a reply.
    self->service->handOverLogLines();
}

ScreenFileService::ScreenFileService(QObject *parent) : QObject(parent)
{
    m_logTimer.setSingleShot(true);
    m_logTimer.setInterval(LogHandOverInterval);
    connect(&m_logTimer, &QTimer::timeout, this, &ScreenFileService::deliverLogLines);
}

ScreenFileService::~ScreenFileService()
{
    // Lines still waiting go with the service: whoever listened for them may
    // be going too.
    m_daemon.reset();
}

void ScreenFileService::setRootFolder(const QString &folder)
{
    m_root = folder;
    if (m_daemon)
        m_daemon->setRoot(folder);
}

int ScreenFileService::threadCount()
{
    return std::clamp(QThread::idealThreadCount() / 2, 2, 4);
}

bool ScreenFileService::start(quint16 port, QString *error)
{
    stop();
    QString why;
    const MicroHttpd *http = MicroHttpd::load(&why);
    if (!http) {
        if (error)
            *error = why;
        return false;
    }
    bool ipv6 = false;
    quint16 boundPort = 0;
    const int listener = openListener(m_address, port, &ipv6, &boundPort, &why);
    if (listener < 0) {
        if (error)
            *error = why;
        return false;
    }

    const int maxConnections = std::max(m_maxConnections, 1);
    auto daemon = std::make_unique<ServiceDaemon>(this, *http, maxConnections, m_headTimeLimit);
    daemon->setRoot(m_root);
    daemon->port = boundPort;
    // The server takes a few connections beyond the limit, so that one
    // arriving at a full server is let in while the guard closes the
    // stalest unfinished head to make room.
    const int headroom = std::max(maxConnections / 8, 8);
    MHD_OptionItem options[] = {
        {MHD_OPTION_LISTEN_SOCKET, listener, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, threadCount(), nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, maxConnections + headroom, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, std::max(m_maxPerAddress, 1), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, std::max(m_idleTimeout, 1), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(ConnectionMemory), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&ServiceDaemon::finished), daemon.get()},
        {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&ServiceDaemon::connectionChanged), daemon.get()},
        {MHD_OPTION_END, 0, nullptr},
    };
    unsigned int flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO;
    if (ipv6)
        flags |= MHD_USE_IPv6;
    daemon->daemon = http->start_daemon(flags, 0, nullptr, nullptr, &ServiceDaemon::answer, daemon.get(),
                                        MHD_OPTION_ARRAY, options, MHD_OPTION_END);
    if (!daemon->daemon) {
        const int reason = errno;
        if (::fcntl(listener, F_GETFD) != -1)
            ::close(listener);
        if (error)
            *error = u"Não foi possível iniciar o servidor: %1"_s.arg(SystemErrorText(reason));
        return false;
    }
    m_daemon = std::move(daemon);
    return true;
}

void ScreenFileService::stop()
{
    m_daemon.reset();
    // The lines of the last requests come before whatever follows the stop.
    m_logTimer.stop();
    deliverLogLines();
}

bool ScreenFileService::isListening() const
{
    return m_daemon != nullptr;
}

quint16 ScreenFileService::serverPort() const
{
    return m_daemon ? m_daemon->port : 0;
}

qint64 ScreenFileService::connectionsTaken() const
{
    return m_daemon ? m_daemon->guard.taken() : 0;
}

void ScreenFileService::queueLogLine(const char *path)
{
    m_pendingLog.add(path);
}

void ScreenFileService::handOverLogLines()
{
    if (m_pendingLog.claimHandOver())
        QMetaObject::invokeMethod(this, &ScreenFileService::deliverLogLines, Qt::QueuedConnection);
}

void ScreenFileService::deliverLogLines()
{
    const QList<QByteArray> paths = m_pendingLog.take();
    if (paths.isEmpty()) {
        // A quiet spell: the next request wakes this thread at once, unless
        // one came in just now.
        if (m_pendingLog.releaseHandOver())
            m_logTimer.start();
        return;
    }
    // While requests keep coming, their lines wait for the timer: a busy
    // server wakes this thread once per interval, not once per request.
    m_logTimer.start();
    QStringList lines;
    lines.reserve(paths.size());
    for (const QByteArray &path : paths)
        lines.append(logLineFor(QString::fromUtf8(path)));
    for (const QString &line : std::as_const(lines))
        emit requestLogged(line);
    emit requestsLogged(lines);
}
