#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

// The objects the variable function editors keep while their window is open:
// copied from the project's command classes and monitoring groups when it is
// shown, copied back when it stores. A new one has every int -1 and every
// text empty.

struct TComandos {
    int indice = -1;
    int cmdtipo = -1;
    QString nome;
    QString modulo;
    QString cena;
    QString descricao;
    QString canal;
    int acao = -1;
    int funcao = -1;
    int subfuncao = -1;
    int tipo = -1;
    int pnt = -1;
    bool operator==(const TComandos &) const = default;
};

struct TClasseComandos {
    int indice = -1;
    QString nome;
};

struct TMonitoramento {
    int indice = -1;
    QString nome;
    QString modulo;
    int tipo = -1;
    QString canal;
    int ncanal = -1;
    int funcao = -1;
    int subfuncao = -1;
    QString textoon;
    QString textooff;
    bool operator==(const TMonitoramento &) const = default;
};

struct TClassMonitor {
    int indice = -1;
    QString nome;
};

TComandos CommandObjectFrom(const TRComando &record);
TRComando CommandRecordFrom(const TComandos &item);
TMonitoramento MonitorObjectFrom(const TRMonitor &record);
TRMonitor MonitorRecordFrom(const TMonitoramento &item);
// The same copies by overload, for code shared by both editors.
inline TComandos ObjectFrom(const TRComando &record) { return CommandObjectFrom(record); }
inline TMonitoramento ObjectFrom(const TRMonitor &record) { return MonitorObjectFrom(record); }
inline TRComando RecordFrom(const TComandos &item) { return CommandRecordFrom(item); }
inline TRMonitor RecordFrom(const TMonitoramento &item) { return MonitorRecordFrom(item); }

// Empty or only spaces.
bool IsBlankName(const QString &text);
