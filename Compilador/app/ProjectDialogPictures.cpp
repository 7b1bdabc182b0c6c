/*
 * Paints the start dialog's command pictures and background, and the new-project cards' device
 * pictures, into images without loading any picture files. Each public function creates an image,
 * paints on it with antialiasing and returns it. A command picture combines a badge from
 * paintBadge with one or two glyph painters, all drawn on the same 64 x 64 coordinates. Nothing is
 * cached: every call paints anew.
 */
#include "app/ProjectDialogPictures.h"

#include "platform/widgets/ClosedPath.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int PictureSize = 64;

QImage blankPicture(int size = PictureSize)
{
    // The transparent fill is needed because a new QImage holds undefined pixels; it keeps the
    // corners around the round and rounded shapes clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A round glossy badge in `hue` that holds the command's glyph.
void paintBadge(QPainter &p, int hue, bool lit)
{
    // A 56-pixel disc with a 4-pixel margin inside the 64-pixel picture. When lit, the top stop is
    // less saturated and the bottom stop brighter, so the whole badge reads lighter. The 2-pixel
    // outline is a darker shade of the same hue.
    const QRectF disc(4, 4, 56, 56);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0.0, QColor::fromHsv(hue, lit ? 90 : 130, 255));
    fill.setColorAt(1.0, QColor::fromHsv(hue, 220, lit ? 210 : 170));
    p.setPen(QPen(QColor::fromHsv(hue, 230, 110), 2));
    p.setBrush(fill);
    p.drawEllipse(disc);
    // highlight
    QLinearGradient gloss(0, 6, 0, 32);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // A 40 x 24 ellipse over the disc's upper part, with the gloss fading to clear by y 32, the
    // disc's middle.
    p.drawEllipse(QRectF(12, 7, 40, 24));
}

void paintDocumentPlus(QPainter &p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    // The edge from (37, 16) to (44, 23) cuts the top right corner off the page. The plus is
    // centred on (32.5, 33) and reaches 7 pixels each way.
    p.drawPath(ClosedPath({{21, 16}, {37, 16}, {44, 23}, {44, 48}, {21, 48}}));
    p.setPen(QPen(QColor(30, 140, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32.5, 26), QPointF(32.5, 40));
    p.drawLine(QPointF(25.5, 33), QPointF(39.5, 33));
}

void paintFolder(QPainter &p)
{
    p.setPen(QPen(QColor(120, 80, 10), 1.5));
    p.setBrush(QColor(250, 205, 90));
    p.drawPath(ClosedPath({{16, 22}, {27, 22}, {30, 25}, {48, 25}, {48, 45}, {16, 45}}));
    p.setBrush(QColor(255, 225, 130));
    // The front flap is drawn second so that it covers the lower part of the back, from y 30 down
    // to the base at 45.
    p.drawPath(ClosedPath({{16, 45}, {20, 30}, {52, 30}, {48, 45}}));
}

void paintClockMark(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(Qt::white);
    // Placed at the lower right, over the folder: an 18-pixel face centred at (43, 41), with hands
    // pointing up and to the right.
    p.drawEllipse(QRectF(34, 32, 18, 18));
    p.drawLine(QPointF(43, 41), QPointF(43, 35));
    p.drawLine(QPointF(43, 41), QPointF(48, 41));
}

void paintExit(QPainter &p)
{
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. Starting at 120 and sweeping 300 leaves a gap from 60
    // to 120 degrees around the top, where the vertical stroke on the arc's centre, x 32, is
    // drawn.
    p.drawArc(QRectF(19, 20, 26, 26), 120 * 16, 300 * 16);
    p.drawLine(QPointF(32, 15), QPointF(32, 32));
}

} // namespace

QImage StartCommandPicture(StartCommand command, bool lit)
{
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The switch lists all four commands and has no default, so any other value returns the blank
    // transparent image.
    switch (command) {
    case StartCommand::NovoProjeto:
        paintBadge(p, 120, lit);
        paintDocumentPlus(p);
        break;
    case StartCommand::AbrirProjeto:
        paintBadge(p, 210, lit);
        paintFolder(p);
        break;
    case StartCommand::AbrirUltimoProjeto:
        paintBadge(p, 190, lit);
        paintFolder(p);
        paintClockMark(p);
        break;
    case StartCommand::Sair:
        paintBadge(p, 0, lit);
        paintExit(p);
        break;
    }
    return image;
}

QImage StartDialogBackground(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(22, 54, 110));
    sky.setColorAt(0.45, QColor(58, 110, 180));
    // The stops at 0.45 and 0.46 make a sharp edge between the dark upper sky and the pale ground,
    // at the same height as the horizon computed below.
    sky.setColorAt(0.46, QColor(236, 241, 248));
    sky.setColorAt(1.0, QColor(200, 215, 235));
    p.fillRect(image.rect(), sky);

    // A row of house outlines along the horizon.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    const int horizon = int(size.height() * 0.45);
    // One 70-pixel house every 110 pixels from x 20, with walls 40 high and a roof apex 70 above
    // the horizon at x + 35. With a height of 400 the horizon lies at y 180.
    for (int x = 20; x < size.width(); x += 110) {
        p.drawPath(ClosedPath({QPointF(x, horizon), QPointF(x, horizon - 40), QPointF(x + 35, horizon - 70),
                               QPointF(x + 70, horizon - 40), QPointF(x + 70, horizon)}));
    }

    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The title fills the band from y 40 to 100 and the subtitle the band from 100 to 130, both
    // centred across the full width.
    p.drawText(QRect(0, 40, size.width(), 60), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Vantix Screen"));
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(16);
    p.setFont(subtitle);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRect(0, 100, size.width(), 30), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Telas do Sistema Vantix"));
    return image;
}

QImage PresetCardPicture(int style)
{
    QImage image = blankPicture();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor body;
    QRectF frame;
    // Styles 0 to 2 draw upright bodies 56 pixels high in slightly different widths; any other
    // value takes the wide 52 x 44 body.
    switch (style) {
    case 0: // a handheld with keys below its screen
        body = QColor(70, 80, 95);
        frame = QRectF(14, 4, 36, 56);
        break;
    case 1:
        body = QColor(30, 30, 30);
        frame = QRectF(17, 4, 30, 56);
        break;
    case 2:
        body = QColor(120, 190, 40);
        frame = QRectF(16, 4, 32, 56);
        break;
    default: // a tablet
        body = QColor(150, 110, 60);
        frame = QRectF(6, 10, 52, 44);
        break;
    }
    p.setPen(QPen(body.darker(160), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(frame, 5, 5);
    const bool keys = style == 0;
    // The screen is inset 3 at the sides and 6 at the top. Style 0 leaves 18 at the bottom for its
    // keys, the others leave 9 for a round button. For style 0, frame (14, 4, 36 × 56) gives a
    // screen from (17, 10) to (47, 42).
    const QRectF screen = frame.adjusted(3, 6, -3, keys ? -18 : -9);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0.0, QColor(190, 225, 255));
    glass.setColorAt(1.0, QColor(60, 120, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(screen);
    p.setBrush(body.lighter(170));
    if (keys) {
        // Three 7 x 8 keys for style 0, at x 19, 29 and 39, with tops 13 above the frame's bottom,
        // at y 47.
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRectF(frame.left() + 5 + k * 10, frame.bottom() - 13, 7, 8), 2, 2);
    } else {
        // A 5-pixel round button centred 4.5 above the frame's bottom, inside the 9-pixel band
        // under the screen.
        p.drawEllipse(QPointF(frame.center().x(), frame.bottom() - 4.5), 2.5, 2.5);
    }
    return image;
}
