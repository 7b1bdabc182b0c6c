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
        change([this](MonitorGroupEditor &e, int p, int r) { e.ChooseModule(p, r, m_module->currentText()); });
    });
    connect(m_channel, &QComboBox::currentIndexChanged, this, [this](int) {
        change([this](MonitorGroupEditor &e, int p, int r) { e.ChooseChannel(p, r, m_channel->currentText()); });
    });
    connect(m_on, &QLineEdit::textEdited, this, [this](const QString &text) {
        change([&text](MonitorGroupEditor &e, int p, int r) { e.SetOnText(p, r, text); });
    });
    connect(m_off, &QLineEdit::textEdited, this, [this](const QString &text) {
        change([&text](MonitorGroupEditor &e, int p, int r) { e.SetOffText(p, r, text); });
    });
}

template <typename Change>
void TItemPanelMonitor::change(Change f)
{
    int p = 0, r = 0;
    if (!position(&p, &r))
        return;
    f(m_monitor->Editor, p, r);
    showState();
}

MonitorGroupEditor::Row *TItemPanelMonitor::row() const
{
    int p = 0, r = 0;
    return position(&p, &r) ? &m_monitor->Editor.RowOf(p, r) : nullptr;
}

void TItemPanelMonitor::ShowEditors()
{
    MonitorGroupEditor::Row *r = row();
    if (!r)
        return;
    r->editor.ShowEditors();
    {
        const QSignalBlocker block(m_name);
        if (!IsBlankName(r->editor.item.nome))
            m_name->setText(r->editor.item.nome);
    }
    showState();
}

void TItemPanelMonitor::showState()
{
    MonitorGroupEditor::Row *r = row();
    if (!r)
        return;
    const MonitorItemEditor &e = r->editor;
    fill(m_module, e.Module(), 227);
    fill(m_channel, e.Channel(), 428);
    for (QLineEdit *edit : {m_on, m_off}) {
        const QString text = edit == m_on ? e.item.textoon : e.item.textooff;
        if (edit->text() != text)
            edit->setText(text);
        edit->setVisible(e.TextsVisible());
    }
    showMark();
}

void TItemPanelMonitor::ShowError(bool error)
{
    VariableItemRow::ShowError(error);
    SetPanelColor(m_check, error ? ColorFromCode(255) : LightYellow);
}

// ---------------------------------------------------------------- group panel

TClassPanelMonitor::TClassPanelMonitor(TMonitoramentoFrame *frame, int panelKey, QWidget *parent)
    : VariableGroupPanel(frame, panelKey, parent)
{
}

QList<TItemPanelMonitor *> TClassPanelMonitor::Rows()
{
    QList<TItemPanelMonitor *> out;
    for (VariableItemRow *row : RowWidgets())
        out << static_cast<TItemPanelMonitor *>(row);
    return out;
}

// ---------------------------------------------------------------- frame

TMonitoramentoFrame::TMonitoramentoFrame(QWidget *parent)
    : VariableGroupFrame(&Editor,
                         {u"Novo Grupo"_s, u"Apagar Grupos"_s, u"Apagar Grupo"_s, MonitorGroupEditor::DeleteAllQuestion,
                          LightYellow},
                         parent)
{
    Editor.SetContext(&Context);
}

void TMonitoramentoFrame::SetColorScheme(int code)
{
    VariableGroupFrame::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

VariableItemRow *TMonitoramentoFrame::CreateRow(int panelKey, int rowKey, QWidget *parent)
{
    return new TItemPanelMonitor(this, panelKey, rowKey, parent);
}

VariableGroupPanel *TMonitoramentoFrame::CreatePanel(int panelKey, QWidget *parent)
{
    return new TClassPanelMonitor(this, panelKey, parent);
}

QList<TClassPanelMonitor *> TMonitoramentoFrame::Panels() const
{
    QList<TClassPanelMonitor *> out;
    for (VariableGroupPanel *p : GroupPanels())
        out << static_cast<TClassPanelMonitor *>(p);
    return out;
}

void TMonitoramentoFrame::Reset()
{
    clearPanels();
    Editor.Reset();
}

void TMonitoramentoFrame::Build(const TRClassMonitor_Geral &groups)
{
    Editor.Build(groups);
    addPanels();
    Editor.Modificou = false;
}
