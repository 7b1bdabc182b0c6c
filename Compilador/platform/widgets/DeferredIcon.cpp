#include "platform/widgets/DeferredIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIcon"); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }
    // Asking whether it is null must not make the pictures (layouts ask).
    bool isNull() override { return false; }

private:
    const QIcon &made()
    {
        if (m_make) {
            m_made = m_make();
            m_make = nullptr;
        }
        return m_made;
    }

    std::function<QIcon()> m_make;
    QIcon m_made;
};

class DeferredSizedIconEngine : public QIconEngine {
public:
    DeferredSizedIconEngine(QList<int> sides, std::function<QPixmap(int)> make)
        : m_sides(std::move(sides))
        , m_make(std::move(make))
    {
        std::sort(m_sides.begin(), m_sides.end());
    }

    QIconEngine *clone() const override { return new DeferredSizedIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredSizedIcon"); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        const QSize size = shown.size().scaled(rect.size(), Qt::KeepAspectRatio).boundedTo(shown.size());
        QRect target(QPoint(), size);
        target.moveCenter(rect.center());
        painter->drawPixmap(target, shown);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_sides.isEmpty() || size.isEmpty())
            return QPixmap();
        // An icon of that one picture scales it and makes the disabled or
        // selected look the same way as it would from all the sizes.
        return QIcon(picture(sideFor(size))).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap shown = pixmap(size * scale, mode, state);
        shown.setDevicePixelRatio(scale);
        return shown;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (m_sides.isEmpty())
            return QSize();
        const int side = sideFor(size);
        QSize actual(side, side);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual = actual.scaled(size, Qt::KeepAspectRatio);
        return actual;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : std::as_const(m_sides))
            sizes.append(QSize(side, side));
        return sizes;
    }
    bool isNull() override { return m_sides.isEmpty(); }

private:
    int sideFor(const QSize &size) const
    {
        const int wanted = qMax(size.width(), size.height());
        for (int side : m_sides) {
            if (side >= wanted)
                return side;
        }
        return m_sides.last();
    }

    const QPixmap &picture(int side)
    {
        auto made = m_made.find(side);
        if (made == m_made.end())
            made = m_made.insert(side, m_make(side));
        return made.value();
    }

    QList<int> m_sides;
    std::function<QPixmap(int)> m_make;
    QHash<int, QPixmap> m_made;
};

} // namespace

QIcon DeferredSizedIcon(QList<int> sides, std::function<QPixmap(int side)> make)
{
    return QIcon(new DeferredSizedIconEngine(std::move(sides), std::move(make)));
}

QIcon DeferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredIconEngine(std::move(make)));
}
