/*
 * Builds the modal frame shared by the action dialogs: a body widget with a form layout sits above
 * a button row, and the two buttons end the dialog as Confirmed or Cancelled. Subclasses add rows
 * through addCombo() and decide in confirm() whether the dialog may close. Notices go through a
 * message service that can be replaced.
 */
#include "bindings/forms/ActionDialog.h"

#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/widgets/SchemeColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QString ActionDialog::NoticeCaption = QStringLiteral("suiDialog");

ActionDialog::ActionDialog(const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_body(new QWidget(this))
    , m_form(new QFormLayout(m_body))
    , m_confirm(new QPushButton(QStringLiteral("Confirmar"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setWindowTitle(caption);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(m_confirm);
    m_buttons->addWidget(m_cancel);
    layout->addLayout(m_buttons);
    m_confirm->setDefault(true);
    // "Confirmar" closes only when the subclass's confirm() returns true, so a failed check leaves
    // the dialog open with its fields as typed.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (confirm())
            done(Confirmed);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
}

void ActionDialog::reject()
{
    // Escape and the window's close button come through reject(). They end with Cancelled (2)
    // instead of QDialog's 0, so callers test a single code.
    done(Cancelled);
}

void ActionDialog::SetColorScheme(int code)
{
    m_colorScheme = code;
    // A code with no look is still stored and returned by ColorScheme(), but the panel keeps its
    // previous colour.
    if (const auto look = LookForScheme(code))
        SetPanelColor(m_body, look->background);
    update();
}

void ActionDialog::setMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void ActionDialog::addLeadingButton(QPushButton *button)
{
    m_buttons->insertWidget(0, button);
}

void ActionDialog::notice(const QString &text)
{
    m_messages->notify(NoticeCaption, text);
}

QComboBox *ActionDialog::addCombo(const QString &label, QLabel **labelOut)
{
    auto *caption = new QLabel(label, m_body);
    auto *combo = new QComboBox(m_body);
    combo->setMinimumWidth(260);
    m_form->addRow(caption, combo);
    if (labelOut)
        *labelOut = caption;
    return combo;
}

void ActionDialog::fillCombo(QComboBox *combo, const QStringList &texts, int selection)
{
    // With signals blocked, clear() and setCurrentIndex() raise no currentIndexChanged that a
    // handler would take for a user's choice. A selection of -1 leaves no entry selected.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(selection);
}
