#pragma once

#include "bindings/FeedbackBindingChoice.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemedLazyWindow.h"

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
class TFormMon : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };

    explicit TFormMon(QWidget *parent = nullptr);

    FeedbackBindingChoice Choice;

    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetVariableFunctionsOpener(std::function<void(int colorScheme)> opener);
    // Prepares the page the binding calls for from the preset fields.
    void Prepare();
    void Confirmar();
    void PredefinirFuncoes();

    QTabWidget *Pages() const { EnsureContent(); return m_pages; }
    QComboBox *ModuleCombo() const { EnsureContent(); return m_module; }
    QComboBox *ChannelCombo() const { EnsureContent(); return m_channel; }
    QLineEdit *OnBox() const { EnsureContent(); return m_on; }
    QLineEdit *OffBox() const { EnsureContent(); return m_off; }
    QGroupBox *TextsGroup() const { EnsureContent(); return m_texts; }
    QComboBox *GroupCombo() const { EnsureContent(); return m_group; }
    QComboBox *ItemCombo() const { EnsureContent(); return m_item; }

    void reject() override;

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    void refreshModulePage();
    void refreshVariablePage();

    std::shared_ptr<MessageService> m_messages;
    std::function<void(int)> m_opener;
    QTabWidget *m_pages = nullptr;
    QComboBox *m_module = nullptr;
    QComboBox *m_channel = nullptr;
    QGroupBox *m_texts = nullptr;
    QLineEdit *m_on = nullptr;
    QLineEdit *m_off = nullptr;
    QComboBox *m_group = nullptr;
    QLabel *m_itemLabel = nullptr;
    QComboBox *m_item = nullptr;
    QPushButton *m_predefinir = nullptr;
};
