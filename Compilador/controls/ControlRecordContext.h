#pragma once

#include "core/model/Types_Zent.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

// What turning a screen record into a control, or a control back into its
// record, needs to know besides the record: the zoom between device pixels
// (the model) and displayed pixels (the stage), the project's pictures folder
// and the project's menus (a screen command shows its target's name).
class ControlRecordContext {
public:
    // A factor that is not a positive number is taken as 1.
    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double factor);
    // The project's pictures folder, with its trailing '/'.
    QString imagesFolder() const { return m_imagesFolder; }
    void setImagesFolder(const QString &folder);
    // Null when there are none.
    const TMenu_Geral *menus() const { return m_menus; }
    void setMenus(const TMenu_Geral *menus) { m_menus = menus; }

    // Lengths between device and displayed pixels, nearest integer with
    // halves to even; unchanged at factor 1.
    int scaleToZoom(int length) const;
    int unscaleFromZoom(int length) const;
    // The same for any factor (a factor that is not a positive number is 1).
    static int scaleLength(int length, double factor);
    static int unscaleLength(int length, double factor);
    QRect scaledRect(int left, int top, int width, int height) const;
    QRect unscaledRect(const QRect &displayed) const;
    // A record's bounds on the stage, and bounds on the stage written back
    // into a record's left, top, width and height.
    template <class R>
    QRect recordBounds(const R &record) const
    {
        return scaledRect(record.left, record.top, record.width, recordHeight(record));
    }
    template <class R>
    void storeBounds(R &record, const QRect &displayed) const
    {
        storeDeviceBounds(record, unscaledRect(displayed));
    }
    // The same in device pixels, unscaled.
    template <class R>
    static QRect recordDeviceBounds(const R &record)
    {
        return QRect(record.left, record.top, record.width, recordHeight(record));
    }
    template <class R>
    static void storeDeviceBounds(R &record, const QRect &bounds)
    {
        record.left = bounds.x();
        record.top = bounds.y();
        record.width = bounds.width();
        recordHeight(record) = bounds.height();
    }
    void scalePngToZoom(QImage &picture) const;
    // The picture named by a record, read from the pictures folder and scaled
    // to the zoom. Null for an empty name, a name that is not a bare file
    // name, a missing file, one of 8 bytes or less, or one that is no PNG.
    QImage loadPicture(const QString &name) const;

    // Pictures already read, by file path and zoom; shared by the copies of
    // a context. Opening a screen sets one so that a picture used by many
    // controls is read and scaled once; null: every call reads the file.
    using PictureCache = QHash<QString, QImage>;
    void setPictureCache(std::shared_ptr<PictureCache> cache) { m_pictures = std::move(cache); }

    // Decoded pictures are also kept between loads, for the whole program,
    // by file path and zoom, as long as the file holds the same bytes:
    // reopening a screen reads its pictures' files but decodes nothing
    // again. The least recently used go first once they (and their files'
    // bytes) take more than the budget (32 MiB); a picture larger than the
    // budget is never kept.
    static void forgetDecodedPictures();
    static void setDecodedPictureBudget(qint64 bytes);

    // An empty font name in a record stands for Arial.
    static QString fontNameOrDefault(const QString &name);

private:
    // The battery gauge's record spells it "heigth", as its file does.
    template <class R>
    static auto &recordHeight(R &record)
    {
        if constexpr (requires { record.heigth; })
            return record.heigth;
        else
            return record.height;
    }

    double m_zoomFactor = 1.0;
    QString m_imagesFolder;
    const TMenu_Geral *m_menus = nullptr;
    std::shared_ptr<PictureCache> m_pictures;
};
