/*
 * Implements the look and pointer handling that the picture buttons share. It stores the look
 * settings and repaints, builds the caption font, and paints the face, picture, text and order
 * badge. The mouse handlers move m_state between Normal and Pressed, and m_pointerInside tracks
 * hover; together they give the pressed look that PaintButton draws. While a button is held,
 * mouseMoveEvent calls enterEvent and leaveEvent itself, and m_leftWhileHeld swallows the
 * duplicate leave that arrives after release. changeEvent keeps m_state at Disabled while the
 * widget is disabled, and ReportPressesTo forwards down and up signals to a runner.
 */
#include "controls/widgets/PictureButton.h"

#include "controls/TextMeasure.h"

#include "controls/widgets/ControlRunner.h"
#include "platform/widgets/PictureButtonPaint.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

// Only 0 and 1 get their own wording; any other count, 5 or a negative one alike, is the number
// followed by the plural text.
QString ActionCountText(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Nenhuma ação");
    if (count == 1)
        return QStringLiteral("1 ação definida");
    return QString::number(count) + QStringLiteral(" ações definidas");
}

TPictureButton::TPictureButton(QWidget *parent) : TScreenControl(parent), m_fontColor(clWindowText)
{
    resize(23, 23);
    // Hover follows the pointer without a button held.
    setMouseTracking(true);
}

TPropertyTable TPictureButton::EnabledEventAndColourRows()
{
    using namespace PropertyRows;
    // Rows are listed in publishing order, and the Color and FontSize initials repeat the member
    // defaults in the header, so the two must change together.
    return {
        Boolean("Enabled", true, true),
        Boolean("ParentShowHint", true, true),
        Boolean("ShowHint", false),
        Event("OnMouseDown", "TMouseEvent"),
        Event("OnClick", "TNotifyEvent"),
        Event("OnMouseUp", "TMouseEvent"),
        Event("OnMouseMove", "TMouseMoveEvent"),
        Event("OnDblClick", "TNotifyEvent"),
        Event("OnMouseEnter", "TNotifyEvent"),
        Event("OnMouseExit", "TNotifyEvent"),
        PropertyRows::Color("Color", 12895428),
        PropertyRows::Color("FontColor", clWindowText),
        Integer("FontSize", 8),
    };
}

void TPictureButton::ApplyButtonPrototype()
{
    resize(9, 50);
    // Going through the setters means each repaints only if its value really changes.
    SetColor(12895428);
    SetFontColor(clWindowText);
    SetFontSize(8);
}

// The caption repaints at once even when unchanged, unlike the colour and font setters below.
void TPictureButton::SetCaption(const QString &caption) { StoreAndPaint(m_caption, caption); }
void TPictureButton::SetColor(TColor color) { RepaintOnChange(this, m_color, color); }
void TPictureButton::SetFontColor(TColor color) { RepaintOnChange(this, m_fontColor, color); }
void TPictureButton::SetFontSize(int size) { RepaintOnChange(this, m_fontSize, size); }
void TPictureButton::SetFontType(const QString &name) { RepaintOnChange(this, m_fontType, name); }

QFont TPictureButton::CaptionFont() const
{
    QFont f = font();
    // A positive size is in points, a negative one in pixels, and zero keeps the widget font's
    // size; for example, -12 sets a 12-pixel height.
    if (m_fontSize > 0)
        f.setPointSize(m_fontSize);
    else if (m_fontSize < 0)
        f.setPixelSize(-m_fontSize); // a negative size is a pixel height
    // An empty family keeps the widget font's family.
    if (!m_fontType.isEmpty())
        f.setFamily(m_fontType);
    return f;
}

void TPictureButton::PaintButton(const QImage &picture, const QString &text, TPNGButtonLayout layout, bool box)
{
    QPainter painter(this);
    const QFont textFont = CaptionFont();
    painter.setFont(textFont);
    // The text is measured with the same font the painter uses, so layout and drawing agree.
    const MeasuredText measured = MeasureText(textFont, this, text);

    const bool pressedLook = PressedLook();
    QSize textSize(0, 0);
    // An empty text gets a zero size so the layout reserves no room for it.
    if (!text.isEmpty())
        textSize = QSize(measured.advance, measured.height);
    // The layout takes the pressed look so that the content can be placed differently while
    // pressed.
    const TButtonContentRects content = LayoutButtonContent(size(), picture.size(), textSize, layout, pressedLook);

    TButtonFace face;
    face.box = box;
    face.pressedLook = pressedLook;
    face.pressed = m_state == TButtonState::Pressed;
    face.pointerInside = m_pointerInside;
    face.disabled = m_state == TButtonState::Disabled;
    face.color = m_color;
    // The face painter returns the area the text is clipped to.
    const QRect textRect = PaintButtonFace(painter, rect(), face);

    if (!picture.isNull())
        painter.drawImage(content.picture.topLeft(), picture);

    if (!text.isEmpty()) {
        // Save and restore keep the clip and pen from reaching the order badge painted afterwards.
        painter.save();
        painter.setClipRect(textRect);
        painter.setPen(ToQColor(face.disabled ? clGrayText : m_fontColor));
        // Text is drawn at its baseline: with a caption top of 5 and an ascent of 11, the baseline
        // is at 16.
        painter.drawText(QPoint(content.caption.left(), content.caption.top() + measured.ascent), text);
        painter.restore();
    }

    PaintOrderBadge(painter);
}

void TPictureButton::PressLeft()
{
    // Only a Normal button becomes Pressed, so a disabled button never shows pressed, and a second
    // press does not repaint.
    if (m_state == TButtonState::Normal) {
        m_state = TButtonState::Pressed;
        repaint();
    }
}

void TPictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        PressLeft();
    // OnMouseDown is emitted for every button, after the state change, so a handler already sees
    // Pressed for a left press.
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TPictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a double click raises OnDblClick and then still presses and reports a
    // mouse down like a single click.
    if (event->button() == Qt::LeftButton) {
        emit OnDblClick();
        PressLeft();
    }
    emit OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TPictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends Pressed, whichever button was released.
    if (m_state == TButtonState::Pressed) {
        m_state = TButtonState::Normal;
        repaint();
    }
    const QPoint position = event->position().toPoint();
    emit OnMouseUp(event->button(), event->modifiers(), position);
    // OnClick follows OnMouseUp and needs a left release inside the rectangle; releasing outside
    // gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(position))
        emit OnClick();
}

void TPictureButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const bool inside = rect().contains(position);
    if (event->buttons() != Qt::NoButton) {
        // While a button is held the pointer is grabbed and no enter or leave
        // arrives until release; crossing the edge must still end or bring
        // back the pressed look.
        if (inside != m_pointerInside && isEnabled()) {
            if (inside)
                enterEvent(nullptr);
            else {
                leaveEvent(nullptr);
                // The flag is set after the leave is reported, so that this leave itself is not
                // swallowed.
                m_leftWhileHeld = true;
            }
        }
    } else if (inside && !m_pointerInside && m_state != TButtonState::Pressed) {
        m_pointerInside = true;
        repaint();
    }
    // OnMouseMove is emitted on every move, held or not.
    emit OnMouseMove(event->modifiers(), position);
}

void TPictureButton::enterEvent(QEnterEvent *)
{
    // Cleared even when disabled, because the pointer is back in and a later real leave must be
    // reported.
    m_leftWhileHeld = false;
    if (!isEnabled())
        return;
    emit OnMouseEnter();
    m_pointerInside = true;
    repaint();
}

void TPictureButton::leaveEvent(QEvent *)
{
    // The leave that follows a release outside was already told while held.
    if (std::exchange(m_leftWhileHeld, false))
        return;
    if (!isEnabled())
        return;
    emit OnMouseExit();
    m_pointerInside = false;
    repaint();
}

void TPictureButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The subclass hook runs while State() still holds the old value.
        EnabledChanging(isEnabled());
        // Enabling always returns to Normal, dropping any Pressed state.
        m_state = isEnabled() ? TButtonState::Normal : TButtonState::Disabled;
        repaint();
    }
    TScreenControl::changeEvent(event);
}

void TPictureButton::ReportPressesTo(ControlRunner &runner)
{
    QObject *context = runner.connectionContext();
    // The runner's context is the receiver, so Qt drops both connections when that object is
    // destroyed; the lambdas ignore the signal arguments and pass only the button.
    connect(this, &TPictureButton::OnMouseDown, context, [&runner, this] { runner.controlPressed(this); });
    connect(this, &TPictureButton::OnMouseUp, context, [&runner, this] { runner.controlReleased(this); });
}
