#pragma once

#include "editors/MenuTreeOperations.h"
#include "platform/widgets/SchemedLazyWindow.h"

#include <QColor>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

#include <functional>

class EditingContext;
class QAction;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFormInsertMenu;
class TFormInsertTela;
class TFormPocket;
class TipoTemplate;

// "Menu de Telas": the project's menus and their screens as a two-level
// tree, where the user inserts, renames, moves, duplicates, deletes, copies
// and pastes them and opens a screen in its editor. It works on the open
// project's menus through the editing context and marks the project
// modified after every change.
class TFormMenu : public SchemedLazyWindow<QWidget> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    // Data roles of the tree's nodes.
    enum NodeRole {
        StateIndexRole = Qt::UserRole,  // a screen node's screen id; -1 on menu nodes
        ImageIndexRole,                 // 0 menu, 1 screen
        SelectedIndexRole,              // 2
    };
    static constexpr int TreeIndent = 35;

    using ModalRunner = std::function<int(QDialog &)>;

    explicit TFormMenu(QWidget *parent = nullptr);
    ~TFormMenu() override;

    void SetContext(EditingContext *context);
    EditingContext *Context() const { return m_context; }
    // The two dialogs the window asks with; it makes its own when none are given.
    void SetInsertDialogs(TFormInsertMenu *insertMenu, TFormInsertTela *insertTela);
    TFormInsertMenu *InsertMenuDialog();
    TFormInsertTela *InsertTelaDialog();
    // Shows a dialog modally and gives its result; tests drive it instead.
    void SetModalRunner(ModalRunner runner);

    QColor LabelColor() const;

    TTreePosition &TreePosition() { return m_treePosition; }
    TipoTemplate *Template() const { return m_template; }
    const MenuTreeClipboard &Clipboard() const { return m_clipboard; }

    // ---- the tree, as the main window rebuilds and points it
    QTreeWidget *TreeView1() const { EnsureContent(); return m_tree; }
    void RebuildTree();
    // Stores each open editor's current place (after menus or screens moved).
    void UpdateEditorPositions();
    // Selects the first node carrying that screen id; false when none does.
    bool SelectScreenNode(int screenId);
    void SetNodeBold(QTreeWidgetItem *node, bool bold);
    void BoldScreenNode(int screenId);
    void UnboldScreenNode(int screenId);
    bool ScreenNodeBold(int screenId) const;
    QTreeWidgetItem *ScreenNode(int screenId) const;
    // The selected node's place in the model.
    MenuTreeNode SelectedNode() const;
    bool SelectNode(const MenuTreeNode &node);

    // ---- commands
    QToolBar *ToolBar() const { EnsureContent(); return m_toolBar; }
    QAction *InsereMenuButton() const { EnsureContent(); return m_insereMenu; }
    QAction *InsereTelaButton() const { EnsureContent(); return m_insereTela; }
    QAction *MoverCimaButton() const { EnsureContent(); return m_moverCimaButton; }
    QAction *MoverBaixoButton() const { EnsureContent(); return m_moverBaixoButton; }
    QMenu *PopupMenu() const { EnsureContent(); return m_popup; }
    QAction *InserirMenu1() const { EnsureContent(); return m_inserirMenu; }
    QAction *InserirTela1() const { EnsureContent(); return m_inserirTela; }
    QAction *MoverCima1() const { EnsureContent(); return m_moverCima; }
    QAction *MoverBaixo1() const { EnsureContent(); return m_moverBaixo; }
    QAction *ImagemMenu1() const { EnsureContent(); return m_imagemMenu; }
    QAction *ImagemProjeto1() const { EnsureContent(); return m_imagemProjeto; }
    QAction *Duplicar1() const { EnsureContent(); return m_duplicar; }
    QAction *Copiar1() const { EnsureContent(); return m_copiar; }
    QAction *Colar1() const { EnsureContent(); return m_colar; }

public slots:
    void OpenSelectedScreen();
    void InsertMenuClick();
    void InsertScreenClick();
    void MoveUpClick();
    void MoveDownClick();
    void DeleteSelected();
    void DuplicateClick();
    void CopyClick();
    void PasteClick();
    void EditSelectedNode();
    // Captions and states of the pop-up entries for the selected node.
    void PreparePopup();

signals:
    // "Imagem Menu": one background picture for every screen of a menu.
    void MenuPictureRequested(int menuIndex, int screenIndex, int screenId);
    // "Imagem Projeto": one background picture for every screen.
    void ProjectPictureRequested(int menuIndex, int screenIndex);

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class MenuTreeDelegate;

    void buildCommands();
    QAction *popupAction(const QString &name, const QString &caption, const QKeySequence &shortcut,
                         void (TFormMenu::*handler)());
    MenuTreeNode nodeOf(const QTreeWidgetItem *item) const;
    QTreeWidgetItem *itemOf(const MenuTreeNode &node) const;
    void renameNode(const MenuTreeNode &node, const QString &text);
    void moveSelected(int direction);
    void setScreenNodesBold(int screenId, bool bold);
    void closeEditorsOf(const QList<int> &screenIds);
    QList<TFormPocket *> editorsOf(int screenId) const;
    void watchEditor(TFormPocket *editor);
    void editorModifiedChanged();
    bool screenHoldsEdits(int screenId) const;
    void showEditorsEdits();
    void editorActivated(TFormPocket *editor);
    void afterStructureChange(bool fillPickList);
    void requestMenuPicture();
    void requestProjectPicture();
    int runModal(QDialog &dialog);
    TMenu_Geral *menus() const;

    QPointer<EditingContext> m_context;
    ModalRunner m_modalRunner;
    QPointer<TFormInsertMenu> m_insertMenuDialog;
    QPointer<TFormInsertTela> m_insertTelaDialog;
    bool m_renaming = false;
    TTreePosition m_treePosition;
    MenuTreeClipboard m_clipboard;
    // The menu the last screen inserted went to; -1 before one in this project.
    int m_lastScreenMenu = -1;
    TipoTemplate *m_template;

    QFrame *m_panel = nullptr;
    QLabel *m_label = nullptr;
    QToolBar *m_toolBar = nullptr;
    QTreeWidget *m_tree = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_insereMenu = nullptr;
    QAction *m_insereTela = nullptr;
    QAction *m_moverCimaButton = nullptr;
    QAction *m_moverBaixoButton = nullptr;
    QAction *m_inserirMenu = nullptr;
    QAction *m_inserirTela = nullptr;
    QAction *m_moverCima = nullptr;
    QAction *m_moverBaixo = nullptr;
    QAction *m_imagemMenu = nullptr;
    QAction *m_imagemProjeto = nullptr;
    QAction *m_duplicar = nullptr;
    QAction *m_copiar = nullptr;
    QAction *m_colar = nullptr;
};
