/*
 * Grab handles for the designer, plus the geometry they use. The free functions work out the
 * resized bounds, each handle's edges, cursor and position. A TSmallRect drag goes like this: the
 * press stores the control's bounds in its set and starts an outline on the stage overlay; each
 * move redraws the outline from those stored bounds; the release applies the bounds, notifies the
 * stage and the control's window, and then places the handles again. Each THandlerRect makes its
 * handles as children of the control's parent and tracks them through QPointer. The TMultiHandler
 * receivers keep one set per selected control and turn the sets grey or into overlay marks when
 * more than one control is selected.
 */
#include "designer/widgets/DsnHandle.h"

#include "designer/widgets/DsnAgent.h"
#include "designer/widgets/DsnRegister.h"
#include "designer/widgets/DsnStage.h"
#include "designer/widgets/DsnTypes.h"
#include "platform/widgets/SystemColors.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The window that stands for a control in the designer's notifications: its
// own for a windowed control, its parent's otherwise.
QWidget *noticeWindow(QWidget *control)
{
    if (!control)
        return nullptr;
    // For a non-windowed control without a parent, this gives null and the notice is dropped.
    return IsWindowedControl(control) ? control : control->parentWidget();
}

void sendNotice(QWidget *control, TDsnEvent &event)
{
    if (QWidget *target = noticeWindow(control))
        QCoreApplication::sendEvent(target, &event);
}

TDsnOverlay *overlayOf(const QWidget *control)
{
    // Null when the control is not on a stage; shapes made then get a null overlay.
    const TDsnStage *stage = StageOf(control);
    return stage ? stage->Overlay() : nullptr;
}

} // namespace

QRect ResizedBounds(const QRect &bounds, THandleEdges edges, QPoint delta, int smallest)
{
    int left = bounds.x();
    int top = bounds.y();
    // Right and bottom are exclusive edges (x + width), so width is simply right - left.
    int right = bounds.x() + bounds.width();
    int bottom = bounds.y() + bounds.height();
    // An edge that moved keeps its distance from the fixed one; when it
    // lands on it, it stays on the side where it started (sign). An edge
    // that did not move leaves a control read that small as it was.
    const auto drag = [smallest](int &edge, int by, int fixed, int sign) {
        if (by == 0)
            return;
        // Bounds (10,10,50,30) give left 10 and right 60, with smallest 4. A left drag of +48 puts
        // left at 58, which is below right, so sign becomes -1; it is 2 from the edge, so it is
        // pushed to 60-4 = 56 and the width becomes 4. A drag of exactly +50 lands on 60 and keeps
        // the starting sign -1, which also gives 56.
        edge += by;
        if (edge != fixed)
            sign = edge > fixed ? 1 : -1;
        if (qAbs(edge - fixed) < smallest)
            edge = fixed + sign * smallest;
    };
    if (edges.testFlag(THandleEdge::Left))
        drag(left, delta.x(), right, -1);
    if (edges.testFlag(THandleEdge::Right))
        drag(right, delta.x(), left, 1);
    if (edges.testFlag(THandleEdge::Top))
        drag(top, delta.y(), bottom, -1);
    if (edges.testFlag(THandleEdge::Bottom))
        drag(bottom, delta.y(), top, 1);
    // When a dragged edge passed its opposite, min and abs swap the edges back into a valid
    // rectangle.
    return QRect(qMin(left, right), qMin(top, bottom), qAbs(right - left), qAbs(bottom - top));
}

THandleEdges HandleEdges(THandlePlace place)
{
    switch (place) {
    case THandlePlace::LeftTop:
        return THandleEdge::Left | THandleEdge::Top;
    case THandlePlace::RightTop:
        return THandleEdge::Right | THandleEdge::Top;
    case THandlePlace::LeftBottom:
        return THandleEdge::Left | THandleEdge::Bottom;
    case THandlePlace::RightBottom:
        return THandleEdge::Right | THandleEdge::Bottom;
    case THandlePlace::MiddleTop:
        return THandleEdge::Top;
    case THandlePlace::MiddleBottom:
        return THandleEdge::Bottom;
    case THandlePlace::MiddleRight:
        return THandleEdge::Right;
    case THandlePlace::MiddleLeft:
        return THandleEdge::Left;
    }
    // Only reached for a value outside the enum; the empty flags then give HandleCursor's arrow.
    return {};
}

Qt::CursorShape HandleCursor(THandlePlace place)
{
    // The cursor points the way the handle drags its edges.
    const THandleEdges edges = HandleEdges(place);
    const bool across = edges & (THandleEdge::Left | THandleEdge::Right);
    const bool down = edges & (THandleEdge::Top | THandleEdge::Bottom);
    if (across && down)
        return edges.testFlag(THandleEdge::Left) == edges.testFlag(THandleEdge::Top) ? Qt::SizeFDiagCursor
                                                                                      : Qt::SizeBDiagCursor;
    if (down)
        return Qt::SizeVerCursor;
    return across ? Qt::SizeHorCursor : Qt::ArrowCursor;
}

QPoint HandleTopLeft(THandlePlace place, const QRect &bounds, int size)
{
    // A handle stands on the edges it drags, and halfway along the others.
    // Around a control too small for three handles side by side they stand
    // just outside it, so that the control still shows between them.
    const THandleEdges edges = HandleEdges(place);
    const bool outside = HandlesStandOutside(bounds, size);
    const auto along = [size, outside](int start, int length, bool atStart, bool atEnd) {
        if (atStart)
            return outside ? start - size : start - 2;
        if (atEnd)
            return outside ? start + length : start + length - size + 2;
        // With bounds (10,10,40,40) and size 6, left-top lands at (8,8), a right edge at 10+40-6+2
        // = 46 so the handle spans 46 to 51 past the exclusive edge 50, and the middle at 10+20-3
        // = 27. With a width of 12, which is under 18, a left handle goes to 4 and a right one to
        // 50.
        return start + length / 2 - size / 2;
    };
    return {along(bounds.x(), bounds.width(), edges.testFlag(THandleEdge::Left), edges.testFlag(THandleEdge::Right)),
            along(bounds.y(), bounds.height(), edges.testFlag(THandleEdge::Top), edges.testFlag(THandleEdge::Bottom))};
}

bool HandlesStandOutside(const QRect &bounds, int size)
{
    return bounds.width() < 3 * size || bounds.height() < 3 * size;
}

// ---------------------------------------------------------------- one handle

TSmallRect::TSmallRect(THandlerRect *set, QWidget *control, THandlePlace place, const THandleSettings &settings)
    : TDsnAuxWidget(control ? control->parentWidget() : nullptr),
      m_set(set),
      m_control(control),
      m_place(place),
      m_settings(settings),
      m_color(settings.color)
{
    // The handle shares the control's parent, so the control's geometry() is already in the
    // handle's coordinate system.
    resize(settings.size, settings.size);
    setAttribute(Qt::WA_NoSystemBackground);
    // Clicking a handle leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setCursor(HandleCursor(place));
}

TSmallRect::~TSmallRect()
{
    // A drag still running when the handle is freed would otherwise leave its outline on the
    // overlay.
    if (m_shape)
        m_shape->Erase();
}

void TSmallRect::MakeInactive()
{
    // Changing the colour is what makes IsActive false, and so mousePressEvent stops starting
    // drags.
    m_color = m_settings.inactiveColor;
    unsetCursor();
    // A drag already in progress is abandoned along with its outline.
    if (m_shape) {
        m_shape->Erase();
        m_shape.reset();
    }
    repaint();
}

std::unique_ptr<TMultiShape> TSmallRect::NewShape()
{
    auto shape = std::make_unique<TMultiShape>(overlayOf(m_control));
    shape->color = m_settings.outlineColor;
    shape->penWidth = m_settings.outlinePenWidth;
    return shape;
}

void TSmallRect::SetControl()
{
    if (!m_control)
        return;
    move(HandleTopLeft(m_place, m_control->geometry(), m_settings.size));
    // Raised above the sibling controls so the handle stays clickable over them.
    raise();
    show();
}

void TSmallRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_color));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPoint TSmallRect::SnappedPosition(QPoint position) const
{
    // The position goes through the shape's Confine in global coordinates before it is snapped to
    // the steps.
    if (m_shape)
        position = mapFromGlobal(m_shape->Confine(mapToGlobal(position)));
    return SnapToSteps(position, m_settings.steps);
}

QRect TSmallRect::DraggedBounds(QPoint position) const
{
    const TDsnStage *stage = StageOf(m_control);
    // The delta is measured from the bounds remembered at the press, not from the live geometry,
    // so each move recomputes the whole resize. The handle does not move during the drag, so
    // positions in its own coordinates measure the pointer's travel. Without a stage, smallest is
    // 0.
    return ResizedBounds(m_set->RememberedBounds(), HandleEdges(m_place), SnappedPosition(position) - m_start,
                         stage ? stage->SmallestShownExtent() : 0);
}

void TSmallRect::ShowOutline(const QRect &bounds)
{
    QWidget *parent = m_control ? m_control->parentWidget() : nullptr;
    if (!m_shape || !parent)
        return;
    m_shape->SetOffset(parent->mapToGlobal(bounds.topLeft()) - m_shape->origin);
    m_shape->SetWidth(bounds.width());
    m_shape->SetHeight(bounds.height());
    m_shape->MoveTo(m_shape->origin);
}

void TSmallRect::mousePressEvent(QMouseEvent *event)
{
    // Every press is accepted, including presses on inactive handles and with other buttons, so
    // none reaches the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton || !IsActive() || !m_control)
        return;
    // Must happen before DraggedBounds runs, because that method reads these remembered bounds.
    m_set->RememberBounds();
    // The start is snapped just like later positions, so a release without movement gives a zero
    // delta.
    m_start = SnapToSteps(event->position().toPoint(), m_settings.steps);
    m_shape = NewShape();
    m_shape->origin = mapToGlobal(QPoint(0, 0));
    m_shape->AddControlOutline(m_control);
    if (QWidget *parent = m_control->parentWidget())
        m_shape->ConfineCursor(parent);
    TDsnEvent begin(TDsnEventType::ResizeBegin, m_control);
    sendNotice(m_control, begin);
}

void TSmallRect::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_shape && m_control)
        ShowOutline(DraggedBounds(event->position().toPoint()));
}

void TSmallRect::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_shape || event->button() != Qt::LeftButton)
        return;
    // The handler of ResizeEnd can delete this handle along with its set; self shows whether m_set
    // may still be used afterwards.
    QPointer<TSmallRect> self(this);
    // The control is copied to a local so that it is still at hand if this handle is gone after
    // the notice.
    QWidget *control = m_control;
    const QRect old = m_set->RememberedBounds();
    const QRect bounds = DraggedBounds(event->position().toPoint());
    // The outline goes before the geometry changes, so it is not left over the resized control.
    m_shape->Erase();
    m_shape.reset();
    // When the control was freed during the drag, the computed bounds are dropped.
    if (!control)
        return;
    control->setGeometry(bounds);
    if (const TDsnStage *stage = StageOf(control))
        stage->KeepResizedBounds(control, old);
    TDsnEvent end(TDsnEventType::ResizeEnd, control, old);
    sendNotice(control, end);
    if (!self)
        return;
    // The handles move to the new bounds, which then become the baseline for the next resize.
    m_set->Place();
    m_set->RememberBounds();
}

// ---------------------------------------------------------------- handle sets

THandlerRect::THandlerRect(QWidget *control, const THandleSettings &settings)
    : m_control(control), m_settings(settings)
{
}

THandlerRect::~THandlerRect()
{
    // The handles are Qt children of the control's parent; if that parent already deleted them,
    // the QPointer is null and deleting null does nothing.
    for (const QPointer<TSmallRect> &handle : m_handles)
        delete handle.data();
}

void THandlerRect::ForgetControl()
{
    m_control = nullptr;
    // The handles forget the control too, so SetControl and a press on them do nothing afterwards.
    for (const QPointer<TSmallRect> &handle : m_handles) {
        if (handle)
            handle->ForgetControl();
    }
}

template <class Handle>
void THandlerRect::AddHandle()
{
    // Handles live in the control's parent, so a control without a parent gets none.
    if (!m_control || !m_control->parentWidget())
        return;
    auto *handle = new Handle(this, m_control, m_settings);
    QObject::connect(handle, &QObject::destroyed, [this] { m_handlesGone = true; });
    m_handles.emplace_back(handle);
}

void THandlerRect::MakeHandles()
{
    AddHandle<TMigishitaRect>();
    AddHandle<TMigiueRect>();
    AddHandle<THidariueRect>();
    AddHandle<THidarishitaRect>();
}

void THandler8Rect::MakeHandles()
{
    THandlerRect::MakeHandles();
    AddHandle<TNakaueRect>();
    AddHandle<TNakashitaRect>();
    AddHandle<TNakamigiRect>();
    AddHandle<TNakahidariRect>();
}

void THandlerRect::Place()
{
    // The loop below does not check for null, so once any handle is destroyed this flag keeps
    // Place from touching them.
    if (m_handlesGone)
        return;
    for (const QPointer<TSmallRect> &handle : m_handles)
        handle->SetControl();
}

void THandlerRect::MakeInactive()
{
    for (const QPointer<TSmallRect> &handle : m_handles) {
        if (handle)
            handle->MakeInactive();
    }
}

QList<TSmallRect *> THandlerRect::Handles() const
{
    QList<TSmallRect *> out;
    for (const QPointer<TSmallRect> &handle : m_handles) {
        if (handle)
            out.append(handle);
    }
    return out;
}

void THandlerRect::RememberBounds()
{
    // Without a control, the earlier bounds are kept.
    if (m_control)
        m_bounds = m_control->geometry();
}

THandlerGrRect::THandlerGrRect(QWidget *control, const THandleSettings &settings)
    : THandlerRect(control, settings), m_overlay(overlayOf(control))
{
}

THandlerGrRect::~THandlerGrRect()
{
    // The marks go with the set, also when its control is already gone.
    if (m_overlay)
        m_overlay->update();
}

void THandlerGrRect::Place()
{
    if (m_overlay) {
        // Raising the overlay above the controls and repainting it redraws the marks at the
        // controls' current bounds.
        m_overlay->raise();
        m_overlay->update();
    }
}

// ---------------------------------------------------------------- receivers

TMultiHandler::~TMultiHandler()
{
    m_sets.clear();
}

THandlerRect *TMultiHandler::Set(int index) const
{
    // An index out of range gives null instead of failing.
    return index >= 0 && index < SetCount() ? m_sets[size_t(index)].get() : nullptr;
}

std::unique_ptr<THandlerRect> TMultiHandler::CreateSet(QWidget *control)
{
    return std::make_unique<THandlerRect>(control, m_settings);
}

bool TMultiHandler::Ignored(const QWidget *control) const
{
    // Clicking a grab handle never selects it, and a control that already has a set is not added a
    // second time.
    if (!control || qobject_cast<const TSmallRect *>(control))
        return true;
    return std::any_of(m_sets.cbegin(), m_sets.cend(),
                       [control](const auto &set) { return set->Control() == control; });
}

THandlerRect *TMultiHandler::AppendSet(std::unique_ptr<THandlerRect> set)
{
    // The handles are made and placed before the set joins the list.
    set->MakeHandles();
    set->Place();
    m_sets.push_back(std::move(set));
    return m_sets.back().get();
}

void TMultiHandler::SendHandlesShown(QWidget *control)
{
    TDsnEvent shown(TDsnEventType::HandlesShown);
    sendNotice(control, shown);
}

void TMultiHandler::Add(QWidget *component)
{
    if (Ignored(component))
        return;
    THandlerRect *added = AppendSet(CreateSet(component));
    // When the second set arrives, the first goes grey; from then on every new set starts grey. So
    // one selection is active, while two or more are all inactive.
    if (m_sets.size() == 2)
        m_sets.front()->MakeInactive();
    if (m_sets.size() > 1)
        added->MakeInactive();
    SendHandlesShown(component);
}

void TMultiHandler::Clear()
{
    m_sets.clear();
}

void TMultiHandler::Delete(int index)
{
    if (index < 0 || index >= SetCount())
        return;
    m_sets.erase(m_sets.begin() + index);
    // Only a drop back to exactly one set needs rework, because that remaining set is grey.
    if (m_sets.size() != 1)
        return;
    // A single selection always gets a fresh, active set.
    QWidget *control = m_sets.front()->Control();
    // When the remaining control is gone or has no window to notify, its grey set stays as it is.
    if (!noticeWindow(control))
        return;
    // The old set must go first, because Ignored rejects a control that still has a set.
    m_sets.clear();
    Add(control);
}

void TMultiHandler::ItemDeath(int index)
{
    // The set is kept with its control forgotten, so the set indices stay lined up with the
    // selection list.
    if (THandlerRect *set = Set(index))
        set->ForgetControl();
}

void TMultiHandler::Update()
{
    for (const auto &set : m_sets)
        set->Place();
}

void TMultiGrHandler::Add(QWidget *component)
{
    if (Ignored(component))
        return;
    if (m_sets.size() >= 2) {
        // A third or later control only adds grey marks.
        AppendSet(std::make_unique<THandlerGrRect>(component, Settings()));
    } else if (m_sets.size() == 1) {
        // The first control's handle set is replaced, so both selected controls show grey marks.
        QWidget *first = m_sets.front()->Control();
        m_sets.clear();
        AppendSet(std::make_unique<THandlerGrRect>(first, Settings()));
        AppendSet(std::make_unique<THandlerGrRect>(component, Settings()));
    } else {
        // A single selection gets normal handles from CreateSet, which stay active.
        AppendSet(CreateSet(component));
    }
    SendHandlesShown(component);
}

std::unique_ptr<THandlerRect> TMultiDpHandler::CreateSet(QWidget *control)
{
    // A single selection here gets eight handles; multi-selections still use the inherited grey
    // marks.
    return std::make_unique<THandler8Rect>(control, Settings());
}
