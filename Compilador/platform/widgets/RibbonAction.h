#pragma once

#include <QAction>
#include <QStringList>

#include <memory>

class QMenu;

// A ribbon command. The same action sits on the ribbon, in the application
// menu and on the quick-access toolbar; its text is the item's caption and
// its large picture is chosen by index from the ribbon's picture list.
class RibbonAction : public QAction {
    Q_OBJECT
public:
    explicit RibbonAction(const QString &caption, QObject *parent = nullptr);

    int largeImageIndex() const { return m_largeImageIndex; }
    void setLargeImageIndex(int index);

    // Caption as shown on a ribbon button: the mnemonic marks are dropped.
    static QString displayCaption(const QString &caption);

private:
    int m_largeImageIndex = -1;
};

// A ribbon item that opens a drop-down of further items (a sub-menu).
class RibbonSubItem : public RibbonAction {
    Q_OBJECT
public:
    explicit RibbonSubItem(const QString &caption, QObject *parent = nullptr);
    ~RibbonSubItem() override;

    void addItem(QAction *item);
    QList<QAction *> items() const;
    QMenu *popup() const { return m_popup.get(); }

private:
    std::unique_ptr<QMenu> m_popup;
};

// A ribbon list item: a drop-down of texts, one of them current. Picking an
// entry makes it current and reports its index.
class RibbonListItem : public RibbonSubItem {
    Q_OBJECT
public:
    explicit RibbonListItem(const QString &caption, QObject *parent = nullptr);

    void setEntries(const QStringList &entries);
    QStringList entries() const { return m_entries; }

    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);

    // What a click on entry `index` of the drop-down does.
    void clickEntry(int index);

signals:
    void entryClicked(int index);

private:
    QStringList m_entries;
    int m_itemIndex = -1;
};
