#include "editors/forms/Form_InsertTela.h"

#include "editors/MenuTreeOperations.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/MenuTreeLook.h"
#include "platform/widgets/RibbonBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TFormInsertTela::TFormInsertTela(QWidget *parent)
    : LazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormInsertTela"));
    setWindowTitle(QStringLiteral("Inserir nova Tela ao Menu"));
    setModal(true);
    resize(320, 200);
}

void TFormInsertTela::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_panel = new QFrame(this);
    m_menus = new QComboBox(m_panel);
    m_name = new QLineEdit(m_panel);
    m_ok = new QPushButton(QStringLiteral("OK"), m_panel);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_panel);
    m_ribbon->applicationButton()->hide();
    m_ribbon->setMaximumHeight(30);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_menus->setObjectName(QStringLiteral("ComboBoxMenu"));
    m_name->setObjectName(QStringLiteral("EditNome"));
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *menuLabel = new QLabel(QStringLiteral("Menu de Referência:"), m_panel);
    menuLabel->setObjectName(QStringLiteral("Label1"));
    auto *nameLabel = new QLabel(QStringLiteral("Nome da Tela:"), m_panel);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    m_labels = {menuLabel, nameLabel};

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *fields = new QVBoxLayout(m_panel);
    fields->addWidget(menuLabel);
    fields->addWidget(m_menus);
    fields->addWidget(nameLabel);
    fields->addWidget(m_name);
    fields->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_panel, 1);

    connect(m_menus, &QComboBox::currentIndexChanged, this, &TFormInsertTela::menuChosen);
    connect(m_name, &QLineEdit::returnPressed, this, &TFormInsertTela::OKClick);
    connect(m_ok, &QPushButton::clicked, this, &TFormInsertTela::OKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    applyColorScheme();
}

void TFormInsertTela::SetColorScheme(int code)
{
    m_colorScheme = code;
    if (ContentBuilt())
        applyColorScheme();
}

void TFormInsertTela::applyColorScheme()
{
    ApplyMenuTreeLook(m_colorScheme, {m_panel}, m_labels, m_ribbon);
    update();
}

QString TFormInsertTela::RibbonScheme() const
{
    EnsureContent();
    return m_ribbon->scheme();
}

void TFormInsertTela::SetMenuPickList(const TGeralComboList &menus)
{
    EnsureContent();
    m_pickList = menus;
    m_menus->clear();
    for (const TGeralCombo &entry : menus)
        m_menus->addItem(entry.text);
    m_menus->setCurrentIndex(-1);
}

QString TFormInsertTela::ScreenName() const
{
    EnsureContent();
    return m_name->text();
}

void TFormInsertTela::menuChosen(int entry)
{
    m_chosenMenu = entry >= 0 && entry < m_pickList.size() ? m_pickList[entry].index : -1;
}

void TFormInsertTela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_menus->setCurrentIndex(-1);
    m_name->clear();
    m_chosenMenu = -1;
}

void TFormInsertTela::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_name)
        m_name->clear();
}

void TFormInsertTela::OKClick()
{
    EnsureContent();
    if (!m_context)
        return;
    QString refusal;
    if (!CheckNewScreen(m_context->MenuW(), m_chosenMenu, ScreenName(), &refusal)) {
        m_context->Messages().notify(MenuTreeTexts::NoticeCaption, refusal, MessageService::Icon::Warning);
        return;
    }
    accept();
}
