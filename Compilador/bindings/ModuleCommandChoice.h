#pragma once

#include "bindings/ModulePickChoice.h"

#include <QString>

// What the individual command dialog and the accelerometer dialog hold while
// the user picks a module, a channel (or function, or schedule) and an
// action. The windows show this state and pass every choice through it, so
// the rules are tested without widgets.
class ModuleCommandChoice : public ModulePickChoice {
public:
    enum class Mode { Individual, Accelerometer };
    static const QString MissingActionNotice; // "Seleciona uma ação ..."

    explicit ModuleCommandChoice(Mode mode) : m_mode(mode) {}

    // The project's modules and schedules, and the module pick list that
    // matches the mode (individual or accelerometer list).
    void setProject(const TModulosNome_Geral &modules, const TModuloRTC_Geral &rtcModules,
                    const TGeralComboList &moduleList);

    // ---- fields the action list editor presets and reads back, with
    // moduleName and typeCode
    int funcao = -1;
    int subfuncao = -1;
    QString channelLabel;
    QString description;
    int continuo = 0;
    int scheduleNumber = -1;

    // Prepares the lists and selections from the preset fields.
    void show();
    void chooseModule(int entry);
    // The channel, function or schedule combo.
    void chooseSecond(int entry);
    void chooseAction(int entry);
    // The user moved the dimmer level track bar.
    void moveTrackBar(int position);
    // Writes the working record; false with the notice when refused.
    bool confirm(TFuncoes &record, QString *notice) const;

    // ---- what the window shows
    const TGeralComboList &secondEntries() const { return m_second; }
    const TGeralComboList &actionEntries() const { return m_actions; }
    int secondSelection() const { return m_secondSel; }
    int actionSelection() const { return m_actionSel; }
    QString secondCaption() const { return m_secondCaption; } // "Canal:", "Função:", "Agendamento:"
    bool channelPanelVisible() const { return m_channelPanel; }
    bool functionPanelVisible() const { return m_functionPanel; }
    bool trackBarPanelVisible() const { return m_trackBarPanel; }
    int trackBarPosition() const { return m_trackBar; }
    QString percentText() const { return m_percent; }

    // The action lists of the dialog, blank entry first, sorted by text.
    static TGeralComboList dialogActionEntries(int family);

private:
    void fillActions();
    void refillActions();
    static int findValue(const TGeralComboList &list, int value);

    Mode m_mode;
    TModuloRTC_Geral m_rtc;
    TGeralComboList m_second;
    TGeralComboList m_actions;
    int m_secondSel = -1;
    int m_actionSel = -1;
    QString m_secondCaption = QStringLiteral("Canal:");
    bool m_channelPanel = false;
    bool m_functionPanel = false;
    bool m_trackBarPanel = false;
    int m_trackBar = 250;
    QString m_percent = QStringLiteral("100%");
};
