/*
 * Routes the design agent's mouse events to creation, rubber-band selection or click selection. A
 * press chooses the path: an armed palette creates, Ctrl or a press on the stage starts a band,
 * and anything else selects. Moves and releases then follow the armed state and whether a band
 * exists. Ending a band clears the selection, adds every movable control the band touches, and
 * calls Update once. TDsnGrRegister paints grey corner marks through an overlay callback, and
 * TDsnDpRegister changes only the handler it creates.
 */
#include "designer/widgets/DsnMlRegister.h"

#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnShape.h"
#include "designer/widgets/DsnStage.h"

#include <QPainter>

namespace {

// A rectangle by its edges, right and bottom exclusive.
struct TEdges {
    int left, top, right, bottom;
};

// Non-empty intersection: touching a control's edge region counts, sharing
// only a border line does not.
bool intersects(const TEdges &a, const TEdges &b)
{
    // Band (0,0,10,10) and a control with edges (10,0,20,10) give 10 < 10, which is false, so the
    // control is not taken. With a left edge of 9 the test gives 9 < 10, and the control is taken.
    return qMax(a.left, b.left) < qMin(a.right, b.right) && qMax(a.top, b.top) < qMin(a.bottom, b.bottom);
}

} // namespace

TDsnMlRegister::TDsnMlRegister(QObject *owner) : TDsnRegister(owner) {}

TDsnMlRegister::~TDsnMlRegister() = default;

void TDsnMlRegister::SetActive(bool active)
{
    // A band still being drawn is erased on switch-off, before the base register switches, so no
    // dotted rectangle stays on the overlay.
    if (!active && m_band) {
        m_band->Erase();
        m_band.reset();
    }
    TDsnRegister::SetActive(active);
}

void TDsnMlRegister::AgentMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point)
{
    // An armed prototype wins, even when Ctrl is held or the press is on the stage.
    if (IsArmed())
        CreateMouseDown(agentControl, hit, point);
    else if (shift.testFlag(TShiftFlag::ssCtrl) || qobject_cast<TDsnStage *>(hit))
        BandBegin(agentControl, point);
    else
        SelectMouseDown(agentControl, hit, shift, point);
}

void TDsnMlRegister::AgentMouseMove(QWidget *agentControl, QPoint point, TShiftState shift)
{
    // A move with no armed prototype, no band and no left button goes to DropShape.
    if (IsArmed())
        CreateMouseMove(agentControl, point);
    else if (m_band)
        BandMove(agentControl, point);
    else if (shift.testFlag(TShiftFlag::ssLeft))
        SelectMouseMove(agentControl, point, shift);
    else
        DropShape();
}

void TDsnMlRegister::AgentMouseUp(QWidget *agentControl, QPoint point, TShiftState shift)
{
    if (IsArmed())
        CreateMouseUp(agentControl, point);
    else if (m_band)
        BandEnd(agentControl, point);
    else
        SelectMouseUp(agentControl, point, shift);
}

std::unique_ptr<TMultiShape> TDsnMlRegister::CreateBandShape()
{
    auto shape = std::make_unique<TMultiShape>(DsnStage() ? DsnStage()->Overlay() : nullptr);
    shape->color = 128; // dark red
    shape->penWidth = 1;
    shape->penStyle = Qt::DotLine;
    return shape;
}

void TDsnMlRegister::BandBegin(QWidget *agentControl, QPoint point)
{
    QWidget *container = ContainerOf(agentControl, point);
    // With no container under the point no band starts, so the following moves and the release
    // take the select path.
    if (!container)
        return;
    // A band still shown is erased before its replacement is created.
    if (m_band)
        m_band->Erase();
    m_band = CreateBandShape();
    m_bandContainer = container;
    m_bandStart = SnapPoint(point);
    m_band->BeginSizing(container, m_bandStart);
}

void TDsnMlRegister::BandMove(QWidget *agentControl, QPoint point)
{
    if (m_bandContainer)
        m_band->SizeTo(m_bandContainer, m_bandStart, SizingPoint(m_band.get(), agentControl, point));
}

void TDsnMlRegister::BandEnd(QWidget *agentControl, QPoint point)
{
    // The end of a band is not snapped.
    point = ConfinePoint(m_band.get(), agentControl, point);
    ContainerOf(agentControl, point);
    m_band->Erase();
    m_band.reset();
    // The container may already be gone. The selection is then cleared and left empty, but Update
    // still runs.
    QWidget *container = m_bandContainer;
    m_bandContainer = nullptr;

    // The controls in child order, taken before the selection changes: grab
    // handles come and go among the container's children as it does.
    QList<QPointer<QWidget>> children;
    if (container) {
        for (QObject *child : container->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            // Top-level windows and the designer's own parts, such as grab handles, are never
            // candidates.
            if (control && !control->isWindow() && !IsDesignerPart(control))
                children.append(control);
        }
    }
    TTargetList *list = EnsureTargetList();
    // The selection is cleared and refilled, and receivers get one Update at the end rather than
    // one per control.
    list->Clear();
    if (container) {
        // The edges are normalised so any drag direction works. Start (50,40) and end (10,60) give
        // left 10, top 40, right 50 and bottom 60.
        const TEdges band{qMin(m_bandStart.x(), point.x()), qMin(m_bandStart.y(), point.y()),
                          qMax(m_bandStart.x(), point.x()), qMax(m_bandStart.y(), point.y())};
        for (QWidget *control : children) {
            if (!control)
                continue;
            TSelectAccept canSelect = AllSelectAccept;
            // The stage's SelectQuery may narrow canSelect. Only controls that still allow saMove
            // are taken.
            if (DsnStage())
                DsnStage()->SelectQuery(DsnStage(), control, canSelect);
            const QRect g = control->geometry();
            // Geometry (5,5) with size 20 x 10 gives edges 5, 5, 25 and 15.
            const TEdges bounds{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
            if (canSelect.testFlag(TSelectAcceptFlag::saMove) && intersects(band, bounds))
                list->Add(control);
        }
    }
    list->Update();
}

void TDsnGrRegister::SetActive(bool active)
{
    // The marks are switched off before the switch, so no painter is left installed. HandlesShown
    // turns them on again when two or more controls are selected.
    SetMarksShown(false);
    TDsnMlRegister::SetActive(active);
}

void TDsnGrRegister::HandlesShown()
{
    SetMarksShown(Selection().size() >= 2);
}

void TDsnGrRegister::SetMarksShown(bool shown)
{
    // The flag is recorded even when there is no overlay to paint on.
    m_marksShown = shown;
    TDsnOverlay *overlay = DsnStage() ? DsnStage()->Overlay() : nullptr;
    if (!overlay)
        return;
    if (shown)
        overlay->SetMarkPainter([this](QPainter &painter) { PaintMarks(painter); });
    else
        overlay->SetMarkPainter({});
}

void TDsnGrRegister::PaintMarks(QPainter &painter) const
{
    const TDsnStage *stage = DsnStage();
    if (!stage)
        return;
    constexpr int mark = 6;
    const QColor grey(128, 128, 128); // 8421504
    for (const QWidget *control : Selection()) {
        // Only what lies on this stage, drawn where the control is now.
        if (StageOf(control) != stage)
            continue;
        // Mapping through global coordinates lines the marks up with controls nested inside
        // containers.
        const QPoint at = stage->Overlay()->mapFromGlobal(control->mapToGlobal(QPoint(0, 0)));
        const QRect bounds(at, control->size());
        // A control too small for its marks inside its corners keeps them
        // just outside, as its handles, so that it still shows between them.
        if (HandlesStandOutside(bounds, mark)) {
            for (const THandlePlace corner : {THandlePlace::LeftTop, THandlePlace::RightTop, THandlePlace::LeftBottom,
                                              THandlePlace::RightBottom})
                painter.fillRect(QRect(HandleTopLeft(corner, bounds, mark), QSize(mark, mark)), grey);
            continue;
        }
        const int w = bounds.width();
        const int h = bounds.height();
        // A control at (10,10) of size 30 x 20 gets its squares at (10,10), (34,10), (10,24) and
        // (34,24).
        painter.fillRect(QRect(at.x(), at.y(), mark, mark), grey);
        painter.fillRect(QRect(at.x() + w - mark, at.y(), mark, mark), grey);
        painter.fillRect(QRect(at.x(), at.y() + h - mark, mark, mark), grey);
        painter.fillRect(QRect(at.x() + w - mark, at.y() + h - mark, mark, mark), grey);
    }
}

std::unique_ptr<TMultiHandler> TDsnGrRegister::CreateHandler()
{
    return std::make_unique<TMultiGrHandler>();
}

std::unique_ptr<TMultiHandler> TDsnDpRegister::CreateHandler()
{
    return std::make_unique<TMultiDpHandler>();
}
