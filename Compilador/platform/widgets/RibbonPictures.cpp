#include "platform/widgets/RibbonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A rounded tile whose colour and glyph both follow the index: neighbouring
// indexes differ in hue, and the glyph cycles through seven shapes.
void paintPicture(QPainter &p, int index, int size)
{
    const qreal s = size;
    const int hue = (index * 47) % 360;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0.0, QColor::fromHsv(hue, 120, 250));
    fill.setColorAt(1.0, QColor::fromHsv(hue, 200, 190));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromHsv(hue, 220, 130), s / 32.0));
    p.setBrush(fill);
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    const QRectF g(s * 0.28, s * 0.28, s * 0.44, s * 0.44);
    switch (index % 7) {
    case 0:
        p.drawEllipse(g);
        break;
    case 1:
        p.drawRect(g);
        break;
    case 2: {
        QPainterPath t;
        t.moveTo(g.center().x(), g.top());
        t.lineTo(g.bottomRight());
        t.lineTo(g.bottomLeft());
        t.closeSubpath();
        p.drawPath(t);
        break;
    }
    case 3: {
        QPainterPath d;
        d.moveTo(g.center().x(), g.top());
        d.lineTo(g.right(), g.center().y());
        d.lineTo(g.center().x(), g.bottom());
        d.lineTo(g.left(), g.center().y());
        d.closeSubpath();
        p.drawPath(d);
        break;
    }
    case 4:
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(g.left(), g.top() + i * g.height() / 2.6, g.width(),
                              g.height() / 5.0));
        break;
    case 5:
        p.drawRect(QRectF(g.left(), g.center().y() - g.height() / 8, g.width(), g.height() / 4));
        p.drawRect(QRectF(g.center().x() - g.width() / 8, g.top(), g.width() / 4, g.height()));
        break;
    default:
        p.setPen(QPen(QColor(255, 255, 255, 230), s / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
        break;
    }
}

} // namespace

QPixmap RibbonPictures::pixmap(int index, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintPicture(p, index, size);
    return pm;
}

QIcon RibbonPictures::icon(int index)
{
    QIcon icon;
    icon.addPixmap(pixmap(index, SmallSize));
    icon.addPixmap(pixmap(index, LargeSize));
    return icon;
}

