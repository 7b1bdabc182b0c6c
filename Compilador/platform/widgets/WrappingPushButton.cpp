#include "platform/widgets/WrappingPushButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int Flags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

WrappingPushButton::WrappingPushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Narrower than its caption on one line (down to its longest word), and
    // as tall as the lines then need.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize WrappingPushButton::margins() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    // What the style adds around an empty caption of one line.
    const QSize line(0, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, line, this) - line;
}

QSize WrappingPushButton::sizeHint() const
{
    // One line when there is room for it.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    return text + margins();
}

QSize WrappingPushButton::minimumSizeHint() const
{
    // As narrow as its longest word.
    int widest = 0;
    for (const QString &word : text().split(u' ', Qt::SkipEmptyParts))
        widest = qMax(widest, fontMetrics().horizontalAdvance(word));
    return QSize(widest, fontMetrics().height()) + margins();
}

int WrappingPushButton::heightForWidth(int width) const
{
    const QSize around = margins();
    const QRect lines =
        fontMetrics().boundingRect(QRect(0, 0, qMax(1, width - around.width()), QWIDGETSIZE_MAX), Flags, text());
    return lines.height() + around.height();
}

void WrappingPushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}
