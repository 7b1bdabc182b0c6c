#include "designer/widgets/DsnAgent.h"

#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnRegister.h"
#include "designer/widgets/DsnShape.h"
#include "designer/widgets/DsnStage.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState state;
    state.setFlag(TShiftFlag::ssShift, modifiers & Qt::ShiftModifier);
    state.setFlag(TShiftFlag::ssAlt, modifiers & Qt::AltModifier);
    state.setFlag(TShiftFlag::ssCtrl, modifiers & Qt::ControlModifier);
    state.setFlag(TShiftFlag::ssLeft, buttons & Qt::LeftButton);
    state.setFlag(TShiftFlag::ssRight, buttons & Qt::RightButton);
    state.setFlag(TShiftFlag::ssMiddle, buttons & Qt::MiddleButton);
    return state;
}

bool IsWindowedControl(const QWidget *widget)
{
    if (const auto *control = qobject_cast<const TScreenControl *>(widget))
        return control->IsWindowed();
    return widget != nullptr;
}

bool AcceptsChildControls(const QWidget *widget)
{
    if (qobject_cast<const TDsnStage *>(widget))
        return true;
    if (const auto *control = qobject_cast<const TScreenControl *>(widget))
        return control->AcceptsControls();
    return false;
}

bool IsDesignerPart(const QWidget *widget)
{
    return qobject_cast<const TDsnAuxWidget *>(widget) != nullptr;
}

QWidget *ControlAtPoint(const QWidget *container, QPoint point)
{
    const QObjectList &children = container->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *control = qobject_cast<TScreenControl *>(*it);
        if (!control || control->IsWindowed() || control->isHidden())
            continue;
        if (control->geometry().contains(point))
            return control;
    }
    return nullptr;
}

TChildAgent::TChildAgent(QWidget *window)
    : m_window(window), m_wasTransparent(window->testAttribute(Qt::WA_TransparentForMouseEvents))
{
    window->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

TChildAgent::~TChildAgent()
{
    if (m_window)
        m_window->setAttribute(Qt::WA_TransparentForMouseEvents, m_wasTransparent);
}

TDsnCtrl::TDsnCtrl(TDsnRegister *reg, QWidget *control)
    : m_register(reg), m_control(control), m_identity(control)
{
    m_hadMouseTracking = control->hasMouseTracking();
    // Moves without a button still reach the register, which drops a stale outline.
    control->setMouseTracking(true);
    control->setCursor(Qt::ArrowCursor);
    control->update();
    RebuildChildAgents();
    control->installEventFilter(this);
}

TDsnCtrl::~TDsnCtrl()
{
    m_childAgents.clear();
    if (m_control && !m_released) {
        m_control->removeEventFilter(this);
        m_control->setMouseTracking(m_hadMouseTracking);
        m_control->unsetCursor();
        m_control->update();
    }
}

void TDsnCtrl::RebuildChildAgents()
{
    m_rebuildQueued = false;
    if (!m_control)
        return;
    std::erase_if(m_childAgents, [](const auto &agent) { return agent->Window() == nullptr; });
    for (QObject *child : m_control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || IsDesignerPart(widget))
            continue;
        // Windowed screen controls are covered with agents of their own.
        if (qobject_cast<TScreenControl *>(widget) && IsWindowedControl(widget))
            continue;
        const bool known = std::any_of(m_childAgents.cbegin(), m_childAgents.cend(),
                                       [widget](const auto &agent) { return agent->Window() == widget; });
        if (!known)
            m_childAgents.push_back(std::make_unique<TChildAgent>(widget));
    }
}

QWidget *TDsnCtrl::FindHit(QPoint point) const
{
    QWidget *hit = ControlAtPoint(m_control, point);
    return hit ? hit : m_control.data();
}

void TDsnCtrl::FocusStage() const
{
    if (TDsnStage *stage = m_register->GetStage())
        stage->setFocus(Qt::MouseFocusReason);
}

bool TDsnCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control || m_released)
        return false;
    switch (int(event->type())) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            MouseDown(mouse);
            return true;
        }
        if (mouse->button() == Qt::RightButton) {
            RButtonDown(mouse);
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        MouseMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false; // the right button's release still opens the popup menu
        MouseUp(mouse);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        DblClick(mouse);
        return true;
    }
    case QEvent::ContextMenu:
        // The right button's press has opened the stage's menu already.
        return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::FocusIn:
        return FocusMessage();
    case QEvent::ChildAdded:
        // The new child is not fully built yet; look at it once it is.
        if (!m_rebuildQueued) {
            m_rebuildQueued = true;
            QMetaObject::invokeMethod(this, &TDsnCtrl::RebuildChildAgents, Qt::QueuedConnection);
        }
        return false;
    case int(TDsnEventType::ResizeBegin):
        ResizeBegin(static_cast<TDsnEvent *>(event)->Control());
        return true;
    case int(TDsnEventType::ResizeEnd):
        ResizeEnd(static_cast<TDsnEvent *>(event)->OldBounds());
        return true;
    case int(TDsnEventType::HandlesShown):
        HandlesShown();
        return true;
    case int(TDsnEventType::SelectControl):
        SelectMessage(static_cast<TDsnEvent *>(event)->Control());
        return true;
    default:
        return false;
    }
}

void TDsnCtrl::MouseDown(QMouseEvent *event)
{
    m_lastPosition = event->position().toPoint();
    m_hit = FindHit(m_lastPosition);
    m_register->AgentMouseDown(m_control, m_hit, ShiftStateOf(event->modifiers(), event->buttons()),
                               m_lastPosition);
    FocusStage();
}

void TDsnCtrl::MouseMove(QMouseEvent *event)
{
    m_lastPosition = event->position().toPoint();
    if (m_hit)
        m_register->AgentMouseMove(m_control, m_lastPosition,
                                   ShiftStateOf(event->modifiers(), event->buttons()));
}

void TDsnCtrl::MouseUp(QMouseEvent *event)
{
    // The hit control stays set: later moves without a button still reach
    // the register.
    m_lastPosition = event->position().toPoint();
    if (m_hit)
        m_register->AgentMouseUp(m_control, m_lastPosition,
                                 ShiftStateOf(event->modifiers(), event->buttons()));
}

void TDsnCtrl::DblClick(QMouseEvent *)
{
    m_register->CoverDblClick(m_hit);
}

void TDsnCtrl::RButtonDown(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    m_hit = FindHit(position);
    m_register->ContextMenu(m_control, m_hit, position);
    FocusStage();
}

bool TDsnCtrl::FocusMessage()
{
    if (m_control == m_register->GetStage())
        return false;
    FocusStage();
    return true;
}

void TDsnCtrl::ResizeBegin(QWidget *control)
{
    m_hit = control;
    // A resize is an editing step of its own, like a move.
    if (TDsnStage *stage = m_register->GetStage())
        stage->Notify(stage->OnBeforeResize);
}

void TDsnCtrl::ResizeEnd(const QRect &oldBounds)
{
    const QPointer<QWidget> resized = m_hit;
    m_register->AfterResize();
    TDsnStage *stage = m_register->GetStage();
    if (stage && resized && resized->geometry() != oldBounds)
        stage->Notify(stage->OnAfterResize);
}

void TDsnCtrl::HandlesShown()
{
    m_register->HandlesShown();
}

void TDsnCtrl::SelectMessage(QWidget *control)
{
    m_register->SelectOnly(control);
}
