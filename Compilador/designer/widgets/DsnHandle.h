#pragma once

#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnShape.h"

#include <QFlags>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class THandlerRect;

// Grab handles: the small squares around a selected control with which it is
// resized, and the receivers of the selection list that keep them.

enum class THandleEdge { Left = 0x1, Top = 0x2, Right = 0x4, Bottom = 0x8 };
Q_DECLARE_FLAGS(THandleEdges, THandleEdge)
Q_DECLARE_OPERATORS_FOR_FLAGS(THandleEdges)

struct THandleSettings {
    int size = 6;
    QSize steps{6, 6};             // snap steps of a resize; 0 or less: no snap
    TColor color = 0;              // active handles (black)
    TColor inactiveColor = 8421504; // mid grey
    TColor outlineColor = 8421504;
    int outlinePenWidth = 2;
};

// The bounds a resize gives: the dragged edges of bounds moved by delta, the
// others kept, normalised when a dragged edge passed its opposite edge. An
// edge that moves stops no nearer than `smallest` pixels to its opposite
// edge, on the side it went to (width or height 0 when smallest is 0).
QRect ResizedBounds(const QRect &bounds, THandleEdges edges, QPoint delta, int smallest = 0);

enum class THandlePlace { LeftTop, RightTop, LeftBottom, RightBottom, MiddleTop, MiddleBottom, MiddleRight, MiddleLeft };

// The edges a handle drags, its cursor while active, and its top-left in the
// control's parent for the control's bounds and the handle size: a handle
// reaches 2 pixels outside the control, or lies wholly outside one less than
// three handles wide or high.
THandleEdges HandleEdges(THandlePlace place);
Qt::CursorShape HandleCursor(THandlePlace place);
QPoint HandleTopLeft(THandlePlace place, const QRect &bounds, int size);
// Whether marks of that size stand outside a control of those bounds: it is
// less than three of them wide or high.
bool HandlesStandOutside(const QRect &bounds, int size);

// One grab handle, placed in the parent of the control it serves. While
// active it resizes the control by the edges it drags, snapped to the steps
// in its own coordinates, showing the new bounds as an outline on the
// stage's overlay until the button is released.
class TSmallRect : public TDsnAuxWidget {
    Q_OBJECT
public:
    TSmallRect(THandlerRect *set, QWidget *control, THandlePlace place, const THandleSettings &settings);
    ~TSmallRect() override;

    QWidget *Control() const { return m_control; }
    void ForgetControl() { m_control = nullptr; }
    THandlePlace Place() const { return m_place; }
    TColor Color() const { return m_color; }
    // A handle is active while it has its active colour.
    bool IsActive() const { return m_color == m_settings.color; }
    // Grey, default cursor, no reaction to the mouse.
    void MakeInactive();
    // Places the handle around its control, above the controls.
    virtual void SetControl();

protected:
    virtual std::unique_ptr<TMultiShape> NewShape();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint SnappedPosition(QPoint position) const;
    QRect DraggedBounds(QPoint position) const;
    void ShowOutline(const QRect &bounds);

    THandlerRect *m_set;
    QPointer<QWidget> m_control;
    THandlePlace m_place;
    THandleSettings m_settings;
    TColor m_color;
    std::unique_ptr<TMultiShape> m_shape;
    QPoint m_start;
};

// A handle at one place around the control.
template <THandlePlace Where>
class TPlacedHandle : public TSmallRect {
public:
    TPlacedHandle(THandlerRect *set, QWidget *control, const THandleSettings &settings)
        : TSmallRect(set, control, Where, settings)
    {
    }
};

// The eight handles, named by their place around the control.
using THidariueRect = TPlacedHandle<THandlePlace::LeftTop>;
using TMigiueRect = TPlacedHandle<THandlePlace::RightTop>;
using THidarishitaRect = TPlacedHandle<THandlePlace::LeftBottom>;
using TMigishitaRect = TPlacedHandle<THandlePlace::RightBottom>;
using TNakaueRect = TPlacedHandle<THandlePlace::MiddleTop>;
using TNakashitaRect = TPlacedHandle<THandlePlace::MiddleBottom>;
using TNakamigiRect = TPlacedHandle<THandlePlace::MiddleRight>;
using TNakahidariRect = TPlacedHandle<THandlePlace::MiddleLeft>;

// The handles of one selected control: four at the corners.
class THandlerRect {
public:
    THandlerRect(QWidget *control, const THandleSettings &settings);
    virtual ~THandlerRect();
    THandlerRect(const THandlerRect &) = delete;
    THandlerRect &operator=(const THandlerRect &) = delete;

    QWidget *Control() const { return m_control; }
    // The control is being freed: neither the set nor its handles touch it.
    void ForgetControl();
    // Makes the handles, in the order right-bottom, right-top, left-top,
    // left-bottom, in the control's parent.
    virtual void MakeHandles();
    // Places every handle around the control, unless the handles are gone.
    virtual void Place();
    void MakeInactive();
    // Set when a handle was destroyed by someone else (with its parent).
    bool HandlesGone() const { return m_handlesGone; }
    QList<TSmallRect *> Handles() const;

    // Bounds of the control at the start of a resize (zero for a new set).
    QRect RememberedBounds() const { return m_bounds; }
    void RememberBounds();

protected:
    template <class Handle>
    void AddHandle();
    const THandleSettings &Settings() const { return m_settings; }

private:
    QPointer<QWidget> m_control;
    THandleSettings m_settings;
    std::vector<QPointer<TSmallRect>> m_handles;
    bool m_handlesGone = false;
    QRect m_bounds;
};

// Eight handles: the corners, then middle-top, middle-bottom, middle-right,
// middle-left.
class THandler8Rect : public THandlerRect {
public:
    using THandlerRect::THandlerRect;
    void MakeHandles() override;
};

// The grey corner marks of a control in a multi-selection: no handles; the
// marks are painted on the stage's overlay.
class THandlerGrRect : public THandlerRect {
public:
    THandlerGrRect(QWidget *control, const THandleSettings &settings);
    ~THandlerGrRect() override;
    void MakeHandles() override {}
    void Place() override;

private:
    QPointer<TDsnOverlay> m_overlay;
};

// The grab-handle receiver of the selection list: a handle set per selected
// control; with two or more selected, the sets go grey and inactive.
class TMultiHandler : public TReceiveTargets {
public:
    TMultiHandler() = default;
    ~TMultiHandler() override;

    void SetSettings(const THandleSettings &settings) { m_settings = settings; }
    const THandleSettings &Settings() const { return m_settings; }

    void ItemDeath(int index) override;
    void Add(QWidget *component) override;
    void Clear() override;
    void Delete(int index) override;
    void Update() override;

    int SetCount() const { return int(m_sets.size()); }
    THandlerRect *Set(int index) const;

protected:
    virtual std::unique_ptr<THandlerRect> CreateSet(QWidget *control);
    // A null control, a grab handle or a control that has a set already.
    bool Ignored(const QWidget *control) const;
    // Makes the set's handles, places them and appends the set.
    THandlerRect *AppendSet(std::unique_ptr<THandlerRect> set);
    // Tells the agent of the control's window (or its parent's).
    static void SendHandlesShown(QWidget *control);

    std::vector<std::unique_ptr<THandlerRect>> m_sets;

private:
    THandleSettings m_settings;
};

// Shows a multi-selection by grey corner marks instead of handle sets.
class TMultiGrHandler : public TMultiHandler {
public:
    void Add(QWidget *component) override;
};

// The receiver of the program's registers: eight handles per set.
class TMultiDpHandler : public TMultiGrHandler {
protected:
    std::unique_ptr<THandlerRect> CreateSet(QWidget *control) override;
};
