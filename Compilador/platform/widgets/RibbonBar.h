#pragma once

#include <QFrame>
#include <QHash>
#include <QList>
#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class RibbonApplicationMenu;

enum class RibbonItemSize { Large, Small };

// How much a group gives up when its tab is too narrow for all of it: full
// shows every item at its own size; compact makes large items small ones
// (picture beside the caption, three to a column); pictures keeps only the
// pictures, the captions showing as tool tips. No caption is ever cut.
enum class RibbonReduction { Full, Compact, PicturesOnly };

// One captioned group of a ribbon tab. Large items take the full height;
// small ones stack three to a column.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    void addItem(QAction *action, RibbonItemSize size = RibbonItemSize::Large);
    QList<QAction *> items() const { return m_items; }
    // The item's button, built with the group's other buttons on first need.
    QToolButton *buttonFor(const QAction *action) const;
    // Builds the buttons; a group's tab does it when it first shows, so the
    // tabs a user never opens cost no widgets.
    void ensureButtons() const;

    RibbonReduction reduction() const { return m_reduction; }
    void setReduction(RibbonReduction reduction);

private:
    void placeItems() const;

    QLabel *m_caption;
    QGridLayout *m_grid;
    QList<QAction *> m_items;
    QList<RibbonItemSize> m_sizes; // as added, one per item
    // Built lazily, so filled from const accessors.
    mutable QHash<const QAction *, QToolButton *> m_buttons;
    mutable bool m_built = false;
    RibbonReduction m_reduction = RibbonReduction::Full;
};

// One tab of the ribbon: a row of groups, reachable by its key tip.
class RibbonTab : public QWidget {
    Q_OBJECT
public:
    RibbonTab(const QString &caption, const QString &keyTip, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    QString keyTip() const { return m_keyTip; }
    RibbonGroup *addGroup(const QString &caption);
    QList<RibbonGroup *> groups() const { return m_groups; }
    RibbonGroup *group(const QString &caption) const;

    // Reduces the groups, the last ones first, until the row fits the
    // width; every group is shown whole when there is room.
    void fitGroups(int width);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_caption;
    QString m_keyTip;
    int m_fittedWidth = -1; // the width the groups were last fitted to while shown
    QHBoxLayout *m_row;
    QList<RibbonGroup *> m_groups;
};

// The ribbon: application button with its menu, quick-access toolbar, and
// the tabs with their groups. Items are QActions owned by the window that
// handles them; the ribbon only shows them.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    explicit RibbonBar(QWidget *parent = nullptr);

    RibbonTab *addTab(const QString &caption, const QString &keyTip = {});
    QList<RibbonTab *> tabs() const { return m_tabs; }
    RibbonTab *tab(const QString &caption) const;
    RibbonTab *currentTab() const;
    void setCurrentTab(RibbonTab *tab);
    // Alt plus a tab's key tip selects that tab; returns whether one matched.
    bool activateKeyTip(const QString &keyTip);

    RibbonApplicationMenu *applicationMenu() const;
    QToolButton *applicationButton() const { return m_applicationButton; }

    void addQuickAccessItem(QAction *action);
    QList<QAction *> quickAccessItems() const;
    QToolBar *quickAccessToolbar() const;

    // First item whose caption (mnemonic marks ignored) matches, searching
    // the tabs' groups and their drop-downs, then the application menu.
    QAction *findItem(const QString &caption) const;

    // The skin: "Blue" (the default), "Black" or "Silver". Another name
    // changes nothing and gives false.
    bool setScheme(const QString &name);
    QString scheme() const { return m_scheme; }

protected:
    bool event(QEvent *event) override;

private:
    void showApplicationMenu();

    QVBoxLayout *m_layout;
    mutable QToolBar *m_quickAccess = nullptr;
    QToolButton *m_applicationButton;
    mutable RibbonApplicationMenu *m_applicationMenu = nullptr;
    QTabWidget *m_tabWidget;
    QList<RibbonTab *> m_tabs;
    QString m_scheme;
    bool m_skinApplied = false;
};
