#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// Requests to a server on 127.0.0.1 that runs in the test's own thread: the
// event loop turns while the reply comes in.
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

// A port nobody listens on right now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace deliverysamples
