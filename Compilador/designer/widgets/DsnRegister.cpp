/*
 * Drives a design surface. Agents cover the stage's controls and forward mouse input here, and
 * each mouse step takes the create path while the palette is armed and the select-and-move path
 * otherwise. The selection list is built lazily by NewTargetList, which links the grab-handle
 * receiver, the inspector's merged-properties receiver and any extra receivers to it. A drag
 * records a snapped start point and an outline shape, and the mouse-up moves every movable
 * selected control by the snapped distance. Destroyed signals from the stage, covered controls and
 * selected controls all reach ComponentFreed, which removes agents and selection entries for the
 * freed object.
 */
#include "designer/widgets/DsnRegister.h"

#include "controls/widgets/ScreenControl.h"
#include "designer/DsnClipboard.h"
#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnProp.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnShape.h"
#include "designer/widgets/DsnStage.h"

#include <QAbstractButton>
#include <QMenu>

// Integer division truncates toward zero: with a step of 8, x 21 gives 16, and x -5 gives 0, not
// -8.
QPoint SnapToSteps(QPoint point, QSize steps)
{
    if (steps.width() > 0)
        point.setX(steps.width() * (point.x() / steps.width()));
    if (steps.height() > 0)
        point.setY(steps.height() * (point.y() / steps.height()));
    return point;
}

namespace {

// The register's selection list: every selected control is watched, so a
// control freed while selected leaves the list at once.
class TWatchedTargetList : public TTargetList {
public:
    explicit TWatchedTargetList(TDsnRegister *reg) : m_register(reg) {}
    // UniqueConnection keeps a control added twice from being connected twice; a null component
    // still reaches the base list.
    void Add(QWidget *component) override
    {
        if (component)
            QObject::connect(component, &QObject::destroyed, m_register, &TDsnRegister::ComponentFreed,
                             Qt::UniqueConnection);
        TTargetList::Add(component);
    }

private:
    TDsnRegister *m_register;
};

// Compares addresses only, so the pointer from a destroyed signal can be matched after the widget
// part is gone; returns -1 when absent.
int indexOfObject(const TTargetList &list, const QObject *object)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (static_cast<const QObject *>(list.GetItem(i)) == object)
            return i;
    }
    return -1;
}

} // namespace

TDsnRegister::TDsnRegister(QObject *owner)
    : QObject(owner), m_systemClipboard(std::make_unique<TSystemClipboard>())
{
}

TDsnRegister::~TDsnRegister()
{
    // The outline is erased before anything else goes, and the agents are marked released before
    // they are freed.
    DropShape();
    m_handler.reset();
    for (auto &agent : m_agents)
        agent->SetReleased(true); // cursors are not restored
    m_agents.clear();
    if (m_targetList)
        m_targetList->Clear();
    m_targetList.reset();
    m_propsReceiver.reset();
}

// A null stage is only forgotten. The destroyed connection lets ComponentFreed purge agents that
// cover the stage.
void TDsnRegister::SetDsnStage(TDsnStage *stage)
{
    m_stage = stage;
    if (!stage)
        return;
    const TRubberband &band = stage->Rubberband();
    m_snapSteps = QSize(band.MoveWidth, band.MoveHeight);
    m_outlineColor = band.Color;
    m_outlinePenWidth = band.PenWidth;
    stage->BindRegister(this);
    connect(stage, &QObject::destroyed, this, &TDsnRegister::ComponentFreed, Qt::UniqueConnection);
}

void TDsnRegister::SetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Iterates a copy, so a partner's SetActive that adds or removes partners does not disturb the
    // loop; freed partners read as null.
    const QList<QPointer<TDsnPartner>> partners = m_partners;
    for (const QPointer<TDsnPartner> &partner : partners) {
        if (partner)
            partner->SetActive(active);
    }

    if (active) {
        if (m_stage) {
            m_stage->BindRegister(this);
            // The stage is bound first, so the agents made by covering report to this register.
            CoverAll();
            m_stage->setFocus(Qt::OtherFocusReason);
        }
        if (m_panel) {
            if (m_arrowButton)
                m_panel->SetArrow(m_arrowButton);
            m_panel->SetActive(true);
        }
        if (m_inspector) {
            m_inspector->SetActive(true);
            if (m_stage)
                m_inspector->SetTargetWindow(m_stage);
        }
        return;
    }

    DropShape();
    if (m_stage) {
        UncoverAll();
        m_stage->DesigningChanged(false);
    }
    if (m_panel) {
        m_panel->SetActive(false);
        m_panel->Arm(nullptr);
    }
    if (m_inspector)
        m_inspector->SetActive(false);
    // Freed without a Clear: the receivers just unlink.
    m_propsReceiver.reset();
    // The next switch-on builds a fresh selection list, and with it fresh receivers, through
    // EnsureTargetList.
    m_handler.reset();
    m_targetList.reset();
}

void TDsnRegister::SwitchActive(QPointer<TDsnRegister> &active, TDsnRegister *next)
{
    // Handing over to the register that is already active skips the switch-off, and its
    // SetActive(true) then does nothing.
    if (active && active != next)
        active->SetActive(false);
    active = next;
    if (next)
        next->SetActive(true);
}

bool TDsnRegister::CanDesign(QWidget *component)
{
    if (!m_stage || !component)
        return false;
    bool onStage = false;
    // Walks up the parents until the stage or a top-level window is reached, so a control in
    // another window is never designed.
    for (QWidget *w = component; w; w = w->parentWidget()) {
        if (w == m_stage) {
            onStage = true;
            break;
        }
        if (w->isWindow())
            break;
    }
    if (!onStage)
        return false;

    TCoverAccept canCover = TCoverAccept::caAllAccept;
    // A non-windowed control is covered by its parent's agent, so the cover query is asked about
    // the parent.
    QWidget *covered = IsWindowedControl(component) ? component : component->parentWidget();
    m_stage->CoverQuery(this, covered, canCover);
    if (canCover != TCoverAccept::caAllAccept)
        return false;
    TSelectAccept canSelect = AllSelectAccept;
    m_stage->SelectQuery(this, component, canSelect);
    return canSelect.testFlag(TSelectAcceptFlag::saMove);
}

TTargetList *TDsnRegister::EnsureTargetList()
{
    // The list is made on first use. Through NewTargetList, this also remakes the handler and the
    // properties receiver.
    if (!m_targetList)
        m_targetList = NewTargetList();
    return m_targetList.get();
}

QList<QWidget *> TDsnRegister::Selection() const
{
    return m_targetList ? m_targetList->Items() : QList<QWidget *>();
}

void TDsnRegister::ClearSelection()
{
    if (m_targetList)
        m_targetList->Clear();
}

void TDsnRegister::SelectOnly(QWidget *control)
{
    TTargetList *list = EnsureTargetList();
    list->Clear();
    list->Add(control);
    list->Update();
}

bool TDsnRegister::SameParentSelection() const
{
    // With no list, or an empty one, the loop never runs and the answer is true; otherwise each
    // item is compared with the first one's parent.
    if (!m_targetList)
        return true;
    const QList<QWidget *> items = m_targetList->Items();
    for (QWidget *item : items) {
        if (item->parentWidget() != items.first()->parentWidget())
            return false;
    }
    return true;
}

void TDsnRegister::CoverAll()
{
    if (m_stage)
        CoverControl(m_stage);
}

void TDsnRegister::CoverControl(QWidget *control)
{
    if (!control || !m_stage)
        return;
    TCoverAccept canCover = TCoverAccept::caAllAccept;
    m_stage->CoverQuery(m_stage, control, canCover);
    // A refusal skips the control and everything inside it. A partial acceptance gives it no agent
    // of its own but still looks for windowed children.
    if (canCover == TCoverAccept::caNoAccept)
        return;
    if (canCover == TCoverAccept::caAllAccept) {
        const bool covered = std::any_of(m_agents.cbegin(), m_agents.cend(),
                                         [control](const auto &agent) { return agent->Control() == control; });
        if (!covered) {
            m_agents.push_back(CreateAgent(control));
            WatchComponent(control);
        }
    }
    // Windowed controls inside get agents of their own; the agent made above
    // takes care of everything else inside the control.
    for (QObject *child : control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Only child widgets that are screen controls, windowed, not separate windows and not
        // designer parts are recursed into.
        if (widget && !widget->isWindow() && !IsDesignerPart(widget)
            && qobject_cast<TScreenControl *>(widget) && IsWindowedControl(widget))
            CoverControl(widget);
    }
}

void TDsnRegister::UncoverAll()
{
    // Clearing frees every agent; nothing is released or unwatched first.
    m_agents.clear();
}

void TDsnRegister::AddPartner(TDsnPartner *partner)
{
    if (partner && !m_partners.contains(partner))
        m_partners.append(partner);
}

void TDsnRegister::RemovePartner(TDsnPartner *partner)
{
    m_partners.removeAll(partner);
}

void TDsnRegister::AddReceiver(TReceiveTargets *receiver)
{
    if (receiver && !m_extraReceivers.contains(receiver))
        m_extraReceivers.append(receiver);
}

void TDsnRegister::RemoveReceiver(TReceiveTargets *receiver)
{
    // The receiver is also unlinked from the current list, not just kept out of future ones.
    m_extraReceivers.removeAll(receiver);
    if (m_targetList)
        m_targetList->RemoveReceiver(receiver);
}

bool TDsnRegister::IsArmed() const
{
    return m_panel && m_panel->GetArmed();
}

void TDsnRegister::AgentMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point)
{
    // The palette's armed state decides each step of a mouse action.
    if (IsArmed())
        CreateMouseDown(agentControl, hit, point);
    else
        SelectMouseDown(agentControl, hit, shift, point);
}

void TDsnRegister::AgentMouseMove(QWidget *agentControl, QPoint point, TShiftState shift)
{
    if (IsArmed()) {
        CreateMouseMove(agentControl, point);
    } else if (shift.testFlag(TShiftFlag::ssLeft)) {
        SelectMouseMove(agentControl, point, shift);
    } else {
        // A move without the left button drops any outline left over from an unfinished drag.
        DropShape();
    }
}

void TDsnRegister::AgentMouseUp(QWidget *agentControl, QPoint point, TShiftState shift)
{
    if (IsArmed())
        CreateMouseUp(agentControl, point);
    else
        SelectMouseUp(agentControl, point, shift);
    // Raised after both the create and the select paths.
    if (m_stage)
        m_stage->Notify(m_stage->OnFreeSelectQuery);
}

void TDsnRegister::CoverDblClick(QWidget *hit)
{
    if (m_stage && m_stage->OnCoverDblClick)
        m_stage->OnCoverDblClick(m_stage, hit);
}

void TDsnRegister::ContextMenu(QWidget *agentControl, QWidget *hit, QPoint point)
{
    // The selection follows the right click even when no menu is shown.
    SelectForMenu(agentControl, hit);
    QMenu *menu = m_stage ? m_stage->CoverMenu() : nullptr;
    if (!menu || !agentControl)
        return;
    if (m_stage->OnPopup)
        m_stage->OnPopup(menu);
    // Not run modally: the press that opened it is still being handled.
    menu->popup(agentControl->mapToGlobal(point));
}

void TDsnRegister::AfterResize()
{
    if (m_targetList)
        m_targetList->Update();
}

void TDsnRegister::AfterMove(QPoint) {}

void TDsnRegister::HandlesShown() {}

void TDsnRegister::AgentRemoving(TDsnCtrl *) {}

void TDsnRegister::TargetRemoving(QObject *) {}

std::unique_ptr<TMultiHandler> TDsnRegister::CreateHandler()
{
    return std::make_unique<TMultiHandler>();
}

std::unique_ptr<TReceiveTargets> TDsnRegister::CreatePropsReceiver()
{
    // Null without an inspector; SetInspector also makes the new receiver the inspector's own.
    if (!m_inspector)
        return nullptr;
    auto props = std::make_unique<TMultiProps>();
    QStringList names;
    QStringList captions;
    m_inspector->GetPropLists(names, captions);
    props->SetNames(names);
    props->SetCaptions(captions);
    props->SetExclusions(m_inspector->OutProps());
    props->SetInspector(m_inspector);
    return props;
}

std::unique_ptr<TMultiShape> TDsnRegister::CreateShape()
{
    // The outline is drawn on the stage's overlay, or with no parent when there is no stage.
    auto shape = std::make_unique<TMultiShape>(m_stage ? m_stage->Overlay() : nullptr);
    shape->color = m_outlineColor;
    shape->penWidth = m_outlinePenWidth;
    return shape;
}

void TDsnRegister::RenewShape()
{
    DropShape();
    m_shape = CreateShape();
}

void TDsnRegister::DropShape()
{
    if (!m_shape)
        return;
    m_shape->Erase();
    m_shape.reset();
}

std::unique_ptr<TDsnCtrl> TDsnRegister::CreateAgent(QWidget *control)
{
    return std::make_unique<TDsnCtrl>(this, control);
}

std::unique_ptr<TTargetList> TDsnRegister::NewTargetList()
{
    // The old handler and properties receiver are freed before new ones are made. Receivers are
    // linked in this order: handler (only with a stage), properties (only with an inspector), then
    // the extras.
    auto list = std::make_unique<TWatchedTargetList>(this);
    m_handler.reset();
    m_propsReceiver.reset();
    if (m_stage) {
        m_handler = CreateHandler();
        THandleSettings settings = m_handler->Settings();
        settings.steps = m_snapSteps;
        settings.outlineColor = m_outlineColor;
        settings.outlinePenWidth = m_outlinePenWidth;
        m_handler->SetSettings(settings);
        list->AddReceiver(m_handler.get());
    }
    if (m_inspector) {
        m_propsReceiver = CreatePropsReceiver();
        list->AddReceiver(m_propsReceiver.get());
    }
    for (TReceiveTargets *receiver : std::as_const(m_extraReceivers))
        list->AddReceiver(receiver);
    return list;
}

QWidget *TDsnRegister::ContainerOf(QWidget *agentControl, QPoint &point) const
{
    if (AcceptsChildControls(agentControl))
        return agentControl;
    // A control that holds no children hands the drag to its parent. For example, at pos (40,30) a
    // point (5,5) becomes (45,35) in the parent.
    point += agentControl->pos();
    return agentControl->parentWidget();
}

QPoint TDsnRegister::ConfinePoint(const TMultiShape *shape, QWidget *agentControl, QPoint point)
{
    if (!shape || !shape->IsConfined())
        return point;
    // Confining works in global coordinates, so the point is mapped out and back.
    return agentControl->mapFromGlobal(shape->Confine(agentControl->mapToGlobal(point)));
}

QPoint TDsnRegister::SizingPoint(const TMultiShape *shape, QWidget *agentControl, QPoint point) const
{
    point = ConfinePoint(shape, agentControl, point);
    // Only the shift of point is wanted here; the returned container is dropped.
    ContainerOf(agentControl, point);
    return SnapPoint(point);
}

void TDsnRegister::WatchComponent(QObject *component)
{
    connect(component, &QObject::destroyed, this, &TDsnRegister::ComponentFreed, Qt::UniqueConnection);
}

void TDsnRegister::CreateMouseDown(QWidget *agentControl, QWidget *hit, QPoint point)
{
    TSelectAccept canSelect = AllSelectAccept;
    if (m_stage)
        m_stage->SelectQuery(m_stage, hit, canSelect);
    // Creation needs saCreate on the hit control.
    if (!canSelect.testFlag(TSelectAcceptFlag::saCreate))
        return;
    QWidget *container = ContainerOf(agentControl, point);
    if (!container)
        return;
    RenewShape();
    m_container = container;
    // The start point is in container coordinates, so the later sizing points are shifted the same
    // way by SizingPoint.
    m_dragFrame = container;
    m_start = SnapPoint(point);
    m_shape->BeginSizing(container, m_start);
}

void TDsnRegister::CreateMouseMove(QWidget *agentControl, QPoint point)
{
    if (m_shape && m_dragFrame)
        m_shape->SizeTo(m_dragFrame, m_start, SizingPoint(m_shape.get(), agentControl, point));
}

void TDsnRegister::SelectByClick(QWidget *hit)
{
    TTargetList *list = EnsureTargetList();
    if (list->GetCount() == 0) {
        list->Add(hit);
    } else if (list->IndexOf(hit) < 0 || !SameParentSelection()) {
        list->Clear();
        list->Add(hit);
    }
}

void TDsnRegister::SelectMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point)
{
    TSelectAccept canSelect = AllSelectAccept;
    if (m_stage)
        m_stage->SelectQuery(m_stage, hit, canSelect);
    if (!canSelect.testFlag(TSelectAcceptFlag::saMove))
        return;
    // Clicking a windowed control drags it within its parent.
    QWidget *container = hit == agentControl ? agentControl->parentWidget() : agentControl;
    TTargetList *list = EnsureTargetList();

    // Shift-click on a multi-selection register only toggles the hit control and starts no drag.
    if (MultiSelection() && shift.testFlag(TShiftFlag::ssShift)) {
        const int index = list->IndexOf(hit);
        if (index < 0)
            list->Add(hit);
        else
            list->Delete(index);
        return;
    }

    SelectByClick(hit);
    // A selection spread over several parents gets no outline, so it cannot be dragged.
    if (!hit || !SameParentSelection())
        return;
    RenewShape();
    m_container = container;
    m_dragFrame = agentControl;
    m_start = SnapPoint(point);
    // The start stays in agentControl coordinates, and the outline's origin is the same point in
    // global coordinates.
    m_shape->origin = agentControl->mapToGlobal(m_start);
    for (QWidget *control : list->Items())
        m_shape->AddControlOutline(control);
    if (container)
        m_shape->ConfineCursor(container);
}

void TDsnRegister::SelectMouseMove(QWidget *agentControl, QPoint point, TShiftState shift)
{
    if (!m_shape)
        return;
    point = SnapPoint(ConfinePoint(m_shape.get(), agentControl, point));
    // A Shift gesture on a multi-selection register never moves the outline.
    if (SameParentSelection() && !(MultiSelection() && shift.testFlag(TShiftFlag::ssShift)))
        m_shape->MoveTo(agentControl->mapToGlobal(point));
}

void TDsnRegister::SelectMouseUp(QWidget *agentControl, QPoint point, TShiftState shift)
{
    // With no shape, the point is only snapped.
    point = SnapPoint(ConfinePoint(m_shape.get(), agentControl, point));
    // Raised on every release in the select path, even a click that moves nothing.
    if (m_stage)
        m_stage->Notify(m_stage->OnBeforeMove);

    bool moved = false;
    if (SameParentSelection() && m_shape && !(MultiSelection() && shift.testFlag(TShiftFlag::ssShift))) {
        DropShape();
        // Both points are snapped in agentControl coordinates. For example, start (16,8) and
        // release (40,24) give (24,16), added to each control's position.
        const QPoint distance = point - m_start;
        for (QWidget *control : Selection()) {
            bool canMove = true;
            if (m_stage)
                m_stage->MoveQuery(m_stage, control, canMove);
            if (!canMove)
                continue;
            const QPoint before = control->pos();
            control->move(before + distance);
            // Any control that moved counts, not only the last one allowed to.
            moved = moved || control->pos() != before;
        }
        // AfterMove follows a nonzero drag even when every control was refused.
        if (distance != QPoint(0, 0))
            AfterMove(distance);
    }
    if (m_targetList)
        m_targetList->Update();
    if (moved && m_stage)
        m_stage->Notify(m_stage->OnAfterMove);
}

void TDsnRegister::SelectForMenu(QWidget *, QWidget *hit)
{
    TSelectAccept canSelect = AllSelectAccept;
    if (m_stage)
        m_stage->SelectQuery(m_stage, hit, canSelect);
    // Forcing saCreate alone clears saMove, so the right button never selects the stage on a
    // multi-selection register.
    if (MultiSelection() && qobject_cast<TDsnStage *>(hit))
        canSelect = TSelectAcceptFlag::saCreate; // the empty stage is never selected this way
    if (!canSelect.testFlag(TSelectAcceptFlag::saMove))
        return;
    SelectByClick(hit);
    // SelectByClick has made the list, so it exists here.
    m_targetList->Update();
}

void TDsnRegister::ComponentFreed(QObject *component)
{
    // QPointer references (stage, palette, inspector, hit controls, drag
    // container) clear themselves; the agents and the selection do not.
    for (auto it = m_agents.end(); it != m_agents.begin();) {
        --it;
        if ((*it)->ControlIdentity() == component) {
            AgentRemoving(it->get());
            (*it)->SetReleased(true);
            it = m_agents.erase(it);
        }
    }
    if (!m_targetList)
        return;
    const int index = indexOfObject(*m_targetList, component);
    if (index < 0)
        return;
    // ItemDeath comes first so receivers null the slot before it is removed by Delete.
    m_targetList->ItemDeath(index);
    TargetRemoving(component);
    m_targetList->Delete(index);
    // Removing a control can leave the rest under different parents; such a selection is dropped
    // entirely.
    if (!SameParentSelection())
        m_targetList->Clear();
    m_targetList->Update();
}
