/*
 * A custom-painted picture button. It tracks a state (normal, down or disabled) and whether the
 * pointer is over it. paintEvent picks one of its pictures from that state, places picture and
 * caption through PngExtButtonPlacement, and draws a box or transparent face with a square or
 * rounded frame. A left press and release inside the button, or Space, Return or Enter, ends in
 * click, which emits Click only while enabled. A change of enablement resets the state and makes
 * or drops the faded picture.
 */
#include "platform/widgets/PngExtButton.h"

#include "platform/widgets/PictureButtonPaint.h"
#include "platform/widgets/PngExtButtonCaption.h"
#include "platform/widgets/RepaintOnChange.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PngExtButtonLayout PngExtButtonPlacement(TImagePosition position, QSize picture,
                                         QSize captionExtent, QSize control, bool pressed)
{
    // Same arithmetic as the screen's picture buttons, with this control's
    // names for the positions.
    static constexpr TPNGButtonLayout layouts[] = {
        TPNGButtonLayout::Acima, TPNGButtonLayout::Abaixo, TPNGButtonLayout::Esquerda,
        TPNGButtonLayout::Direita, TPNGButtonLayout::Fundo};
    // An empty extent, which paintEvent passes when there is no caption, becomes 0 x 0 so the
    // caption adds no room.
    const QSize caption = captionExtent.isEmpty() ? QSize(0, 0) : captionExtent;
    const TButtonContentRects rects =
        LayoutButtonContent(control, picture, caption, layouts[position], pressed);
    return {rects.picture.topLeft(), rects.caption.topLeft()};
}

TPngExtButton::TPngExtButton(QWidget *parent, const QString &name)
    : QWidget(parent)
    , m_color(palette().color(QPalette::Button))
    , m_colorBright(palette().color(QPalette::Light))
    , m_colorShadow(palette().color(QPalette::Dark))
    , m_caption(name)
{
    setObjectName(name);
    // Mouse tracking delivers moves with no button held, which mouseMoveEvent needs in order to
    // notice hover.
    setMouseTracking(true);
    resize(24, 24);
}

void TPngExtButton::SetTransparent(bool value)
{
    RepaintOnChange(this, m_transparent, value);
}

void TPngExtButton::SetRounded(bool value)
{
    RepaintOnChange(this, m_rounded, value);
}

void TPngExtButton::SetRoundedRaius(int value)
{
    // A negative radius is clamped to 0.
    value = qMax(0, value);
    RepaintOnChange(this, m_radius, value);
}

void TPngExtButton::SetColor(const QColor &value)
{
    RepaintOnChange(this, m_color, value);
}

void TPngExtButton::SetColorBright(const QColor &value)
{
    RepaintOnChange(this, m_colorBright, value);
}

void TPngExtButton::SetColorShadow(const QColor &value)
{
    RepaintOnChange(this, m_colorShadow, value);
}

void TPngExtButton::SetImagePosition(TImagePosition value)
{
    RepaintOnChange(this, m_imagePosition, value);
}

void TPngExtButton::SetImageEnable(const QImage &value)
{
    m_imageEnable = value;
    // The disabled look is made only while it can be seen (see changeEvent).
    m_imageDisabled = isEnabled() ? QImage() : MakeDisabledImage(value);
    update();
}

QImage TPngExtButton::ImageDisabled() const
{
    // While the button is enabled no faded copy is stored, so one is made on request;
    // MakeDisabledImage keeps recent ones.
    return m_imageDisabled.isNull() ? MakeDisabledImage(m_imageEnable) : m_imageDisabled;
}

void TPngExtButton::SetImageDown(const QImage &value)
{
    m_imageDown = value;
    update();
}

void TPngExtButton::SetImageOver(const QImage &value)
{
    m_imageOver = value;
    update();
}

void TPngExtButton::SetCaption(const QString &value)
{
    RepaintOnChange(this, m_caption, value);
}

const QImage &TPngExtButton::pictureToPaint(bool pressed) const
{
    // Priority order: the down picture while pressed, then the over picture on hover, then the
    // faded picture when disabled, else the normal picture. A missing picture falls through to the
    // next choice.
    if (pressed && !m_imageDown.isNull())
        return m_imageDown;
    if (m_mouseOver && !m_imageOver.isNull() && isEnabled())
        return m_imageOver;
    if (m_state == pbsDisabled && !m_imageDisabled.isNull())
        return m_imageDisabled;
    return m_imageEnable;
}

void TPngExtButton::drawFrame(QPainter &painter, bool raised) const
{
    const QColor topLeft = raised ? m_colorBright : m_colorShadow;
    const QColor bottomRight = raised ? m_colorShadow : m_colorBright;
    // The half-pixel inset puts one-pixel pen lines on pixel centres.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_rounded) {
        // The light pair over the whole outline, the dark pair over the
        // bottom-right half.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(topLeft);
        painter.drawRoundedRect(r, m_radius, m_radius);
        QPolygonF lowerRight;
        lowerRight << QPointF(width(), 0) << QPointF(width(), height()) << QPointF(0, height());
        // Clips to the triangle below the diagonal from top-right to bottom-left, so the second
        // stroke redraws only the bottom and right sides.
        painter.setClipRegion(QRegion(lowerRight.toPolygon()));
        painter.setPen(bottomRight);
        painter.drawRoundedRect(r, m_radius, m_radius);
        painter.restore();
        return;
    }
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(topLeft);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(bottomRight);
    // Drawn last, the bottom and right lines take the two corners they share with the top and left
    // lines.
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

void TPngExtButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The pressed look needs the pointer still over the button; dragging out while the button is
    // held shows the unpressed look.
    const bool pressed = m_state == pbsDown && m_mouseOver;
    const QImage &picture = pictureToPaint(pressed);

    const QFontMetrics metrics(font());
    const QSize extent = m_caption.isEmpty()
                             ? QSize()
                             : QSize(metrics.horizontalAdvance(m_caption), metrics.height());
    const PngExtButtonLayout layout =
        PngExtButtonPlacement(m_imagePosition, picture.size(), extent, size(), pressed);

    if (!m_transparent) {
        // A box face is framed raised even when pressed; only its fill darkens.
        painter.fillRect(rect(), pressed ? palette().color(QPalette::Dark) : m_color);
        drawFrame(painter, true);
    } else if (m_state != pbsDisabled) {
        if (pressed)
            drawFrame(painter, false);
        else if (m_mouseOver || m_state == pbsDown)
            drawFrame(painter, true);
    }

    if (!picture.isNull())
        painter.drawImage(layout.picture, picture);
    if (!m_caption.isEmpty()) {
        painter.setClipRect(rect());
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                                   : palette().color(QPalette::Disabled, QPalette::Text));
        // The caption is drawn in a box of its measured extent, starting at the placed top-left
        // corner.
        painter.drawText(QRect(layout.caption, extent), Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
}

void TPngExtButton::mousePressEvent(QMouseEvent *event)
{
    // Qt keeps the mouse with this button until the button is released.
    if (event->button() == Qt::LeftButton && m_state == pbsNormal) {
        // Only a press from the normal state counts, so a disabled button never goes down.
        m_state = pbsDown;
        update();
    }
    QWidget::mousePressEvent(event);
}

void TPngExtButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_state == pbsDown) {
        // The state goes back to normal before the click, so Click handlers see the button up.
        m_state = pbsNormal;
        update();
        // A release outside the button ends the press without a click.
        if (rect().contains(event->position().toPoint()))
            mouseClicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void TPngExtButton::mouseClicked()
{
    // The button takes focus on a click only if its focus policy includes Tab focus.
    if (focusPolicy() & Qt::TabFocus)
        setFocus(Qt::MouseFocusReason);
    click();
}

void TPngExtButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    // A move inside sets hover even when no enter event has set it, but not while the button is
    // held down.
    if (inside && !m_mouseOver && m_state != pbsDown) {
        m_mouseOver = true;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TPngExtButton::pointerCrossed(bool entered)
{
    // A disabled button emits no enter or exit signal and keeps its hover flag as it was.
    if (!isEnabled())
        return;
    if (entered)
        emit OnMouseEnter();
    else
        emit OnMouseExit();
    m_mouseOver = entered;
    update();
}

void TPngExtButton::enterEvent(QEnterEvent *event)
{
    pointerCrossed(true);
    QWidget::enterEvent(event);
}

void TPngExtButton::leaveEvent(QEvent *event)
{
    pointerCrossed(false);
    QWidget::leaveEvent(event);
}

void TPngExtButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The faded picture is kept only while disabled: enabling drops it, and disabling remakes
        // it from the current picture.
        m_imageDisabled = isEnabled() ? QImage() : MakeDisabledImage(m_imageEnable);
        // Enabling also returns a held-down state to normal.
        m_state = isEnabled() ? pbsNormal : pbsDisabled;
        update();
    }
    QWidget::changeEvent(event);
}

void TPngExtButton::click()
{
    // Mouse and keyboard both end here, so a disabled button never emits Click.
    if (isEnabled())
        emit Click();
}

void TPngExtButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat of a held key does not click again, but the key is still accepted, so it
        // goes no further.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The focus shows around the words when the button has some.
void TPngExtButton::focusInEvent(QFocusEvent *event)
{
    if (m_captionLabel)
        m_captionLabel->update();
    update();
    QWidget::focusInEvent(event);
}

void TPngExtButton::focusOutEvent(QFocusEvent *event)
{
    if (m_captionLabel)
        m_captionLabel->update();
    update();
    QWidget::focusOutEvent(event);
}
