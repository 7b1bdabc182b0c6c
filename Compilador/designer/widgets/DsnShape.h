#pragma once

#include "core/model/Types_Zent.h"

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

class TMultiShape;

// Base of the widgets the designer itself puts among the designed controls
// (the outline overlay, grab handles); never designed, selected or banded.
class TDsnAuxWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A mouse-transparent layer over the whole stage on which the drag outlines
// of moves, creations, resizes and rubber bands are drawn, and the grey marks
// of a multi-selection. While outlines are drawn the layer paints a picture
// of the stage taken when they appeared, so a moving outline repaints only
// this layer where it was and where it is, never the controls under it.
class TDsnOverlay : public TDsnAuxWidget {
    Q_OBJECT
public:
    using TMarkPainter = std::function<void(QPainter &painter)>;

    explicit TDsnOverlay(QWidget *stage);

    void Attach(TMultiShape *shape);
    void Detach(TMultiShape *shape);
    // Outlines that are drawn right now, in stage coordinates.
    QList<QRect> VisibleOutlines() const;
    // Where the shape's drawn outlines are painted, pens included, in the
    // overlay's coordinates: the lines themselves for a few outlines, their
    // bounding rectangle for many (one rectangle is cheaper to repaint than
    // a region of hundreds).
    QRegion OutlineRegion(const TMultiShape *shape) const;
    // Repaints only what changed: the outlines painted before (before) and
    // the shape's outlines now. The overlay stays above the controls.
    void OutlinesMoved(const TMultiShape *shape, const QRegion &before);
    // Paints the marks under the outlines; empty: no marks.
    void SetMarkPainter(TMarkPainter painter);
    bool HasMarkPainter() const { return bool(m_markPainter); }
    // Whether the overlay stands in for the stage under it (outlines drawn).
    bool CoversStage() const { return !m_under.isNull(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Raises the overlay only when a control was put above it since: a raise
    // repaints the whole stage.
    void KeepOnTop();
    bool AnyOutlineDrawn() const;
    // Takes the picture of the stage without the overlay and makes the
    // overlay opaque, so the controls under it are not repainted.
    void CaptureStage();
    void ReleaseStage();

    QList<TMultiShape *> m_shapes;
    TMarkPainter m_markPainter;
    QPixmap m_under;
    QElapsedTimer m_underAge;
    bool m_capturing = false;
};

// One outline: a rectangle of a given size drawn at an offset from a point.
class TFundamentalShape {
public:
    enum State { NotDrawn = 0, Drawn = 1, ToErase = 2 };

    int width = 0;
    int height = 0;
    QPoint offset;
    int penWidth = 2;
    Qt::PenStyle penStyle = Qt::SolidLine;
    TColor color = 8421504;
    State state = NotDrawn;
    // The rectangle last drawn, screen coordinates; width and height may be
    // negative, so it runs from topLeft to topLeft + (width, height).
    QPoint drawnAt;

    // Draws the outline at (x, y) + offset; an outline marked for erasing
    // only disappears.
    void Draw(QPoint point);
};

// The outline set of one drag. Coordinates are screen coordinates; the
// confining rectangle stands in for confining the mouse cursor: the register
// clamps the drag's points to it.
class TMultiShape {
public:
    explicit TMultiShape(TDsnOverlay *overlay);
    ~TMultiShape();
    TMultiShape(const TMultiShape &) = delete;
    TMultiShape &operator=(const TMultiShape &) = delete;

    QPoint origin;
    TColor color = 8421504;
    int penWidth = 2;
    Qt::PenStyle penStyle = Qt::SolidLine;

    // An outline of the control's size at its offset from the origin.
    void AddControlOutline(const QWidget *control);
    // Drops every outline and makes one of 0 x 0 at offset (0, 0).
    void NewCreationOutline();
    void SetWidth(int width);
    void SetHeight(int height);
    // Offset of the first outline from the drawing point.
    void SetOffset(QPoint offset);
    void MoveTo(QPoint point);
    // Releases the confinement and removes every outline from view.
    void Erase();

    // Starts one outline that grows from start, in container's coordinates,
    // and confines the drag to the container.
    void BeginSizing(const QWidget *container, QPoint start);
    // The growing outline reaches from start to end (container coordinates).
    void SizeTo(const QWidget *container, QPoint start, QPoint end);

    // Confines the drag to the control's client area.
    void ConfineCursor(const QWidget *control);
    bool IsConfined() const { return m_confined; }
    QPoint Confine(QPoint screenPoint) const;

    const std::vector<std::unique_ptr<TFundamentalShape>> &Outlines() const { return m_outlines; }

private:
    TFundamentalShape *NewOutline();
    QRegion DrawnRegion() const;
    // Repaints the outlines drawn before and those drawn now.
    void Changed(const QRegion &before);

    QPointer<TDsnOverlay> m_overlay;
    std::vector<std::unique_ptr<TFundamentalShape>> m_outlines;
    QRect m_confine;
    bool m_confined = false;
};
