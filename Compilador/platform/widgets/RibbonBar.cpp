#include "platform/widgets/RibbonBar.h"

#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonApplicationMenu.h"
#include "platform/widgets/RibbonPictures.h"

#include <QActionEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LargeButtonRows = 3;
constexpr int GroupContentHeight = 70;

// Splits a long large-button caption over two lines at the blank nearest
// the middle, as ribbon buttons show them.
QString wrappedCaption(const QString &caption)
{
    const QString shown = RibbonAction::displayCaption(caption);
    if (shown.size() <= 12)
        return shown;
    const qsizetype middle = shown.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QLatin1Char(' ')
            && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    if (best < 0)
        return shown;
    return shown.left(best) + QLatin1Char('\n') + shown.mid(best + 1);
}

// A ribbon button bound to its action. It shows the caption without
// mnemonic marks (the tabs' key tips own the Alt keys) and follows the
// action's visibility.
class RibbonButton : public QToolButton {
public:
    RibbonButton(QAction *action, RibbonItemSize size, QWidget *parent)
        : QToolButton(parent)
        , m_size(size)
    {
        setAutoRaise(true);
        if (size == RibbonItemSize::Large) {
            setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            setIconSize(QSize(RibbonPictures::LargeSize, RibbonPictures::LargeSize));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            setMinimumWidth(46);
        } else {
            setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            setIconSize(QSize(RibbonPictures::SmallSize, RibbonPictures::SmallSize));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        }
        setDefaultAction(action);
        if (action->menu())
            setPopupMode(QToolButton::InstantPopup);
        syncWithAction();
    }

protected:
    void actionEvent(QActionEvent *event) override
    {
        QToolButton::actionEvent(event);
        if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
            syncWithAction();
    }

private:
    void syncWithAction()
    {
        const QAction *action = defaultAction();
        setText(m_size == RibbonItemSize::Large ? wrappedCaption(action->text())
                                                 : RibbonAction::displayCaption(action->text()));
        setHidden(!action->isVisible());
    }

    RibbonItemSize m_size;
};

// Colours of one ribbon skin.
struct RibbonSkin {
    const char *name;
    const char *background;
    const char *paneTop;
    const char *paneBottom;
    const char *border;
    const char *text;
    const char *groupTop;
    const char *groupBottom;
    const char *captionText;
    const char *captionBack;
};

constexpr RibbonSkin RibbonSkins[] = {
    {"Blue", "#dfe9f5", "#fafcfe", "#d1e0f3", "#8db2e3", "#15428b", "#f4f8fd", "#dbe6f4", "#3e6aaa", "#c5d8f0"},
    {"Black", "#535353", "#f2f2f2", "#c9c9c9", "#6e6e6e", "#202020", "#ededed", "#cfcfcf", "#f0f0f0", "#6a6a6a"},
    {"Silver", "#e9ecf1", "#fbfbfc", "#dde1e8", "#a7aeb9", "#3b3b3b", "#f7f8fa", "#e1e4ea", "#4c535c", "#d3d8e0"},
};

const RibbonSkin *findSkin(const QString &name)
{
    for (const RibbonSkin &skin : RibbonSkins)
        if (name == QLatin1String(skin.name))
            return &skin;
    return nullptr;
}

QString ribbonStyleSheet(const RibbonSkin &k)
{
    return QStringLiteral(
               "RibbonBar { background: %1; }"
               "RibbonBar QTabWidget::pane { border: 1px solid %4; border-radius: 3px;"
               "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); }"
               "RibbonBar QTabBar::tab { padding: 4px 14px; margin-right: 2px; color: %5;"
               "  border: 1px solid transparent; border-bottom: none; }"
               "RibbonBar QTabBar::tab:!selected { color: %8; }"
               "RibbonBar QTabBar::tab:selected { background: %2; border-color: %4;"
               "  border-top-left-radius: 3px; border-top-right-radius: 3px; }"
               "RibbonBar QTabBar::tab:hover:!selected { background: %3; color: %5; }"
               "RibbonGroup { border: 1px solid %4; border-radius: 3px;"
               "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %6, stop:1 %7); }"
               "RibbonGroup QLabel#RibbonGroupCaption { color: %8; background: %9;"
               "  border-top: 1px solid %4; padding: 1px 4px; }"
               "RibbonGroup QToolButton { color: %5; padding: 1px; }"
               "RibbonGroup QToolButton:checked { background: #fbd98f; border: 1px solid #c2a45c;"
               "  border-radius: 2px; }"
               "RibbonGroup QToolButton:hover { background: #fdeeb3; border: 1px solid #e3c26f;"
               "  border-radius: 2px; }"
               "RibbonBar QToolButton#RibbonApplicationButton { border: none; margin: 0 6px 0 2px; }")
        .arg(QLatin1String(k.background), QLatin1String(k.paneTop), QLatin1String(k.paneBottom),
             QLatin1String(k.border), QLatin1String(k.text), QLatin1String(k.groupTop),
             QLatin1String(k.groupBottom), QLatin1String(k.captionText), QLatin1String(k.captionBack));
}

} // namespace

// ---------------------------------------------------------------- RibbonGroup

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("RibbonGroup_") + caption);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    layout->setSpacing(0);
    auto *content = new QWidget(this);
    content->setFixedHeight(GroupContentHeight);
    m_grid = new QGridLayout(content);
    m_grid->setContentsMargins(2, 2, 2, 2);
    m_grid->setHorizontalSpacing(1);
    m_grid->setVerticalSpacing(0);
    layout->addWidget(content, 1);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption);
}

QString RibbonGroup::caption() const
{
    return m_caption->text();
}

QToolButton *RibbonGroup::addItem(QAction *action, RibbonItemSize size)
{
    auto *button = new RibbonButton(action, size, this);
    if (size == RibbonItemSize::Large) {
        if (m_smallRow >= 0) {
            ++m_column;
            m_smallRow = -1;
        }
        m_grid->addWidget(button, 0, m_column, LargeButtonRows, 1);
        ++m_column;
    } else {
        if (m_smallRow < 0)
            m_smallRow = 0;
        m_grid->addWidget(button, m_smallRow, m_column, Qt::AlignLeft | Qt::AlignTop);
        if (++m_smallRow == LargeButtonRows) {
            ++m_column;
            m_smallRow = -1;
        }
    }
    m_items.append(action);
    m_buttons.insert(action, button);
    return button;
}

QToolButton *RibbonGroup::buttonFor(const QAction *action) const
{
    return m_buttons.value(action);
}

// ---------------------------------------------------------------- RibbonTab

RibbonTab::RibbonTab(const QString &caption, const QString &keyTip, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_keyTip(keyTip)
{
    setObjectName(QStringLiteral("RibbonTab_") + caption);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(3, 3, 3, 3);
    m_row->setSpacing(3);
    m_row->addStretch(1);
}

RibbonGroup *RibbonTab::addGroup(const QString &caption)
{
    auto *group = new RibbonGroup(caption, this);
    m_row->insertWidget(m_row->count() - 1, group);
    m_groups.append(group);
    return group;
}

RibbonGroup *RibbonTab::group(const QString &caption) const
{
    for (RibbonGroup *g : m_groups) {
        if (g->caption() == caption)
            return g;
    }
    return nullptr;
}

// ---------------------------------------------------------------- RibbonBar

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    setAttribute(Qt::WA_StyledBackground);
    setScheme(QStringLiteral("Blue"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    m_quickAccess = new QToolBar(this);
    m_quickAccess->setObjectName(QStringLiteral("RibbonQuickAccessToolbar"));
    m_quickAccess->setIconSize(QSize(RibbonPictures::SmallSize, RibbonPictures::SmallSize));
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_quickAccess->setFloatable(false);
    m_quickAccess->setMovable(false);
    layout->addWidget(m_quickAccess);

    m_applicationMenu = new RibbonApplicationMenu(this);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setDocumentMode(false);
    m_applicationButton = new QToolButton(m_tabWidget);
    m_applicationButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_applicationButton->setIconSize(QSize(24, 24));
    m_applicationButton->setIcon(RibbonPictures::icon(0));
    m_applicationButton->setAutoRaise(true);
    connect(m_applicationButton, &QToolButton::clicked, this, &RibbonBar::showApplicationMenu);
    m_tabWidget->setCornerWidget(m_applicationButton, Qt::TopLeftCorner);
    layout->addWidget(m_tabWidget);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

RibbonTab *RibbonBar::addTab(const QString &caption, const QString &keyTip)
{
    auto *tab = new RibbonTab(caption, keyTip, m_tabWidget);
    const int index = m_tabWidget->addTab(tab, caption);
    m_tabs.append(tab);
    if (!keyTip.isEmpty()) {
        const QKeySequence keys(QStringLiteral("Alt+") + keyTip);
        m_tabWidget->setTabToolTip(index, keys.toString(QKeySequence::NativeText));
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, keyTip] { activateKeyTip(keyTip); });
    }
    return tab;
}

RibbonTab *RibbonBar::tab(const QString &caption) const
{
    for (RibbonTab *t : m_tabs) {
        if (t->caption() == caption)
            return t;
    }
    return nullptr;
}

RibbonTab *RibbonBar::currentTab() const
{
    return qobject_cast<RibbonTab *>(m_tabWidget->currentWidget());
}

void RibbonBar::setCurrentTab(RibbonTab *tab)
{
    m_tabWidget->setCurrentWidget(tab);
}

bool RibbonBar::activateKeyTip(const QString &keyTip)
{
    for (RibbonTab *t : m_tabs) {
        if (!t->keyTip().isEmpty() && t->keyTip().compare(keyTip, Qt::CaseInsensitive) == 0) {
            setCurrentTab(t);
            return true;
        }
    }
    return false;
}

void RibbonBar::addQuickAccessItem(QAction *action)
{
    m_quickAccess->addAction(action);
}

QList<QAction *> RibbonBar::quickAccessItems() const
{
    return m_quickAccess->actions();
}

void RibbonBar::showApplicationMenu()
{
    m_applicationMenu->popupBelow(m_applicationButton);
}

namespace {

QAction *findIn(const QList<QAction *> &actions, const QString &shown)
{
    for (QAction *a : actions) {
        if (RibbonAction::displayCaption(a->text()) == shown)
            return a;
        if (a->menu()) {
            if (QAction *inner = findIn(a->menu()->actions(), shown))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

QAction *RibbonBar::findItem(const QString &caption) const
{
    const QString shown = RibbonAction::displayCaption(caption);
    for (const RibbonTab *t : m_tabs) {
        for (const RibbonGroup *g : t->groups()) {
            if (QAction *a = findIn(g->items(), shown))
                return a;
        }
    }
    QList<QAction *> menuItems = m_applicationMenu->items();
    if (m_applicationMenu->button())
        menuItems.append(m_applicationMenu->button());
    return findIn(menuItems, shown);
}

bool RibbonBar::setScheme(const QString &name)
{
    const RibbonSkin *skin = findSkin(name);
    if (!skin)
        return false;
    m_scheme = name;
    setStyleSheet(ribbonStyleSheet(*skin));
    return true;
}
