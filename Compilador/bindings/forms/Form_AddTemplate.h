#pragma once

#include "bindings/PredefinedCommandChoice.h"
#include "bindings/forms/ActionDialog.h"

#include <functional>

class QLabel;

// "Funções Variáveis": picks one item of a command class as a predefined
// command action (kind 99).
class TFormAddTemplate : public ActionDialog {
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

    QComboBox *ClassCombo() const { return m_class; }
    QComboBox *ItemCombo() const { return m_item; }
    QPushButton *PredefinirButton() const { return m_predefinir; }

protected:
    bool confirm() override;

private:
    QComboBox *m_class;
    QLabel *m_itemLabel = nullptr;
    QComboBox *m_item;
    QPushButton *m_predefinir;
    std::function<void(int)> m_opener;
};
