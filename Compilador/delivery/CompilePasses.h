#pragma once

#include "core/model/Types_Zent.h"
#include "delivery/CompileProblems.h"

#include <QString>

// The passes that turn the project's menus into the device model. Each takes
// its input by const reference, works on its own deep copy and returns it,
// so the project model is never touched.

// Gives every object its device name: the kind's prefix ("Botao_",
// "BotaoFB_", "Camera_", "Web_", "FBTrack_", "clock_", "battery_", "Sinal_")
// followed by its index within its kind on its screen.
TMenu_Geral NameComponents(const TMenu_Geral &menus);

// Replaces every predefined command of a push button, feedback button or
// slider by the command item it names, and every feedback button or slider
// that follows a monitoring item by that item's module and channel. A
// reference that names nothing turns into an unset action or binding.
TMenu_Geral ExpandClasses(const TRClassComando_Geral &commandClasses, const TRClassMonitor_Geral &monitorGroups,
                          const TMenu_Geral &menus);

// Turns ids into what the device needs: a scene action's function becomes
// the scene's number, a push or feedback button's screen link the menu and
// screen position of its screen, a sound action's module the sound's name.
// Broken references are reported to the sink (which may be null) and never
// stop the pass. One progress step per menu, per screen and per push button,
// feedback button and slider.
TMenu_Geral ResolveReferences(const TCenas_Geral &scenes, const TSom_Geral &sounds, const TMenu_Geral &menus,
                              ProblemSink *sink);

// The item that a predefined command refers to: the first class named
// className, then its first item whose class name + " | " + item name equals
// reference. A blank item (numbers -1, texts empty) when either is missing.
TRComando FindCommandItem(const TRClassComando_Geral &commandClasses, const QString &className,
                          const QString &reference);
// The same over the monitoring groups.
TRMonitor FindMonitorItem(const TRClassMonitor_Geral &monitorGroups, const QString &groupName,
                          const QString &reference);

// The group or class part of a "group | item" reference: the text before
// the first bar, less the blank before it. Empty when the bar is the first
// or second character, the last one, or missing.
QString ClassPartOfReference(const QString &reference);
