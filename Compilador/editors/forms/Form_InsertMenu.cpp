#include "editors/forms/Form_InsertMenu.h"

#include "editors/MenuTreeOperations.h"
#include "editors/forms/EditingContext.h"

#include <QLabel>
#include <QLineEdit>

TFormInsertMenu::TFormInsertMenu(QWidget *parent) : MenuTreeNameDialog(parent)
{
    setObjectName(QStringLiteral("FormInsertMenu"));
    setWindowTitle(QStringLiteral("Inserir novo Menu de Telas"));
    resize(320, 150);
}

void TFormInsertMenu::BuildContent()
{
    buildFrame();
    auto *label = new QLabel(QStringLiteral("Nome do Menu:"), panel());
    label->setObjectName(QStringLiteral("Label1"));
    placeFields({label}, {label});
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

void TFormInsertMenu::okClick()
{
    EnsureContent();
    QString refusal;
    if (m_context && !CheckNewMenuName(m_context->menuW(), MenuName(), &refusal)) {
        m_context->messages().notify(MenuTreeTexts::NoticeCaption, refusal, MessageService::Icon::Warning);
        return;
    }
    accept();
}
