#pragma once

#include "core/model/ModelRoutines.h"
#include "core/model/Types_Zent.h"

#include <QString>

#include <utility>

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

// A replica takes the source's whole configuration and keeps its own id
// and name; one without a name is named after its id ("COPIA_7").
template <typename Item>
void ReplicateItem(const Item &source, Item &item)
{
    const int indice = item.indice;
    QString nome = item.nome.isEmpty() ? QStringLiteral("COPIA_") + QString::number(indice) : item.nome;
    item = source;
    item.indice = indice;
    item.nome = std::move(nome);
}

// Empty or only spaces.
bool IsBlankName(const QString &text);
