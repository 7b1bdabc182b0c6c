#pragma once

#include "core/model/Types_Zent.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// What every action and binding dialog shares: a body above the
// "Confirmar" / "Cancelar" row, the colour-scheme setter, the themed notice
// box, and the results 1 (confirmed) and 2 (cancelled or closed).
class ActionDialog : public QDialog {
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };
    static const QString NoticeCaption; // "suiDialog"

    explicit ActionDialog(const QString &caption, QWidget *parent = nullptr);

    // The action that "Confirmar" fills; fields a dialog does not write keep
    // what the previous use left there.
    TFuncoes Record;

    // 6908265 "Black", 11906734 "Silver", 15647140 "Blue" colour the panels;
    // other codes are only stored.
    virtual void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void setMessageService(std::shared_ptr<MessageService> service);
    MessageService &messages() const { return *m_messages; }

    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

    void reject() override;

    // Fills a combo box and selects an entry without raising its signals.
    static void fillCombo(QComboBox *combo, const QStringList &texts, int selection);

protected:
    // Validates and writes Record; false keeps the dialog open.
    virtual bool confirm() = 0;
    void notice(const QString &text);
    QFormLayout *form() const { return m_form; }
    QWidget *body() const { return m_body; }
    // Puts a further button at the start of the "Confirmar" / "Cancelar" row.
    void addLeadingButton(QPushButton *button);
    // A labelled combo box of the form.
    QComboBox *addCombo(const QString &label, QLabel **labelOut = nullptr);

private:
    std::shared_ptr<MessageService> m_messages;
    int m_colorScheme = 0;
    QWidget *m_body;
    QFormLayout *m_form;
    QHBoxLayout *m_buttons;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};
