#pragma once

#include "bindings/MonitorGroupEditor.h"

#include <QWidget>

class QTreeWidget;

// The page "Monitoramento": the project's monitoring groups with their items
// (name, module, channel, on and off texts), shown as they were read.
class TMonitoramentoFrame : public QWidget {
    Q_OBJECT
public:
    explicit TMonitoramentoFrame(QWidget *parent = nullptr);

    MonitorGroupEditor Editor;

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void Reset();
    void Build(const TRClassMonitor_Geral &groups);
    bool Modificou() const { return Editor.Modificou; }
    QTreeWidget *Tree() const { return m_tree; }

private:
    int m_colorScheme = 0;
    QTreeWidget *m_tree;
};
