#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

// What the file service answers to one request path.
struct FileRequestReply {
    enum Kind {
        DefaultReply, // the server's own page
        ServeFile,    // the bytes of filePath
        NotFound,     // 404 with body
    };
    Kind kind = NotFound;
    QString filePath;
    QByteArray body;
    QString logLine; // what the window's log shows for the request
};

// "/" names the manifest, "/aurea.html" (any letter case) the server's own
// page, and any other path the file of that name below rootFolder. A path
// that would leave the folder (a ".." segment, or a link that points
// outside) names no file, and neither does a folder.
FileRequestReply ReplyForRequest(const QString &rootFolder, const QString &documentPath);

// The file below rootFolder that a request path names (its "/" and "\"
// both taken as separators), or empty text when there is none or it would
// lie outside the folder.
QString ServedFilePath(const QString &rootFolder, const QString &documentPath);

class FileHttpServer;

// Serves a compiled project's output folder over HTTP to the phone
// applications. Requests are answered on the thread the service lives on,
// as the event loop delivers them; files are sent in chunks, so a large
// file does not hold that thread up.
class ScreenFileService : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8099;
    static inline const QByteArray ServerSoftware = QByteArrayLiteral("Aurea Web");

    explicit ScreenFileService(QObject *parent = nullptr);
    ~ScreenFileService() override;

    // The folder every request path is taken below, ending in "/".
    void setRootFolder(const QString &folder);
    QString rootFolder() const { return m_root; }

    // Where the service listens; every address of the computer by default.
    void setListenAddress(const QHostAddress &address) { m_address = address; }
    QHostAddress listenAddress() const { return m_address; }

    // Starts listening on port (0: a port the system picks), replacing a
    // listener already running. False with a message when it cannot: for a
    // fixed port taken by another program, PortInUseMessage.
    bool start(quint16 port, QString *error = nullptr);
    // Stops listening and lets go of the port at once.
    void stop();
    bool isListening() const;
    quint16 serverPort() const;

signals:
    // One line per request, "Arquivo <path> OK.", before the file is looked for.
    void requestLogged(const QString &line);

private:
    friend class FileHttpServer;
    QString m_root;
    QHostAddress m_address = QHostAddress::Any;
    std::unique_ptr<FileHttpServer> m_server;
};
