#pragma once

#include "bindings/PredefinedCommandChoice.h"
#include "bindings/forms/ActionDialog.h"
#include "platform/widgets/LazyWindow.h"

#include <functional>

class QLabel;

// "Funções Variáveis": picks one item of a command class as a predefined
// command action (kind 99).
class TFormAddTemplate : public LazyWindow<ActionDialog> {
    Q_OBJECT
public:
    explicit TFormAddTemplate(QWidget *parent = nullptr);

    PredefinedCommandChoice Choice;
    // Opens the variable functions window; the button stays disabled until
    // the owner gives it one.
    void SetVariableFunctionsOpener(std::function<void(int colorScheme)> opener);
    // Any code but Black and Silver is kept as Blue.
    void SetColorScheme(int code) override;
    void Prepare();
    void PredefinirFuncoes();

    QComboBox *ClassCombo() const { EnsureContent(); return m_class; }
    QComboBox *ItemCombo() const { EnsureContent(); return m_item; }
    QPushButton *PredefinirButton() const { EnsureContent(); return m_predefinir; }

protected:
    // The editable combo boxes are made when the dialog is first needed.
    void BuildContent() override;
    bool confirm() override;

private:
    QComboBox *m_class = nullptr;
    QLabel *m_itemLabel = nullptr;
    QComboBox *m_item = nullptr;
    QPushButton *m_predefinir = nullptr;
    std::function<void(int)> m_opener;
};
