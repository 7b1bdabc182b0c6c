/*
 * A dialog, built on first use, in which the user picks a command class and one of its items.
 * PredefinedCommandChoice holds the lists and the remembered picks. Prepare() refills both combos
 * from it before each showing, and confirm() lets Choice check the typed texts and write Record.
 * Changing the class rebuilds the item list.
 */
#include "bindings/forms/Form_AddTemplate.h"

#include "core/scheme/ColorScheme.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

TFormAddTemplate::TFormAddTemplate(QWidget *parent) : LazyWindow<ActionDialog>(u"Funções Variáveis"_s, parent)
{
    setObjectName(u"FormAddTemplate"_s);
    resize(349, 240);
}

void TFormAddTemplate::BuildContent()
{
    m_class = addCombo(u"Classe"_s);
    m_item = addCombo(u"Item"_s, &m_itemLabel);
    m_class->setEditable(true);
    m_item->setEditable(true);
    m_predefinir = new QPushButton(u"Predefinir Funções"_s, this);
    // The button follows whether an opener existed when the content was built.
    // SetVariableFunctionsOpener updates it later.
    m_predefinir->setEnabled(bool(m_opener));
    addLeadingButton(m_predefinir);
    // The item combo is rebuilt for the new class with its signals blocked, so no chooseItem runs
    // for the transient texts. The typed item text is then put back.
    connect(m_class, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        Choice.chooseClass(text);
        const QSignalBlocker block(m_item);
        const QString item = m_item->currentText();
        m_item->clear();
        m_item->addItems(Choice.itemNames());
        m_item->setEditText(item);
        m_item->setEnabled(Choice.itemsEnabled());
        m_itemLabel->setEnabled(Choice.itemsEnabled());
    });
    connect(m_item, &QComboBox::currentTextChanged, this, [this](const QString &text) { Choice.chooseItem(text); });
    connect(m_predefinir, &QPushButton::clicked, this, &TFormAddTemplate::PredefinirFuncoes);
}

void TFormAddTemplate::SetVariableFunctionsOpener(std::function<void(int)> opener)
{
    m_opener = std::move(opener);
    if (ContentBuilt())
        m_predefinir->setEnabled(bool(m_opener));
}

void TFormAddTemplate::SetColorScheme(int code)
{
    // For example, Black and Silver stay as given, while 0 or any other code becomes Blue.
    ActionDialog::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

void TFormAddTemplate::Prepare()
{
    EnsureContent();
    const QStringList classes = Choice.classNames();
    const QStringList items = Choice.itemNames();
    const QSignalBlocker blockClass(m_class);
    const QSignalBlocker blockItem(m_item);
    m_class->clear();
    m_class->addItems(classes);
    // A remembered class that is empty or no longer listed gives -1. The class text is then
    // cleared and the item combo is disabled.
    const int classAt = Choice.rememberedClass.isEmpty() ? -1 : classes.indexOf(Choice.rememberedClass);
    m_class->setCurrentIndex(classAt);
    if (classAt < 0)
        m_class->setEditText(QString());
    m_item->clear();
    m_item->addItems(items);
    // The item is restored only when the class was found. A remembered item whose class has gone
    // comes up blank.
    const int itemAt = classAt >= 0 ? items.indexOf(Choice.rememberedItem) : -1;
    m_item->setCurrentIndex(itemAt);
    if (itemAt < 0)
        m_item->setEditText(QString());
    m_item->setEnabled(classAt >= 0);
    m_itemLabel->setEnabled(classAt >= 0);
}

void TFormAddTemplate::PredefinirFuncoes()
{
    EnsureContent();
    if (!m_opener)
        return;
    // The opener can change the classes Choice offers, so Prepare() runs again to refill both
    // combos.
    m_opener(ColorScheme());
    Prepare();
}

bool TFormAddTemplate::confirm()
{
    EnsureContent();
    QString why;
    // On failure, why holds the reason. It is shown as an information notice, and the dialog stays
    // open.
    if (Choice.confirm(m_class->currentText(), m_item->currentText(), Record, &why))
        return true;
    messages().notify(NoticeCaption, why, MessageService::Icon::Information);
    return false;
}
