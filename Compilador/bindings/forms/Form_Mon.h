#pragma once

#include "bindings/FeedbackBindingChoice.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Ponto de Monitoramento": binds a feedback button or a slider to a relay or
// dimmer channel, or shows and confirms its binding to a monitoring item.
class TFormMon : public QDialog {
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };

    explicit TFormMon(QWidget *parent = nullptr);

    FeedbackBindingChoice Choice;

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetVariableFunctionsOpener(std::function<void(int colorScheme)> opener);
    // Prepares the page the binding calls for from the preset fields.
    void Prepare();
    void Confirmar();
    void PredefinirFuncoes();

    QTabWidget *Pages() const { return m_pages; }
    QComboBox *ModuleCombo() const { return m_module; }
    QComboBox *ChannelCombo() const { return m_channel; }
    QLineEdit *OnBox() const { return m_on; }
    QLineEdit *OffBox() const { return m_off; }
    QGroupBox *TextsGroup() const { return m_texts; }
    QComboBox *GroupCombo() const { return m_group; }
    QComboBox *ItemCombo() const { return m_item; }

    void reject() override;

private:
    void refreshModulePage();
    void refreshVariablePage();

    std::shared_ptr<MessageService> m_messages;
    std::function<void(int)> m_opener;
    int m_colorScheme = 0;
    QTabWidget *m_pages;
    QComboBox *m_module;
    QComboBox *m_channel;
    QGroupBox *m_texts;
    QLineEdit *m_on;
    QLineEdit *m_off;
    QComboBox *m_group;
    QLabel *m_itemLabel;
    QComboBox *m_item;
    QPushButton *m_predefinir;
};
