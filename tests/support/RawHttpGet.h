#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Requests to a server on 127.0.0.1: rawGet for a server that runs in the
// test's own thread (the event loop turns while the reply comes in),
// RawConnection for one on threads of its own (the test blocks on its
// socket, every wait bounded).
namespace deliverysamples {

struct HttpReply {
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// Sends one raw request line to the service and waits for the whole reply,
// so paths reach the server exactly as written.
inline HttpReply rawGet(quint16 port, const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray data;
    HttpReply reply;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        data += socket.readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        reply.headers = data.left(end);
        qsizetype length = 0;
        for (const QByteArray &line : reply.headers.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (data.size() - end - 4 >= length) {
            reply.status = reply.headers.mid(9, 3).toInt();
            reply.body = data.mid(end + 4, length);
            return reply;
        }
    }
    return reply;
}

inline QByteArray getRequest(const QByteArray &path, const QByteArray &extra = {},
                             const QByteArray &version = "HTTP/1.1")
{
    return "GET " + path + " " + version + "\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

struct RawReply {
    int status = 0; // 0: the connection closed (or stayed silent) first
    QByteArray head;
    QByteArray body;
};

// One TCP connection to a server on 127.0.0.1, from a loopback address of
// the test's choice, so that peers can be told apart by address.
class RawConnection {
public:
    static constexpr int WaitMs = 5000;

    // waitMs: how long a send or a receive may wait.
    RawConnection(quint16 port, const char *from = "127.0.0.1", int waitMs = WaitMs)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local) == 0
                      && ::connect(m_fd, reinterpret_cast<sockaddr *>(&server), sizeof server) == 0;
    }
    ~RawConnection() { ::close(m_fd); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool connected() const { return m_connected; }

    // False when the server would not take the bytes (closed, or stopped
    // reading for the wait).
    bool send(const QByteArray &bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // The next reply on the connection, its body taken by its length.
    RawReply readReply()
    {
        RawReply reply;
        qsizetype end = -1;
        while ((end = m_data.indexOf("\r\n\r\n")) < 0) {
            if (!receive())
                return reply;
        }
        reply.head = m_data.left(end);
        qsizetype length = 0;
        for (const QByteArray &line : reply.head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        while (m_data.size() - end - 4 < length) {
            if (!receive())
                return reply;
        }
        reply.status = reply.head.mid(9, 3).toInt();
        reply.body = m_data.mid(end + 4, length);
        m_data.remove(0, end + 4 + length);
        return reply;
    }

    // Whether the server closes the connection within ms (bytes it still
    // sends are read and dropped).
    bool closedByServer(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        char buffer[4096];
        while (clock.elapsed() < ms) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return true;
        }
        return false;
    }

private:
    bool receive()
    {
        char buffer[65536];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_data.append(buffer, n);
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
    QByteArray m_data;
};

// A port nobody listens on right now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace deliverysamples
