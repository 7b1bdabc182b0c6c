#pragma once

#include "bindings/ModuleCommandChoice.h"
#include "bindings/forms/ActionDialog.h"

#include <functional>

class QLabel;
class QSlider;

// The individual command and accelerometer dialogs: a module, then its
// channel, function or schedule, then (individual only) the action.
class ModuleCommandDialog : public ActionDialog {
    Q_OBJECT
public:
    ModuleCommandChoice Choice;

    // Prepares lists and selections from the preset fields and shows them.
    void prepare();

    QComboBox *moduleCombo() const { return m_module; }
    QComboBox *secondCombo() const { return m_second; }
    QComboBox *actionCombo() const { return m_action; }
    QSlider *trackBar() const { return m_trackBar; }
    QLabel *secondLabel() const { return m_secondLabel; }
    QLabel *percentLabel() const { return m_percent; }

protected:
    ModuleCommandDialog(ModuleCommandChoice::Mode mode, const QString &caption, QWidget *parent);
    bool confirm() override;

private:
    void refresh();
    template <class Widget, class Signal>
    void choose(Widget *widget, Signal signal, std::function<void(int)> step);

    QComboBox *m_module;
    QLabel *m_secondLabel = nullptr;
    QComboBox *m_second;
    QLabel *m_actionLabel = nullptr;
    QComboBox *m_action = nullptr;
    QWidget *m_trackPanel = nullptr;
    QLabel *m_percent = nullptr;
    QSlider *m_trackBar = nullptr;
};

class TFormAddIndividual : public ModuleCommandDialog {
    Q_OBJECT
public:
    explicit TFormAddIndividual(QWidget *parent = nullptr);
};

class TFormAddAcelerometro : public ModuleCommandDialog {
    Q_OBJECT
public:
    explicit TFormAddAcelerometro(QWidget *parent = nullptr);
};
