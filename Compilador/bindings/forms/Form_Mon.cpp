/*
 * Picks what a feedback point watches, storing the pick in the public Choice model. The pick is
 * either a module and channel with their on and off texts, or a monitoring group and item. Prepare
 * must run before each showing: it lets Choice show, opens the page Choice marks as active and
 * fills the combos from Choice. The tab and combo handlers then pass each pick to Choice and
 * refill the combos that depend on it. Confirmar hands the typed texts to Choice and closes only
 * when Choice accepts them, while Predefinir Funções calls an outside opener and then refreshes
 * the groups.
 */
#include "bindings/forms/Form_Mon.h"

#include "bindings/forms/ActionDialog.h"
#include "core/util/ReplaceSeam.h"

#include "core/scheme/ColorScheme.h"
#include "platform/widgets/SchemeColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFormMon::TFormMon(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
{
    setObjectName(u"FormMon"_s);
    setWindowTitle(u"Ponto de Monitoramento"_s);
    setModal(true);
    resize(420, 300);
}

void TFormMon::BuildContent()
{
    m_pages = new QTabWidget(this);
    // Created without a parent; the layouts below reparent them.
    m_module = new QComboBox;
    m_channel = new QComboBox;
    m_texts = new QGroupBox(u"Textos do Botão"_s);
    m_on = new QLineEdit;
    m_off = new QLineEdit;
    m_group = new QComboBox;
    m_itemLabel = new QLabel(u"Item"_s);
    m_item = new QComboBox;
    m_predefinir = new QPushButton(u"Predefinir Funções"_s, this);

    auto *modulePage = new QWidget;
    auto *moduleForm = new QFormLayout(modulePage);
    moduleForm->addRow(u"Módulo:"_s, m_module);
    moduleForm->addRow(u"Canal:"_s, m_channel);
    auto *textsForm = new QFormLayout(m_texts);
    textsForm->addRow(u"Contato Ligado:"_s, m_on);
    textsForm->addRow(u"Contato Desligado:"_s, m_off);
    moduleForm->addRow(m_texts);
    m_pages->addTab(modulePage, u"Monitoramento"_s);

    auto *variablePage = new QWidget;
    auto *variableForm = new QFormLayout(variablePage);
    variableForm->addRow(u"Grupo"_s, m_group);
    variableForm->addRow(m_itemLabel, m_item);
    // The monitoring groups are shown and confirmed here, not edited.
    variablePage->setEnabled(false);
    m_pages->addTab(variablePage, u"Variáveis de Monitoramento"_s);

    auto *confirmar = new QPushButton(u"Confirmar"_s, this);
    auto *cancelar = new QPushButton(u"Cancelar"_s, this);
    // Enabled only when an opener was set before the content was built; SetVariableFunctionsOpener
    // updates it later.
    m_predefinir->setEnabled(bool(m_opener));
    auto *bar = new QHBoxLayout;
    bar->addWidget(confirmar);
    bar->addWidget(cancelar);
    bar->addWidget(m_predefinir);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    // The buttons sit above the pages.
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);

    connect(confirmar, &QPushButton::clicked, this, &TFormMon::Confirmar);
    connect(cancelar, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(m_predefinir, &QPushButton::clicked, this, &TFormMon::PredefinirFuncoes);
    // Page 1 is the variable page and any other index is the module page. The switch is recorded
    // in Choice and the newly shown page is refilled.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        Choice.setPage(page == 1 ? FeedbackBindingChoice::VariablePage : FeedbackBindingChoice::ModulePage);
        page == 1 ? refreshVariablePage() : refreshModulePage();
    });
    connect(m_module, &QComboBox::activated, this, [this](int entry) {
        QString why;
        // A reason from chooseModule is shown, and both combos are refilled either way.
        Choice.chooseModule(entry, &why);
        if (!why.isEmpty())
            m_messages->notify(u"suiDialog"_s, why);
        ActionDialog::fillCombo(m_module, GeralComboTexts(Choice.moduleEntries()), Choice.moduleSelection());
        // The new module's channels, none of them chosen yet.
        ActionDialog::fillCombo(m_channel, GeralComboTexts(Choice.channelEntries()), Choice.channelSelection());
        m_texts->setVisible(Choice.textsVisible());
    });
    connect(m_channel, &QComboBox::activated, this, [this](int entry) { Choice.chooseChannel(entry); });
    connect(m_group, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        Choice.chooseGroup(text);
        // The new group's item list starts with nothing chosen, and it is enabled only when Choice
        // allows items.
        ActionDialog::fillCombo(m_item, Choice.itemNames(), -1);
        m_item->setEnabled(Choice.itemsEnabled());
        m_itemLabel->setEnabled(Choice.itemsEnabled());
    });
    connect(m_item, &QComboBox::currentTextChanged, this, [this](const QString &text) { Choice.chooseItem(text); });
    ApplyColorScheme();
}

void TFormMon::ApplyColorScheme()
{
    if (const auto look = LookForScheme(ColorScheme()))
        SetPanelColor(m_pages, look->background);
    update();
}

void TFormMon::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormMon::SetVariableFunctionsOpener(std::function<void(int)> opener)
{
    m_opener = std::move(opener);
    // Before the content exists, BuildContent reads the opener when it makes the button.
    if (ContentBuilt())
        m_predefinir->setEnabled(bool(m_opener));
}

void TFormMon::reject()
{
    // Esc closes with Cancelled, as the Cancelar button does.
    done(Cancelled);
}

void TFormMon::Prepare()
{
    EnsureContent();
    Choice.show();
    // Blocked so that opening the active page does not run the tab handler and record the page in
    // Choice again.
    const QSignalBlocker block(m_pages);
    m_pages->setCurrentIndex(Choice.activePage() == FeedbackBindingChoice::VariablePage ? 1 : 0);
    refreshModulePage();
    // The variable page is filled only when it opens as the active page; otherwise the tab handler
    // fills it on the first switch.
    if (Choice.activePage() == FeedbackBindingChoice::VariablePage)
        refreshVariablePage();
}

void TFormMon::refreshModulePage()
{
    ActionDialog::fillCombo(m_module, GeralComboTexts(Choice.moduleEntries()), Choice.moduleSelection());
    ActionDialog::fillCombo(m_channel, GeralComboTexts(Choice.channelEntries()), Choice.channelSelection());
    m_on->setText(Choice.onBoxText());
    m_off->setText(Choice.offBoxText());
    m_texts->setVisible(Choice.textsVisible());
}

void TFormMon::refreshVariablePage()
{
    const QStringList groups = Choice.groupNames();
    ActionDialog::fillCombo(m_group, groups, groups.indexOf(Choice.groupName()));
    const QStringList items = Choice.itemNames();
    // No item is chosen when Choice has no item name, rather than searching the list for an empty
    // name.
    ActionDialog::fillCombo(m_item, items, Choice.itemName().isEmpty() ? -1 : items.indexOf(Choice.itemName()));
    m_item->setEnabled(Choice.itemsEnabled());
    m_itemLabel->setEnabled(Choice.itemsEnabled());
}

void TFormMon::Confirmar()
{
    EnsureContent();
    QString why;
    // Choice decides using the texts as typed. On refusal, the reason is shown and the window
    // stays open.
    if (Choice.confirm(m_on->text(), m_off->text(), &why)) {
        done(Confirmed);
        return;
    }
    m_messages->notify(u"suiDialog"_s, why);
}

void TFormMon::PredefinirFuncoes()
{
    EnsureContent();
    if (!m_opener)
        return;
    // The opener gets this window's scheme code, and the variable page is refilled afterwards so
    // it shows the groups as they are once the opener returns.
    m_opener(ColorScheme());
    refreshVariablePage();
}
