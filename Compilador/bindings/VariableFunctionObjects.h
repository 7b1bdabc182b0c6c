#pragma once

#include "core/model/ModelRoutines.h"
#include "core/model/Types_Zent.h"

#include <QString>

// The objects the variable function editors keep while their window is open:
// copied from the project's command classes and monitoring groups when it is
// shown, copied back when it stores. A new one is unset: every number -1
// and every text empty.

struct TComandos : TRComando {
    TComandos() : TRComando(UnsetCommandItem()) {}
    explicit TComandos(const TRComando &record) : TRComando(record) {}
};

struct TClasseComandos {
    int indice = -1;
    QString nome;
};

struct TMonitoramento : TRMonitor {
    TMonitoramento() : TRMonitor(UnsetMonitorItem()) {}
    explicit TMonitoramento(const TRMonitor &record) : TRMonitor(record) {}
};

struct TClassMonitor {
    int indice = -1;
    QString nome;
};

inline TComandos CommandObjectFrom(const TRComando &record) { return TComandos(record); }
inline TRComando CommandRecordFrom(const TComandos &item) { return item; }
inline TMonitoramento MonitorObjectFrom(const TRMonitor &record) { return TMonitoramento(record); }
inline TRMonitor MonitorRecordFrom(const TMonitoramento &item) { return item; }
// The same copies by overload, for code shared by both editors.
inline TComandos ObjectFrom(const TRComando &record) { return CommandObjectFrom(record); }
inline TMonitoramento ObjectFrom(const TRMonitor &record) { return MonitorObjectFrom(record); }
inline TRComando RecordFrom(const TComandos &item) { return CommandRecordFrom(item); }
inline TRMonitor RecordFrom(const TMonitoramento &item) { return MonitorRecordFrom(item); }

// Empty or only spaces.
bool IsBlankName(const QString &text);
