#include "platform/widgets/PathElision.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

QString ElidePath(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString ellipsis(QChar(0x2026));
    const QString tail = path.mid(separator); // from the separator on
    if (separator <= 0)
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    if (metrics.horizontalAdvance(ellipsis + tail) > width) {
        // No room for the whole name: the folder goes and the name is cut in
        // its middle; its start and end tell one file from another best.
        const QString lead = ellipsis + path.at(separator);
        const QString name = metrics.elidedText(path.mid(separator + 1), Qt::ElideMiddle,
                                                width - metrics.horizontalAdvance(lead));
        if (name.size() > 1)
            return lead + name;
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    }
    // The longest start of the folder part that fits before the cut.
    qsizetype fitting = 0;
    qsizetype low = 1, high = separator;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (metrics.horizontalAdvance(path.left(middle) + ellipsis + tail) <= width) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Never half a character made of two code units.
    if (fitting > 0 && path.at(fitting - 1).isHighSurrogate())
        --fitting;
    return path.left(fitting) + ellipsis + tail;
}

QString PathElideDelegate::shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    // The style keeps a margin on either side of the text inside that rectangle.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    return ElidePath(item.text, item.fontMetrics, text.width() - 2 * margin);
}

void PathElideDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text = shownText(option, index);
    const QStyle *style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}
