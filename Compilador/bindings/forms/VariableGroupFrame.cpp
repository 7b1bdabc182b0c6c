/*
 * Widgets for pages of grouped variable items: a frame with a strip of two buttons over a scroll
 * area of group panels, each panel holding a name button, a select-all box, a toolbar and item
 * rows. All data lives in the frame's VariableGroupModel. Widgets keep only keys and look up the
 * current panel and row indices on each use, so they still find their data after rows or panels
 * before them are added or removed. A panel is sized from its row count at once, but its widgets
 * are made only when the frame's event filter sees it cross the viewport or when one of its parts
 * is asked for. Toolbar clicks reach groupOperation by caption; it asks through the message
 * service, changes the model and rebuilds the panel. Group deletion waits for a single-shot timer.
 * Subclasses supply the row and panel widgets.
 */
#include "bindings/forms/VariableGroupFrame.h"

#include "bindings/CommandClassEditor.h"
#include "core/util/ReplaceSeam.h"

#include "bindings/forms/Form_Nomear.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/SchemeColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The height of a panel without rows. Each row adds VariableItemRow::Height, so three rows give 60
// + 3 × 25 = 135.
constexpr int EmptyPanelHeight = 60;
const QColor ErrorColor = ColorFromCode(255);
// The toolbar captions are also the operation names that groupOperation compares, and
// button(caption) finds a button by this same text.
const QString NewItemCaption = u"Novo Item"_s;
const QString ReplicateCaption = u"Replicar Item"_s;
const QString DeleteSelectedCaption = u"Apagar Selecionados"_s;
const QString DeleteItemsCaption = u"Apagar Itens"_s;
const QString SelectAllCaption = u"Selecionar Todos"_s;
// The caption of every question and notice this file shows through the message service.
const QString DialogCaption = u"suiDialog"_s;

} // namespace

// ---------------------------------------------------------------- row

VariableItemRow::VariableItemRow(VariableGroupFrame *frame, int panelKey, int rowKey, QWidget *parent)
    : QFrame(parent)
    , m_frame(frame)
    , m_panelKey(panelKey)
    , m_rowKey(rowKey)
{
    // The fixed height must match Height, which the panel's height arithmetic uses.
    setFixedHeight(Height);
    m_check = new QCheckBox(this);
    m_check->setGeometry(0, 0, 25, 21);
    m_name = new QLineEdit(this);
    m_name->setGeometry(26, 0, 200, 21);
    SetPanelColor(this, frame->captions().colour);
    // A toggle reaches the model only while the row's position still resolves.
    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        int p = 0, r = 0;
        if (position(&p, &r))
            m_frame->model().setChecked(p, r, on);
    });
    // When nameChanged returns true, the panel gets a widget for the model's last row. The row's
    // state is redrawn after every edit.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        int p = 0, r = 0;
        if (position(&p, &r) && m_frame->model().nameChanged(p, r, text))
            if (VariableGroupPanel *panel = m_frame->groupPanelOf(m_panelKey))
                panel->appendRow();
        showState();
    });
}

// Keys stay fixed while indices shift as rows and panels come and go, so the indices are looked up
// again on each call.
bool VariableItemRow::position(int *panel, int *row) const
{
    const VariableGroupModel &model = m_frame->model();
    *panel = model.panelAt(m_panelKey);
    *row = model.rowAt(*panel, m_rowKey);
    return *row >= 0;
}

void VariableItemRow::showEditors()
{
    int p = 0, r = 0;
    if (!position(&p, &r))
        return;
    VariableGroupModel &model = m_frame->model();
    model.showRowEditors(p, r);
    const QString name = model.rowName(p, r);
    {
        // Blocked so that loading the name does not come back as an edit through textChanged. A
        // blank model name leaves the edit's text as it is.
        const QSignalBlocker block(m_name);
        if (!IsBlankName(name))
            m_name->setText(name);
    }
    showState();
}

void VariableItemRow::showError(bool error)
{
    SetPanelColor(this, error ? ErrorColor : m_frame->captions().colour);
}

void VariableItemRow::showMark()
{
    int p = 0, r = 0;
    if (!position(&p, &r))
        return;
    {
        // Blocked so that mirroring the model does not send a toggle back to it.
        const QSignalBlocker block(m_check);
        m_check->setChecked(m_frame->model().rowChecked(p, r));
    }
    showError(m_frame->model().rowError(p, r));
}

void VariableItemRow::fill(QComboBox *combo, const CommandItemEditor::Combo &state, int left)
{
    // The combo is refilled with signals blocked so that no activation reaches the model. It is
    // shown only if the editor marks it both existing and visible.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(state.texts());
    combo->setPlaceholderText(state.prompt);
    combo->setCurrentIndex(state.selection);
    combo->setGeometry(left, 0, state.width, 21);
    combo->setVisible(state.exists && state.visible);
}

// ---------------------------------------------------------------- panel

VariableGroupPanel::VariableGroupPanel(VariableGroupFrame *frame, int panelKey, QWidget *parent)
    : QFrame(parent)
    , m_frame(frame)
    , m_panelKey(panelKey)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    SetPanelColor(this, frame->captions().colour);
    const VariableGroupModel &model = frame->model();
    const int p = model.panelAt(panelKey);
    const int rows = p < 0 ? 0 : model.rowCount(p);
    // The panel takes its full height before it has widgets, so the scroll range is already right.
    setFixedHeight(EmptyPanelHeight + VariableItemRow::Height * rows);
    // Until its widgets exist it keeps the width they will need, so the
    // view scrolls as it will when they are there.
    if (panelKey >= 0)
        setMinimumWidth(frame->panelMinimumWidth(rows > 0));
}

void VariableGroupPanel::ensureContent()
{
    // A non-null m_top marks the content as built, so later calls do nothing.
    if (m_top)
        return;
    // The placeholder minimum width is dropped, and the layout's own hint takes over from here.
    setMinimumWidth(0);
    const VariableGroupFrame::Words &words = m_frame->captions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    m_top = new QWidget(this);
    m_top->setFixedHeight(55);
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_namePanel = new QPushButton(m_top);
    m_namePanel->setFixedSize(200, 55);
    m_namePanel->setFlat(true);
    m_namePanel->setAutoFillBackground(true);
    m_selectAll = new QCheckBox(SelectAllCaption, m_namePanel);
    m_selectAll->setGeometry(1, 35, 150, 17);
    topLayout->addWidget(m_namePanel);
    auto *toolbar = new QWidget(m_top);
    // 500 pixels, unless its captions need more; close buttons leave room
    // for "Apagar Selecionados" at the usual font.
    toolbar->setMinimumWidth(500);
    toolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *toolLayout = new QHBoxLayout(toolbar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(2);
    // Buttons that take no click look it, in a page whose texts stay dark.
    QPalette grey = toolbar->palette();
    grey.setColor(QPalette::Disabled, QPalette::ButtonText,
                  QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    toolbar->setPalette(grey);
    // Each button's click passes its caption to groupOperation. The last one uses the frame's own
    // group-delete word.
    for (const QString &caption :
         {NewItemCaption, ReplicateCaption, DeleteSelectedCaption, DeleteItemsCaption, words.deleteGroup}) {
        auto *b = new QPushButton(caption, toolbar);
        toolLayout->addWidget(b);
        m_buttons << b;
        connect(b, &QPushButton::clicked, this, [this, caption] { m_frame->groupOperation(m_panelKey, caption); });
    }
    topLayout->addWidget(toolbar);
    topLayout->addStretch();
    layout->addWidget(m_top);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);
    layout->addLayout(m_rowsLayout);
    connect(m_namePanel, &QPushButton::clicked, this, [this] { m_frame->renameGroup(m_panelKey); });
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        m_frame->groupOperation(m_panelKey, (on ? u"+"_s : u"-"_s) + SelectAllCaption);
    });
    // rebuild returns early without m_top, so the rows can be made only now.
    rebuild();
}

QPushButton *VariableGroupPanel::namePanel()
{
    // Each accessor builds the content on first use, even for a panel still out of view.
    ensureContent();
    return m_namePanel;
}

QCheckBox *VariableGroupPanel::selectAllBox()
{
    ensureContent();
    return m_selectAll;
}

QPushButton *VariableGroupPanel::button(const QString &caption)
{
    ensureContent();
    for (QPushButton *b : std::as_const(m_buttons))
        if (b->text() == caption)
            return b;
    // Null when no toolbar button has that caption.
    return nullptr;
}

QList<VariableItemRow *> VariableGroupPanel::rowWidgets()
{
    ensureContent();
    return m_rows;
}

void VariableGroupPanel::showName()
{
    const VariableGroupModel &model = m_frame->model();
    const int p = model.panelAt(m_panelKey);
    // Nothing to show while the content is unbuilt or the group is gone from the model.
    if (p < 0 || !m_top)
        return;
    m_namePanel->setText(model.panelName(p));
    const auto look = LookForScheme(m_frame->ColorScheme());
    SetPanelColor(m_namePanel,
                  model.panelError(p) ? ErrorColor : look ? look->background : m_frame->captions().colour);
    if (look)
        SetTextColor({m_namePanel}, look->accent);
    // The box mirrors the model with signals blocked.
    const QSignalBlocker block(m_selectAll);
    m_selectAll->setChecked(model.panelSelectAll(p));
}

void VariableGroupPanel::fitHeight()
{
    // The height follows the row widgets actually present.
    setFixedHeight(EmptyPanelHeight + VariableItemRow::Height * int(m_rows.size()));
}

void VariableGroupPanel::addRow(int rowKey)
{
    // The subclass makes the row widget, and showEditors fills it from the model.
    VariableItemRow *row = m_frame->createRow(m_panelKey, rowKey, this);
    m_rowsLayout->addWidget(row);
    m_rows << row;
    row->showEditors();
}

void VariableGroupPanel::rebuild()
{
    if (!m_top)
        return;
    // Every row widget is deleted and made again from the model's rows.
    qDeleteAll(m_rows);
    m_rows.clear();
    const VariableGroupModel &model = m_frame->model();
    const int p = model.panelAt(m_panelKey);
    // A group missing from the model gets no rows.
    for (int r = 0; p >= 0 && r < model.rowCount(p); ++r)
        addRow(model.rowKey(p, r));
    fitHeight();
    showName();
}

void VariableGroupPanel::appendRow()
{
    const VariableGroupModel &model = m_frame->model();
    const int p = model.panelAt(m_panelKey);
    if (p < 0)
        return;
    if (!m_top) {
        // Its rows are made with its other widgets.
        setFixedHeight(EmptyPanelHeight + VariableItemRow::Height * model.rowCount(p));
        return;
    }
    // This relies on the model having just added the row it now holds last.
    addRow(model.rowKey(p, model.rowCount(p) - 1));
    m_rows.last()->show();
    fitHeight();
}

void VariableGroupPanel::showErrors()
{
    showName();
    const VariableGroupModel &model = m_frame->model();
    const int p = model.panelAt(m_panelKey);
    // The loop is bounded by both the widget count and the model's row count, whichever is
    // smaller.
    for (int i = 0; p >= 0 && i < m_rows.size() && i < model.rowCount(p); ++i)
        m_rows[i]->showError(model.rowError(p, i));
}

// ---------------------------------------------------------------- frame

VariableGroupFrame::VariableGroupFrame(VariableGroupModel *model, Words words, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_words(std::move(words))
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_runModal([](QDialog &d) { return d.exec(); })
{
    SetPanelColor(this, m_words.colour);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_strip = new QWidget(this);
    m_strip->setFixedHeight(55);
    auto *stripLayout = new QHBoxLayout(m_strip);
    m_newGroup = new QPushButton(m_words.newGroup, m_strip);
    m_deleteGroups = new QPushButton(m_words.deleteGroups, m_strip);
    stripLayout->addWidget(m_newGroup);
    stripLayout->addWidget(m_deleteGroups);
    stripLayout->addStretch();
    layout->addWidget(m_strip);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_inner = new QWidget(m_scroll);
    m_panelsLayout = new QVBoxLayout(m_inner);
    m_panelsLayout->setSpacing(0);
    // The stretch stays last, and addPanelWidget inserts each panel just before it.
    m_panelsLayout->addStretch();
    m_scroll->setWidget(m_inner);
    layout->addWidget(m_scroll);
    // The panels shown make their widgets when they come into view.
    m_scroll->viewport()->installEventFilter(this);
    // A move of m_inner is a scroll, which can bring unbuilt panels into view.
    m_inner->installEventFilter(this);
    m_timer = new QTimer(this);
    // Single-shot, 50 ms after the last deletion request.
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &VariableGroupFrame::deletePending);
    connect(m_newGroup, &QPushButton::clicked, this, &VariableGroupFrame::newGroup);
    connect(m_deleteGroups, &QPushButton::clicked, this, &VariableGroupFrame::deleteGroups);
}

bool VariableGroupFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == m_scroll->viewport() && (type == QEvent::Show || type == QEvent::Resize))
        || (watched == m_inner && (type == QEvent::Move || type == QEvent::Resize)))
        ensureShownPanels();
    return QWidget::eventFilter(watched, event);
}

void VariableGroupFrame::ensureShownPanels()
{
    if (!m_scroll->viewport()->isVisible())
        return; // made when the page is shown
    // Geometries are settled before being compared with the visible area.
    m_panelsLayout->activate();
    // The viewport rectangle in m_inner's coordinates. Scrolled down by 300 with a 400-pixel
    // viewport, m_inner sits at y = -300 and seen spans y 300 to 700.
    const QRect seen = m_scroll->viewport()->rect().translated(-m_inner->pos());
    for (const QPointer<VariableGroupPanel> &panel : std::as_const(m_panels))
        if (panel && !panel->contentBuilt() && panel->geometry().intersects(seen))
            panel->ensureContent();
}

int VariableGroupFrame::panelMinimumWidth(bool withRows)
{
    // A value of -1 means not yet measured. Both widths are measured together and kept.
    if (m_widthWithRows < 0) {
        // Measured once on a panel of this frame's kind made for the purpose.
        std::unique_ptr<VariableGroupPanel> probe(createPanel(-1, nullptr));
        probe->ensureContent();
        m_widthWithoutRows = probe->minimumSizeHint().width();
        probe->addRow(-1);
        m_widthWithRows = probe->minimumSizeHint().width();
    }
    return withRows ? m_widthWithRows : m_widthWithoutRows;
}

void VariableGroupFrame::SetColorScheme(int code)
{
    m_colorScheme = code;
    // showName redraws each panel's colours for the new scheme.
    for (VariableGroupPanel *p : groupPanels())
        p->showName();
}

void VariableGroupFrame::setMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void VariableGroupFrame::setModalRunner(ModalRunner runner)
{
    ReplaceSeam(m_runModal, std::move(runner));
}

void VariableGroupFrame::setNameDialog(NameDialog *dialog)
{
    m_nameDialog = dialog;
}

void VariableGroupFrame::setInputEnabled(bool enabled)
{
    m_strip->setEnabled(enabled);
    m_inner->setEnabled(enabled);
    // Content that takes no input is still there to be read: its texts keep
    // the colours they have when it does.
    QPalette palette = m_inner->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    m_inner->setPalette(palette);
}

QList<VariableGroupPanel *> VariableGroupFrame::groupPanels() const
{
    QList<VariableGroupPanel *> out;
    // A QPointer turns null once its panel is deleted, and such panels are skipped.
    for (const auto &p : m_panels)
        if (p)
            out << p.data();
    return out;
}

VariableGroupPanel *VariableGroupFrame::groupPanelOf(int key) const
{
    for (const auto &p : m_panels)
        if (p && p->panelKey() == key)
            return p.data();
    return nullptr;
}

void VariableGroupFrame::reset()
{
    clearPanels();
    m_model->reset();
}

void VariableGroupFrame::showBuiltPanels()
{
    addPanels();
    // Showing what the project already holds is not an edit, so the flag is cleared.
    m_model->Modificou = false;
}

void VariableGroupFrame::clearPanels()
{
    // Pending deletions refer to panels about to be freed, so they are dropped too.
    m_timer->stop();
    m_toDelete.clear();
    for (VariableGroupPanel *p : groupPanels())
        delete p;
    m_panels.clear();
}

VariableGroupPanel *VariableGroupFrame::addPanelWidget(int key)
{
    VariableGroupPanel *panel = createPanel(key, m_inner);
    m_panelsLayout->insertWidget(m_panelsLayout->count() - 1, panel);
    m_panels << panel;
    return panel;
}

void VariableGroupFrame::addPanels()
{
    for (int p = 0; p < m_model->panelCount(); ++p)
        addPanelWidget(m_model->panelKey(p));
    ensureShownPanels();
}

void VariableGroupFrame::newGroup()
{
    if (!m_nameDialog)
        return;
    m_nameDialog->SetColorScheme(m_colorScheme);
    // The dialog checks names against the model's existing groups.
    m_nameDialog->setNameTaken([this](const QString &name) { return m_model->nameTaken(name); });
    // Anything other than Confirmed leaves the model unchanged.
    if (m_runModal(*m_nameDialog) != NameDialog::Confirmed)
        return;
    const int at = m_model->addClass(m_nameDialog->nameEdit()->text());
    // rowWidgets builds the new panel's content at once, so its last row's name can take focus.
    VariableGroupPanel *panel = addPanelWidget(m_model->panelKey(at));
    const QList<VariableItemRow *> rows = panel->rowWidgets();
    if (!rows.isEmpty())
        rows.last()->nameEdit()->setFocus();
    // Cleared so the next new group starts empty. Renaming fills the edit itself.
    m_nameDialog->nameEdit()->clear();
    ensureShownPanels();
}

void VariableGroupFrame::deleteGroups()
{
    // The widgets go first, then the model's classes.
    clearPanels();
    m_model->deleteAllClasses();
}

void VariableGroupFrame::renameGroup(int panelKey)
{
    const int p = m_model->panelAt(panelKey);
    if (p < 0 || !m_nameDialog)
        return;
    m_nameDialog->SetColorScheme(m_colorScheme);
    m_nameDialog->setNameTaken([this](const QString &name) { return m_model->nameTaken(name); });
    m_nameDialog->nameEdit()->setText(m_model->panelName(p));
    if (m_runModal(*m_nameDialog) != NameDialog::Confirmed)
        return;
    m_model->rename(p, m_nameDialog->nameEdit()->text());
    if (VariableGroupPanel *panel = groupPanelOf(panelKey))
        panel->showName();
}

void VariableGroupFrame::deleteGroup(int panelKey)
{
    // The panel cannot go inside its own button's click; every panel asked
    // for goes when the timer fires, however quickly they were asked for.
    m_model->Modificou = true;
    // A key already waiting is not added twice. start restarts the timer, so deletion happens 50
    // ms after the last request.
    if (!m_toDelete.contains(panelKey))
        m_toDelete << panelKey;
    m_timer->start();
}

void VariableGroupFrame::deletePending()
{
    m_timer->stop();
    for (int key : std::as_const(m_toDelete)) {
        // The index is looked up per key, since each deletion shifts the indices of later groups.
        m_model->deleteClass(m_model->panelAt(key));
        if (VariableGroupPanel *panel = groupPanelOf(key)) {
            // deleteLater, not delete, because the request may have come from this panel's own
            // button.
            m_panels.removeAll(QPointer<VariableGroupPanel>(panel));
            panel->hide();
            panel->deleteLater();
        }
    }
    m_toDelete.clear();
    ensureShownPanels();
}

void VariableGroupFrame::groupOperation(int panelKey, const QString &caption)
{
    const int p = m_model->panelAt(panelKey);
    VariableGroupPanel *panel = groupPanelOf(panelKey);
    if (p < 0 || !panel)
        return;
    if (caption == NewItemCaption) {
        m_model->newItem(p);
        panel->appendRow();
        // appendRow has just made this row, so the list is not empty here.
        panel->rowWidgets().last()->nameEdit()->setFocus();
        ensureShownPanels();
        return;
    }
    if (caption == ReplicateCaption) {
        // Only Yes goes ahead. Any other answer leaves the group as it was.
        if (m_messages->ask(DialogCaption, CommandClassEditor::ReplicaQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        m_model->replicateFirstRow(p);
    } else if (caption == DeleteSelectedCaption) {
        // With nothing selected, a notice replaces the question.
        if (!m_model->hasSelection(p)) {
            m_messages->notify(DialogCaption, CommandClassEditor::NothingSelectedNotice);
            return;
        }
        if (m_messages->ask(DialogCaption, CommandClassEditor::DeleteSelectedQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        m_model->deleteSelected(p);
    } else if (caption == DeleteItemsCaption) {
        if (m_messages->ask(DialogCaption, m_words.deleteAllQuestion, MessageService::Buttons::YesNo)
            != MessageService::Yes)
            return;
        m_model->deleteItems(p);
    } else if (caption == m_words.deleteGroup) {
        // Returns without a rebuild, since the panel is removed when the timer fires.
        deleteGroup(panelKey);
        return;
    } else if (caption.endsWith(SelectAllCaption)) {
        // "+" selects every row and "-" clears them.
        m_model->selectAll(p, caption.startsWith(u'+'));
    }
    // Every change above is shown by rebuilding the whole panel from the model.
    panel->rebuild();
    ensureShownPanels();
}

void VariableGroupFrame::showErrors()
{
    for (VariableGroupPanel *p : groupPanels())
        p->showErrors();
}
