#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;

// Downloads of the camera pictures. A download runs in the background and
// reports on the thread that started it, so a slow camera never holds up the
// screen.

struct TWebFetchResult {
    bool ok = false;
    QByteArray body;
    QString error; // why it failed, when not ok
};

// One running download. It reports once through Finished unless aborted.
class TWebFetchJob : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void Abort() = 0;

signals:
    void Finished(const TWebFetchResult &result);
};

class TWebFetcher {
public:
    virtual ~TWebFetcher() = default;
    // Starts downloading address; the job belongs to parent.
    virtual TWebFetchJob *Fetch(const QString &address, QObject *parent) = 0;
};

// Over HTTP with the agent name "WebImage", always from the server, never
// from a cache. A download succeeds only with status 200 and a content type
// naming an image; with checkContentLength also a positive content length.
// The system's proxy settings apply, except to loopback addresses.
class THttpWebFetcher : public TWebFetcher {
public:
    static constexpr int DefaultTransferTimeoutMs = 30000;

    explicit THttpWebFetcher(bool checkContentLength = false);
    ~THttpWebFetcher() override;

    TWebFetchJob *Fetch(const QString &address, QObject *parent) override;

    // A download that stalls this long fails.
    void SetTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_checkContentLength;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
};
