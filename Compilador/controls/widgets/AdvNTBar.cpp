/*
 * A slider control that a TTrackBarSurface draws. Setters store range, position and look values
 * and mark range changes. Each paint runs Settle first, which pushes orientation, range and
 * colours into the surface, reads back the surface's position, and widens the slider across its
 * bar so the thumb fits. Mouse presses and drags move the thumb through the surface and emit
 * OnChange only when its position changes. Focus, key and context-menu events are passed on as
 * signals.
 */
#include "controls/widgets/AdvNTBar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace {

constexpr TColor White = 0xFFFFFF;

} // namespace

// For example, thickness 10, raio 8 and barWidth 4 give max(10, 20, 6) = 20. The result is never
// below the given thickness and is capped at the int maximum.
int SliderThickness(int thickness, int raio, int barWidth)
{
    // In 64 bits: a radius typed as large as an Integer holds must not wrap.
    qint64 needed = thickness;
    if (needed < 2 * qint64(raio) + 4)
        needed = 2 * qint64(raio) + 4;
    if (needed < qint64(barWidth) + 2)
        needed = qint64(barWidth) + 2;
    return int(qMin<qint64>(needed, std::numeric_limits<int>::max()));
}

int SliderBarOffset(int thickness, int barWidth)
{
    // For thickness 20 and barWidth 4 this gives 8 minus the surface margin.
    return (thickness - barWidth) / 2 - TTrackBarSurface::Margin;
}

TAdvNTBar::TAdvNTBar(QWidget *parent) : TScreenControl(parent)
{
    // The track bar starts as the slider does, so a new slider keeps the size
    // it is given.
    m_surface.SetVertical(m_orientacao == TTrackBarOrientation::trVertical);
    m_surface.SetMaximum(m_maximo);
    m_surface.SetMinimum(m_minimo);
    m_surface.SetPosition(m_posicao);
}

// Returns whether the field changed. A change marks the range, so the next Settle pushes maximum,
// minimum and position again.
bool TAdvNTBar::StoreRange(int &field, int value)
{
    if (field == value)
        return false;
    field = value;
    m_rangeChanged = true;
    return true;
}

void TAdvNTBar::SetMaximo(int value)
{
    if (StoreRange(m_maximo, value))
        m_surface.SetMaximum(value);
    update();
}

void TAdvNTBar::SetMinimo(int value)
{
    if (StoreRange(m_minimo, value))
        m_surface.SetMinimum(value);
    update();
}

void TAdvNTBar::SetPosicao(int value)
{
    // The position is clamped to the stored maximum first, then to the minimum, so the minimum
    // wins if the range is inverted. For example, max 10, min 0 and value 15 store 10.
    if (StoreRange(m_posicao, value)) {
        if (m_posicao > m_maximo)
            m_posicao = m_maximo;
        if (m_posicao < m_minimo)
            m_posicao = m_minimo;
        m_surface.SetPosition(m_posicao);
    }
    update();
}

void TAdvNTBar::SetFeedBackRate(int value)
{
    // The value goes straight to the surface and skips m_posicao; Settle copies the surface's
    // position back into it later. OnChange fires only when the surface reports a change.
    if (value == m_surface.Position())
        return;
    if (m_surface.SetPosition(value))
        emit OnChange();
    update();
}

void TAdvNTBar::SetThumbPNGImage(const QImage &image)
{
    m_surface.Look().thumbPicture = image;
    update();
}

void TAdvNTBar::ClearThumbImage()
{
    // The stored image name is cleared through SetThumbImage only when there is one.
    if (!m_thumbImage.isEmpty())
        SetThumbImage(QString());
    m_surface.Look().thumbPicture = QImage();
    update();
}

void TAdvNTBar::Settle()
{
    const bool vertical = m_orientacao == TTrackBarOrientation::trVertical;
    // Once settled, an orientation change also swaps width and height.
    if (m_surface.Vertical() != vertical) {
        m_surface.SetVertical(vertical);
        // Before its first paint a slider is still being set up: the size it
        // was given already suits its orientation.
        if (m_settled)
            swapSides();
    }
    m_settled = true;
    if (m_rangeChanged) {
        // Pushed as maximum, minimum, then position, the same order the constructor uses.
        m_surface.SetMaximum(m_maximo);
        m_surface.SetMinimum(m_minimo);
        m_surface.SetPosition(m_posicao);
        m_rangeChanged = false;
    }

    TTrackBarLook &look = m_surface.Look();
    // The thumb size is the diameter, 2 * raio, computed in 64 bits and bounded to 0 through the
    // int maximum; a negative radius gives 0.
    look.thumbSize = int(qBound<qint64>(0, 2 * qint64(m_raio), qint64(std::numeric_limits<int>::max())));
    look.barSize = m_barWidth;
    look.barRounded = true;
    look.thumbBorderColor = m_colorBorder;
    look.thumb = {White, m_colorThumb};
    look.thumbMirror = {m_colorThumb, White};
    look.barBorderColor = m_colorBorder;
    look.bar = {White, m_colorBar};
    look.completed = {White, m_colorCompletedBar};

    // The surface may hold a different position from the one stored here; the slider takes the
    // surface's value.
    m_posicao = m_surface.Position();

    // The slider grows before the bar offset is computed, so the offset uses the final thickness.
    growAcross(vertical);
    look.barOffset = SliderBarOffset(vertical ? width() : height(), m_barWidth);
}

void TAdvNTBar::swapSides()
{
    // With a zoom at or below zero the widget is resized directly. Otherwise the project rectangle
    // is transposed about its top-left corner and shown through the zoom.
    const double zoom = ProjectZoom();
    if (zoom <= 0.0) {
        resize(height(), width());
        return;
    }
    const QRect project = ProjectBounds(zoom);
    ShowProjectBounds(QRect(project.topLeft(), project.size().transposed()), zoom);
}

void TAdvNTBar::growAcross(bool vertical)
{
    const double zoom = ProjectZoom();
    if (zoom <= 0.0) {
        const int thickness = vertical ? width() : height();
        const int needed = SliderThickness(thickness, m_raio, m_barWidth);
        // Since SliderThickness never returns less than the thickness given, this only ever widens
        // the slider.
        if (needed != thickness) {
            if (vertical)
                resize(needed, height());
            else
                resize(width(), needed);
        }
        return;
    }
    // Lengths the project gave grow in the project's pixels: the slider's
    // stored thickness never follows what the zoom rounds its thumb to.
    QRect project = ProjectBounds(zoom);
    const int thickness = vertical ? project.width() : project.height();
    const int needed = SliderThickness(thickness, ProjectLength("Raio", zoom), ProjectLength("BarWidth", zoom));
    if (needed == thickness)
        return;
    if (vertical)
        project.setWidth(needed);
    else
        project.setHeight(needed);
    ShowProjectBounds(project, zoom);
}

void TAdvNTBar::paintEvent(QPaintEvent *)
{
    Settle();
    QPainter painter(this);
    m_surface.Paint(painter, size());
    PaintOverlay(painter);
}

void TAdvNTBar::MoveThumbTo(QPoint point)
{
    // PositionAt maps the point to a value for the current size. Only a real change of position
    // emits OnChange and repaints.
    if (m_surface.SetPosition(m_surface.PositionAt(point, size()))) {
        emit OnChange();
        update();
    }
}

void TAdvNTBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    MoveThumbTo(event->position().toPoint());
}

void TAdvNTBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        MoveThumbTo(event->position().toPoint());
    // OnMouseMove fires on every move, whether or not a drag is in progress.
    emit OnMouseMove(event->modifiers(), event->position().toPoint());
}

void TAdvNTBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    MoveThumbTo(event->position().toPoint());
    // OnClick fires only when a drag begun with the left button ends with the pointer inside the
    // slider.
    if (rect().contains(event->position().toPoint()))
        emit OnClick();
}

void TAdvNTBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
    // A double click also acts as a press, starting a drag at the point. mousePressEvent ignores
    // buttons other than the left one.
    mousePressEvent(event);
}

void TAdvNTBar::focusInEvent(QFocusEvent *event)
{
    emit OnEnter();
    TScreenControl::focusInEvent(event);
}

void TAdvNTBar::focusOutEvent(QFocusEvent *event)
{
    emit OnExit();
    TScreenControl::focusOutEvent(event);
}

void TAdvNTBar::keyPressEvent(QKeyEvent *event)
{
    emit OnKeyDown(event->key(), event->modifiers());
    // OnKeyPress fires only for keys that produce text.
    if (!event->text().isEmpty())
        emit OnKeyPress(event->text());
}

void TAdvNTBar::keyReleaseEvent(QKeyEvent *event)
{
    emit OnKeyUp(event->key(), event->modifiers());
}

void TAdvNTBar::contextMenuEvent(QContextMenuEvent *event)
{
    emit OnContextPopup(event->pos());
}
