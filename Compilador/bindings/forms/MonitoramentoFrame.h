#pragma once

#include "bindings/MonitorGroupEditor.h"
#include "bindings/forms/VariableGroupFrame.h"

class QComboBox;
class TMonitoramentoFrame;

// One monitoring item row: mark, name, module, channel and, for a relay,
// the on and off texts.
class TItemPanelMonitor : public VariableItemRow {
    Q_OBJECT
public:
    TItemPanelMonitor(TMonitoramentoFrame *frame, int panelKey, int rowKey, QWidget *parent);

    QComboBox *ModuleCombo() const { return m_module; }
    QComboBox *ChannelCombo() const { return m_channel; }
    QLineEdit *OnEdit() const { return m_on; }
    QLineEdit *OffEdit() const { return m_off; }

protected:
    // The row and its mark turn red for an error.
    void showError(bool error) override;
    void showState() override;

private:
    MonitorGroupEditor::Row *row() const;
    // Runs one change of the row through the editor, then shows the row.
    template <typename Change>
    void change(Change f);

    TMonitoramentoFrame *m_monitor;
    QComboBox *m_module;
    QComboBox *m_channel;
    QLineEdit *m_on;
    QLineEdit *m_off;
};

// One monitoring group: its name panel with "Selecionar Todos", its toolbar
// and its rows.
class TClassPanelMonitor : public VariableGroupPanel {
    Q_OBJECT
public:
    TClassPanelMonitor(TMonitoramentoFrame *frame, int panelKey, QWidget *parent);
    QList<TItemPanelMonitor *> Rows() { return rowsAs<TItemPanelMonitor>(); }
};

// The page "Monitoramento": the monitoring groups with their items.
class TMonitoramentoFrame : public VariableGroupFrame {
    Q_OBJECT
public:
    explicit TMonitoramentoFrame(QWidget *parent = nullptr);

    MonitorGroupEditor Editor;

    // Any code but the three schemes is kept as 15647140 and shown as blue.
    void SetColorScheme(int code);
    void Build(const TRClassMonitor_Geral &groups);

    QList<TClassPanelMonitor *> Panels() const { return panelsAs<TClassPanelMonitor>(); }
    QPushButton *NovoGrupoButton() const { return newGroupButton(); }
    QPushButton *ApagarGruposButton() const { return deleteGroupsButton(); }
    QList<int> GroupToDel() const { return groupsToDelete(); }
    QTimer *TimerDelGroup() const { return deletionTimer(); }

    VariableItemRow *createRow(int panelKey, int rowKey, QWidget *parent) override;
    VariableGroupPanel *createPanel(int panelKey, QWidget *parent) override;
};
