/*
 * Edits a button's ordered list of actions and its Action Fire flag in a modal dialog. It works on
 * the public Editing model and redraws the tree from it after every change. The insert menu,
 * double-click, Apagar, Recuar, Avancar and the check box all go through Editing, which may refuse
 * with a reason shown as a notice. Adding or editing an action opens the dialog for that kind from
 * the ActionDialogSet, through a replaceable modal runner, preset either from the edited action or
 * from defaults. A screen action must also be completed against Menus. Prepare must run after
 * Editing is preset so that the rows and the check box reflect it.
 */
#include "bindings/forms/Form_Funcoes.h"

#include "bindings/AutomationVocabulary.h"
#include "bindings/ScreenLinkChoice.h"
#include "bindings/forms/Form_AddTemplate.h"
#include "bindings/forms/ModuleCommandDialogs.h"
#include "bindings/forms/PickActionDialogs.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/widgets/SchemeColors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFormFuncoes::TFormFuncoes(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_runModal([](QDialog &dialog) { return dialog.exec(); })
{
    setObjectName(u"FormFuncoes"_s);
    setWindowTitle(u"Lista de Ações do Botão"_s);
    setModal(true);
    resize(820, 420);
}

void TFormFuncoes::BuildContent()
{
    m_tree = new QTreeWidget(this);
    m_actionFire = new QCheckBox(u"Action Fire"_s, this);
    m_sidePanel = new QGroupBox(u"Propriedades Avançadas"_s, this);
    m_inserir = new QToolButton(this);

    // Column 0 stays empty and narrow; the other two columns show the action's label and its
    // description.
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({QString(), u"Ação"_s, u"Descrição"_s});
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->header()->resizeSection(0, 18);
    m_tree->header()->resizeSection(1, 160);
    m_tree->header()->resizeSection(2, 425);
    // The minimum width keeps the first two columns whole plus 200 pixels of the description: 18 +
    // 160 + 200 = 378.
    m_tree->setMinimumWidth(18 + 160 + 200);
    // A double-click edits that row. indexOfTopLevelItem gives -1 for an item that is not a
    // top-level row, and EditRow ignores -1.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { EditRow(m_tree->indexOfTopLevelItem(item)); });

    m_inserir->setText(u"Inserir"_s);
    // InstantPopup opens the menu on any press, since the button has no action of its own.
    m_inserir->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_inserir);
    const QList<QPair<QString, int>> entries{{u"Cena"_s, ActionScene},
                                             {u"Tela"_s, ActionScreen},
                                             {u"Individual"_s, ActionIndividual},
                                             {u"Acelerômetro"_s, ActionAccelerometer},
                                             {u"Temporização"_s, ActionTiming},
                                             {u"Função do Sistema"_s, ActionSystem},
                                             {u"Tocar Som"_s, ActionSound}};
    for (const auto &[text, kind] : entries) {
        QAction *entry = menu->addAction(text);
        // Each entry is recorded with its kind so that InsertEntry can find it later, for example
        // to disable the accelerometer entry.
        m_insertEntries.append({kind, entry});
        // The init-capture copies this entry's kind, so each menu entry inserts its own kind.
        connect(entry, &QAction::triggered, this, [this, kind = kind] { Insert(kind); });
    }
    menu->addSeparator();
    // The predefined variable functions sit apart, after a separator, but are recorded and
    // connected the same way.
    QAction *variables = menu->addAction(u"Funções Variáveis"_s);
    m_insertEntries.append({ActionPredefined, variables});
    connect(variables, &QAction::triggered, this, [this] { Insert(ActionPredefined); });
    m_inserir->setMenu(menu);

    auto *apagar = new QPushButton(u"Apagar"_s, this);
    auto *recuar = new QPushButton(u"Recuar"_s, this);
    auto *avancar = new QPushButton(u"Avançar"_s, this);
    auto *confirmar = new QPushButton(u"Confirmar"_s, this);
    auto *cancelar = new QPushButton(u"Cancelar"_s, this);
    connect(apagar, &QPushButton::clicked, this, &TFormFuncoes::Apagar);
    connect(recuar, &QPushButton::clicked, this, &TFormFuncoes::Recuar);
    connect(avancar, &QPushButton::clicked, this, &TFormFuncoes::Avancar);
    // Confirm and cancel only close with a result. The edits were already made to Editing, and the
    // caller reads Editing back only after Confirmed.
    connect(confirmar, &QPushButton::clicked, this, [this] { done(Confirmed); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(Cancelled); });

    m_actionFire->setToolTip(u"Essa função é utilizada para a execução de uma mesma tarefa enquando o botão "
                             u"estiver pressionado."_s);
    auto *explanation = new QLabel(
        u"A função Action Fire executa a lista de ações a cada 500 m segundos enquanto o botão estiver "
        u"pressionado. Utilize essa propriedade para ações que possam ser comandadas por comandos contínuos "
        u"como dimerização de uma carga ou o aumento do volume de uma TV."_s,
        m_sidePanel);
    explanation->setWordWrap(true);
    auto *side = new QVBoxLayout(m_sidePanel);
    side->addWidget(m_actionFire);
    side->addWidget(explanation);
    side->addStretch();
    m_sidePanel->setMaximumWidth(220);
    connect(m_actionFire, &QCheckBox::toggled, this, [this](bool checked) {
        QString why;
        // When Editing refuses the flag, its reason is shown and the box is forced back to
        // unchecked. The blocker keeps that change from running this handler again.
        if (!Editing.setActionFire(checked, &why)) {
            notice(why);
            const QSignalBlocker block(m_actionFire);
            m_actionFire->setChecked(false);
        }
    });

    auto *buttons = new QHBoxLayout;
    // The casts give the initializer list one element type.
    for (QWidget *button : {static_cast<QWidget *>(m_inserir), static_cast<QWidget *>(apagar),
                            static_cast<QWidget *>(recuar), static_cast<QWidget *>(avancar)})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(confirmar);
    buttons->addWidget(cancelar);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_tree, 1);
    middle->addWidget(m_sidePanel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    ApplyColorScheme();
}

void TFormFuncoes::ApplyColorScheme()
{
    // When no look is found for the code, the panel keeps its color.
    if (const auto look = LookForScheme(ColorScheme()))
        SetPanelColor(m_sidePanel, look->background);
    update();
}

void TFormFuncoes::SetAccelerometerEnabled(bool enabled)
{
    EnsureContent();
    // InsertEntry returns null for a kind with no entry, so an unknown kind is ignored.
    if (QAction *entry = InsertEntry(ActionAccelerometer))
        entry->setEnabled(enabled);
}

void TFormFuncoes::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormFuncoes::SetModalRunner(ModalRunner runner)
{
    ReplaceSeam(m_runModal, std::move(runner));
}

QAction *TFormFuncoes::InsertEntry(int kind) const
{
    EnsureContent();
    // Returns the first entry with the kind; BuildContent adds each kind once.
    for (const auto &[entryKind, entry] : m_insertEntries)
        if (entryKind == kind)
            return entry;
    return nullptr;
}

void TFormFuncoes::reject()
{
    // Esc closes with Cancelled, as the Cancelar button does.
    done(Cancelled);
}

void TFormFuncoes::Prepare()
{
    EnsureContent();
    rebuild();
    // Blocked so that presetting the box from Editing does not call setActionFire or show its
    // refusal.
    const QSignalBlocker block(m_actionFire);
    // Only the value 1 checks the box; any other value leaves it unchecked.
    m_actionFire->setChecked(Editing.ActionFire == 1);
}

void TFormFuncoes::rebuild()
{
    // The whole tree is rebuilt from Editing, which drops the current item, so callers that need a
    // focused row set it again afterwards.
    m_tree->clear();
    for (const TFuncoes &action : Editing.Actions)
        new QTreeWidgetItem(m_tree, {QString(), ActionListLabel(action.acao), action.descricao});
}

int TFormFuncoes::FocusedRow() const
{
    EnsureContent();
    QTreeWidgetItem *item = m_tree->currentItem();
    return item ? m_tree->indexOfTopLevelItem(item) : -1;
}

void TFormFuncoes::FocusRow(int row)
{
    EnsureContent();
    // A row out of range gives null, and a null current item leaves no row focused.
    QTreeWidgetItem *item = m_tree->topLevelItem(row);
    m_tree->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

void TFormFuncoes::notice(const QString &text)
{
    m_messages->notify(u"suiDialog"_s, text);
}

int TFormFuncoes::runDialog(QDialog &dialog)
{
    return m_runModal(dialog);
}

bool TFormFuncoes::runKind(int kind, const TFuncoes *preset, TFuncoes *result, int *chosenScreenId)
{
    // Until every dialog has been set through SetDialogs, no action can be added or edited.
    if (!m_dialogs.complete())
        return false;
    ActionDialog *dialog = nullptr;
    switch (kind) {
    // Each kind presets its own dialog's choice from the preset action, or with -1 and empty texts
    // for a new action, before preparing it.
    case ActionScene: {
        auto *d = m_dialogs.cenas;
        d->ChosenId = preset ? preset->pntcena : -1;
        d->ChosenName = preset ? preset->descricao : QString();
        d->prepare();
        dialog = d;
        break;
    }
    case ActionScreen: {
        auto *d = m_dialogs.menu;
        d->Choice.menuIndex = preset ? preset->funcao : -1;
        d->Choice.screenIndex = preset ? preset->subfuncao : -1;
        d->Choice.screenId = preset ? preset->pntcena : -1;
        d->Prepare();
        dialog = d;
        break;
    }
    case ActionIndividual:
    case ActionAccelerometer: {
        ModuleCommandDialog *d = kind == ActionIndividual ? static_cast<ModuleCommandDialog *>(m_dialogs.individual)
                                                          : m_dialogs.acelerometro;
        ModuleCommandChoice &c = d->Choice;
        c.moduleName = preset ? preset->modulo : QString();
        c.typeCode = preset ? preset->tipo : -1;
        c.funcao = preset ? preset->funcao : -1;
        c.subfuncao = preset ? preset->subfuncao : -1;
        c.channelLabel.clear();
        c.description = preset ? preset->descricao : QString();
        c.continuo = preset ? preset->continuo : 0;
        d->prepare();
        dialog = d;
        break;
    }
    case ActionTiming:
        // A new timing action keeps the dialog's last record, except that funcao is set to 1000.
        m_dialogs.temporizacao->Record = preset ? *preset : m_dialogs.temporizacao->Record;
        if (!preset)
            m_dialogs.temporizacao->Record.funcao = 1000;
        m_dialogs.temporizacao->Prepare();
        dialog = m_dialogs.temporizacao;
        break;
    case ActionSystem:
        // A new system action also keeps the dialog's last record, except that funcao is set to
        // -1.
        m_dialogs.sistema->Record = preset ? *preset : m_dialogs.sistema->Record;
        if (!preset)
            m_dialogs.sistema->Record.funcao = -1;
        m_dialogs.sistema->Prepare();
        dialog = m_dialogs.sistema;
        break;
    case ActionSound: {
        auto *d = m_dialogs.som;
        if (preset) {
            d->Record = *preset;
            d->ChosenId = preset->pntcena;
        } else {
            // A new sound clears the dialog's record, so no earlier sound's texts or numbers carry
            // over.
            d->Record.modulo.clear();
            d->Record.descricao.clear();
            d->Record.funcao = d->Record.subfuncao = d->Record.pntcena = d->Record.tipo = -1;
            d->Record.continuo = 0;
        }
        d->prepare();
        dialog = d;
        break;
    }
    case ActionPredefined: {
        auto *d = m_dialogs.variaveis;
        if (preset) {
            d->Record = *preset;
            d->Choice.rememberedClass = preset->modulo;
            // The class comes from modulo, and the item name is taken from the description, for
            // the dialog to look up the earlier choice.
            d->Choice.rememberedItem = ActionListEditing::referenceItemName(preset->descricao);
        } else {
            d->Record = TFuncoes{};
            d->Record.funcao = d->Record.subfuncao = d->Record.pntcena = d->Record.tipo = -1;
            d->Record.acao = -1;
            d->Choice.rememberedClass.clear();
            d->Choice.rememberedItem.clear();
        }
        d->Prepare();
        dialog = d;
        break;
    }
    default:
        return false;
    }
    if (!dialog)
        return false;
    if (preset)
        dialog->Record = *preset; // an edit starts from the action itself
    // The screen dialog is not given the scheme here.
    if (kind != ActionScreen)
        dialog->SetColorScheme(ColorScheme());
    // Any result other than Confirmed leaves *result untouched and returns false.
    if (runDialog(*dialog) != ActionDialog::Confirmed)
        return false;
    *result = dialog->Record;
    if (chosenScreenId)
        *chosenScreenId = kind == ActionScreen ? m_dialogs.menu->Choice.screenId : -1;
    return true;
}

void TFormFuncoes::Insert(int kind)
{
    EnsureContent();
    QString why;
    // Editing may refuse the kind; in that case its reason is shown and no dialog opens.
    if (!Editing.mayInsert(kind, &why)) {
        notice(why);
        return;
    }
    TFuncoes action;
    int screenId = -1;
    if (!runKind(kind, nullptr, &action, &screenId))
        return;
    // A screen link that cannot be completed against Menus is dropped, and the list stays as it
    // was.
    if (kind == ActionScreen && !CompleteScreenLink(action, screenId, Menus))
        return;
    Editing.append(action);
    rebuild();
    // Focuses the new last row: with three actions before the insert, the new one is row 3.
    FocusRow(int(Editing.Actions.size()) - 1);
    m_tree->setFocus();
}

void TFormFuncoes::EditRow(int row)
{
    EnsureContent();
    // Rows outside the list, including -1 from an item that is not a top-level row, are ignored.
    if (row < 0 || row >= Editing.Actions.size())
        return;
    // The preset is kept as a copy, so it does not refer into Editing.Actions while the dialog
    // runs.
    const TFuncoes preset = Editing.Actions[row];
    TFuncoes action;
    int screenId = -1;
    // The row's own kind picks the dialog. An unknown kind makes runKind return false, and nothing
    // changes.
    if (!runKind(preset.acao, &preset, &action, &screenId))
        return;
    if (preset.acao == ActionScreen && !CompleteScreenLink(action, screenId, Menus))
        return;
    Editing.replace(row, action);
    // The rebuild clears the focus, and unlike Insert, the edited row is not focused again.
    rebuild();
}

void TFormFuncoes::Apagar()
{
    EnsureContent();
    // Nothing is redrawn when remove reports that nothing was removed, for example with FocusedRow
    // giving -1.
    if (Editing.remove(FocusedRow()))
        rebuild();
}

void TFormFuncoes::Recuar()
{
    EnsureContent();
    // moveUp gives the row's new index or -1. For row 2 it gives 1, and the rebuilt tree focuses
    // row 1.
    showMovedRow(Editing.moveUp(FocusedRow()));
}

void TFormFuncoes::Avancar()
{
    EnsureContent();
    showMovedRow(Editing.moveDown(FocusedRow()));
}

// The row keeps the focus in its new place; -1 when it did not move.
void TFormFuncoes::showMovedRow(int moved)
{
    if (moved < 0)
        return;
    rebuild();
    FocusRow(moved);
}
