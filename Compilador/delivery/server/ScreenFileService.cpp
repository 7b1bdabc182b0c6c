#include "delivery/server/ScreenFileService.h"

#include "delivery/server/FileManifest.h"
#include "platform/network/PortInUse.h"

#include <QAbstractHttpServer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace {

bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

QByteArray notFoundText(const QString &documentPath)
{
    return (u"The requested URL "_s + documentPath + u" was not found on this server."_s).toUtf8();
}

} // namespace

QString ServedFilePath(const QString &rootFolder, const QString &documentPath)
{
    if (rootFolder.isEmpty() || documentPath.contains(QChar(0)))
        return {};
    QStringList segments;
    for (const QString &segment : documentPath.split(QRegularExpression(u"[/\\\\]"_s), Qt::SkipEmptyParts)) {
        if (segment == u".."_s)
            return {};
        if (segment != u"."_s)
            segments.append(segment);
    }
    if (segments.isEmpty())
        return {};
    const QString root = QDir::cleanPath(rootFolder);
    const QFileInfo file(root + u'/' + segments.join(u'/'));
    if (!file.isFile())
        return {};
    // A link (of the file or of a folder on the way) may lead anywhere: the
    // real place has to lie inside the real folder too.
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realFile = file.canonicalFilePath();
    if (realRoot.isEmpty() || realFile.isEmpty() || !isInside(realFile, realRoot))
        return {};
    return file.absoluteFilePath();
}

FileRequestReply ReplyForRequest(const QString &rootFolder, const QString &documentPath)
{
    FileRequestReply reply;
    if (documentPath.compare(u"/aurea.html"_s, Qt::CaseInsensitive) == 0) {
        reply.kind = FileRequestReply::DefaultReply;
        return reply;
    }
    const QString path = documentPath == u"/"_s ? u'/' + FileManifestName : documentPath;
    reply.logLine = u"Arquivo "_s + path + u" OK."_s;
    reply.filePath = ServedFilePath(rootFolder, path);
    if (!reply.filePath.isEmpty()) {
        reply.kind = FileRequestReply::ServeFile;
        return reply;
    }
    reply.kind = FileRequestReply::NotFound;
    reply.body = notFoundText(documentPath);
    return reply;
}

class FileHttpServer : public QAbstractHttpServer {
public:
    explicit FileHttpServer(ScreenFileService *service) : m_service(service) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Only the path counts: no query, body or method is looked at.
        const QString path = request.url().path();
        const FileRequestReply reply = ReplyForRequest(m_service->m_root, path);
        if (!reply.logLine.isEmpty())
            emit m_service->requestLogged(reply.logLine);
        QHttpServerResponder responder = makeResponder(request, socket);
        const QHttpServerResponder::HeaderList server{{"Server", ScreenFileService::ServerSoftware}};
        switch (reply.kind) {
        case FileRequestReply::DefaultReply:
            responder.write(QByteArray(), server, QHttpServerResponder::StatusCode::Ok);
            break;
        case FileRequestReply::ServeFile: {
            auto *file = new QFile(reply.filePath);
            if (file->open(QIODevice::ReadOnly)) {
                responder.write(file, server, QHttpServerResponder::StatusCode::Ok); // takes the file
                break;
            }
            // Gone or unreadable since it was looked up.
            delete file;
            responder.write(notFoundText(path), server, QHttpServerResponder::StatusCode::NotFound);
            break;
        }
        case FileRequestReply::NotFound:
            responder.write(reply.body, server, QHttpServerResponder::StatusCode::NotFound);
            break;
        }
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    ScreenFileService *m_service;
};

ScreenFileService::ScreenFileService(QObject *parent) : QObject(parent) {}

ScreenFileService::~ScreenFileService()
{
    if (m_server) {
        for (QTcpServer *tcp : m_server->servers())
            tcp->close();
    }
}

void ScreenFileService::setRootFolder(const QString &folder)
{
    m_root = folder;
}

bool ScreenFileService::start(quint16 port, QString *error)
{
    stop();
    auto tcp = std::make_unique<QTcpServer>();
    if (!tcp->listen(m_address, port)) {
        if (error)
            *error = port != 0 ? PortInUseMessage : tcp->errorString();
        return false;
    }
    m_server = std::make_unique<FileHttpServer>(this);
    m_server->bind(tcp.release()); // the HTTP server takes the listener
    return true;
}

void ScreenFileService::stop()
{
    if (!m_server)
        return;
    // The port is let go at once; the server object goes once the event loop
    // is done with whatever request it may be in.
    for (QTcpServer *tcp : m_server->servers())
        tcp->close();
    m_server.release()->deleteLater();
}

bool ScreenFileService::isListening() const
{
    if (!m_server)
        return false;
    for (QTcpServer *tcp : m_server->servers()) {
        if (tcp->isListening())
            return true;
    }
    return false;
}

quint16 ScreenFileService::serverPort() const
{
    if (!m_server)
        return 0;
    for (QTcpServer *tcp : m_server->servers()) {
        if (tcp->isListening())
            return tcp->serverPort();
    }
    return 0;
}
