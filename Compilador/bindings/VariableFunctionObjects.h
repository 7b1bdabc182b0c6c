#pragma once

#include "core/model/ModelRoutines.h"
#include "core/model/Types_Zent.h"

#include <QString>

// The objects the variable function editors keep while their window is open:
// copied from the project's command classes and monitoring groups when it is
// shown, copied back when it stores. A new one is unset: every number -1
// and every text empty.

template <typename Record, Record (*Unset)()>
struct EditedVariableItem : Record {
    EditedVariableItem() : Record(Unset()) {}
    explicit EditedVariableItem(const Record &record) : Record(record) {}
};
using TComandos = EditedVariableItem<TRComando, UnsetCommandItem>;
using TMonitoramento = EditedVariableItem<TRMonitor, UnsetMonitorItem>;

// A command class's or monitoring group's own fields.
struct VariableGroupHeader {
    int indice = -1;
    QString nome;
};
using TClasseComandos = VariableGroupHeader;
using TClassMonitor = VariableGroupHeader;

// The copies between the project's records and the editors' items.
inline TComandos ObjectFrom(const TRComando &record) { return TComandos(record); }
inline TMonitoramento ObjectFrom(const TRMonitor &record) { return TMonitoramento(record); }
inline TRComando RecordFrom(const TComandos &item) { return item; }
inline TRMonitor RecordFrom(const TMonitoramento &item) { return item; }

// Empty or only spaces.
bool IsBlankName(const QString &text);
