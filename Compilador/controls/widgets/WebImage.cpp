#include "controls/widgets/WebImage.h"

#include "controls/PlaceholderText.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/network/WebPictureFetch.h"
#include "platform/widgets/RepaintOnChange.h"

#include <QFile>
#include <QPainter>

bool TWebPicture::LoadFromBytes(const QByteArray &bytes, QString *error)
{
    QString reason;
    QImage image;
    if (bytes.isEmpty())
        reason = QStringLiteral("Empty image stream created");
    else if (!image.loadFromData(bytes))
        reason = QStringLiteral("Could not load image. Invalid format");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    m_bytes = bytes;
    m_image = image;
    return true;
}

bool TWebPicture::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && LoadFromBytes(file.readAll()))
        return true;
    Clear();
    return false;
}

void TWebPicture::Clear()
{
    m_bytes.clear();
    m_image = QImage();
}

QList<QRect> PicturePlacements(QSize controlSize, QSize pictureSize, TPicturePosition position)
{
    const int w = controlSize.width();
    const int h = controlSize.height();
    const int pw = pictureSize.width();
    const int ph = pictureSize.height();
    const int right = qMax(0, w - pw);
    const int bottom = qMax(0, h - ph);
    switch (position) {
    case TPicturePosition::bpTopLeft:
        return {QRect(0, 0, pw, ph)};
    case TPicturePosition::bpTopRight:
        return {QRect(right, 0, pw, ph)};
    case TPicturePosition::bpBottomLeft:
        return {QRect(0, bottom, pw, ph)};
    case TPicturePosition::bpBottomRight:
        return {QRect(right, bottom, pw, ph)};
    case TPicturePosition::bpCenter:
        return {QRect((w - pw) >> 1, (h - ph) >> 1, pw, ph)};
    case TPicturePosition::bpTiled: {
        QList<QRect> tiles;
        if (pw <= 0 || ph <= 0)
            return tiles;
        for (int y = 0; y < h; y += ph)
            for (int x = 0; x < w; x += pw)
                tiles.append(QRect(x, y, pw, ph));
        return tiles;
    }
    case TPicturePosition::bpStretched:
        return {QRect(0, 0, w, h)};
    }
    return {};
}

const TPropertyTable &TWebImage::PropertyTable()
{
    using namespace PropertyRows;
    static const TPropertyTable table{
        Boolean("AutoSize", false),
        Enumeration("PicturePosition", "TPicturePosition", TPicturePosition::bpTopLeft,
                    ValueNames({"bpTopLeft", "bpTopRight", "bpBottomLeft", "bpBottomRight", "bpCenter", "bpTiled",
                                "bpStretched"})),
        FrameworkRows::Align(),
        FrameworkRows::Anchors(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragMode(),
        FrameworkRows::Hint(),
        FrameworkRows::ParentShowHint(),
        FrameworkRows::ShowHint(),
        FrameworkRows::Visible(),
        Event("OnDownLoadError", "TDownLoadErrorEvent"),
        Event("OnDownLoadComplete"),
        Text("URL"),
    };
    return table;
}

TWebImage::TWebImage(QWidget *parent) : TScreenControl(parent)
{
    resize(100, 100);
}

TWebImage::~TWebImage()
{
    // Before the fetcher goes.
    delete m_job.data();
}

void TWebImage::SetAutoSize(bool on)
{
    m_autoSize = on;
    PictureChanged();
}

void TWebImage::SetPicturePosition(TPicturePosition position)
{
    StoreAndRepaint(this, m_picturePosition, position);
}

void TWebImage::SetURL(const QString &address)
{
    m_url = address;
    if (!address.isEmpty())
        LoadFromAddress(address);
    update();
}

void TWebImage::Atualizar()
{
    SetURL(m_url);
}

void TWebImage::SetFetcher(std::shared_ptr<TWebFetcher> fetcher)
{
    delete m_job.data();
    m_fetcher = std::move(fetcher);
}

void TWebImage::LoadFromAddress(const QString &address)
{
    const QString upper = address.toUpper();
    if (upper.startsWith(QLatin1String("RES://")) || upper.startsWith(QLatin1String("FILE://"))) {
        const bool resource = upper.startsWith(QLatin1String("RES://"));
        const QString name = address.mid(resource ? 6 : 7);
        m_picture.LoadFromFile(resource ? QStringLiteral(":/") + name : name);
        PictureChanged();
        return;
    }
    // A refresh while the same picture is still coming waits for it; a new
    // address replaces the download under way.
    if (m_job) {
        if (m_jobAddress == address)
            return;
        delete m_job.data();
    }
    if (!m_fetcher)
        m_fetcher = std::make_shared<THttpWebFetcher>();
    TWebFetchJob *job = m_fetcher->Fetch(address, this);
    m_job = job;
    m_jobAddress = address;
    connect(job, &TWebFetchJob::Finished, this,
            [this, job](const TWebFetchResult &result) { FetchDone(job, result); });
}

void TWebImage::FetchDone(TWebFetchJob *job, const TWebFetchResult &result)
{
    if (m_job == job)
        m_job = nullptr;
    job->deleteLater();
    if (!result.ok) {
        Fail(result.error);
        return;
    }
    QString error;
    if (!m_picture.LoadFromBytes(result.body, &error)) {
        Fail(error);
        return;
    }
    PictureChanged();
    emit OnDownLoadComplete();
}

void TWebImage::Fail(const QString &message)
{
    emit OnDownLoadError(message);
}

void TWebImage::PictureChanged()
{
    if (m_autoSize && !m_picture.Empty())
        resize(m_picture.Width(), m_picture.Height());
    update();
}

void TWebImage::PaintPicture(QPainter &painter)
{
    if (m_url.isEmpty()) {
        PaintPlaceholder(painter, rect(), PlaceholderFont(font(), 8), QStringLiteral("Câmera"), QString(), font());
        return;
    }
    if (m_picture.Empty())
        return;
    const QList<QRect> places = PicturePlacements(size(), m_picture.Image().size(), m_picturePosition);
    for (const QRect &place : places) {
        if (place.size() == m_picture.Image().size())
            painter.drawImage(place.topLeft(), m_picture.Image());
        else
            painter.drawImage(place, m_picture.Image());
    }
}

void TWebImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPicture(painter);
}
