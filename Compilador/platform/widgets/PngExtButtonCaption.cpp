#include "platform/widgets/PngExtButtonCaption.h"

#include "platform/widgets/PngExtButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

TPngExtButtonCaption::TPngExtButtonCaption(const QString &text, TPngExtButton *button, QWidget *parent)
    : QLabel(text, parent)
    , m_button(button)
{
    if (m_button) {
        m_button->m_captionLabel = this;
        setFocusProxy(m_button);
    }
}

void TPngExtButtonCaption::mousePressEvent(QMouseEvent *event)
{
    // Qt keeps the mouse with the words until the button is released.
    if (m_button && event->button() == Qt::LeftButton && m_button->m_state == pbsNormal) {
        if (m_button->focusPolicy() & Qt::ClickFocus)
            m_button->setFocus(Qt::MouseFocusReason);
        m_button->m_state = pbsDown;
        m_button->update();
    }
    QLabel::mousePressEvent(event);
}

void TPngExtButtonCaption::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_button && event->button() == Qt::LeftButton && m_button->m_state == pbsDown) {
        m_button->m_state = pbsNormal;
        m_button->update();
        if (rect().contains(event->position().toPoint()))
            m_button->mouseClicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void TPngExtButtonCaption::enterEvent(QEnterEvent *event)
{
    if (m_button)
        m_button->pointerCrossed(true);
    QLabel::enterEvent(event);
}

void TPngExtButtonCaption::leaveEvent(QEvent *event)
{
    if (m_button)
        m_button->pointerCrossed(false);
    QLabel::leaveEvent(event);
}

void TPngExtButtonCaption::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_button || !m_button->hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Shown whenever the button holds the focus, also when a click or the
    // dialog's opening gave it (styles draw it only after Tab otherwise):
    // the user sees which command Enter runs.
    option.state |= QStyle::State_KeyboardFocusChange;
    const QSize words = fontMetrics().size(Qt::TextShowMnemonic, text());
    option.rect = QStyle::alignedRect(layoutDirection(), alignment(), words, contentsRect())
                      .adjusted(-3, -2, 3, 2)
                      .intersected(rect());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
