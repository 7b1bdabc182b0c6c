#pragma once

#include "bindings/VariableFunctionObjects.h"
#include "core/model/Types_Zent.h"

#include <QList>

// The monitoring groups while the variable functions window is open. The
// window shows them without taking input and stores back exactly what it
// read, so a group that would not pass the checks (say, from an older file)
// never holds up the command classes.
class MonitorGroupEditor {
public:
    struct Row {
        TMonitoramento item;
        bool erro = false;
    };
    struct Panel {
        TClassMonitor grupo;
        QList<Row> rows;
        bool erro = false;
    };

    void Reset();
    void Build(const TRClassMonitor_Geral &groups);
    bool Modificou = false;

    const QList<Panel> &Panels() const { return m_panels; }
    // What the store writes back: the groups as they were read.
    const TRClassMonitor_Geral &Records() const { return m_loaded; }

    // The channel and texts a monitoring item needs; a blank name passes.
    static bool IsComplete(const TMonitoramento &item);
    // The texts a relay item shows when none was given.
    static TMonitoramento WithDefaultTexts(TMonitoramento item);

private:
    QList<Panel> m_panels;
    TRClassMonitor_Geral m_loaded;
};
