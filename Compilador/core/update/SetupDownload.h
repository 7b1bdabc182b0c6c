#pragma once

#include "core/update/ProgramStart.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QSaveFile;

// Downloads a program's setup archive, unpacks it into the download folder
// and starts its setup program. Runs on the event loop: IniciaInstalacao
// returns at once, status and progress come as signals.
class SetupDownload : public QObject {
    Q_OBJECT
public:
    explicit SetupDownload(QObject *parent = nullptr);
    ~SetupDownload() override;

    // Where the archive is saved and unpacked (created when needed).
    void SetDownloadFolder(const QString &folder) { m_folder = folder; }
    QString DownloadFolder() const { return m_folder; }
    // The program started from the unpacked archive ("setup.exe").
    void SetSetupProgramName(const QString &name) { m_setupName = name; }
    QString SetupProgramName() const { return m_setupName; }
    void SetConnectionTest(ConnectionTest test) { m_connectionTest = std::move(test); }
    void SetProgramStarter(ProgramStarter starter) { m_starter = std::move(starter); }

    // Shows "Conectando ao servidor..." and, when the address can be reached,
    // starts downloading it. A second call while a download runs is ignored.
    void IniciaInstalacao(const QUrl &address);
    bool IsRunning() const { return m_reply != nullptr; }

    // The name the archive is saved under: the address's file name, or a
    // fixed name when it has none usable as a file name.
    static QString ArchiveNameFor(const QUrl &address);

signals:
    void StatusChanged(const QString &text);
    void ProgressChanged(int percent);
    // The archive arrived whole and was saved at `path`.
    void FileDownloaded(const QString &path);
    // The setup program was unpacked and asked to start.
    void SetupStarted(const QString &program);
    // The download is over, whatever its outcome.
    void Finished();

private:
    void onReadyRead();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void installFrom(const QString &archive);

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
    QString m_folder;
    QString m_setupName = QStringLiteral("setup.exe");
    ConnectionTest m_connectionTest = ConnectionLooksAvailable;
    ProgramStarter m_starter = StartProgramDetached;
};
