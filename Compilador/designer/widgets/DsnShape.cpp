/*
 * Draws the outlines of designer drags on a layer above the stage. Each TMultiShape holds one
 * drag's outlines in screen coordinates and attaches to the overlay in its constructor. Every
 * change (MoveTo, Erase, NewCreationOutline) first takes the region already drawn, then changes
 * the outline states, then passes that region to OutlinesMoved. The overlay keeps a picture of the
 * stage while any outline is drawn and turns opaque. It then repaints only the old and new outline
 * areas over that picture, with the mark painter and the outlines on top. Origin must be set
 * before AddControlOutline, since offsets are measured from it.
 */
#include "designer/widgets/DsnShape.h"

#include "platform/widgets/SystemColors.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

namespace {

// Above this many outlines the repainted area is their bounding rectangle.
constexpr int MostOutlinesByLine = 8;
// A stage picture older than this is taken again during a drag, so controls
// that change by themselves (a clock) are not shown stale for long.
constexpr qint64 StagePictureLifeMs = 1000;

} // namespace

TDsnOverlay::TDsnOverlay(QWidget *stage) : TDsnAuxWidget(stage)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Covers the stage's whole rectangle from its corner, so overlay and stage coordinates agree.
    // The event filter keeps this true when the stage is resized.
    setGeometry(stage->rect());
    stage->installEventFilter(this);
}

void TDsnOverlay::Attach(TMultiShape *shape)
{
    // A shape is listed only once.
    if (!m_shapes.contains(shape))
        m_shapes.append(shape);
    KeepOnTop();
    update(OutlineRegion(shape));
}

void TDsnOverlay::Detach(TMultiShape *shape)
{
    // Taken before removal, since OutlineRegion returns an empty region for a shape that is not
    // listed.
    const QRegion drawn = OutlineRegion(shape);
    m_shapes.removeAll(shape);
    if (!AnyOutlineDrawn())
        ReleaseStage();
    update(drawn);
}

void TDsnOverlay::KeepOnTop()
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QObjectList &siblings = parent->children();
    // Children are kept in stacking order with the topmost last. The first non-window widget found
    // from the end is checked, and raise() is called only when it is not the overlay.
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        const auto *widget = qobject_cast<const QWidget *>(*it);
        if (!widget || widget->isWindow())
            continue;
        if (widget != this)
            raise();
        return;
    }
}

QRegion TDsnOverlay::OutlineRegion(const TMultiShape *shape) const
{
    QRegion region;
    if (!shape || !m_shapes.contains(const_cast<TMultiShape *>(shape)))
        return region;
    // Up to 8 drawn-or-not outlines are covered line by line. For 9 or more, one bounding
    // rectangle is used.
    const bool byLine = int(shape->Outlines().size()) <= MostOutlinesByLine;
    QRect all;
    for (const auto &outline : shape->Outlines()) {
        if (outline->state != TFundamentalShape::Drawn)
            continue;
        // A pen of width w reaches w/2 either side of its line; one pixel
        // more covers rounding and the cosmetic pen of width 0.
        const int m = outline->penWidth / 2 + 1;
        const QPoint a = mapFromGlobal(outline->drawnAt);
        const QPoint b = a + QPoint(outline->width, outline->height);
        const int left = qMin(a.x(), b.x()) - m;
        const int right = qMax(a.x(), b.x()) + m;
        const int top = qMin(a.y(), b.y()) - m;
        const int bottom = qMax(a.y(), b.y()) + m;
        const QRect bounds(QPoint(left, top), QPoint(right, bottom));
        if (!byLine) {
            all |= bounds;
            continue;
        }
        // Small outlines go as one rectangle: fewer, simpler update rectangles.
        if (bounds.width() <= 4 * m + 8 || bounds.height() <= 4 * m + 8) {
            region += bounds;
            continue;
        }
        // Four strips, each 2m thick, run along the sides. For example, pen 2 gives m 2, and an
        // outline at (10, 10) of size 100 x 50 spans 8..112 by 8..62. That is wider and taller
        // than 16, so it gets strips rather than a filled rectangle.
        region += QRect(QPoint(left, top), QPoint(right, top + 2 * m));
        region += QRect(QPoint(left, bottom - 2 * m), QPoint(right, bottom));
        region += QRect(QPoint(left, top), QPoint(left + 2 * m, bottom));
        region += QRect(QPoint(right - 2 * m, top), QPoint(right, bottom));
    }
    if (!byLine)
        region = all;
    return region;
}

void TDsnOverlay::OutlinesMoved(const TMultiShape *shape, const QRegion &before)
{
    KeepOnTop();
    // With nothing drawn, the picture is dropped and only the old area is repainted.
    if (!AnyOutlineDrawn()) {
        ReleaseStage();
        update(before);
        return;
    }
    // A missing or stale picture is taken again, and the whole overlay is repainted because the
    // picture replaces what lies under it.
    if (m_under.isNull() || m_underAge.elapsed() > StagePictureLifeMs) {
        CaptureStage();
        update();
        return;
    }
    update(before + OutlineRegion(shape));
}

bool TDsnOverlay::AnyOutlineDrawn() const
{
    for (const TMultiShape *shape : m_shapes) {
        for (const auto &outline : shape->Outlines()) {
            if (outline->state == TFundamentalShape::Drawn)
                return true;
        }
    }
    return false;
}

void TDsnOverlay::CaptureStage()
{
    QWidget *stage = parentWidget();
    if (!stage || !isVisible())
        return;
    // The pixmap is sized in device pixels so the picture stays sharp at high device pixel ratios.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(stage->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // An opaque overlay would hide the stage from its own picture.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // While set, paintEvent draws nothing, so the overlay does not appear in the stage's rendered
    // picture.
    m_capturing = true;
    stage->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_capturing = false;
    m_under = picture;
    m_underAge.start();
    // Opaque, so Qt does not repaint the controls under the overlay when the overlay repaints.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TDsnOverlay::ReleaseStage()
{
    if (m_under.isNull())
        return;
    m_under = QPixmap();
    // Made transparent again and fully repainted, so the live controls show through once more.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

QList<QRect> TDsnOverlay::VisibleOutlines() const
{
    QList<QRect> out;
    for (const TMultiShape *shape : m_shapes) {
        for (const auto &outline : shape->Outlines()) {
            if (outline->state != TFundamentalShape::Drawn)
                continue;
            const QPoint topLeft = mapFromGlobal(outline->drawnAt);
            out.append(QRect(topLeft, QSize(outline->width, outline->height)));
        }
    }
    return out;
}

void TDsnOverlay::SetMarkPainter(TMarkPainter painter)
{
    m_markPainter = std::move(painter);
    // Raised so the marks are not hidden by controls stacked above the overlay.
    raise();
    update();
}

bool TDsnOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // Follows the stage's new size. While the overlay covers the stage, it takes a picture of the
    // new size.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (CoversStage())
            CaptureStage();
    }
    // Returns false so the stage still handles its own resize.
    return false;
}

void TDsnOverlay::paintEvent(QPaintEvent *)
{
    if (m_capturing)
        return;
    QPainter painter(this);
    // Paint order is stage picture, then marks, then outlines; the save and restore keep the mark
    // painter's settings from reaching the outlines.
    if (!m_under.isNull())
        painter.drawPixmap(QPoint(0, 0), m_under);
    if (m_markPainter) {
        painter.save();
        m_markPainter(painter);
        painter.restore();
    }
    for (const TMultiShape *shape : m_shapes) {
        for (const auto &outline : shape->Outlines()) {
            if (outline->state != TFundamentalShape::Drawn)
                continue;
            QPen pen(ToQColor(outline->color));
            pen.setWidth(outline->penWidth);
            pen.setStyle(outline->penStyle);
            painter.setPen(pen);
            const QPoint a = mapFromGlobal(outline->drawnAt);
            const QPoint b = a + QPoint(outline->width, outline->height);
            // The lines join the corners a and b directly, so the rectangle is right whichever
            // sign width and height have.
            painter.drawLine(a.x(), a.y(), b.x(), a.y());
            painter.drawLine(b.x(), a.y(), b.x(), b.y());
            painter.drawLine(b.x(), b.y(), a.x(), b.y());
            painter.drawLine(a.x(), b.y(), a.x(), a.y());
        }
    }
}

void TFundamentalShape::Draw(QPoint point)
{
    // An outline marked ToErase stays hidden: Draw never sets it back to Drawn.
    if (state == ToErase)
        return;
    drawnAt = point + offset;
    state = Drawn;
}

TMultiShape::TMultiShape(TDsnOverlay *overlay) : m_overlay(overlay)
{
    if (m_overlay)
        m_overlay->Attach(this);
}

TMultiShape::~TMultiShape()
{
    if (m_overlay)
        m_overlay->Detach(this);
}

TFundamentalShape *TMultiShape::NewOutline()
{
    auto outline = std::make_unique<TFundamentalShape>();
    outline->color = color;
    outline->penWidth = penWidth;
    outline->penStyle = penStyle;
    m_outlines.push_back(std::move(outline));
    return m_outlines.back().get();
}

void TMultiShape::AddControlOutline(const QWidget *control)
{
    TFundamentalShape *outline = NewOutline();
    outline->width = control->width();
    outline->height = control->height();
    const QWidget *parent = control->parentWidget();
    const QPoint screenTopLeft = parent ? parent->mapToGlobal(control->pos()) : control->pos();
    // The offset is measured from origin, so MoveTo(origin) draws the outline exactly over the
    // control.
    outline->offset = screenTopLeft - origin;
}

void TMultiShape::NewCreationOutline()
{
    // The drawn area is taken before the outlines are cleared, so the old ones are erased from the
    // screen.
    const QRegion before = DrawnRegion();
    m_outlines.clear();
    NewOutline();
    Changed(before);
}

void TMultiShape::SetWidth(int width)
{
    // Only the first outline is changed, and nothing happens when there is none.
    if (!m_outlines.empty())
        m_outlines.front()->width = width;
}

void TMultiShape::SetHeight(int height)
{
    if (!m_outlines.empty())
        m_outlines.front()->height = height;
}

void TMultiShape::SetOffset(QPoint offset)
{
    if (!m_outlines.empty())
        m_outlines.front()->offset = offset;
}

void TMultiShape::MoveTo(QPoint point)
{
    const QRegion before = DrawnRegion();
    for (auto &outline : m_outlines)
        outline->Draw(point);
    Changed(before);
}

void TMultiShape::Erase()
{
    const QRegion before = DrawnRegion();
    m_confined = false;
    // The outlines stay in the list; each one is only marked ToErase, so Draw leaves it hidden.
    for (auto &outline : m_outlines) {
        outline->state = TFundamentalShape::ToErase;
        outline->Draw(QPoint());
    }
    Changed(before);
}

void TMultiShape::BeginSizing(const QWidget *container, QPoint start)
{
    // The origin is the start point on screen. SizeTo later moves to the same point, so the
    // zero-offset outline grows from it.
    origin = container->mapToGlobal(start);
    NewCreationOutline();
    ConfineCursor(container);
}

void TMultiShape::SizeTo(const QWidget *container, QPoint start, QPoint end)
{
    SetWidth(end.x() - start.x());
    SetHeight(end.y() - start.y());
    MoveTo(container->mapToGlobal(start));
}

void TMultiShape::ConfineCursor(const QWidget *control)
{
    // The rectangle is built from the size, so right() and bottom() are the last pixels inside.
    // For example, a control at screen (100, 100) of size 50 x 40 clamps x to 100..149 and y to
    // 100..139.
    m_confine = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    m_confined = true;
}

QPoint TMultiShape::Confine(QPoint screenPoint) const
{
    // Nothing is clamped when no confinement is set or the rectangle is empty.
    if (!m_confined || m_confine.isEmpty())
        return screenPoint;
    return QPoint(qBound(m_confine.left(), screenPoint.x(), m_confine.right()),
                  qBound(m_confine.top(), screenPoint.y(), m_confine.bottom()));
}

QRegion TMultiShape::DrawnRegion() const
{
    return m_overlay ? m_overlay->OutlineRegion(this) : QRegion();
}

void TMultiShape::Changed(const QRegion &before)
{
    if (m_overlay)
        m_overlay->OutlinesMoved(this, before);
}
