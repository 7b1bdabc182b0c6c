#pragma once

#include "controls/widgets/ScreenControl.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>

#include <memory>

class TWebFetcher;
class TWebFetchJob;
struct TWebFetchResult;

enum class TPicturePosition { bpTopLeft, bpTopRight, bpBottomLeft, bpBottomRight, bpCenter, bpTiled, bpStretched };

// A picture loaded from an address: the bytes as they came and the picture
// decoded from them (BMP, JPEG, GIF, PNG and the other formats the image
// readers know; a GIF shows its first frame).
class TWebPicture {
public:
    bool Empty() const { return m_image.isNull(); }
    const QImage &Image() const { return m_image; }
    const QByteArray &Bytes() const { return m_bytes; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    // Takes bytes that decode into a picture. Bytes that do not leave the
    // picture as it was and give the reason.
    bool LoadFromBytes(const QByteArray &bytes, QString *error = nullptr);
    // A file that cannot be read or decoded leaves the picture empty.
    bool LoadFromFile(const QString &path);
    void Clear();

private:
    QByteArray m_bytes;
    QImage m_image;
};

// Where a picture of pictureSize is drawn in a control of controlSize: one
// rectangle, several for a tiled picture (none when the picture has no
// width or height), the whole control for a stretched one.
QList<QRect> PicturePlacements(QSize controlSize, QSize pictureSize, TPicturePosition position);

// A control that shows a picture fetched from an address: "RES://" names one
// of the program's own resources, "FILE://" a local file (in any letter
// case), anything else is downloaded. A download runs in the background; a
// failed one keeps the picture shown and is reported only through
// OnDownLoadError.
class TWebImage : public TScreenControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TPicturePosition PicturePosition READ PicturePosition WRITE SetPicturePosition)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
    explicit TWebImage(QWidget *parent = nullptr);
    ~TWebImage() override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    TPicturePosition PicturePosition() const { return m_picturePosition; }
    void SetPicturePosition(TPicturePosition position);

    QString URL() const { return m_url; }
    // Stores the address and, when it is not empty, loads the picture from it.
    void SetURL(const QString &address);
    // Loads the picture again from the stored address.
    Q_INVOKABLE void Atualizar();

    const TWebPicture &WebPicture() const { return m_picture; }
    // True while a download runs.
    bool Downloading() const { return !m_job.isNull(); }

    // Where downloads go; by default over HTTP, made on the first download.
    void SetFetcher(std::shared_ptr<TWebFetcher> fetcher);

signals:
    void OnDownLoadComplete();
    void OnDownLoadError(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The web image's own drawing, without the order badge.
    void PaintPicture(QPainter &painter);

private:
    void LoadFromAddress(const QString &address);
    void FetchDone(TWebFetchJob *job, const TWebFetchResult &result);
    void PictureChanged();
    void Fail(const QString &message);

    bool m_autoSize = false;
    TPicturePosition m_picturePosition = TPicturePosition::bpTopLeft;
    QString m_url;
    TWebPicture m_picture;
    std::shared_ptr<TWebFetcher> m_fetcher;
    QPointer<TWebFetchJob> m_job;
    QString m_jobAddress;
};
