/*
 * Downloads a setup archive into a save file in the download folder, keeps it only when the reply
 * succeeded, unpacks it there and starts the named setup program. IniciaInstalacao opens the file
 * and connects the reply's signals. onReadyRead streams the chunks into the file and onProgress
 * turns byte counts into percent. onFinished decides the outcome and always ends with Finished.
 * m_reply doubles as the running flag.
 */
#include "core/update/SetupDownload.h"

#include "core/util/FolderNameCheck.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

SetupDownload::SetupDownload(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_folder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
               + QStringLiteral("/updater/"))
{
}

SetupDownload::~SetupDownload()
{
    if (m_reply)
        m_reply->abort();
}

QString SetupDownload::ArchiveNameFor(const QUrl &address)
{
    const QString name = address.fileName();
    // An address ending in "/" has an empty file name; that, or a name FolderNameProblem objects
    // to, is saved as "setup.zip".
    if (name.isEmpty() || !FolderNameProblem(name).isEmpty())
        return QStringLiteral("setup.zip");
    return name;
}

void SetupDownload::IniciaInstalacao(const QUrl &address)
{
    if (IsRunning())
        return;
    emit StatusChanged(QStringLiteral("Conectando ao servidor..."));
    // Here the status text has already been shown, yet a failed or missing test ends the call with
    // no further signal, not even Finished.
    if (!address.isValid() || !m_connectionTest || !m_connectionTest(address))
        return;

    m_fileName = ArchiveNameFor(address);
    if (!QDir().mkpath(m_folder))
        return;
    // The archive is written under its own name only once it arrived whole.
    m_file = std::make_unique<QSaveFile>(QDir(m_folder).filePath(m_fileName));
    // A file that cannot be opened is dropped, so no reply is started and IsRunning stays false.
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        return;
    }
    QNetworkRequest request(address);
    // Redirects are followed, except one from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &SetupDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &SetupDownload::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &SetupDownload::onFinished);
}

void SetupDownload::onReadyRead()
{
    if (m_reply && m_file)
        m_file->write(m_reply->readAll());
}

void SetupDownload::onProgress(qint64 received, qint64 total)
{
    emit StatusChanged(QStringLiteral("Baixando ") + m_fileName + QStringLiteral("..."));
    if (total > 0)
        emit ProgressChanged(int(std::lround(double(received) / double(total) * 100.0)));
}

void SetupDownload::onFinished()
{
    QNetworkReply *reply = m_reply;
    // m_reply is cleared first, so IsRunning is already false when the signals below run, and a
    // slot may start a new download.
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater(); // closes the connection
    // The bytes that arrived after the last readyRead still belong in the file.
    if (m_file)
        m_file->write(reply->readAll());

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 covers replies with no HTTP code, such as a local file; a redirect that was not
    // followed leaves a 3xx code and counts as a failure.
    const bool arrived = reply->error() == QNetworkReply::NoError
                         && (status == 0 || (status >= 200 && status < 300));
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    QString archive;
    // commit puts the file under its final name; cancelWriting discards it, so an earlier archive
    // of that name stays as it was.
    if (arrived && file && file->commit())
        archive = file->fileName();
    else if (file)
        file->cancelWriting();
    file.reset();

    // A failed download ends here: the server's or the network's trouble is
    // not reported, and nothing is started.
    if (!archive.isEmpty()) {
        emit FileDownloaded(archive);
        installFrom(archive);
    }
    emit Finished();
}

void SetupDownload::installFrom(const QString &archive)
{
    const ZipExtractResult unpacked = ZipArchive::Extract(archive, m_folder);
    if (!unpacked.ok)
        return;
    // Only a setup program that this archive really brought is started,
    // never one left over in the folder.
    for (const QString &entry : unpacked.written) {
        // Matched without regard to case, so "SETUP.EXE" counts; the first match is started and
        // the search ends.
        if (entry.compare(m_setupName, Qt::CaseInsensitive) == 0) {
            const QString program = QDir(m_folder).filePath(entry);
            if (m_starter)
                m_starter(program);
            // Emitted whatever the starter returned, and also when no starter is set.
            emit SetupStarted(program);
            return;
        }
    }
}
