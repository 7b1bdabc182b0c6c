/*
 * Builds the widgets of the command page over a CommandClassEditor that the frame owns and that
 * holds the class and row data. The frame makes one TClassPanelComando per class and one
 * TItemPanelComando per row through the createPanel and createRow hooks. Each row finds its
 * (panel, row) position and sends combo and spin changes to the editor, then redraws from the
 * editor's state. Build fills the editor before it shows the panels.
 */
#include "bindings/forms/ComandosFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

// ---------------------------------------------------------------- row

TItemPanelComando::TItemPanelComando(TComandosFrame *frame, int panelKey, int rowKey, QWidget *parent)
    : VariableItemRow(frame, panelKey, rowKey, parent)
    , m_comandos(frame)
{
    // The fixed x positions line the row up: kind combo at 227, the three editors at 348, 549 and
    // 750, and the spin at 871. The minimum width keeps the last of these visible.
    setMinimumWidth(960);
    m_kind = new QComboBox(this);
    m_kind->setGeometry(227, 0, 120, 21);
    m_kind->setPlaceholderText(u"Opções"_s);
    m_kind->addItems(CommandItemEditor::kindTexts());
    for (auto *&e : m_editors)
        e = new QComboBox(this);
    m_spin = new QSpinBox(this);

    // A new kind goes to the editor first. showState() then refills the three editors with
    // whatever the editor now offers for that kind.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int) {
        int p = 0, r = 0;
        // When position() finds no place, nothing is sent. showState() then returns early as well,
        // because row() is null.
        if (position(&p, &r))
            m_comandos->Editor.chooseKind(p, r, m_kind->currentText());
        showState();
    });
    // slot is captured by value, so each of the three handlers sends its own combo's text to
    // chooseFirst, chooseSecond or chooseThird.
    for (int slot = 0; slot < 3; ++slot)
        connect(m_editors[slot], &QComboBox::currentIndexChanged, this, [this, slot](int) {
            const QString text = m_editors[slot]->currentText();
            change([slot, &text](CommandItemEditor &e) {
                if (slot == 0)
                    e.chooseFirst(text);
                else if (slot == 1)
                    e.chooseSecond(text);
                else
                    e.chooseThird(text);
            });
            showState();
        });
    // Unlike the combo changes, a spin change does not call showState(), so the row is not
    // redrawn.
    connect(m_spin, &QSpinBox::valueChanged, this,
            [this](int value) { change([value](CommandItemEditor &e) { e.setSpinValue(value); }); });
}

template <typename Change>
void TItemPanelComando::change(Change f)
{
    int p = 0, r = 0;
    if (position(&p, &r))
        m_comandos->Editor.change(p, r, f);
}

CommandClassEditor::Row *TItemPanelComando::row() const
{
    int p = 0, r = 0;
    // The pointer refers to the row stored in the frame's editor. It is null when the row has no
    // position.
    return position(&p, &r) ? &m_comandos->Editor.rowOf(p, r) : nullptr;
}

QComboBox *TItemPanelComando::Editor(int slot) const
{
    // A slot outside 0 to 2 gives null rather than reading past the array.
    return slot >= 0 && slot < 3 ? m_editors[slot] : nullptr;
}

void TItemPanelComando::showState()
{
    CommandClassEditor::Row *r = row();
    if (!r)
        return;
    const CommandItemEditor &e = r->editor;
    {
        // Signals are blocked while the row is drawn from the editor, so setting the combos does
        // not echo back into the editor as a new choice.
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(e.kindSelection());
        m_kind->setVisible(e.kindVisible());
    }
    fill(m_editors[0], e.first(), 348);
    fill(m_editors[1], e.second(), 549);
    fill(m_editors[2], e.third(), 750);
    const QSignalBlocker block(m_spin);
    const CommandItemEditor::Spin &spin = e.spinEditor();
    m_spin->setRange(spin.minimum, spin.maximum);
    m_spin->setValue(spin.value);
    // For item type 4 the spin takes x 348, where the first editor sits. Otherwise it stands at
    // 871, after the third editor.
    m_spin->setGeometry(e.item.cmdtipo == 4 ? 348 : 871, 0, 80, 21);
    // The spin is shown only when the kind has one and the editor marks it visible.
    m_spin->setVisible(spin.exists && spin.visible);
    showMark();
}

// ---------------------------------------------------------------- class panel

TClassPanelComando::TClassPanelComando(TComandosFrame *frame, int panelKey, QWidget *parent)
    : VariableGroupPanel(frame, panelKey, parent)
{
}

// ---------------------------------------------------------------- frame

TComandosFrame::TComandosFrame(QWidget *parent)
    : VariableGroupFrame(&Editor,
                         {u"Nova Classe"_s, u"Apagar Classes"_s, u"Apagar Classe"_s,
                          CommandClassEditor::DeleteAllQuestion, QColor(Qt::white)},
                         parent)
{
    // Links the editor to the frame's Context before any Build call reaches it.
    Editor.setContext(&Context);
}

VariableItemRow *TComandosFrame::createRow(int panelKey, int rowKey, QWidget *parent)
{
    return new TItemPanelComando(this, panelKey, rowKey, parent);
}

VariableGroupPanel *TComandosFrame::createPanel(int panelKey, QWidget *parent)
{
    return new TClassPanelComando(this, panelKey, parent);
}

TClassPanelComando *TComandosFrame::PanelOf(int key) const
{
    // The downcast relies on createPanel, which makes only TClassPanelComando. A null result from
    // groupPanelOf stays null.
    return static_cast<TClassPanelComando *>(groupPanelOf(key));
}

void TComandosFrame::Build(const TRClassComando_Geral &classes)
{
    // The editor must hold the classes first, because showBuiltPanels draws the panels from it.
    Editor.build(classes);
    showBuiltPanels();
}
