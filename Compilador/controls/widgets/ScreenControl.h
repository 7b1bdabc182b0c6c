#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/FeedbackBinding.h"
#include "controls/KeptLength.h"
#include "controls/widgets/FrameworkSettings.h"
#include "controls/widgets/PublishedProperties.h"
#include "core/model/Types_Zent.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <optional>

class ControlRunner;
class QPainter;

// Base of every control a screen is made of. It carries the four fields that
// the editors copy between a control and its screen record (not part of the
// component stream) and tells the designer how the control takes part in
// designing. Like every control of the framework it has the framework's
// settings (visibility, enabled, hints, place in the parent, anchors,
// dragging); only the classes whose tables list one publish it.
class TScreenControl : public QWidget, public TFrameworkSettings {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ IsVisibleFlag WRITE setVisible)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
    Q_PROPERTY(int Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(int DragKind READ DragKind WRITE SetDragKind)
    Q_PROPERTY(int DragMode READ DragMode WRITE SetDragMode)
public:
    explicit TScreenControl(QWidget *parent = nullptr);

    // Bounds in the parent, as every control publishes them.
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }
    int Width() const { return width(); }
    void SetWidth(int width) { resize(width, height()); }
    int Height() const { return height(); }
    void SetHeight(int height) { resize(width(), height); }
    // Left, Top, Width and Height: published by every control class ahead of
    // its own properties.
    static const TPropertyTable &ControlProperties();

    // Bounds in the project's pixels, which the control shows times a zoom
    // factor. The bounds last given are kept with those they were shown at:
    // a length still shown as it was then comes back as given, whatever the
    // zoom's rounding made of it; one moved or resized since comes back from
    // what is shown, converted (KeptLength).
    void ShowProjectBounds(const QRect &project, double zoom);
    QRect ProjectBounds(double zoom) const;
    // The control's own lengths that the zoom converts as it does the
    // bounds (a font size, a bar's width), by the names of their
    // properties, which hold them as shown.
    virtual QList<QByteArray> ZoomedLengths() const { return {}; }
    // One of them given in the project's pixels, shown at the zoom and kept
    // as the bounds are; and its project's length.
    void ShowProjectLength(const QByteArray &name, int project, double zoom);
    int ProjectLength(const QByteArray &name, double zoom) const;
    // The zoom the project's lengths were last given at; 0 when none was.
    double ProjectZoom() const { return m_projectZoom; }
    // The record's bounds shown at the context's zoom, and kept.
    template <class R>
    void ShowRecordBounds(const R &record, const ControlRecordContext &context)
    {
        ShowProjectBounds(ControlRecordContext::recordDeviceBounds(record), context.zoomFactor());
    }
    // The project's bounds of the control written into the record.
    template <class R>
    void StoreRecordBounds(R &record, const ControlRecordContext &context) const
    {
        ControlRecordContext::storeDeviceBounds(record, ProjectBounds(context.zoomFactor()));
    }
    // One of the own lengths from a record, and its project's length for
    // one.
    void ShowRecordLength(const QByteArray &name, int project, const ControlRecordContext &context)
    {
        ShowProjectLength(name, project, context.zoomFactor());
    }
    int RecordLength(const QByteArray &name, const ControlRecordContext &context) const
    {
        return ProjectLength(name, context.zoomFactor());
    }

    bool ShowOrder() const { return m_showOrder; }
    // Stores the flag when it differs and repaints in every case.
    virtual void SetShowOrder(bool show);
    int OrderIndex() const { return m_orderIndex; }
    void SetOrderIndex(int index) { m_orderIndex = index; }
    int ObjectId() const { return m_objectId; }
    void SetObjectId(int id) { m_objectId = id; }
    int ScreenId() const { return m_screenId; }
    void SetScreenId(int id) { m_screenId = id; }

    // Visible unless explicitly hidden, whether or not its window is shown yet.
    bool IsVisibleFlag() const
    {
        return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
    }
    // The hint flags that the controls publishing them keep; no hint is shown
    // on a designed screen.
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool on) { m_parentShowHint = on; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool on) { m_showHint = on; }

    // False for a control that never shows the order badge.
    virtual bool HasOrderBadge() const { return true; }
    // True for a control with an input surface of its own while designing;
    // the others are hit-tested by the control they lie on.
    virtual bool IsWindowed() const { return false; }
    // True for a control that can hold other controls.
    virtual bool AcceptsControls() const { return false; }

    // The settings of the palette's prototype of this class, which every
    // control created from the palette copies.
    virtual void ApplyPrototypeSettings() {}
    // Called by the screen editor on a control just created on its screen.
    virtual void PrepareNewControl() {}

    // What a running screen (the simulator) does with the control. Start
    // makes it live: polling, clocks, presses reported to the runner. A press
    // runs PressActions by default; one held down repeats its press while
    // RepeatsWhileHeld. PollFeedback shows a channel value read at a tick.
    virtual void StartRunning(ControlRunner &runner);
    virtual TGFuncoes PressActions() const { return {}; }
    virtual void Press(ControlRunner &runner);
    virtual bool RepeatsWhileHeld() const { return false; }
    // True for a control showing a module channel: the runner then asks the
    // modules for their status.
    virtual bool ShowsModuleFeedback() const { return false; }
    virtual void PollFeedback(const TFeedbackChannelReader &) {}
    // The caption a live control gives the window running it, if any.
    virtual std::optional<QString> WindowCaption() const { return std::nullopt; }

    // True while the component stream builds the control (a paste, a copy
    // from the palette): a setter that would act at once beyond the control
    // (fetch a picture) may only store then.
    bool Loading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }

    // The published properties of this control's class, in publishing order.
    virtual const TPropertyTable &PublishedProperties() const = 0;
    // Fields that are not published but travel with a copy of the control
    // (the binding of a button's single command). They are streamed after
    // every published property, whatever their values, since published
    // setters may reset them.
    virtual const TPropertyTable &StreamedFields() const;

protected:
    // Paints the order badge in the top-right corner when ShowOrder is set;
    // every Paint calls it last.
    void PaintOrderBadge(QPainter &painter) const;

private:
    bool m_showOrder = false;
    int m_orderIndex = 0;
    int m_objectId = 0;
    int m_screenId = 0;
    bool m_parentShowHint = true;
    bool m_showHint = false;
    bool m_loading = false;
    // Left, top, width and height, and the own lengths by name, as the
    // project gave them.
    std::array<KeptLength, 4> m_keptBounds;
    QHash<QByteArray, KeptLength> m_keptLengths;
    double m_projectZoom = 0.0;
};
