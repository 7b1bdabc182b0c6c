#include "platform/widgets/RibbonBar.h"

#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonApplicationMenu.h"
#include "platform/widgets/RibbonPictures.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QResizeEvent>
#include <QHideEvent>
#include <QShowEvent>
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

// Room for a large item (its picture and two caption lines) and for three
// small ones, reckoned from the font's line spacing: the least a group
// gives, as the buttons the style and font make may ask for more.
int groupContentHeight(const QWidget *widget)
{
    const int line = widget->fontMetrics().lineSpacing();
    const int large = RibbonPictures::LargeSize + 2 * line + 12;
    const int small = LargeButtonRows * (qMax(RibbonPictures::SmallSize, line) + 8) + 4;
    return qMax(GroupContentHeight, qMax(large, small));
}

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
        setDefaultAction(action);
        if (QMenu *dropDown = action->menu()) {
            setPopupMode(QToolButton::InstantPopup);
            // While its drop-down is open the pointer's leaving the button is
            // not told to it: once the drop-down is gone, a button the pointer
            // is no longer over stops looking pointed at.
            connect(dropDown, &QMenu::aboutToHide, this, [this] {
                QMetaObject::invokeMethod(this, &RibbonButton::forgetPointerIfGone, Qt::QueuedConnection);
            });
        }
        setPresentation(size, true);
    }

    void forgetPointerIfGone()
    {
        if (!underMouse() || rect().contains(mapFromGlobal(QCursor::pos())))
            return;
        setAttribute(Qt::WA_UnderMouse, false);
        update();
    }

    // The size the button shows at; without its caption only the picture
    // shows, and the caption becomes the tool tip.
    void setPresentation(RibbonItemSize size, bool withCaption)
    {
        // Groups place every item again at each fit; one that keeps its
        // look is left alone.
        if (m_presented && size == m_size && withCaption == m_withCaption)
            return;
        m_presented = true;
        m_size = size;
        m_withCaption = withCaption;
        if (!withCaption) {
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            setIconSize(QSize(RibbonPictures::SmallSize, RibbonPictures::SmallSize));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            setMinimumWidth(0);
        } else if (size == RibbonItemSize::Large) {
            setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            setIconSize(QSize(RibbonPictures::LargeSize, RibbonPictures::LargeSize));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            setMinimumWidth(46);
        } else {
            setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            setIconSize(QSize(RibbonPictures::SmallSize, RibbonPictures::SmallSize));
            setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            setMinimumWidth(0);
        }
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
        const QString tip = action->toolTip();
        const QString caption = RibbonAction::displayCaption(action->text());
        if (!m_withCaption && (tip.isEmpty() || tip == caption))
            setToolTip(caption);
        else
            setToolTip(tip);
        setHidden(!action->isVisible());
    }

    RibbonItemSize m_size;
    bool m_withCaption = true;
    bool m_presented = false;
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
               "RibbonGroup QToolButton:hover { background: #fdeeb3; border: 1px solid #e3c26f;"
               "  border-radius: 2px; }"
               // A toggle that is down looks pressed in, unlike one under the mouse.
               "RibbonGroup QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
               "  stop:0 #f0a63c, stop:0.4 #f8c76a, stop:1 #fde39b); border: 1px solid #9c6a1c;"
               "  border-radius: 2px; }"
               "RibbonGroup QToolButton:checked:hover { border: 1px solid #6e4a10; }"
               "RibbonBar QToolButton#RibbonApplicationButton { border: none; margin: 0 6px 0 2px; }"
               // The quick-access pictures stand on the pane's light colour in every skin.
               "RibbonBar QToolBar#RibbonQuickAccessToolbar { background: %2; border: 1px solid %4;"
               "  border-radius: 3px; margin-right: 4px; }")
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
    // That room, or more where the style and font make the buttons taller.
    content->setMinimumHeight(groupContentHeight(this));
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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

void RibbonGroup::addItem(QAction *action, RibbonItemSize size)
{
    m_items.append(action);
    m_sizes.append(size);
    if (!m_built)
        return;
    m_buttons.insert(action, new RibbonButton(action, size, m_grid->parentWidget()));
    placeItems();
}

void RibbonGroup::ensureButtons() const
{
    if (m_built)
        return;
    m_built = true;
    // Made straight in their row, so buttons made while the tab shows
    // appear at once with it.
    QWidget *row = m_grid->parentWidget();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_buttons.insert(m_items[i], new RibbonButton(m_items[i], m_sizes[i], row));
    placeItems();
}

void RibbonGroup::setReduction(RibbonReduction reduction)
{
    if (reduction == m_reduction)
        return;
    m_reduction = reduction;
    if (m_built)
        placeItems();
}

// Large items take a column of their own; small ones fill columns of three.
void RibbonGroup::placeItems() const
{
    for (QToolButton *button : std::as_const(m_buttons))
        m_grid->removeWidget(button);
    int column = 0;
    int smallRow = -1; // next free row of the open small column, -1 when none is open
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        auto *button = static_cast<RibbonButton *>(m_buttons.value(m_items[i]));
        const RibbonItemSize size = m_reduction == RibbonReduction::Full ? m_sizes[i] : RibbonItemSize::Small;
        button->setPresentation(size, m_reduction != RibbonReduction::PicturesOnly);
        if (size == RibbonItemSize::Large) {
            if (smallRow >= 0) {
                ++column;
                smallRow = -1;
            }
            m_grid->addWidget(button, 0, column, LargeButtonRows, 1);
            ++column;
        } else {
            if (smallRow < 0)
                smallRow = 0;
            m_grid->addWidget(button, smallRow, column, Qt::AlignLeft | Qt::AlignTop);
            if (++smallRow == LargeButtonRows) {
                ++column;
                smallRow = -1;
            }
        }
    }
    // Size hints are cached on every level; the tab measures at once.
    m_grid->invalidate();
    m_grid->parentWidget()->updateGeometry();
    layout()->invalidate();
    const_cast<RibbonGroup *>(this)->updateGeometry();
}

QToolButton *RibbonGroup::buttonFor(const QAction *action) const
{
    ensureButtons();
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

void RibbonTab::fitGroups(int width)
{
    for (RibbonGroup *g : std::as_const(m_groups))
        g->ensureButtons();
    const auto fits = [this, width] {
        m_row->invalidate();
        return m_row->sizeHint().width() <= width;
    };
    for (RibbonGroup *g : std::as_const(m_groups))
        g->setReduction(RibbonReduction::Full);
    // The last groups give up most, and only where it makes them narrower: a
    // long caption beside its picture can be wider than on two lines.
    for (RibbonReduction step : {RibbonReduction::Compact, RibbonReduction::PicturesOnly}) {
        for (qsizetype i = m_groups.size() - 1; i >= 0 && !fits(); --i) {
            RibbonGroup *g = m_groups[i];
            const RibbonReduction before = g->reduction();
            const int widthBefore = g->sizeHint().width();
            g->setReduction(step);
            if (g->sizeHint().width() >= widthBefore)
                g->setReduction(before);
        }
    }
    // Then the first groups take back what still fits.
    for (RibbonGroup *g : std::as_const(m_groups)) {
        for (RibbonReduction less : {RibbonReduction::Full, RibbonReduction::Compact}) {
            const RibbonReduction now = g->reduction();
            if (int(less) >= int(now))
                continue;
            g->setReduction(less);
            if (fits())
                break;
            g->setReduction(now);
        }
    }
    m_row->invalidate();
    m_fittedWidth = width;
}

QSize RibbonTab::minimumSizeHint() const
{
    // The groups reduce to fit, so the tab never asks its window for the
    // width of all its items.
    return QSize(0, QWidget::minimumSizeHint().height());
}

void RibbonTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Hidden items measure as nothing: a tab not shown yet fits on showing.
    if (isVisible())
        fitGroups(width());
}

void RibbonTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A tab widget lays out its pages only once it shows, after them: the
    // page's width is its last one until then. Laid out first, the groups
    // fit once, at the width they show at, instead of twice.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            QEvent layout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(tabs, &layout);
            break;
        }
    }
    // The resize that laying out gave fitted them already.
    if (m_fittedWidth != width())
        fitGroups(width());
}

void RibbonTab::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Items may change while hidden: the next show fits again.
    m_fittedWidth = -1;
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

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setDocumentMode(false);
    m_applicationButton = new QToolButton(m_tabWidget);
    m_applicationButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    m_applicationButton->setIconSize(QSize(24, 24));
    m_applicationButton->setIcon(RibbonPictures::applicationIcon());
    m_applicationButton->setAutoRaise(true);
    connect(m_applicationButton, &QToolButton::clicked, this, &RibbonBar::showApplicationMenu);
    m_tabWidget->setCornerWidget(m_applicationButton, Qt::TopLeftCorner);
    m_layout->addWidget(m_tabWidget);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The quick-access bar and the application menu are made on first use: most
// windows with a ribbon use neither, and a tool bar is costly to build.
QToolBar *RibbonBar::quickAccessToolbar() const
{
    if (!m_quickAccess) {
        auto *bar = new QToolBar(const_cast<RibbonBar *>(this));
        bar->setObjectName(QStringLiteral("RibbonQuickAccessToolbar"));
        bar->setIconSize(QSize(RibbonPictures::SmallSize, RibbonPictures::SmallSize));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setFloatable(false);
        bar->setMovable(false);
        // An empty bar would only take height from the groups.
        bar->hide();
        m_layout->insertWidget(0, bar, 0, Qt::AlignLeft);
        m_quickAccess = bar;
    }
    return m_quickAccess;
}

RibbonApplicationMenu *RibbonBar::applicationMenu() const
{
    if (!m_applicationMenu)
        m_applicationMenu = new RibbonApplicationMenu(const_cast<RibbonBar *>(this));
    return m_applicationMenu;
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
    QToolBar *bar = quickAccessToolbar();
    bar->addAction(action);
    bar->show();
}

QList<QAction *> RibbonBar::quickAccessItems() const
{
    return m_quickAccess ? m_quickAccess->actions() : QList<QAction *>();
}

void RibbonBar::showApplicationMenu()
{
    applicationMenu()->popupBelow(m_applicationButton);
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
    if (!m_applicationMenu)
        return nullptr;
    QList<QAction *> menuItems = m_applicationMenu->items();
    if (m_applicationMenu->button())
        menuItems.append(m_applicationMenu->button());
    return findIn(menuItems, shown);
}

bool RibbonBar::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_skinApplied) {
        m_skinApplied = true;
        setStyleSheet(ribbonStyleSheet(*findSkin(m_scheme)));
    }
    return QWidget::event(event);
}

bool RibbonBar::setScheme(const QString &name)
{
    const RibbonSkin *skin = findSkin(name);
    if (!skin)
        return false;
    if (name == m_scheme)
        return true;
    m_scheme = name;
    // Setting a style sheet re-polishes every item: a ribbon not shown yet
    // takes its skin once, when it is first polished with all its items.
    if (m_skinApplied)
        setStyleSheet(ribbonStyleSheet(*skin));
    return true;
}
