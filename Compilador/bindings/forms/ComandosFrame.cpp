#include "bindings/forms/ComandosFrame.h"

#include "bindings/forms/Form_Nomear.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/SchemeColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RowHeight = 25;
const QColor ErrorColor = ColorFromCode(255);

void paint(QWidget *w, bool error)
{
    SetPanelColor(w, error ? ErrorColor : QColor(Qt::white));
}

void fill(QComboBox *combo, const CommandItemEditor::Combo &state, int left)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(state.texts());
    combo->setPlaceholderText(state.prompt);
    combo->setCurrentIndex(state.selection);
    combo->setGeometry(left, 0, state.width, 21);
    combo->setVisible(state.exists && state.visible);
}

} // namespace

// ---------------------------------------------------------------- row

TItemPanelComando::TItemPanelComando(TComandosFrame *frame, int panelKey, int rowKey, QWidget *parent)
    : QFrame(parent)
    , m_frame(frame)
    , m_panelKey(panelKey)
    , m_rowKey(rowKey)
{
    setFixedHeight(RowHeight);
    setMinimumWidth(960);
    m_check = new QCheckBox(this);
    m_check->setGeometry(0, 0, 25, 21);
    m_name = new QLineEdit(this);
    m_name->setGeometry(26, 0, 200, 21);
    m_kind = new QComboBox(this);
    m_kind->setGeometry(227, 0, 120, 21);
    m_kind->setPlaceholderText(u"Opções"_s);
    m_kind->addItems(CommandItemEditor::KindTexts());
    for (auto *&e : m_editors)
        e = new QComboBox(this);
    m_spin = new QSpinBox(this);
    paint(this, false);

    auto editor = [this](auto &&f) {
        const int p = m_frame->Editor.PanelAt(m_panelKey);
        const int r = m_frame->Editor.RowAt(p, m_rowKey);
        if (r >= 0)
            f(p, r);
    };
    connect(m_check, &QCheckBox::toggled, this,
            [this, editor](bool on) { editor([&](int p, int r) { m_frame->Editor.SetChecked(p, r, on); }); });
    connect(m_name, &QLineEdit::textChanged, this, [this, editor](const QString &text) {
        editor([&](int p, int r) {
            if (m_frame->Editor.NameChanged(p, r, text))
                if (TClassPanelComando *panel = m_frame->PanelOf(m_panelKey))
                    panel->AppendRow();
        });
        showState();
    });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this, editor](int) {
        editor([&](int p, int r) { m_frame->Editor.ChooseKind(p, r, m_kind->currentText()); });
        showState();
    });
    for (int slot = 0; slot < 3; ++slot)
        connect(m_editors[slot], &QComboBox::currentIndexChanged, this, [this, slot](int) {
            CommandClassEditor::Row *r = row();
            if (!r)
                return;
            const QString text = m_editors[slot]->currentText();
            if (slot == 0)
                r->editor.ChooseFirst(text);
            else if (slot == 1)
                r->editor.ChooseSecond(text);
            else
                r->editor.ChooseThird(text);
            m_frame->Editor.Modificou = true;
            showState();
        });
    connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
        if (CommandClassEditor::Row *r = row()) {
            r->editor.SetSpinValue(value);
            m_frame->Editor.Modificou = true;
        }
    });
}

CommandClassEditor::Row *TItemPanelComando::row() const
{
    const int p = m_frame->Editor.PanelAt(m_panelKey);
    const int r = m_frame->Editor.RowAt(p, m_rowKey);
    return r < 0 ? nullptr : &m_frame->Editor.RowOf(p, r);
}

QComboBox *TItemPanelComando::Editor(int slot) const
{
    return slot >= 0 && slot < 3 ? m_editors[slot] : nullptr;
}

void TItemPanelComando::ShowKindEditors()
{
    CommandClassEditor::Row *r = row();
    if (!r)
        return;
    r->editor.ShowKindEditors();
    {
        const QSignalBlocker block(m_name);
        if (!IsBlankName(r->editor.item.nome))
            m_name->setText(r->editor.item.nome);
    }
    showState();
}

void TItemPanelComando::showState()
{
    CommandClassEditor::Row *r = row();
    if (!r)
        return;
    const CommandItemEditor &e = r->editor;
    {
        const QSignalBlocker block(m_check);
        m_check->setChecked(r->checked);
    }
    {
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(e.KindSelection());
        m_kind->setVisible(e.KindVisible());
    }
    fill(m_editors[0], e.First(), 348);
    fill(m_editors[1], e.Second(), 549);
    fill(m_editors[2], e.Third(), 750);
    const QSignalBlocker block(m_spin);
    const CommandItemEditor::Spin &spin = e.SpinEditor();
    m_spin->setRange(spin.minimum, spin.maximum);
    m_spin->setValue(spin.value);
    m_spin->setGeometry(e.item.cmdtipo == 4 ? 348 : 871, 0, 80, 21);
    m_spin->setVisible(spin.exists && spin.visible);
    paint(this, r->erro);
}

// ---------------------------------------------------------------- class panel

TClassPanelComando::TClassPanelComando(TComandosFrame *frame, int panelKey, QWidget *parent)
    : QFrame(parent)
    , m_frame(frame)
    , m_panelKey(panelKey)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    paint(this, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto *top = new QWidget(this);
    top->setFixedHeight(55);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_namePanel = new QPushButton(top);
    m_namePanel->setFixedSize(200, 55);
    m_namePanel->setFlat(true);
    m_namePanel->setAutoFillBackground(true);
    m_selectAll = new QCheckBox(u"Selecionar Todos"_s, m_namePanel);
    m_selectAll->setGeometry(1, 35, 150, 17);
    topLayout->addWidget(m_namePanel);
    auto *toolbar = new QWidget(top);
    toolbar->setFixedWidth(500);
    auto *toolLayout = new QHBoxLayout(toolbar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    for (const QString &caption : {u"Novo Item"_s, u"Replicar Item"_s, u"Apagar Selecionados"_s, u"Apagar Itens"_s,
                                   u"Apagar Classe"_s}) {
        auto *b = new QPushButton(caption, toolbar);
        toolLayout->addWidget(b);
        m_buttons << b;
        connect(b, &QPushButton::clicked, this, [this, caption] { m_frame->ClassOperation(m_panelKey, caption); });
    }
    topLayout->addWidget(toolbar);
    topLayout->addStretch();
    layout->addWidget(top);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);
    layout->addLayout(m_rowsLayout);
    connect(m_namePanel, &QPushButton::clicked, this, [this] { m_frame->RenameClass(m_panelKey); });
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        m_frame->ClassOperation(m_panelKey, on ? u"+Selecionar Todos"_s : u"-Selecionar Todos"_s);
    });
    ShowName();
}

QPushButton *TClassPanelComando::Button(const QString &caption) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TClassPanelComando::ShowName()
{
    const int p = m_frame->Editor.PanelAt(m_panelKey);
    if (p < 0)
        return;
    const CommandClassEditor::Panel &panel = m_frame->Editor.Panels()[p];
    m_namePanel->setText(panel.classe.nome);
    const auto look = LookForScheme(m_frame->ColorScheme());
    SetPanelColor(m_namePanel, panel.erro ? ErrorColor : look ? look->background : QColor(Qt::white));
    if (look)
        SetTextColor({m_namePanel}, look->accent);
    const QSignalBlocker block(m_selectAll);
    m_selectAll->setChecked(panel.selectAll);
}

void TClassPanelComando::Rebuild()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    const int p = m_frame->Editor.PanelAt(m_panelKey);
    if (p < 0)
        return;
    for (const CommandClassEditor::Row &r : m_frame->Editor.Panels()[p].rows) {
        auto *row = new TItemPanelComando(m_frame, m_panelKey, r.key, this);
        m_rowsLayout->addWidget(row);
        m_rows << row;
        row->ShowKindEditors();
    }
    setFixedHeight(60 + RowHeight * int(m_rows.size()));
    ShowName();
}

void TClassPanelComando::AppendRow()
{
    const int p = m_frame->Editor.PanelAt(m_panelKey);
    const CommandClassEditor::Row &r = m_frame->Editor.Panels()[p].rows.last();
    auto *row = new TItemPanelComando(m_frame, m_panelKey, r.key, this);
    m_rowsLayout->addWidget(row);
    m_rows << row;
    row->ShowKindEditors();
    row->show();
    setFixedHeight(60 + RowHeight * int(m_rows.size()));
}

void TClassPanelComando::ShowErrors()
{
    ShowName();
    const int p = m_frame->Editor.PanelAt(m_panelKey);
    if (p < 0)
        return;
    const auto &rows = m_frame->Editor.Panels()[p].rows;
    for (int i = 0; i < m_rows.size() && i < rows.size(); ++i)
        paint(m_rows[i], rows[i].erro);
}

// ---------------------------------------------------------------- frame

TComandosFrame::TComandosFrame(QWidget *parent)
    : QWidget(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_runModal([](QDialog &d) { return d.exec(); })
{
    Editor.SetContext(&Context);
    SetPanelColor(this, Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QWidget(this);
    strip->setFixedHeight(55);
    auto *stripLayout = new QHBoxLayout(strip);
    m_novaClasse = new QPushButton(u"Nova Classe"_s, strip);
    m_apagarClasses = new QPushButton(u"Apagar Classes"_s, strip);
    stripLayout->addWidget(m_novaClasse);
    stripLayout->addWidget(m_apagarClasses);
    stripLayout->addStretch();
    layout->addWidget(strip);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget(scroll);
    m_panelsLayout = new QVBoxLayout(inner);
    m_panelsLayout->setSpacing(0);
    m_panelsLayout->addStretch();
    scroll->setWidget(inner);
    layout->addWidget(scroll);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &TComandosFrame::deletePending);
    connect(m_novaClasse, &QPushButton::clicked, this, &TComandosFrame::NovaClasse);
    connect(m_apagarClasses, &QPushButton::clicked, this, &TComandosFrame::ApagarClasses);
}

void TComandosFrame::SetColorScheme(int code)
{
    m_colorScheme = code;
    for (TClassPanelComando *p : Panels())
        p->ShowName();
}

void TComandosFrame::SetMessageService(std::shared_ptr<MessageService> service)
{
    if (service)
        m_messages = std::move(service);
}

void TComandosFrame::SetModalRunner(ModalRunner runner)
{
    if (runner)
        m_runModal = std::move(runner);
}

void TComandosFrame::SetNameDialog(TNomearClasse *dialog)
{
    m_nameDialog = dialog;
}

QList<TClassPanelComando *> TComandosFrame::Panels() const
{
    QList<TClassPanelComando *> out;
    for (const auto &p : m_panels)
        if (p)
            out << p.data();
    return out;
}

TClassPanelComando *TComandosFrame::PanelOf(int key) const
{
    for (TClassPanelComando *p : Panels())
        if (p->PanelKey() == key)
            return p;
    return nullptr;
}

void TComandosFrame::Reset()
{
    m_timer->stop();
    m_toDelete.clear();
    for (TClassPanelComando *p : Panels())
        delete p;
    m_panels.clear();
    Editor.Reset();
}

TClassPanelComando *TComandosFrame::addPanelWidget(int key)
{
    auto *panel = new TClassPanelComando(this, key, m_panelsLayout->parentWidget());
    m_panelsLayout->insertWidget(m_panelsLayout->count() - 1, panel);
    m_panels << panel;
    panel->Rebuild();
    return panel;
}

void TComandosFrame::Build(const TRClassComando_Geral &classes)
{
    Editor.Build(classes);
    for (const CommandClassEditor::Panel &p : Editor.Panels())
        addPanelWidget(p.key);
    Editor.Modificou = false;
}

void TComandosFrame::NovaClasse()
{
    if (!m_nameDialog)
        return;
    m_nameDialog->SetColorScheme(m_colorScheme);
    m_nameDialog->SetNameTaken([this](const QString &name) { return Editor.NameTaken(name); });
    if (m_runModal(*m_nameDialog) != NameDialog::Confirmed)
        return;
    const int at = Editor.AddClass(m_nameDialog->NameEdit()->text());
    TClassPanelComando *panel = addPanelWidget(Editor.Panels()[at].key);
    if (!panel->Rows().isEmpty())
        panel->Rows().last()->NameEdit()->setFocus();
    m_nameDialog->NameEdit()->clear();
}

void TComandosFrame::ApagarClasses()
{
    for (TClassPanelComando *p : Panels())
        delete p;
    m_panels.clear();
    Editor.DeleteAllClasses();
}

void TComandosFrame::RenameClass(int panelKey)
{
    const int p = Editor.PanelAt(panelKey);
    if (p < 0 || !m_nameDialog)
        return;
    m_nameDialog->SetColorScheme(m_colorScheme);
    m_nameDialog->SetNameTaken([this](const QString &name) { return Editor.NameTaken(name); });
    m_nameDialog->NameEdit()->setText(Editor.Panels()[p].classe.nome);
    if (m_runModal(*m_nameDialog) != NameDialog::Confirmed)
        return;
    Editor.Rename(p, m_nameDialog->NameEdit()->text());
    if (TClassPanelComando *panel = PanelOf(panelKey))
        panel->ShowName();
}

void TComandosFrame::ApagarClasse(int panelKey)
{
    // The panel cannot go inside its own button's click; every panel asked
    // for goes when the timer fires, however quickly they were asked for.
    Editor.Modificou = true;
    if (!m_toDelete.contains(panelKey))
        m_toDelete << panelKey;
    m_timer->start();
}

void TComandosFrame::deletePending()
{
    m_timer->stop();
    for (int key : std::as_const(m_toDelete)) {
        Editor.DeleteClass(Editor.PanelAt(key));
        if (TClassPanelComando *panel = PanelOf(key)) {
            m_panels.removeAll(QPointer<TClassPanelComando>(panel));
            panel->deleteLater();
        }
    }
    m_toDelete.clear();
}

void TComandosFrame::ClassOperation(int panelKey, const QString &caption)
{
    const int p = Editor.PanelAt(panelKey);
    TClassPanelComando *panel = PanelOf(panelKey);
    if (p < 0 || !panel)
        return;
    const QString dialog = u"suiDialog"_s;
    if (caption == u"Novo Item"_s) {
        Editor.NewItem(p);
        panel->AppendRow();
        panel->Rows().last()->NameEdit()->setFocus();
        return;
    }
    if (caption == u"Replicar Item"_s) {
        if (m_messages->ask(dialog, CommandClassEditor::ReplicaQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        Editor.Replicate(p);
    } else if (caption == u"Apagar Selecionados"_s) {
        if (!Editor.HasSelection(p)) {
            m_messages->notify(dialog, CommandClassEditor::NothingSelectedNotice);
            return;
        }
        if (m_messages->ask(dialog, CommandClassEditor::DeleteSelectedQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        Editor.DeleteSelected(p);
    } else if (caption == u"Apagar Itens"_s) {
        if (m_messages->ask(dialog, CommandClassEditor::DeleteAllQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        Editor.DeleteItems(p);
    } else if (caption == u"Apagar Classe"_s) {
        ApagarClasse(panelKey);
        return;
    } else if (caption.endsWith(u"Selecionar Todos"_s)) {
        Editor.SelectAll(p, caption.startsWith(u'+'));
    }
    panel->Rebuild();
}

void TComandosFrame::ShowErrors()
{
    for (TClassPanelComando *p : Panels())
        p->ShowErrors();
}
