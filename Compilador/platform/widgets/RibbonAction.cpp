#include "platform/widgets/RibbonAction.h"

#include "platform/widgets/RibbonPictures.h"

#include <QActionGroup>
#include <QMenu>

RibbonAction::RibbonAction(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
}

void RibbonAction::setLargeImageIndex(int index)
{
    if (index == m_largeImageIndex)
        return;
    m_largeImageIndex = index;
    setIcon(index >= 0 ? RibbonPictures::icon(index) : QIcon());
}

QString RibbonAction::displayCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // "&&" stands for one literal ampersand.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                shown += caption.at(++i);
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

RibbonSubItem::RibbonSubItem(const QString &caption, QObject *parent)
    : RibbonAction(caption, parent)
    , m_popup(std::make_unique<QMenu>())
{
    setMenu(m_popup.get());
}

RibbonSubItem::~RibbonSubItem() = default;

void RibbonSubItem::addItem(QAction *item)
{
    m_popup->addAction(item);
}

QList<QAction *> RibbonSubItem::items() const
{
    return m_popup->actions();
}

RibbonListItem::RibbonListItem(const QString &caption, QObject *parent)
    : RibbonSubItem(caption, parent)
{
}

void RibbonListItem::setEntries(const QStringList &entries)
{
    m_entries = entries;
    qDeleteAll(popup()->actions());
    qDeleteAll(popup()->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
    auto *group = new QActionGroup(popup());
    for (int i = 0; i < entries.size(); ++i) {
        QAction *entry = popup()->addAction(entries.at(i));
        entry->setCheckable(true);
        entry->setActionGroup(group);
        connect(entry, &QAction::triggered, this, [this, i] { clickEntry(i); });
    }
    if (m_itemIndex >= entries.size())
        m_itemIndex = -1;
    setItemIndex(m_itemIndex);
}

void RibbonListItem::setItemIndex(int index)
{
    m_itemIndex = (index >= 0 && index < m_entries.size()) ? index : -1;
    const QList<QAction *> shown = popup()->actions();
    for (int i = 0; i < shown.size(); ++i)
        shown.at(i)->setChecked(i == m_itemIndex);
}

void RibbonListItem::clickEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    setItemIndex(index);
    emit entryClicked(index);
}
