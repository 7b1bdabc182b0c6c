#pragma once

#include "delivery/server/RequestLog.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

// The file below rootFolder that a request path names (its "/" and "\"
// both taken as separators), or empty text when there is none or it would
// lie outside the folder.
QString ServedFilePath(const QString &rootFolder, const QString &documentPath);

struct ServiceDaemon;

// Serves a compiled project's output folder over HTTP to the phone
// applications. The server runs on threads of its own, so no request waits
// for the window, and it is built to stand a hostile peer on the network: a
// request head is refused beyond MaxRequestHead bytes and has to arrive
// whole within the head time limit, a request body is never kept,
// connections are limited in number (in all and per address) and closed
// when idle, a server that is full makes room by closing the stalest
// unfinished head, and files are sent straight from their descriptor.
class ScreenFileService : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8099;
    static inline const QByteArray ServerSoftware = QByteArrayLiteral("Aurea Web");

    // A phone sends a few hundred bytes of request head; anything near this
    // is an attack or a mistake, answered 431 (or 414 for the request line)
    // or closed.
    static constexpr int MaxRequestHead = 16 * 1024;
    static constexpr int MaxConnections = 256;
    // A phone's application opens a handful of connections at once (a
    // browser six); one address cannot take more than a small share.
    static constexpr int MaxConnectionsPerAddress = 8;
    static constexpr int DefaultIdleTimeoutSeconds = 30;
    // A request head arrives in one packet from a phone. A peer that
    // trickles it, a byte now and then, never goes idle, so the whole head
    // has a time limit; a kept-alive connection that waits for its next
    // request counts as an unfinished head too.
    static constexpr int DefaultHeadTimeLimitMs = 5000;
    // Lines waiting for the window's log, and so the most one hand-over
    // brings: under a flood of requests the oldest are dropped rather than
    // held, and the window never spends long on one hand-over. Far more
    // than a phone's requests in an interval.
    static constexpr int MaxPendingLogLines = 500;
    // A request path is kept for its log line up to this many bytes; the
    // log cuts its lines shorter still.
    static constexpr int MaxLoggedPathBytes = 1024;
    // A line is handed to the log at once after a quiet spell; while
    // requests keep coming, the lines go over in batches this often (ms).
    static constexpr int LogHandOverInterval = 50;

    explicit ScreenFileService(QObject *parent = nullptr);
    ~ScreenFileService() override;

    // The folder every request path is taken below, ending in "/". Takes
    // effect at once, also while the service is listening.
    void setRootFolder(const QString &folder);
    QString rootFolder() const { return m_root; }

    // Where the service listens; every address of the computer by default.
    void setListenAddress(const QHostAddress &address) { m_address = address; }
    QHostAddress listenAddress() const { return m_address; }

    // How long a connection may stay silent before it is closed; for the
    // next start.
    void setIdleTimeout(int seconds) { m_idleTimeout = seconds; }
    int idleTimeout() const { return m_idleTimeout; }
    // How long a request head may take to arrive whole; for the next start.
    void setHeadTimeLimit(int ms) { m_headTimeLimit = ms; }
    int headTimeLimit() const { return m_headTimeLimit; }
    // How many connections the server holds, in all and per address; for
    // the next start.
    void setConnectionLimits(int total, int perAddress)
    {
        m_maxConnections = total;
        m_maxPerAddress = perAddress;
    }
    int maxConnections() const { return m_maxConnections; }
    int maxConnectionsPerAddress() const { return m_maxPerAddress; }

    // The threads that serve requests.
    static int threadCount();

    // Starts listening on port (0: a port the system picks), replacing a
    // listener already running. False with a message when it cannot: for a
    // fixed port taken by another program, PortInUseMessage.
    bool start(quint16 port, QString *error = nullptr);
    // Stops listening, closes every connection and lets go of the port at
    // once.
    void stop();
    bool isListening() const;
    quint16 serverPort() const;
    // How many connections the running server has taken in since it
    // started, those it closed at once to make room included.
    qint64 connectionsTaken() const;

signals:
    // One line per request, "Arquivo <path> OK.", before the file is looked
    // for. Emitted on the thread the service lives on; a path longer than
    // MaxLoggedPathBytes is cut.
    void requestLogged(const QString &line);
    // The same lines, all those of one hand-over at once, oldest first.
    void requestsLogged(const QStringList &lines);

private:
    friend struct ServiceDaemon;
    // Called on the server's threads: a request's path (as the log line
    // names it) is queued when the request is read and handed over once its
    // reply has gone out.
    void queueLogLine(const char *path);
    void handOverLogLines();
    void deliverLogLines();

    QString m_root;
    QHostAddress m_address = QHostAddress::Any;
    int m_idleTimeout = DefaultIdleTimeoutSeconds;
    int m_headTimeLimit = DefaultHeadTimeLimitMs;
    int m_maxConnections = MaxConnections;
    int m_maxPerAddress = MaxConnectionsPerAddress;
    std::unique_ptr<ServiceDaemon> m_daemon;

    RequestLog m_pendingLog{MaxPendingLogLines, MaxLoggedPathBytes};
    QTimer m_logTimer;
};
