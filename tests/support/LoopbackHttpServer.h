#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A minimal HTTP server on 127.0.0.1 for download tests: answers GET of the
// paths it was given with their bytes, anything else with 404. A path marked
// as cut announces its full length and closes after half the body, as a
// broken connection does.
class LoopbackHttpServer : public QTcpServer {
public:
    LoopbackHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    void addFile(const QString &path, const QByteArray &body, bool cut = false,
                 const QByteArray &contentType = "application/zip")
    {
        m_files.insert(path, {body, cut, contentType});
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    int requests = 0;

private:
    struct File {
        QByteArray body;
        bool cut = false;
        QByteArray contentType;
    };

    void serve(QTcpSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        const auto it = m_files.constFind(path);
        if (it == m_files.constEnd()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + it->contentType + "\r\nContent-Length: "
                      + QByteArray::number(it->body.size()) + "\r\nConnection: close\r\n\r\n");
        socket->write(it->cut ? it->body.left(it->body.size() / 2) : it->body);
        socket->disconnectFromHost();
    }

    QHash<QString, File> m_files;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
