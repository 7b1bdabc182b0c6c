#include "editors/forms/Form_InsertMenu.h"

#include "editors/MenuTreeOperations.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/MenuTreeLook.h"
#include "platform/widgets/RibbonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormInsertMenu::TFormInsertMenu(QWidget *parent)
    : LazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormInsertMenu"));
    setWindowTitle(QStringLiteral("Inserir novo Menu de Telas"));
    setModal(true);
    resize(320, 150);
}

void TFormInsertMenu::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_panel = new QFrame(this);
    m_label = new QLabel(QStringLiteral("Nome do Menu:"), m_panel);
    m_name = new QLineEdit(m_panel);
    m_ok = new QPushButton(QStringLiteral("OK"), m_panel);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_panel);
    m_ribbon->applicationButton()->hide();
    m_ribbon->setMaximumHeight(30);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_name->setObjectName(QStringLiteral("EditNome"));
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter in the field is "OK" and nothing else.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *fields = new QVBoxLayout(m_panel);
    fields->addWidget(m_label);
    fields->addWidget(m_name);
    fields->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_panel, 1);

    connect(m_name, &QLineEdit::returnPressed, this, &TFormInsertMenu::OKClick);
    connect(m_ok, &QPushButton::clicked, this, &TFormInsertMenu::OKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    applyColorScheme();
}

void TFormInsertMenu::SetColorScheme(int code)
{
    m_colorScheme = code;
    if (ContentBuilt())
        applyColorScheme();
}

void TFormInsertMenu::applyColorScheme()
{
    ApplyMenuTreeLook(m_colorScheme, {m_panel}, {m_label}, m_ribbon);
    update();
}

QString TFormInsertMenu::RibbonScheme() const
{
    EnsureContent();
    return m_ribbon->scheme();
}

QString TFormInsertMenu::MenuName() const
{
    EnsureContent();
    return m_name->text();
}

void TFormInsertMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_name->clear();
    m_name->setFocus();
}

void TFormInsertMenu::OKClick()
{
    EnsureContent();
    QString refusal;
    if (m_context && !CheckNewMenuName(m_context->MenuW(), MenuName(), &refusal)) {
        m_context->Messages().notify(MenuTreeTexts::NoticeCaption, refusal, MessageService::Icon::Warning);
        return;
    }
    accept();
}
