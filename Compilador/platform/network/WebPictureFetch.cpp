#include "platform/network/WebPictureFetch.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// The system's proxy for everything but this computer itself.
class TSystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

class THttpFetchJob : public TWebFetchJob {
public:
    THttpFetchJob(QNetworkReply *reply, const QString &address, bool checkContentLength, QObject *parent)
        : TWebFetchJob(parent), m_reply(reply), m_address(address), m_checkContentLength(checkContentLength)
    {
        // The reply stays the manager's: whichever of job and manager goes
        // first, the reply is freed once.
        connect(reply, &QNetworkReply::finished, this, &THttpFetchJob::Done);
    }

    ~THttpFetchJob() override { Abort(); }

    void Abort() override
    {
        if (!m_reply)
            return;
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }

private:
    void Done()
    {
        if (!m_reply)
            return;
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        emit Finished(Outcome(reply));
    }

    TWebFetchResult Outcome(QNetworkReply *reply) const
    {
        TWebFetchResult result;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() && reply->error() != QNetworkReply::NoError) {
            result.error = QStringLiteral("Cannot open http connection");
            return result;
        }
        if (status.toInt() != 200) {
            result.error = QStringLiteral("Cannot open URL ") + m_address;
            return result;
        }
        const QString type = QString::fromLatin1(reply->rawHeader("Content-Type"));
        if (!type.toUpper().contains(QLatin1String("IMAGE"))) {
            result.error = QStringLiteral("Resource is not of image type : ") + m_address;
            return result;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (m_checkContentLength && length.toLongLong() <= 0) {
            result.error = QStringLiteral("Image size is 0");
            return result;
        }
        // A body cut short is no picture.
        if (reply->error() != QNetworkReply::NoError) {
            result.error = reply->errorString();
            return result;
        }
        result.ok = true;
        result.body = reply->readAll();
        return result;
    }

    QPointer<QNetworkReply> m_reply;
    QString m_address;
    bool m_checkContentLength;
};

} // namespace

THttpWebFetcher::THttpWebFetcher(bool checkContentLength)
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_checkContentLength(checkContentLength)
{
    m_manager->setProxyFactory(new TSystemProxyFactory);
    m_manager->setCache(nullptr);
}

THttpWebFetcher::~THttpWebFetcher() = default;

TWebFetchJob *THttpWebFetcher::Fetch(const QString &address, QObject *parent)
{
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("WebImage"));
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(m_transferTimeoutMs);
    return new THttpFetchJob(m_manager->get(request), address, m_checkContentLength, parent);
}
