#pragma once

#include "core/model/ScreenObjectKinds.h"
#include "core/model/Types_Zent.h"
#include "core/util/TextRoutines.h"

#include <QPair>
#include <QStringList>

// The names of the records, in their order.
template <typename Records>
QStringList NamesOf(const Records &records)
{
    QStringList names;
    for (const auto &record : records)
        names << RecordName(record);
    return names;
}

// Appends one element with every field 0/empty and returns its index.
template <typename T>
int AppendDefault(QList<T> &array)
{
    array.append(T{});
    return int(array.size() - 1);
}

inline int AppendProjectMenu(TMenu_Geral &a) { return AppendDefault(a); }
inline int AppendScreen(TJanelas_Geral &a) { return AppendDefault(a); }
inline int AppendButton(TGBotoes &a) { return AppendDefault(a); }
inline int AppendFeedBackButton(TGBotoesFB &a) { return AppendDefault(a); }
inline int AppendTrackBar(TGTrackBars &a) { return AppendDefault(a); }
inline int AppendClock(TGClocks &a) { return AppendDefault(a); }
inline int AppendBattery(TGBatteryMetter &a) { return AppendDefault(a); }
inline int AppendCamera(TGCameras &a) { return AppendDefault(a); }
inline int AppendWeb(TGWeb &a) { return AppendDefault(a); }
inline int AppendSignalMonitor(TGWebSignalMonitor &a) { return AppendDefault(a); }
inline int AppendAction(TGFuncoes &a) { return AppendDefault(a); }
inline int AppendCommandClass(TRClassComando_Geral &a) { return AppendDefault(a); }
inline int AppendCommand(TRComando_Geral &a) { return AppendDefault(a); }
inline int AppendMonitorClass(TRClassMonitor_Geral &a) { return AppendDefault(a); }
inline int AppendMonitor(TRMonitor_Geral &a) { return AppendDefault(a); }
inline int AppendModule(TModulosNome_Geral &a) { return AppendDefault(a); }
inline int AppendIRModule(TCModulosIR_Geral &a) { return AppendDefault(a); }
inline int AppendIRSetup(TIRSetup_Geral &a) { return AppendDefault(a); }
inline int AppendRtcModule(TModuloRTC_Geral &a) { return AppendDefault(a); }
inline int AppendSchedule(TAgenda_Geral &a) { return AppendDefault(a); }

int AppendActionCopy(TGFuncoes &list, const TFuncoes &action);
int AddScene(TCenas_Geral &scenes, const QString &nome, int numero, int seed);
int AddSound(TSom_Geral &sounds, const QString &nome, int indice, const QString &arquivo, int seed);

int SceneNumberById(const TCenas_Geral &scenes, int id);
QString SceneNameById(const TCenas_Geral &scenes, int id);
QString SoundNameById(const TSom_Geral &sounds, int id);

struct ScreenPosition {
    int menu = -1;
    int screen = -1;
    bool isValid() const { return menu >= 0 && screen >= 0; }
    bool operator==(const ScreenPosition &) const = default;
};
ScreenPosition FindScreenPosition(const TMenu_Geral &menus, int id);
QString ScreenLabelById(const TMenu_Geral &menus, int id);

bool MenuNameExists(const TMenu_Geral &menus, const QString &name);
bool ScreenNameExists(const TJanelas_Geral &screens, const QString &name);

bool MergeIRModule(const TCModulosIR &irModule, TModulosNome_Geral &modules);
bool MergeIRModules(const TCModulosIR_Geral &irModules, TModulosNome_Geral &modules);

inline QString CopyString(const QString &text) { return text; }

// An independent copy of the menus with every duplicate-name mark cleared.
void CopyMenuTree(const TMenu_Geral &source, TMenu_Geral &destination);

// One row per module, in module order, named like it; rows that existed
// keep their channel values, new rows start at zero.
void ResizeModuleFeedbackTable(TModulosFeedBackGeral &table, const TModulosNome_Geral &modules);

// A command item and a monitoring item with every number -1 and every text
// empty: what an unset reference stands for.
TRComando UnsetCommandItem();
TRMonitor UnsetMonitorItem();
