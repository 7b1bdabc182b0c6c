#include "bindings/forms/MonitoramentoFrame.h"

#include "core/scheme/ColorScheme.h"
#include "platform/widgets/SchemeColors.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor LightYellow = ColorFromCode(13036793);
}

TMonitoramentoFrame::TMonitoramentoFrame(QWidget *parent) : QWidget(parent)
{
    SetPanelColor(this, LightYellow);
    auto *layout = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderLabels({u"Nome"_s, u"Módulos"_s, u"Canal"_s, u"ON"_s, u"OFF"_s});
    layout->addWidget(m_tree);
}

void TMonitoramentoFrame::SetColorScheme(int code)
{
    m_colorScheme = code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue;
}

void TMonitoramentoFrame::Reset()
{
    m_tree->clear();
    Editor.Reset();
}

void TMonitoramentoFrame::Build(const TRClassMonitor_Geral &groups)
{
    Editor.Build(groups);
    for (const MonitorGroupEditor::Panel &panel : Editor.Panels()) {
        auto *group = new QTreeWidgetItem(m_tree, {panel.grupo.nome});
        for (const MonitorGroupEditor::Row &row : panel.rows) {
            const bool relay = row.item.tipo >= 0 && row.item.tipo / 100 == 1;
            const TMonitoramento shown = MonitorGroupEditor::WithDefaultTexts(row.item);
            new QTreeWidgetItem(group, {row.item.nome, row.item.modulo, row.item.canal,
                                        relay ? shown.textoon : QString(), relay ? shown.textooff : QString()});
        }
    }
    m_tree->expandAll();
    Editor.Modificou = false;
}
