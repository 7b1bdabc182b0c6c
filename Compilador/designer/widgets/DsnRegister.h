#pragma once

#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnAgent.h"
#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnStage.h"
#include "designer/widgets/DsnTypes.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class TDsnClipboard;
class TDsnPartner;
class TMultiHandler;
class TMultiShape;
class TReceiveTargets;
class TTargetList;

// Snaps a point to the grid of the given steps (x to a multiple of the width
// step, y of the height step, truncating toward zero). A step of 0 or less
// leaves that coordinate as it is.
QPoint SnapToSteps(QPoint point, QSize steps);

// The designer controller: turns a design stage into a design surface. It
// switches designing on and off, covers the stage's controls with agents,
// receives their mouse input, keeps the selection list, selects by clicking,
// moves the selection with snapping, and asks the stage's query events before
// each change and raises the before and after events around it. The palette
// and the inspector are optional links.
class TDsnRegister : public QObject {
    Q_OBJECT
public:
    explicit TDsnRegister(QObject *owner = nullptr);
    ~TDsnRegister() override;

    // Setting the stage copies its outline and snap settings (later changes
    // of the stage's settings are not seen) and binds the stage to this register.
    TDsnStage *DsnStage() const { return m_stage; }
    void SetDsnStage(TDsnStage *stage);
    TCustomCmpPlt *DsnPanel() const { return m_panel; }
    void SetDsnPanel(TCustomCmpPlt *panel) { m_panel = panel; }
    TCustomInspector *DsnInspector() const { return m_inspector; }
    void SetDsnInspector(TCustomInspector *inspector) { m_inspector = inspector; }
    QAbstractButton *ArrowButton() const { return m_arrowButton; }
    void SetArrowButton(QAbstractButton *arrow) { m_arrowButton = arrow; }

    bool Active() const { return m_active; }
    // Switches designing on or off; nothing when the flag already has the value.
    virtual void SetActive(bool active);
    // Switches the register named by active off and next on, and stores next
    // in active: the way the windows hand the design focus over.
    static void SwitchActive(QPointer<TDsnRegister> &active, TDsnRegister *next);

    TDsnStage *GetStage() const { return m_stage; }
    // Whether a component lies on the stage and the stage's queries let it be
    // covered and moved.
    bool CanDesign(QWidget *component);
    QSize SnapSteps() const { return m_snapSteps; }
    QPoint SnapPoint(QPoint point) const { return SnapToSteps(point, m_snapSteps); }

    // The selection list; null until the first selection after switching on.
    TTargetList *TargetList() const { return m_targetList.get(); }
    TTargetList *EnsureTargetList();
    // The live selected controls, in selection order.
    QList<QWidget *> Selection() const;
    // Clear on the selection list, when one exists.
    void ClearSelection();
    // Makes control the only selected control.
    void SelectOnly(QWidget *control);
    // True when nothing is selected or all selected controls share one parent.
    bool SameParentSelection() const;

    // Covering.
    void CoverAll();
    void CoverControl(QWidget *control);
    void UncoverAll();
    const TDsnList &Agents() const { return m_agents; }

    void AddPartner(TDsnPartner *partner);
    void RemovePartner(TDsnPartner *partner);
    // Extra receivers are linked to every new selection list.
    void AddReceiver(TReceiveTargets *receiver);
    void RemoveReceiver(TReceiveTargets *receiver);

    // Entry points of the agents; points are in agentControl's coordinates.
    virtual void AgentMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point);
    virtual void AgentMouseMove(QWidget *agentControl, QPoint point, TShiftState shift);
    virtual void AgentMouseUp(QWidget *agentControl, QPoint point, TShiftState shift);
    virtual void CoverDblClick(QWidget *hit);
    virtual void ContextMenu(QWidget *agentControl, QWidget *hit, QPoint point);
    virtual void AfterResize();
    virtual void AfterMove(QPoint distance);
    virtual void HandlesShown();

    // Editing of the selection, reached through the stage's keys.
    // Raises OnBeforeDelete, offers each selected control to OnDeleteQuery
    // (last first), frees those allowed (inner controls before their
    // containers) and raises OnAfterDelete when any was freed.
    virtual void DeleteSelection();
    // Copy, then delete, when CanCopy.
    virtual void CutToClipboard();
    // Puts the selected controls on the clipboard, when CanCopy.
    virtual void CopyToClipboard();
    // Reads the controls on the clipboard into the single selected control or,
    // with nothing selected, the stage; they become the selection. A block
    // cut short or malformed pastes nothing and is reported by PasteFailed.
    virtual void PasteFromClipboard();
    // A selection exists, is not empty and shares one parent.
    bool CanCopy() const;
    // A selection exists with nothing or one container selected, and the
    // clipboard holds controls.
    bool CanPaste() const;

    // The clipboard copies go to; the application's unless one is given
    // (not owned; null gives the application's back).
    TDsnClipboard *Clipboard() const;
    void SetClipboard(TDsnClipboard *clipboard);

    // The object in which component names are unique: the register's owner,
    // else the stage's window.
    QObject *NameOwner() const;
    // Names a new control after its class: "PNGButton" and the first free number.
    virtual void NameNewComponent(QWidget *component);
    // A copy of prototype in container, with every streamed property but the
    // name; null when it could not be made.
    virtual QWidget *CloneComponent(QWidget *prototype, QWidget *container);
    // Covers a pasted control, brings a left or top past its parent's width
    // or height back in, and adds it to the selection.
    virtual void PlacePasted(QWidget *control);
    // Remembers the control a creation cloned.
    virtual void SetCreatedControl(QWidget *control);

    // A designed component went away: no reference to it stays behind.
    void ComponentFreed(QObject *component);

    // The grab-handle receiver of the selection list, when one exists.
    TMultiHandler *Handler() const { return m_handler.get(); }

signals:
    // A clipboard block could not be read; nothing was pasted.
    void PasteFailed(const QString &reason);

protected:
    virtual void AgentRemoving(TDsnCtrl *agent);
    virtual void TargetRemoving(QObject *component);
    // The grab-handle receiver linked to each new selection list: four
    // handles per selected control.
    virtual std::unique_ptr<TMultiHandler> CreateHandler();
    // The merged-properties receiver for the linked inspector, with its
    // shown names, captions and exclusions.
    virtual std::unique_ptr<TReceiveTargets> CreatePropsReceiver();
    virtual std::unique_ptr<TMultiShape> CreateShape();
    // Erases and frees the outline set and makes a new one.
    void RenewShape();
    void DropShape();
    virtual std::unique_ptr<TDsnCtrl> CreateAgent(QWidget *control);
    virtual std::unique_ptr<TTargetList> NewTargetList();

    virtual void CreateMouseDown(QWidget *agentControl, QWidget *hit, QPoint point);
    virtual void CreateMouseMove(QWidget *agentControl, QPoint point);
    virtual void CreateMouseUp(QWidget *agentControl, QPoint point);
    virtual void SelectMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point);
    virtual void SelectMouseMove(QWidget *agentControl, QPoint point, TShiftState shift);
    virtual void SelectMouseUp(QWidget *agentControl, QPoint point, TShiftState shift);
    virtual void SelectForMenu(QWidget *agentControl, QWidget *hit);
    // True for the multi-selection registers: Shift-click toggles a control in
    // the selection and the right button never selects the stage.
    virtual bool MultiSelection() const { return false; }

    bool IsArmed() const;
    // Applies the selection rules of a click: a hit control not selected,
    // or selected among controls of several parents, replaces the selection.
    void SelectByClick(QWidget *hit);
    // The container a drag runs in: agentControl when it holds controls,
    // else its parent; point is shifted into the container's coordinates.
    QWidget *ContainerOf(QWidget *agentControl, QPoint &point) const;
    // Reads a component list into parent, naming each component by the
    // paste-and-clone rule and announcing it to the stage.
    QList<QWidget *> ReadComponents(const QByteArray &stream, QWidget *parent,
                                    const std::function<void(QWidget *)> &componentRead, QString *error);
    // Keeps a drag's point inside the confining rectangle of shape.
    static QPoint ConfinePoint(const TMultiShape *shape, QWidget *agentControl, QPoint point);
    // The point of a creation or band drag: confined, shifted into the
    // container's coordinates and snapped.
    QPoint SizingPoint(const TMultiShape *shape, QWidget *agentControl, QPoint point) const;
    void WatchComponent(QObject *component);

    TMultiShape *Shape() const { return m_shape.get(); }
    TColor OutlineColor() const { return m_outlineColor; }
    int OutlinePenWidth() const { return m_outlinePenWidth; }

private:
    bool m_active = false;
    std::unique_ptr<TReceiveTargets> m_propsReceiver;
    TDsnList m_agents;
    QList<TReceiveTargets *> m_extraReceivers;
    QList<QPointer<TDsnPartner>> m_partners;
    std::unique_ptr<TTargetList> m_targetList;
    QPointer<QWidget> m_container;   // the drag's container
    QPointer<QWidget> m_dragFrame;   // the widget whose coordinates m_start is in
    QPoint m_start;                  // snapped drag start
    QSize m_snapSteps{8, 8};
    TColor m_outlineColor = 8421504;
    int m_outlinePenWidth = 2;
    std::unique_ptr<TMultiHandler> m_handler;
    std::unique_ptr<TMultiShape> m_shape;
    QPointer<QWidget> m_createdControl; // the control a creation cloned
    std::unique_ptr<TDsnClipboard> m_systemClipboard;
    TDsnClipboard *m_clipboard = nullptr; // given by the holder, not owned

    QPointer<TDsnStage> m_stage;
    QPointer<TCustomCmpPlt> m_panel;
    QPointer<TCustomInspector> m_inspector;
    QPointer<QAbstractButton> m_arrowButton;
};
