#include "designer/widgets/DsnShape.h"

#include "platform/widgets/SystemColors.h"

#include <QEvent>
#include <QPainter>

TDsnOverlay::TDsnOverlay(QWidget *stage) : TDsnAuxWidget(stage)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(stage->rect());
    stage->installEventFilter(this);
}

void TDsnOverlay::Attach(TMultiShape *shape)
{
    if (!m_shapes.contains(shape))
        m_shapes.append(shape);
    raise();
    update();
}

void TDsnOverlay::Detach(TMultiShape *shape)
{
    m_shapes.removeAll(shape);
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
    raise();
    update();
}

bool TDsnOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void TDsnOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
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
            painter.drawLine(a.x(), a.y(), b.x(), a.y());
            painter.drawLine(b.x(), a.y(), b.x(), b.y());
            painter.drawLine(b.x(), b.y(), a.x(), b.y());
            painter.drawLine(a.x(), b.y(), a.x(), a.y());
        }
    }
}

void TFundamentalShape::Draw(QPoint point)
{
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
    outline->offset = screenTopLeft - origin;
}

void TMultiShape::NewCreationOutline()
{
    m_outlines.clear();
    NewOutline();
    Changed();
}

void TMultiShape::SetWidth(int width)
{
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
    for (auto &outline : m_outlines)
        outline->Draw(point);
    if (m_overlay)
        m_overlay->Attach(this); // keeps the overlay above controls added since
}

void TMultiShape::Erase()
{
    m_confined = false;
    for (auto &outline : m_outlines) {
        outline->state = TFundamentalShape::ToErase;
        outline->Draw(QPoint());
    }
    Changed();
}

void TMultiShape::BeginSizing(const QWidget *container, QPoint start)
{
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
    m_confine = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    m_confined = true;
}

QPoint TMultiShape::Confine(QPoint screenPoint) const
{
    if (!m_confined || m_confine.isEmpty())
        return screenPoint;
    return QPoint(qBound(m_confine.left(), screenPoint.x(), m_confine.right()),
                  qBound(m_confine.top(), screenPoint.y(), m_confine.bottom()));
}

void TMultiShape::Changed()
{
    if (m_overlay)
        m_overlay->update();
}
