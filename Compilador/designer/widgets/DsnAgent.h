#pragma once

#include "designer/widgets/DsnTypes.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QMouseEvent;
class TDsnRegister;

// How a widget takes part in designing.
// A windowed control gets an agent of its own; the others are hit-tested by
// the windowed control they lie on.
bool IsWindowedControl(const QWidget *widget);
// The stage and the controls that can hold other controls.
bool AcceptsChildControls(const QWidget *widget);
// Widgets of the designer itself (overlay, handles): never designed.
bool IsDesignerPart(const QWidget *widget);
// The topmost visible non-windowed control of container at point (disabled
// ones count), or null.
QWidget *ControlAtPoint(const QWidget *container, QPoint point);

// Makes one widget inside a designed control transparent to the mouse, so the
// pointer reaches the designed control underneath; puts the widget's own
// setting back when freed.
class TChildAgent {
public:
    explicit TChildAgent(QWidget *window);
    ~TChildAgent();
    TChildAgent(const TChildAgent &) = delete;
    TChildAgent &operator=(const TChildAgent &) = delete;
    QWidget *Window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    bool m_wasTransparent = false;
};

// The designer's agent on a windowed control: it takes over the control's
// mouse input and hands it to the register, with the control the pointer is
// on (a non-windowed child, or the control itself) as the hit control.
class TDsnCtrl : public QObject {
    Q_OBJECT
public:
    TDsnCtrl(TDsnRegister *reg, QWidget *control);
    ~TDsnCtrl() override;

    QWidget *Control() const { return m_control; }
    // The control's address, kept for identity after the control is gone.
    const QObject *ControlIdentity() const { return m_identity; }
    QWidget *HitControl() const { return m_hit; }
    // Set when the control is being freed: the agent no longer touches it.
    bool Released() const { return m_released; }
    void SetReleased(bool released) { m_released = released; }
    // Makes the non-windowed children and the foreign widgets inside the
    // control transparent to the mouse (new ones are picked up as they come).
    void RebuildChildAgents();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void MouseDown(QMouseEvent *event);
    virtual void MouseMove(QMouseEvent *event);
    virtual void MouseUp(QMouseEvent *event);
    virtual void DblClick(QMouseEvent *event);
    virtual void RButtonDown(QMouseEvent *event);
    virtual bool FocusMessage();
    virtual void ResizeBegin(QWidget *control);
    virtual void ResizeEnd(const QRect &oldBounds);
    virtual void HandlesShown();
    virtual void SelectMessage(QWidget *control);

private:
    QWidget *FindHit(QPoint point) const;
    void FocusStage() const;

    TDsnRegister *m_register;
    QPointer<QWidget> m_control;
    const QObject *m_identity;
    QPointer<QWidget> m_hit;
    bool m_released = false;
    bool m_hadMouseTracking = false;
    QPoint m_lastPosition;
    bool m_rebuildQueued = false; // one look at the children for many added at once
    std::vector<std::unique_ptr<TChildAgent>> m_childAgents;
};

// The register's agents.
using TDsnList = std::vector<std::unique_ptr<TDsnCtrl>>;
