#pragma once

#include <QString>
#include <QStyledItemDelegate>

class QFontMetrics;

// A path cut to fit a width in the middle, where rows of one folder differ
// least: the start of its folder part gives way from its end, so the start
// and the whole file name stay in sight ("/home/ana/Obr…/Sound_1.wav"). A
// file name too long to fit by itself loses the folder and is cut in its own
// middle ("…/Casa_20…140709.zif"); a text without a folder is cut as
// Qt::ElideMiddle cuts any text. A path that fits is returned whole.
QString ElidePath(const QString &path, const QFontMetrics &metrics, int width);

// Shows each cell's text (a path) cut by ElidePath to the cell's width; the
// view's elide mode then has nothing left to cut.
class PathElideDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The text the cell shows in that option's rectangle.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
