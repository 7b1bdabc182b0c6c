/*
 * A tool window that shows the project's menus as top-level nodes and each menu's screens as child
 * nodes, built from the model that the EditingContext holds. The toolbar buttons, the popup
 * actions with their shortcuts and the keys caught on the tree all act on the selected node,
 * addressed as a MenuTreeNode {menu, screen}. After a change to the structure, the window marks
 * the project modified, rebuilds the tree and refreshes the popup, and when needed the menu pick
 * list. Screen nodes carry their screen id, which lets the window bold the screens whose open
 * editors hold unsaved edits and select a screen's node when its editor is activated. The widgets
 * are built lazily: methods that need them call EnsureContent, and RebuildTree waits until they
 * exist.
 */
#include "editors/forms/Form_Menu.h"

#include "bindings/PickLists.h"
#include "core/project/ProjectSession.h"
#include "editors/TemplateScreen.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/Form_InsertMenu.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/forms/MenuTreeLook.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A child row under a valid parent gives both rows, a top-level row gives screen -1, and an
// invalid index gives the default node. For example, the second screen of the third menu gives {2,
// 1}.
MenuTreeNode nodeOfIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    if (index.parent().isValid())
        return MenuTreeNode{index.parent().row(), index.row()};
    return MenuTreeNode{index.row(), -1};
}

} // namespace

// The in-place rename: it starts from the bare name (the first screen's
// " *" is only shown, never stored) and hands the text to the window.
class MenuTreeDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the window, which owns it. It reaches the window for m_renaming,
    // the model and renameNode.
    explicit MenuTreeDelegate(TFormMenu *menu) : QStyledItemDelegate(menu), m_menu(menu) {}

    // While a name is typed, Enter and Delete belong to the field: the keys
    // it leaves must not open or delete the node.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // eventFilter reads this flag, so Enter, Delete and the edit keys are left to the open
        // field.
        m_menu->m_renaming = true;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        m_menu->m_renaming = false;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Any other kind of editor falls back to the default handling below.
        auto *line = qobject_cast<QLineEdit *>(editor);
        const TMenu_Geral *model = m_menu->menus();
        if (line && model) {
            // Once started, the field keeps what the user typed, whatever
            // refreshes the node meanwhile.
            if (!line->property(StartedProperty).toBool()) {
                line->setProperty(StartedProperty, true);
                line->setText(NodeEditText(*model, nodeOfIndex(index)));
            }
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // The Qt item model is not written. The text goes to renameNode, which changes the project
    // model and then sets the item's text itself, so a refused name leaves the old text showing.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_menu->renameNode(nodeOfIndex(index), line->text());
    }

private:
    // Dynamic property that marks an editor whose starting text has already been set.
    static constexpr const char *StartedProperty = "menuTreeEditStarted";
    TFormMenu *m_menu;
};

TFormMenu::TFormMenu(QWidget *parent)
    // A tool window: kept above the main window, never above other programs
    // (see DialogOwnership); its hints show on hover while another window is
    // active.
    : SchemedLazyWindow<QWidget>(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_template(new TipoTemplate(this))
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setObjectName(QStringLiteral("FormMenu"));
    setWindowTitle(QStringLiteral("Menu de Telas"));
    resize(270, 600);
}

void TFormMenu::BuildContent()
{
    m_panel = new QFrame(this);
    m_label = new QLabel(QStringLiteral("Menu de Telas"), m_panel);
    m_toolBar = new QToolBar(m_panel);
    m_tree = new QTreeWidget(m_panel);
    m_popup = new QMenu(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));

    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIndentation(TreeIndent);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click opens the screen, so a click on the selected node must
    // not start a rename as well: F2, Ctrl+E and keypad 5 do.
    m_tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // A double click opens the screen, so it must not also collapse or expand a menu node.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setItemDelegate(new MenuTreeDelegate(this));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the tree's key presses before the tree does, so it can take Enter, Delete
    // and the rename keys.
    m_tree->installEventFilter(this);

    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(m_label);
    column->addWidget(m_toolBar);
    column->addWidget(m_tree, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);

    // The actions must exist before PreparePopup, which is called below and by the signals, shows
    // or hides them and changes their captions.
    buildCommands();

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // OpenSelectedScreen works on the selected node, so the clicked item is made current
        // first.
        m_tree->setCurrentItem(item);
        OpenSelectedScreen();
    });
    // A mouse click makes the node current before it selects it: the
    // commands (and their shortcuts) follow the selection too.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TFormMenu::PreparePopup);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TFormMenu::PreparePopup);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Refreshes the captions and enabled states so that the popup matches the node under the
        // cursor.
        PreparePopup();
        m_popup->popup(m_tree->viewport()->mapToGlobal(at));
    });
    ApplyColorScheme();
    RebuildTree();
    PreparePopup();
}

TFormMenu::~TFormMenu() = default;

void TFormMenu::buildCommands()
{
    // Each toolbar button uses the same handler as one of the popup actions; for example,
    // InsertMenuClick runs from both "Insere Menu" and "Inserir Menu".
    const auto toolButton = [this](const QString &name, const QString &hint, QStyle::StandardPixmap picture,
                                   void (TFormMenu::*handler)()) {
        QAction *action = m_toolBar->addAction(style()->standardIcon(picture), hint);
        action->setObjectName(name);
        action->setToolTip(hint);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_insereMenu = toolButton(QStringLiteral("GlowButtonInsereMenu"), QStringLiteral("Insere Menu"),
                              QStyle::SP_FileDialogNewFolder, &TFormMenu::InsertMenuClick);
    m_insereTela = toolButton(QStringLiteral("GlowButtonInsereTela"), QStringLiteral("Insere Tela ao Menu"),
                              QStyle::SP_FileIcon, &TFormMenu::InsertScreenClick);
    m_moverCimaButton = toolButton(QStringLiteral("GlowButtonMoverCima"), QStringLiteral("Desloca Tela para cima"),
                                   QStyle::SP_ArrowUp, &TFormMenu::MoveUpClick);
    m_moverBaixoButton = toolButton(QStringLiteral("GlowButtonMoverBaixo"),
                                    QStringLiteral("Desloca Tela para Baixo"), QStyle::SP_ArrowDown,
                                    &TFormMenu::MoveDownClick);

    m_inserirMenu = popupAction(QStringLiteral("InserirMenu1"), QStringLiteral("Inserir Menu"),
                                QKeySequence(QStringLiteral("Ctrl+Alt+M")), &TFormMenu::InsertMenuClick);
    m_inserirTela = popupAction(QStringLiteral("InserirTela1"), QStringLiteral("Inserir Tela"),
                                QKeySequence(QStringLiteral("Ctrl+Alt+T")), &TFormMenu::InsertScreenClick);
    m_popup->addSeparator();
    m_moverCima = popupAction(QStringLiteral("MoverCima1"), QStringLiteral("Mover Cima"),
                              QKeySequence(QStringLiteral("Ctrl+Alt+U")), &TFormMenu::MoveUpClick);
    m_moverBaixo = popupAction(QStringLiteral("MoverBaixo1"), QStringLiteral("Mover Baixo"),
                               QKeySequence(QStringLiteral("Ctrl+Alt+B")), &TFormMenu::MoveDownClick);
    m_popup->addSeparator();
    m_imagemMenu = popupAction(QStringLiteral("ImagemMenu1"), QStringLiteral("Imagem Menu"),
                               QKeySequence(QStringLiteral("Shift+F7")), &TFormMenu::requestMenuPicture);
    m_imagemProjeto = popupAction(QStringLiteral("ImagemProjeto1"), QStringLiteral("Imagem Projeto"),
                                  QKeySequence(QStringLiteral("Shift+F8")), &TFormMenu::requestProjectPicture);
    m_popup->addSeparator();
    m_duplicar = popupAction(QStringLiteral("Duplicar1"), QStringLiteral("Duplicar"),
                             QKeySequence(QStringLiteral("Ctrl+Alt+D")), &TFormMenu::DuplicateClick);
    m_copiar = popupAction(QStringLiteral("Copiar1"), QStringLiteral("Copiar"),
                           QKeySequence(QStringLiteral("Ctrl+Alt+C")), &TFormMenu::CopyClick);
    m_colar = popupAction(QStringLiteral("Colar1"), QStringLiteral("Colar"),
                          QKeySequence(QStringLiteral("Ctrl+Alt+V")), &TFormMenu::PasteClick);
}

// Adds the action to the popup and to the window as well, so its shortcut works while the popup is
// closed. A null handler leaves the action unconnected.
QAction *TFormMenu::popupAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                                void (TFormMenu::*handler)())
{
    QAction *action = m_popup->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The shortcuts work while the window or its tree has the focus.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    return action;
}

// ---------------------------------------------------------------- set-up

void TFormMenu::SetContext(EditingContext *context)
{
    // Drops the old context's connections, so a replaced context no longer drives this window.
    if (m_context) {
        disconnect(&m_context->session(), nullptr, this, nullptr);
        disconnect(m_context, &EditingContext::editorOpened, this, nullptr);
        disconnect(m_context, &EditingContext::editorClosed, this, nullptr);
    }
    m_context = context;
    // A clipboard or a menu position from the previous context could point at the wrong node in
    // the new one.
    m_clipboard.clear();
    m_lastScreenMenu = -1;
    if (m_context) {
        // Positions remembered in another project mean nothing in this one.
        connect(&m_context->session(), &ProjectSession::modelReplaced, this, [this] {
            m_clipboard.clear();
            m_lastScreenMenu = -1;
            PreparePopup();
        });
        // Every editor, however it was opened ("Ir para o erro" too), shows
        // its unsaved changes in bold on its node and points the tree at its
        // screen when activated.
        connect(m_context, &EditingContext::editorOpened, this, &TFormMenu::watchEditor);
        // An editor closed with edits it never stored (a "Não" to its
        // project's save question) leaves nothing unsaved on its screen.
        connect(m_context, &EditingContext::editorClosed, this, &TFormMenu::showEditorsEdits);
    }
    // With no context, RebuildTree leaves the tree empty, because it clears the tree before it
    // looks for a model.
    RebuildTree();
}

void TFormMenu::SetInsertDialogs(TFormInsertMenu *insertMenu, TFormInsertTela *insertTela)
{
    // When a dialog is set here, InsertMenuDialog and InsertTelaDialog hand it out. They create a
    // dialog parented to this window only when none has been set.
    m_insertMenuDialog = insertMenu;
    m_insertTelaDialog = insertTela;
}

TFormInsertMenu *TFormMenu::InsertMenuDialog()
{
    if (!m_insertMenuDialog)
        m_insertMenuDialog = new TFormInsertMenu(this);
    return m_insertMenuDialog;
}

TFormInsertTela *TFormMenu::InsertTelaDialog()
{
    if (!m_insertTelaDialog)
        m_insertTelaDialog = new TFormInsertTela(this);
    return m_insertTelaDialog;
}

void TFormMenu::SetModalRunner(ModalRunner runner)
{
    m_modalRunner = std::move(runner);
}

int TFormMenu::runModal(QDialog &dialog)
{
    // An installed runner replaces exec. Callers act only when the result equals
    // QDialog::Accepted.
    return m_modalRunner ? m_modalRunner(dialog) : dialog.exec();
}

void TFormMenu::ApplyColorScheme()
{
    ApplyMenuTreeLook(ColorScheme(), {m_panel, m_toolBar}, {m_label});
    update();
}

QColor TFormMenu::LabelColor() const
{
    EnsureContent();
    return m_label->palette().color(QPalette::WindowText);
}

TMenu_Geral *TFormMenu::menus() const
{
    // Null without a context; every command returns early in that case.
    return m_context ? &m_context->menuW() : nullptr;
}

// ---------------------------------------------------------------- the tree

MenuTreeNode TFormMenu::nodeOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return {};
    // A child item maps to its parent's top-level position and its own position under that parent;
    // a top-level item maps to screen -1.
    if (const QTreeWidgetItem *parent = item->parent())
        return MenuTreeNode{m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(parent)),
                            parent->indexOfChild(const_cast<QTreeWidgetItem *>(item))};
    return MenuTreeNode{m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)), -1};
}

QTreeWidgetItem *TFormMenu::itemOf(const MenuTreeNode &node) const
{
    // topLevelItem and child give null for positions out of range. Screen -1 gives the menu item,
    // so {1, -1} gives the second menu node.
    QTreeWidgetItem *menu = m_tree->topLevelItem(node.menu);
    if (!menu || node.screen < 0)
        return menu;
    return menu->child(node.screen);
}

MenuTreeNode TFormMenu::SelectedNode() const
{
    EnsureContent();
    QTreeWidgetItem *item = m_tree->currentItem();
    // The current item counts only while it is also selected. A current item with no selection
    // gives the default node, which the commands ignore.
    return item && item->isSelected() ? nodeOf(item) : MenuTreeNode{};
}

bool TFormMenu::SelectNode(const MenuTreeNode &node)
{
    EnsureContent();
    QTreeWidgetItem *item = itemOf(node);
    if (!item)
        return false;
    // This also emits currentItemChanged, which runs PreparePopup.
    m_tree->setCurrentItem(item);
    return true;
}

void TFormMenu::RebuildTree()
{
    // Until the window is first needed there is no tree; making it fills it.
    if (!ContentBuilt())
        return;
    // The tree is cleared before the model is checked, so a null model leaves it empty.
    m_tree->clear();
    const TMenu_Geral *model = menus();
    if (!model)
        return;
    const QIcon menuIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon screenIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QPixmap selected = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    // In the selected state, both kinds of node show the apply-button pixmap instead of their own
    // icon.
    QIcon menuImage = menuIcon;
    menuImage.addPixmap(selected, QIcon::Selected);
    QIcon screenImage = screenIcon;
    screenImage.addPixmap(selected, QIcon::Selected);

    for (int i = 0; i < model->size(); ++i) {
        auto *menuNode = new QTreeWidgetItem(m_tree, {MenuNodeText(*model, i)});
        menuNode->setFlags(menuNode->flags() | Qt::ItemIsEditable);
        menuNode->setIcon(0, menuImage);
        // Menu nodes store -1 as their StateIndexRole value.
        menuNode->setData(0, StateIndexRole, -1);
        menuNode->setData(0, ImageIndexRole, 0);
        menuNode->setData(0, SelectedIndexRole, 2);
        const TJanelas_Geral &screens = (*model)[i].janelas;
        for (int j = 0; j < screens.size(); ++j) {
            auto *screenNode = new QTreeWidgetItem(menuNode, {ScreenNodeText(*model, i, j)});
            screenNode->setFlags(screenNode->flags() | Qt::ItemIsEditable);
            screenNode->setIcon(0, screenImage);
            // The screen id stored here is how ScreenNode, setScreenNodesBold and showEditorsEdits
            // find a screen's node.
            screenNode->setData(0, StateIndexRole, screens[j].indice);
            screenNode->setData(0, ImageIndexRole, 1);
            screenNode->setData(0, SelectedIndexRole, 2);
            // Editors that are already open get watched again after each rebuild. UniqueConnection
            // keeps their ModifiedChanged signal from being connected more than once.
            for (TFormPocket *editor : editorsOf(screens[j].indice))
                watchEditor(editor);
            SetNodeBold(screenNode, screenHoldsEdits(screens[j].indice));
        }
    }
    m_tree->expandAll();
}

// After a deletion, later screens move up one place. For example, deleting screen 0 of menu 1
// tells the editor of the old screen 2 that it now sits at {1, 1}.
void TFormMenu::UpdateEditorPositions()
{
    const TMenu_Geral *model = menus();
    if (!model)
        return;
    for (int i = 0; i < model->size(); ++i) {
        const TJanelas_Geral &screens = (*model)[i].janelas;
        for (int j = 0; j < screens.size(); ++j) {
            for (TFormPocket *editor : editorsOf(screens[j].indice))
                editor->SetScreenPosition(i, j, screens[j].indice);
        }
    }
}

QTreeWidgetItem *TFormMenu::ScreenNode(int screenId) const
{
    EnsureContent();
    // Returns the first child node whose stored id matches, searching menu by menu. An id of -1
    // finds nothing.
    if (screenId == -1)
        return nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *menu = m_tree->topLevelItem(i);
        for (int j = 0; j < menu->childCount(); ++j) {
            if (menu->child(j)->data(0, StateIndexRole).toInt() == screenId)
                return menu->child(j);
        }
    }
    return nullptr;
}

bool TFormMenu::SelectScreenNode(int screenId)
{
    EnsureContent();
    QTreeWidgetItem *node = ScreenNode(screenId);
    if (!node)
        return false;
    m_tree->setCurrentItem(node);
    return true;
}

void TFormMenu::SetNodeBold(QTreeWidgetItem *node, bool bold)
{
    if (!node)
        return;
    QFont font = node->font(0);
    font.setBold(bold);
    node->setFont(0, font);
}

void TFormMenu::BoldScreenNode(int screenId)
{
    setScreenNodesBold(screenId, true);
}

void TFormMenu::UnboldScreenNode(int screenId)
{
    setScreenNodesBold(screenId, false);
}

// Every node of the screen, should the tree show it more than once.
void TFormMenu::setScreenNodesBold(int screenId, bool bold)
{
    EnsureContent();
    if (screenId == -1)
        return;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *menu = m_tree->topLevelItem(i);
        for (int j = 0; j < menu->childCount(); ++j) {
            if (menu->child(j)->data(0, StateIndexRole).toInt() == screenId)
                SetNodeBold(menu->child(j), bold);
        }
    }
}

bool TFormMenu::ScreenNodeBold(int screenId) const
{
    // Only the first node found for the id is checked.
    const QTreeWidgetItem *node = ScreenNode(screenId);
    return node && node->font(0).bold();
}

// ---------------------------------------------------------------- editors

QList<TFormPocket *> TFormMenu::editorsOf(int screenId) const
{
    // Collects the open editors whose ScreenId matches, skipping null entries. The list is empty
    // when there is no context.
    QList<TFormPocket *> found;
    if (!m_context)
        return found;
    for (TFormPocket *editor : m_context->openScreens()) {
        if (editor && editor->ScreenId() == screenId)
            found.append(editor);
    }
    return found;
}

void TFormMenu::watchEditor(TFormPocket *editor)
{
    // The event filter lets eventFilter see this editor's ActivationChange events.
    connect(editor, &TFormPocket::ModifiedChanged, this, &TFormMenu::editorModifiedChanged, Qt::UniqueConnection);
    editor->installEventFilter(this);
}

// A screen's node is bold while an open editor of it holds edits not
// stored: what a closed editor held is gone with it.
bool TFormMenu::screenHoldsEdits(int screenId) const
{
    for (const TFormPocket *editor : editorsOf(screenId)) {
        // A detached editor's edits do not make the node bold.
        if (editor->Modified() && !editor->Detached())
            return true;
    }
    return false;
}

void TFormMenu::editorModifiedChanged()
{
    // sender() is set only when a signal triggers this slot; any other call fails the cast and
    // does nothing.
    if (auto *editor = qobject_cast<TFormPocket *>(sender()))
        setScreenNodesBold(editor->ScreenId(), screenHoldsEdits(editor->ScreenId()));
}

void TFormMenu::showEditorsEdits()
{
    // A tree not built yet takes the marks when it is.
    if (!ContentBuilt())
        return;
    // Recomputes the bold mark of every screen node from the editors that are still open.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *menu = m_tree->topLevelItem(i);
        for (int j = 0; j < menu->childCount(); ++j) {
            QTreeWidgetItem *screenNode = menu->child(j);
            SetNodeBold(screenNode, screenHoldsEdits(screenNode->data(0, StateIndexRole).toInt()));
        }
    }
}

void TFormMenu::editorActivated(TFormPocket *editor)
{
    // Remembers the editor's position, then points the tree at its screen.
    m_treePosition = TTreePosition{editor->MenuIndex(), editor->ScreenIndex(), editor->ScreenId()};
    SelectScreenNode(editor->ScreenId());
}

void TFormMenu::closeEditorsOf(const QList<int> &screenIds)
{
    // Deleting never asks to store: the editors close unsaved.
    for (int id : screenIds) {
        for (TFormPocket *editor : editorsOf(id)) {
            editor->ClearModified();
            editor->CloseWithoutQuestion();
            if (m_context)
                m_context->removeEditor(editor);
        }
    }
}

bool TFormMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *editor = qobject_cast<TFormPocket *>(watched)) {
        // Acts only when the editor has just become the active window, is attached, and is still
        // one of the context's open editors. Returning false lets the editor handle the event too.
        if (event->type() == QEvent::ActivationChange && editor->isActiveWindow() && !editor->Detached()
            && m_context && m_context->openScreens().contains(editor))
            editorActivated(editor);
        return false;
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress && !m_renaming) {
        auto *key = static_cast<QKeyEvent *>(event);
        // With the keypad flag removed, Ctrl+E matches whatever the flag says; keypad 5 is the
        // only key that needs that flag.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OpenSelectedScreen();
            // Returning true consumes the key, so the tree does not act on it as well.
            return true;
        case Qt::Key_Delete:
            DeleteSelected();
            return true;
        case Qt::Key_5:
            // A plain 5 stays with the tree; only the keypad 5 starts a rename.
            if (key->modifiers() & Qt::KeypadModifier) {
                EditSelectedNode();
                return true;
            }
            break;
        case Qt::Key_E:
            if (modifiers == Qt::ControlModifier) {
                EditSelectedNode();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void TFormMenu::OpenSelectedScreen()
{
    EnsureContent();
    const MenuTreeNode node = SelectedNode();
    // Only screen nodes open; a selected menu node does nothing.
    if (!node.isScreen() || !m_context)
        return;
    // itemOf cannot be null here, because the node came from the selected item.
    const int id = itemOf(node)->data(0, StateIndexRole).toInt();
    m_treePosition = TTreePosition{node.menu, node.screen, id};
    TFormPocket *editor = m_context->openScreenEditor(node.menu, node.screen, id);
    if (!editor)
        return;
    editor->SetColorScheme(ColorScheme());
    watchEditor(editor);
    // The node's bold mark follows this editor's Modified state.
    SetNodeBold(ScreenNode(id), editor->Modified());
}

void TFormMenu::EditSelectedNode()
{
    EnsureContent();
    if (QTreeWidgetItem *item = itemOf(SelectedNode()))
        m_tree->editItem(item);
}

void TFormMenu::renameNode(const MenuTreeNode &node, const QString &text)
{
    TMenu_Geral *model = menus();
    // When RenameNode refuses the text, the item keeps its old text and the project is not marked
    // modified.
    if (!model || !RenameNode(*model, node, text))
        return;
    // Only this node's text follows; the tree is not rebuilt.
    if (QTreeWidgetItem *item = itemOf(node))
        item->setText(0, node.isMenu() ? MenuNodeText(*model, node.menu)
                                       : ScreenNodeText(*model, node.menu, node.screen));
    m_context->markProjectModified();
    // Only menu names appear in the menu pick list, so renaming a screen leaves the list as it is.
    if (node.isMenu())
        m_context->fillMenuPickList();
}

// The project is marked modified before the tree is rebuilt from the model; the pick list is
// refilled only when the caller asks for it.
void TFormMenu::afterStructureChange(bool fillPickList)
{
    m_context->markProjectModified();
    RebuildTree();
    if (fillPickList)
        m_context->fillMenuPickList();
    PreparePopup();
}

void TFormMenu::InsertMenuClick()
{
    EnsureContent();
    if (!menus())
        return;
    TFormInsertMenu *dialog = InsertMenuDialog();
    dialog->setContext(m_context);
    dialog->SetColorScheme(ColorScheme());
    // The model is checked again after the dialog, because a modal loop can replace it.
    if (runModal(*dialog) != QDialog::Accepted || !menus())
        return;
    InsertMenu(m_context->project(), dialog->MenuName());
    afterStructureChange(true);
}

void TFormMenu::InsertScreenClick()
{
    EnsureContent();
    if (!menus())
        return;
    m_context->fillMenuPickList();
    TFormInsertTela *dialog = InsertTelaDialog();
    dialog->setContext(m_context);
    dialog->SetMenuPickList(BuildMenuPickList(*menus()));
    // The dialog offers a menu each time: the selected node's; with none
    // selected, the one the last screen went to, else the main menu.
    int reference = SelectedNode().menu;
    // For example, with nothing selected, a last menu of 3 and only two menus in the model, the
    // reference falls back to 0.
    if (reference < 0)
        reference = m_lastScreenMenu >= 0 && m_lastScreenMenu < menus()->size() ? m_lastScreenMenu : 0;
    dialog->SetReferenceMenu(reference);
    dialog->SetColorScheme(ColorScheme());
    if (runModal(*dialog) != QDialog::Accepted || !menus())
        return;
    const int menu = dialog->ChosenMenu();
    const int screen = InsertScreen(m_context->project(), menu, dialog->ScreenName());
    // A negative result means no screen was inserted, so nothing else changes.
    if (screen < 0)
        return;
    m_lastScreenMenu = menu;
    // Adding a screen leaves the menu names unchanged, so the pick list is not refilled.
    afterStructureChange(false);
    // The new screen is the selected node, where the user looks for it.
    SelectNode({menu, screen});
}

void TFormMenu::MoveUpClick()
{
    EnsureContent();
    moveSelected(-1);
}

void TFormMenu::MoveDownClick()
{
    EnsureContent();
    moveSelected(1);
}

void TFormMenu::moveSelected(int direction)
{
    TMenu_Geral *model = menus();
    const MenuTreeNode node = SelectedNode();
    // The selected screen position must exist in the model before its id is read.
    if (!model || !node.isScreen() || node.screen >= (*model)[node.menu].janelas.size())
        return;
    const int movedId = (*model)[node.menu].janelas[node.screen].indice;
    if (!MoveScreen(*model, node.menu, node.screen, direction))
        return;
    const int otherIndex = node.screen + direction;
    // After the move, the neighbour sits at the old position. For example, moving screen 2 up
    // gives otherIndex 1, and the screen now at position 2 is the neighbour.
    const int otherId = (*model)[node.menu].janelas[node.screen].indice;

    RebuildTree();
    // The moved screen's row has changed, so the rebuilt tree selects it again by its id.
    SelectScreenNode(movedId);
    m_tree->setFocus();
    m_tree->update();
    // Both screens that traded places tell their open editors about their new positions.
    for (TFormPocket *editor : editorsOf(movedId)) {
        editor->SetColorScheme(ColorScheme());
        editor->SetScreenPosition(node.menu, otherIndex, movedId);
    }
    for (TFormPocket *editor : editorsOf(otherId)) {
        editor->SetColorScheme(ColorScheme());
        editor->SetScreenPosition(node.menu, node.screen, otherId);
    }
    m_context->markProjectModified();
    // A copied position could now point at the other screen, so the clipboard is emptied.
    m_clipboard.clear();
    PreparePopup();
}

void TFormMenu::DeleteSelected()
{
    EnsureContent();
    TMenu_Geral *model = menus();
    if (!model)
        return;
    const MenuTreeNode node = SelectedNode();
    MessageService &messages = m_context->messages();
    QList<int> ids;
    // CheckDelete decides the case: a refusal with a warning, a yes-or-no question for a menu or a
    // screen, or nothing to delete.
    switch (CheckDelete(*model, node)) {
    case DeleteCheck::FirstMenu:
        messages.notify(MenuTreeTexts::NoticeCaption, MenuTreeTexts::FirstMenuNotDeleted,
                        MessageService::Icon::Warning);
        return;
    case DeleteCheck::OnlyScreen:
        messages.notify(MenuTreeTexts::NoticeCaption, MenuTreeTexts::OnlyScreenNotDeleted,
                        MessageService::Icon::Warning);
        return;
    case DeleteCheck::ConfirmMenu: {
        const TMyMenu &menu = (*model)[node.menu];
        if (m_context->askUser(MenuTreeTexts::DeleteMenuQuestion(menu.nome)) != MessageService::Yes)
            return;
        // Collects every screen of the menu, so that all of their editors close before the menu is
        // deleted.
        for (const TJanelas &screen : menu.janelas)
            ids << screen.indice;
        break;
    }
    case DeleteCheck::ConfirmScreen: {
        const TMyMenu &menu = (*model)[node.menu];
        const TJanelas &screen = menu.janelas[node.screen];
        if (m_context->askUser(MenuTreeTexts::DeleteScreenQuestion(screen.nome, menu.nome))
            != MessageService::Yes)
            return;
        ids << screen.indice;
        break;
    }
    case DeleteCheck::Nothing:
        return;
    }
    // The editors close before the model loses their screens.
    closeEditorsOf(ids);
    // The model may have been replaced while the question was open.
    model = menus();
    // The node was read before the question; DeleteNode decides whether it still applies.
    if (!model || !DeleteNode(*model, node))
        return;
    // The screens that follow the deleted one have shifted, so their open editors get their new
    // positions.
    UpdateEditorPositions();
    m_clipboard.clear();
    // The pick list is refilled only when a menu was deleted.
    afterStructureChange(node.isMenu());
}

void TFormMenu::DuplicateClick()
{
    EnsureContent();
    if (!menus() || !DuplicateNode(m_context->project(), SelectedNode()))
        return;
    afterStructureChange(true);
}

void TFormMenu::CopyClick()
{
    EnsureContent();
    if (const TMenu_Geral *model = menus())
        CopyNode(*model, SelectedNode(), m_clipboard);
    PreparePopup();
}

void TFormMenu::PasteClick()
{
    EnsureContent();
    const MenuTreeNode node = SelectedNode();
    // Pasting needs a valid clipboard and a selected menu or screen node.
    if (!menus() || !m_clipboard.valid || !(node.isMenu() || node.isScreen()))
        return;
    PasteNode(m_context->project(), node, m_clipboard);
    afterStructureChange(true);
}

void TFormMenu::requestMenuPicture()
{
    const TMenu_Geral *model = menus();
    MenuTreeNode node = SelectedNode();
    if (!model || !(node.isMenu() || node.isScreen()))
        return;
    // On a menu node the menu's first screen stands for it.
    if (node.isMenu())
        node.screen = 0;
    // A menu with no screens, or a node beyond the model, does nothing.
    if (node.menu >= model->size() || node.screen >= (*model)[node.menu].janelas.size())
        return;
    const int screenId = (*model)[node.menu].janelas[node.screen].indice;
    // Emits both the window's signal and the context's signal.
    emit MenuPictureRequested(node.menu, node.screen, screenId);
    // The main window does the work, as for an editor's background command.
    if (m_context)
        emit m_context->backgroundForMenuAsked(node.menu, node.screen, screenId);
}

void TFormMenu::requestProjectPicture()
{
    emit ProjectPictureRequested(0, 0);
    if (m_context && menus())
        emit m_context->backgroundForProjectAsked(0);
}

void TFormMenu::PreparePopup()
{
    if (!ContentBuilt())
        return;
    const MenuTreeNode node = SelectedNode();
    // True only when a menu or screen node is selected.
    const bool selected = node.isMenu() || node.isScreen();
    m_imagemMenu->setVisible(selected);
    if (selected) {
        // "Inserir Menu" is enabled only while a menu node is selected.
        m_inserirMenu->setEnabled(node.isMenu());
        m_duplicar->setText(node.isMenu() ? QStringLiteral("Duplicar Menu") : QStringLiteral("Duplicar Tela"));
        m_copiar->setText(node.isMenu() ? QStringLiteral("Copiar Menu") : QStringLiteral("Copiar Tela"));
    }
    // The caption follows the kind of node on the clipboard; "Colar" is enabled only when the
    // clipboard holds a copy.
    m_colar->setText(m_clipboard.kind == MenuTreeClipboard::Menu ? QStringLiteral("Colar Menu")
                                                                 : QStringLiteral("Colar Tela"));
    m_colar->setEnabled(m_clipboard.valid);
}
