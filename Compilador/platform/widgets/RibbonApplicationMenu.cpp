#include "platform/widgets/RibbonApplicationMenu.h"

#include "platform/widgets/RibbonAction.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

RibbonApplicationMenu::RibbonApplicationMenu(QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("RibbonApplicationMenu"));
    setFrameShape(QFrame::StyledPanel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    auto *panes = new QHBoxLayout;
    panes->setSpacing(6);
    auto *itemBox = new QWidget(this);
    itemBox->setObjectName(QStringLiteral("RibbonApplicationMenuItems"));
    m_itemColumn = new QVBoxLayout(itemBox);
    m_itemColumn->setContentsMargins(2, 2, 2, 2);
    m_itemColumn->setSpacing(1);
    m_itemColumn->addStretch(1);
    panes->addWidget(itemBox);

    auto *extraBox = new QWidget(this);
    auto *extraLayout = new QVBoxLayout(extraBox);
    extraLayout->setContentsMargins(2, 2, 2, 2);
    m_extraCaption = new QLabel(extraBox);
    m_extraCaption->setObjectName(QStringLiteral("RibbonApplicationMenuExtraCaption"));
    QFont bold = m_extraCaption->font();
    bold.setBold(true);
    m_extraCaption->setFont(bold);
    m_extraPane = new QListWidget(extraBox);
    m_extraPane->setFrameShape(QFrame::NoFrame);
    m_extraPane->setMinimumWidth(260);
    extraLayout->addWidget(m_extraCaption);
    extraLayout->addWidget(m_extraPane, 1);
    panes->addWidget(extraBox, 1);
    outer->addLayout(panes, 1);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    outer->addLayout(m_buttonRow);
    setMinimumHeight(300);
}

QToolButton *RibbonApplicationMenu::makeButton(QAction *action)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    if (action->menu())
        button->setPopupMode(QToolButton::InstantPopup);
    // Mnemonics work while the drop-down is open, so the caption keeps its marks.
    button->setText(action->text());
    connect(action, &QAction::changed, button, [button, action] {
        button->setText(action->text());
        button->setHidden(!action->isVisible());
    });
    connect(action, &QAction::triggered, this, &QWidget::hide);
    return button;
}

void RibbonApplicationMenu::addItem(QAction *action)
{
    QToolButton *button = makeButton(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(32, 32));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumWidth(170);
    m_itemColumn->insertWidget(m_itemColumn->count() - 1, button);
    m_items.append(action);
}

void RibbonApplicationMenu::setButton(QAction *action)
{
    if (m_button)
        return;
    QToolButton *button = makeButton(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    m_buttonRow->addWidget(button);
    m_button = action;
}

void RibbonApplicationMenu::setExtraPaneCaption(const QString &caption)
{
    m_extraCaption->setText(caption);
}

QString RibbonApplicationMenu::extraPaneCaption() const
{
    return m_extraCaption->text();
}

void RibbonApplicationMenu::popupBelow(QWidget *anchor)
{
    adjustSize();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(at);
    show();
}
