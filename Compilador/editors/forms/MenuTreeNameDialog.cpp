#include "editors/forms/MenuTreeNameDialog.h"

#include "editors/forms/EditingContext.h"
#include "editors/forms/MenuTreeLook.h"
#include "platform/widgets/RibbonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

MenuTreeNameDialog::MenuTreeNameDialog(QWidget *parent) : SchemedLazyWindow<QDialog>(parent)
{
    setModal(true);
}

void MenuTreeNameDialog::buildFrame()
{
    m_ribbon = new RibbonBar(this);
    m_panel = new QFrame(this);
    m_ribbon->applicationButton()->hide();
    m_ribbon->setMaximumHeight(30);
    m_panel->setObjectName(QStringLiteral("Panel1"));
}

void MenuTreeNameDialog::placeFields(const QList<QWidget *> &aboveName, const QList<QLabel *> &labels)
{
    // Made after the dialog's own fields, so the keyboard goes through those
    // first.
    m_name = new QLineEdit(m_panel);
    m_ok = new QPushButton(QStringLiteral("OK"), m_panel);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_panel);
    m_name->setObjectName(QStringLiteral("EditNome"));
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Enter in the field is "OK" and nothing else.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_name, &QLineEdit::returnPressed, this, &MenuTreeNameDialog::okClick);
    connect(m_ok, &QPushButton::clicked, this, &MenuTreeNameDialog::okClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_labels = labels;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *fields = new QVBoxLayout(m_panel);
    for (QWidget *field : aboveName)
        fields->addWidget(field);
    fields->addWidget(m_name);
    fields->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_panel, 1);
    ApplyColorScheme();
}

void MenuTreeNameDialog::setContext(EditingContext *context)
{
    m_context = context;
}

void MenuTreeNameDialog::ApplyColorScheme()
{
    ApplyMenuTreeLook(ColorScheme(), {m_panel}, m_labels, m_ribbon);
    update();
}

QString MenuTreeNameDialog::ribbonScheme() const
{
    EnsureContent();
    return m_ribbon->scheme();
}
