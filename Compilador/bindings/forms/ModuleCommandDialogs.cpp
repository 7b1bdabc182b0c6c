#include "bindings/forms/ModuleCommandDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

// Each choice goes to the dialog's state, and the dialog shows what follows.
// The steps call their member by name, not through a pointer to member
// function: g++ 12 with -fsanitize=undefined miscompiles such a call in a
// lambda on an object reached through its captured `this`.
template <class Widget, class Signal>
void ModuleCommandDialog::choose(Widget *widget, Signal signal, std::function<void(int)> step)
{
    connect(widget, signal, this, [this, step = std::move(step)](int value) {
        step(value);
        refresh();
    });
}

ModuleCommandDialog::ModuleCommandDialog(ModuleCommandChoice::Mode mode, const QString &caption,
                                         QWidget *parent)
    : ActionDialog(caption, parent), Choice(mode)
{
    m_module = addCombo(QStringLiteral("Módulo:"));
    m_second = addCombo(QStringLiteral("Canal:"), &m_secondLabel);
    choose(m_module, &QComboBox::activated, [this](int index) { Choice.chooseModule(index); });
    choose(m_second, &QComboBox::activated, [this](int index) { Choice.chooseSecond(index); });
    if (mode == ModuleCommandChoice::Mode::Individual) {
        m_action = addCombo(QStringLiteral("Função:"), &m_actionLabel);
        m_trackPanel = new QWidget(body());
        auto *row = new QHBoxLayout(m_trackPanel);
        row->setContentsMargins(0, 0, 0, 0);
        m_percent = new QLabel(QStringLiteral("100%"), m_trackPanel);
        m_trackBar = new QSlider(Qt::Horizontal, m_trackPanel);
        m_trackBar->setRange(0, 250);
        m_trackBar->setTickInterval(25);
        m_trackBar->setTickPosition(QSlider::TicksBelow);
        m_trackBar->setValue(250);
        row->addWidget(m_percent);
        row->addWidget(m_trackBar, 1);
        form()->addRow(QString(), m_trackPanel);
        choose(m_action, &QComboBox::activated, [this](int index) { Choice.chooseAction(index); });
        choose(m_trackBar, &QSlider::valueChanged, [this](int value) { Choice.moveTrackBar(value); });
    }
}

void ModuleCommandDialog::prepare()
{
    Choice.show();
    refresh();
}

void ModuleCommandDialog::refresh()
{
    fillCombo(m_module, GeralComboTexts(Choice.moduleEntries()), Choice.moduleSelection());
    fillCombo(m_second, GeralComboTexts(Choice.secondEntries()), Choice.secondSelection());
    m_secondLabel->setText(Choice.secondCaption());
    m_secondLabel->setVisible(Choice.channelPanelVisible());
    m_second->setVisible(Choice.channelPanelVisible());
    if (!m_action)
        return;
    fillCombo(m_action, GeralComboTexts(Choice.actionEntries()), Choice.actionSelection());
    m_action->setVisible(Choice.functionPanelVisible());
    m_actionLabel->setVisible(Choice.functionPanelVisible());
    m_trackPanel->setVisible(Choice.functionPanelVisible() && Choice.trackBarPanelVisible());
    const QSignalBlocker block(m_trackBar);
    m_trackBar->setValue(Choice.trackBarPosition());
    m_percent->setText(Choice.percentText());
}

bool ModuleCommandDialog::confirm()
{
    QString why;
    if (Choice.confirm(Record, &why))
        return true;
    notice(why);
    return false;
}

TFormAddIndividual::TFormAddIndividual(QWidget *parent)
    : ModuleCommandDialog(ModuleCommandChoice::Mode::Individual, QStringLiteral("Inserir Comando Individual"),
                          parent)
{
    setObjectName(QStringLiteral("FormAddIndividual"));
}

TFormAddAcelerometro::TFormAddAcelerometro(QWidget *parent)
    : ModuleCommandDialog(ModuleCommandChoice::Mode::Accelerometer,
                          QStringLiteral("Inserir Comando do Acelerômetro"), parent)
{
    setObjectName(QStringLiteral("FormAddAcelerometro"));
}
