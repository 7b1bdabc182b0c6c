#pragma once

#include "bindings/MonitorItemEditor.h"
#include "bindings/VariableGroupRows.h"
#include "core/model/Types_Zent.h"

#include <QString>

// The monitoring groups while the variable functions window is open: one
// panel per group, each with its item rows (see VariableGroupRows).
class MonitorGroupEditor : public VariableGroupRows<MonitorItemEditor, TClassMonitor, TRClassMonitor> {
public:
    static const QString DeleteAllQuestion; // "... todos os itens?"

    void replicateFirstRow(int panel) override;
    // Inverts the mark of every row, the last one included.
    void selectAll(int panel, bool checked) override;

    // The channel a monitoring item needs; a blank name passes.
    static bool isComplete(const TMonitoramento &item) { return MonitorItemEditor::isComplete(item); }
    static TMonitoramento withDefaultTexts(TMonitoramento item)
    {
        return MonitorItemEditor::withDefaultTexts(std::move(item));
    }
};
