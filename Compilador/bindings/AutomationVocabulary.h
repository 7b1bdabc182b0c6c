#pragma once

#include "core/model/Types_Zent.h"
#include "core/util/GeralCombo.h"

#include <QString>

// The codes and texts with which a project describes automation. Every
// action dialog, binding editor, the compile and the simulator use these;
// none defines codes of its own.

// Kind of an action (`acao` of an action, `cmdtipo` of a command item).
enum ActionKind : int {
    ActionScreen = 0,
    ActionScene = 1,
    ActionIndividual = 2,
    ActionAccelerometer = 3,
    ActionTiming = 4,
    ActionSystem = 5,
    ActionSound = 6,
    ActionPredefined = 99, // one item of a command class; never inside an item
};

// Label of a kind in an action list; empty for an unknown code.
QString ActionListLabel(int kind);
// Label of a kind in a command item; empty for 99 and unknown codes.
QString CommandItemKindLabel(int kind);

// Module families (type code div 100) that the editors know.
enum ModuleFamily : int {
    FamilyRelay = 1,
    FamilyDimmer = 2,
    FamilyScheduler = 8,
    FamilyIrSerial = 9,
};

bool IsIndividualFamily(int typeCode);    // relay, dimmer, scheduler, IR/serial
bool IsAccelerometerFamily(int typeCode); // relay, dimmer
// A relay or dimmer that reports its state to feedback controls.
bool IsFeedbackCapable(int typeCode);

// Action codes of an individual command; index is the entry's position,
// value the code stored in subfuncao.
TGeralComboList RelayActionEntries();     // "Liga" 1, "Desliga" 0, "Inverte" 2, "Pulsa" 3
TGeralComboList DimmerActionEntries();    // "Aumenta" 254, "Diminui" 252, "Personalizado" 300
TGeralComboList SchedulerActionEntries(); // "Liga Agendamento" 1, "Desliga Agendamento" 0
constexpr int DimmerRaise = 254;
constexpr int DimmerLower = 252;
constexpr int DimmerCustomItemCode = 300; // replaced at once by the chosen level
constexpr int DimmerMaxLevel = 250;
constexpr int ActionCodeUnset = -1;
// A custom dimmer level as the action dialog shows it: the percentage of
// 250, rounded up, followed by "%".
QString DimmerLevelPercentText(int level);
// "Liga Tarefa" for a switched-on schedule, else "Desliga Tarefa".
QString ScheduleSwitchLabel(int switchOn);
// Shown by the command item editor when no action is chosen.
QString NoActionLabel();

// System functions (kind 5): the action dialog offers codes 0 to 2, the
// command item editor 0 to 4, partly under other labels.
TGeralComboList SystemFunctionDialogEntries();
TGeralComboList SystemFunctionItemEntries();
QString SystemFunctionDialogLabel(int code);
QString SystemFunctionItemLabel(int code);

// Descriptions that actions and items carry.
QString JoinReference(const QString &first, const QString &second); // first " | " second
QString TimingDescription(const QString &typedMilliseconds);       // "Sleep de N ms."
QString SystemDescription(const QString &label);                   // "Sistema: label"
QString SoundItemDescription(const QString &soundName);            // "Sons | name"

// A feedback control that follows a monitoring item holds this in its
// channel and type code fields.
constexpr int MonitoringBindingMarker = 99;

// Channels of a relay or dimmer: eight 0 to 7, or for a four-channel model
// 0 to 3 (relay) or 4 to 7 (dimmer) named after the names at 0 to 3. Value is
// the channel number; a blank name shows as "Canal " and the position.
TGeralComboList ChannelEntries(const TModulosNome &module);
// The twelve channels 0 to 11 that a monitoring item may follow.
TGeralComboList MonitoringChannelEntries(const TModulosNome &module);

// Schedules of the scheduler module with the same key, named ones only:
// text "name position", value the position (the schedule number).
TGeralComboList ScheduleEntries(const TModulosNome &module, const TModuloRTC_Geral &rtcModules);

// IR and serial functions: one entry per named IR load, value its code,
// text the group (a channel name chosen by the code) + " - " + the name.
TGeralComboList IrFunctionEntries(const TModulosNome &module);
