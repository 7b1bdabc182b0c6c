#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/PathElision.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    updateToolTip();
    update();
}

QString ElidedLabel::shownText() const
{
    const int width = qMax(0, contentsRect().width());
    if (m_elideMode == Qt::ElideMiddle)
        return ElidePath(text(), fontMetrics(), width);
    return fontMetrics().elidedText(text(), m_elideMode, width);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

// As rich text, a tool tip wraps its lines instead of running off the screen.
void ElidedLabel::updateToolTip()
{
    setToolTip(isCut() ? QStringLiteral("<p>%1</p>").arg(text().toHtmlEscaped()) : QString());
}
