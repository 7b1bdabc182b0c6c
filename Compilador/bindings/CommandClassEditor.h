#pragma once

#include "bindings/CommandItemEditor.h"
#include "bindings/VariableGroupRows.h"
#include "core/model/Types_Zent.h"

#include <QString>

// The command classes while the variable functions window is open: one panel
// per class, each with its item rows (see VariableGroupRows).
class CommandClassEditor : public VariableGroupRows<CommandItemEditor, TClasseComandos, TRClassComando> {
public:
    static const QString ReplicaQuestion;
    static const QString DeleteAllQuestion;
    static const QString NothingSelectedNotice;
    static const QString DeleteSelectedQuestion;
    static const QString StoreRefusedNotice;

    void chooseKind(int panel, int row, const QString &text);
    void replicateFirstRow(int panel) override;
    // Sets the mark of every row but the last to the box's state.
    void selectAll(int panel, bool checked) override;
};
