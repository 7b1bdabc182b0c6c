#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

// The operations of the menu tree ("Menu de Telas") on the project's menus,
// without any window: node texts, insert, rename, move, duplicate, delete,
// copy and paste, with the refusals the user is told about. The window
// asks its questions and shows its messages; these routines only decide and
// change the model.

namespace MenuTreeTexts {
// Refusals and questions, as the user reads them.
extern const QString NoticeCaption;        // "suiDialog"
extern const QString MenuNameUsed;         // insert-menu dialog
extern const QString NoReferenceMenu;      // insert-screen dialog
extern const QString EmptyScreenName;      // insert-screen dialog
extern const QString ScreenNameUsed;       // insert-screen dialog
extern const QString FirstMenuNotDeleted;  // deleting the first menu
extern const QString OnlyScreenNotDeleted; // deleting a menu's only screen
extern const QString FirstScreenMark;      // " *" after the first screen's name
extern const QString CopyPrefix;           // "Copia "
QString DeleteMenuQuestion(const QString &menuName);
QString DeleteScreenQuestion(const QString &screenName, const QString &menuName);
} // namespace MenuTreeTexts

// The screen last opened from the tree or whose editor was last activated;
// the template library reads it.
struct TTreePosition {
    int menuIndex = 0;
    int screenIndex = 0;
    int screenId = 0;
    bool operator==(const TTreePosition &) const = default;
};

// What "Copiar" remembers: a position, never a copy. It goes stale when
// screens move or are deleted and when another project takes the model's
// place, so it is emptied then.
struct MenuTreeClipboard {
    enum Kind { Menu, Screen };
    bool valid = false;
    Kind kind = Menu;
    int menuIndex = -1;
    int screenIndex = -1;

    void clear() { *this = MenuTreeClipboard(); }
    bool operator==(const MenuTreeClipboard &) const = default;
};

// A node of the tree by its place in the model: a menu node has screen -1.
struct MenuTreeNode {
    int menu = -1;
    int screen = -1;
    bool isMenu() const { return menu >= 0 && screen < 0; }
    bool isScreen() const { return menu >= 0 && screen >= 0; }
    bool operator==(const MenuTreeNode &) const = default;
};

// ---- node texts
// The menu's name, or its index in decimal when it has none.
QString MenuNodeText(const TMenu_Geral &menus, int menuIndex);
// The screen's name; "Tela " and its place counted from 1 when it has
// none; the first screen of the first menu shows " *" after its name.
QString ScreenNodeText(const TMenu_Geral &menus, int menuIndex, int screenIndex);
// Menu name + " | " + screen name; empty when either index is -1 or outside.
QString FormatScreenCaption(const TMenu_Geral &menus, int menuIndex, int screenIndex);
// The text an in-place rename starts from: the bare name, never the mark.
QString NodeEditText(const TMenu_Geral &menus, const MenuTreeNode &node);

// ---- insert
// False, with the refusal in error, when another menu already has that name
// in another letter case. An empty name is accepted.
bool CheckNewMenuName(const TMenu_Geral &menus, const QString &name, QString *error);
// False, with the refusal in error, in this order: no menu chosen (or one
// that is not in the model), an empty name, a name the menu's screens have.
bool CheckNewScreen(const TMenu_Geral &menus, int menuIndex, const QString &name, QString *error);
// Appends a menu of that name holding one screen "Tela 1" with the next
// screen id; the new menu's index.
int InsertMenu(ProjectModel &model, const QString &name);
// Appends a screen of that name with the next screen id to the menu; its
// index in the menu, -1 when the menu is not in the model.
int InsertScreen(ProjectModel &model, int menuIndex, const QString &name);

// ---- rename: the text becomes the name as it is, unchecked.
bool RenameNode(TMenu_Geral &menus, const MenuTreeNode &node, const QString &text);

// ---- move: swaps the screen with its neighbour above (-1) or below (+1);
// false at the edge of its menu or outside the model.
bool MoveScreen(TMenu_Geral &menus, int menuIndex, int screenIndex, int direction);

// ---- delete
enum class DeleteCheck {
    Nothing,       // no node, or one outside the model
    ConfirmMenu,   // ask DeleteMenuQuestion
    ConfirmScreen, // ask DeleteScreenQuestion
    FirstMenu,     // refuse with FirstMenuNotDeleted
    OnlyScreen,    // refuse with OnlyScreenNotDeleted
};
DeleteCheck CheckDelete(const TMenu_Geral &menus, const MenuTreeNode &node);
// Remove one element by moving the later ones down; false (and nothing
// changed) for an index outside the array.
bool RemoveMenuAt(TMenu_Geral &menus, int index);
bool RemoveScreenAt(TJanelas_Geral &screens, int index);
// The deletion itself, after the user said "Sim"; refuses what CheckDelete
// refuses, so a menu never ends empty and the first menu stays.
bool DeleteNode(TMenu_Geral &menus, const MenuTreeNode &node);

// ---- duplicate, copy and paste
// Appends "Copia " + the menu's name with copies of all its screens, each
// with the next screen id; the new menu's index, -1 outside the model.
int DuplicateMenu(ProjectModel &model, int menuIndex);
// Appends a copy of the screen, named "Copia " + its name, with the next
// screen id, to the target menu; its index there, -1 outside the model.
int DuplicateScreen(ProjectModel &model, int menuIndex, int screenIndex, int targetMenu);
// Duplicates the node: a menu as a new menu, a screen into its own menu.
bool DuplicateNode(ProjectModel &model, const MenuTreeNode &node);
// Remembers the node's position; false (clipboard unchanged) without one.
bool CopyNode(const TMenu_Geral &menus, const MenuTreeNode &node, MenuTreeClipboard &clipboard);
// Pastes onto the selected node: a remembered menu as a new menu, a
// remembered screen into the selected screen's menu. False when nothing was
// pasted; a remembered position no longer in the model empties the clipboard.
bool PasteNode(ProjectModel &model, const MenuTreeNode &selected, MenuTreeClipboard &clipboard);
