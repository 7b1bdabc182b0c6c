#include "bindings/forms/MonitoramentoFrame.h"

#include "core/scheme/ColorScheme.h"
#include "platform/widgets/SchemeColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor LightYellow = ColorFromCode(13036793);
}

// ---------------------------------------------------------------- row

TItemPanelMonitor::TItemPanelMonitor(TMonitoramentoFrame *frame, int panelKey, int rowKey, QWidget *parent)
    : VariableItemRow(frame, panelKey, rowKey, parent)
    , m_monitor(frame)
{
    setMinimumWidth(930);
    m_module = new QComboBox(this);
    m_channel = new QComboBox(this);
    m_on = new QLineEdit(this);
    m_on->setGeometry(629, 0, 150, 21);
    m_off = new QLineEdit(this);
    m_off->setGeometry(780, 0, 150, 21);
    connect(m_module, &QComboBox::currentIndexChanged, this, [this](int) {
        change([this](MonitorItemEditor &e) { e.chooseModule(m_module->currentText()); });
    });
    connect(m_channel, &QComboBox::currentIndexChanged, this, [this](int) {
        change([this](MonitorItemEditor &e) { e.chooseChannel(m_channel->currentText()); });
    });
    connect(m_on, &QLineEdit::textEdited, this, [this](const QString &text) {
        change([&text](MonitorItemEditor &e) { e.setOnText(text); });
    });
    connect(m_off, &QLineEdit::textEdited, this, [this](const QString &text) {
        change([&text](MonitorItemEditor &e) { e.setOffText(text); });
    });
}

template <typename Change>
void TItemPanelMonitor::change(Change f)
{
    int p = 0, r = 0;
    if (!position(&p, &r))
        return;
    m_monitor->Editor.change(p, r, f);
    showState();
}

MonitorGroupEditor::Row *TItemPanelMonitor::row() const
{
    int p = 0, r = 0;
    return position(&p, &r) ? &m_monitor->Editor.rowOf(p, r) : nullptr;
}

void TItemPanelMonitor::showState()
{
    MonitorGroupEditor::Row *r = row();
    if (!r)
        return;
    const MonitorItemEditor &e = r->editor;
    fill(m_module, e.module(), 227);
    fill(m_channel, e.channel(), 428);
    for (QLineEdit *edit : {m_on, m_off}) {
        const QString text = edit == m_on ? e.item.textoon : e.item.textooff;
        if (edit->text() != text)
            edit->setText(text);
        edit->setVisible(e.textsVisible());
    }
    showMark();
}

void TItemPanelMonitor::showError(bool error)
{
    VariableItemRow::showError(error);
    SetPanelColor(m_check, error ? ColorFromCode(255) : LightYellow);
}

// ---------------------------------------------------------------- group panel

TClassPanelMonitor::TClassPanelMonitor(TMonitoramentoFrame *frame, int panelKey, QWidget *parent)
    : VariableGroupPanel(frame, panelKey, parent)
{
}

// ---------------------------------------------------------------- frame

TMonitoramentoFrame::TMonitoramentoFrame(QWidget *parent)
    : VariableGroupFrame(&Editor,
                         {u"Novo Grupo"_s, u"Apagar Grupos"_s, u"Apagar Grupo"_s, MonitorGroupEditor::DeleteAllQuestion,
                          LightYellow},
                         parent)
{
    Editor.setContext(&Context);
}

void TMonitoramentoFrame::SetColorScheme(int code)
{
    VariableGroupFrame::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

VariableItemRow *TMonitoramentoFrame::createRow(int panelKey, int rowKey, QWidget *parent)
{
    return new TItemPanelMonitor(this, panelKey, rowKey, parent);
}

VariableGroupPanel *TMonitoramentoFrame::createPanel(int panelKey, QWidget *parent)
{
    return new TClassPanelMonitor(this, panelKey, parent);
}

void TMonitoramentoFrame::Build(const TRClassMonitor_Geral &groups)
{
    Editor.build(groups);
    showBuiltPanels();
}
