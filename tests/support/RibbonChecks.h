#pragma once

#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>

// Checks of how a ribbon looks to a user: every caption whole and every item
// with a picture of the icon theme.

// Every shown button of every tab of the ribbon: its caption fits it (or,
// reduced to its picture, the caption is its tool tip), and it lies whole
// inside its group. Problems are described one a line.
inline QStringList clippedItems(RibbonBar *ribbon)
{
    QStringList problems;
    auto *tabs = ribbon->findChild<QTabWidget *>();
    for (RibbonTab *tab : ribbon->tabs()) {
        tabs->setCurrentWidget(tab);
        QCoreApplication::processEvents();
        for (RibbonGroup *group : tab->groups()) {
            for (QLayout *l : group->findChildren<QLayout *>())
                l->activate();
            for (QAction *item : group->items()) {
                QToolButton *button = group->buttonFor(item);
                if (!button->isVisibleTo(ribbon))
                    continue;
                const QString name = tab->caption() + u'/' + group->caption() + u'/'
                                     + RibbonAction::displayCaption(item->text());
                if (button->width() < button->sizeHint().width()
                    || button->height() < button->sizeHint().height())
                    problems << name + QStringLiteral(" squeezed to %1x%2 from %3x%4")
                                           .arg(button->width())
                                           .arg(button->height())
                                           .arg(button->sizeHint().width())
                                           .arg(button->sizeHint().height());
                if (button->toolButtonStyle() == Qt::ToolButtonIconOnly && button->toolTip().isEmpty())
                    problems << name + QStringLiteral(" shows neither caption nor tool tip");
                const QRect inGroup(button->mapTo(group, QPoint(0, 0)), button->size());
                if (!group->rect().contains(inGroup))
                    problems << name + QStringLiteral(" sticks out of its group");
            }
            const QRect groupInTab(group->mapTo(tab, QPoint(0, 0)), group->size());
            if (!tab->rect().contains(groupInTab))
                problems << tab->caption() + u'/' + group->caption() + QStringLiteral(" sticks out of its tab");
        }
    }
    return problems;
}

inline bool isPlaceholder(const QIcon &icon, int index)
{
    return icon.pixmap(RibbonPictures::LargeSize).toImage()
           == RibbonPictures::placeholder(index, RibbonPictures::LargeSize).toImage();
}


// Every item of every group whose picture is missing or only the generated
// stand-in, by its caption.
inline QStringList itemsWithoutPictures(RibbonBar *ribbon)
{
    QStringList missing;
    for (RibbonTab *tab : ribbon->tabs())
        for (RibbonGroup *group : tab->groups())
            for (QAction *item : group->items()) {
                auto *action = qobject_cast<RibbonAction *>(item);
                if (!action || action->largeImageIndex() < 0 || isPlaceholder(action->icon(), action->largeImageIndex()))
                    missing << item->text();
            }
    return missing;
}
