/*
 * Implements the menu-tree routines over a ProjectModel's menus. Each public routine first checks
 * its indices with hasMenu, hasScreen or inModel, and answers false, -1 or an empty text when the
 * place is not in the arrays, so the window may pass -1 or stale positions. Inserts and duplicates
 * draw screen ids from the model's ScreenSeed through nextScreenId. CheckDelete decides both the
 * window's question and DeleteNode's refusal, so the two always agree. Copy stores only indices in
 * MenuTreeClipboard, and PasteNode checks them again and duplicates at paste time.
 */
#include "editors/MenuTreeOperations.h"

#include "core/model/ModelRoutines.h"
#include "core/model/ScreenObjectKinds.h"

namespace MenuTreeTexts {
const QString NoticeCaption = QStringLiteral("suiDialog");
const QString MenuNameUsed =
    QStringLiteral("Já existe um menu com esse nome escolhido, escolha outro e tente novamente.");
const QString NoReferenceMenu = QStringLiteral("Selecione um Menu de Referência.");
const QString EmptyScreenName = QStringLiteral("Insira um nome para a Tela.");
const QString ScreenNameUsed =
    QStringLiteral("Já existe uma tela neste menu com esse nome, insira um novo nome e tente novamente.");
const QString FirstMenuNotDeleted = QStringLiteral("O menu principal não pode ser excluído!");
const QString OnlyScreenNotDeleted = QStringLiteral("Não é permitido a exclusão da primeira tela do menu principal!");
// Added only by ScreenNodeText, and only to a named first screen of the first menu.
const QString FirstScreenMark = QStringLiteral(" *");
// DuplicateMenu puts this before the menu's name only, while DuplicateScreen puts it before the
// screen's name.
const QString CopyPrefix = QStringLiteral("Copia ");

QString DeleteMenuQuestion(const QString &menuName)
{
    return QStringLiteral("Você deseja excluir o menu ") + menuName + QStringLiteral(" assim como suas telas?");
}

QString DeleteScreenQuestion(const QString &screenName, const QString &menuName)
{
    return QStringLiteral("Você deseja excluir a tela ") + screenName + QStringLiteral(" do menu ") + menuName
        + QStringLiteral(" ?");
}
} // namespace MenuTreeTexts

namespace {

bool hasMenu(const TMenu_Geral &menus, int menuIndex)
{
    return menuIndex >= 0 && menuIndex < menus.size();
}

bool hasScreen(const TMenu_Geral &menus, int menuIndex, int screenIndex)
{
    return hasMenu(menus, menuIndex) && screenIndex >= 0 && screenIndex < menus[menuIndex].janelas.size();
}

// A node with a negative menu is neither a menu nor a screen, so it is never in the model; {menu
// 2, screen -1} checks menu 2 alone.
bool inModel(const TMenu_Geral &menus, const MenuTreeNode &node)
{
    if (node.isMenu())
        return hasMenu(menus, node.menu);
    return node.isScreen() && hasScreen(menus, node.menu, node.screen);
}

int nextScreenId(ProjectModel &model)
{
    // Pre-increment, so the seed always holds the last id handed out: a seed of 5 yields 6 and
    // stores 6.
    return ++model.ScreenSeed;
}

// Every control of a screen names the screen that holds it; a copy's
// controls must name the copy.
void pointObjectsAt(TJanelas &screen, int screenId)
{
    ForEachScreenObject(screen, [screenId](auto &object) { RecordScreenId(object) = screenId; });
}

TJanelas copyOfScreen(const TJanelas &source, const QString &name, int screenId)
{
    // The whole screen is copied, controls included; only its name, id, dup flag and its controls'
    // screen ids are then set apart from the source.
    TJanelas copy = source;
    copy.nome = name;
    copy.indice = screenId;
    copy.dup = false;
    pointObjectsAt(copy, screenId);
    return copy;
}

} // namespace

// ---------------------------------------------------------------- node texts

QString MenuNodeText(const TMenu_Geral &menus, int menuIndex)
{
    if (!hasMenu(menus, menuIndex))
        return {};
    const QString &name = menus[menuIndex].nome;
    // Indices count from 0, so an unnamed fourth menu shows "3".
    return name.isEmpty() ? QString::number(menuIndex) : name;
}

QString ScreenNodeText(const TMenu_Geral &menus, int menuIndex, int screenIndex)
{
    if (!hasScreen(menus, menuIndex, screenIndex))
        return {};
    const QString &name = menus[menuIndex].janelas[screenIndex].nome;
    // Counted from 1: an unnamed screen at index 0 shows "Tela 1", and never gets the first-screen
    // mark.
    if (name.isEmpty())
        return QStringLiteral("Tela ") + QString::number(screenIndex + 1);
    if (menuIndex == 0 && screenIndex == 0)
        return name + MenuTreeTexts::FirstScreenMark;
    return name;
}

QString FormatScreenCaption(const TMenu_Geral &menus, int menuIndex, int screenIndex)
{
    if (!hasScreen(menus, menuIndex, screenIndex))
        return {};
    // Names are joined as they are, so an unnamed menu gives a caption beginning with " | ".
    return menus[menuIndex].nome + QStringLiteral(" | ") + menus[menuIndex].janelas[screenIndex].nome;
}

QString NodeEditText(const TMenu_Geral &menus, const MenuTreeNode &node)
{
    if (!inModel(menus, node))
        return {};
    if (node.isMenu())
        return menus[node.menu].nome;
    // The stored name, which is empty for an unnamed node rather than the "Tela n" text the tree
    // shows.
    return menus[node.menu].janelas[node.screen].nome;
}

// ---------------------------------------------------------------- insert

bool CheckNewMenuName(const TMenu_Geral &menus, const QString &name, QString *error)
{
    // An unnamed menu shows its index, so another unnamed one is no clash.
    if (!name.isEmpty() && MenuNameExists(menus, name)) {
        if (error)
            *error = MenuTreeTexts::MenuNameUsed;
        return false;
    }
    return true;
}

bool CheckNewScreen(const TMenu_Geral &menus, int menuIndex, const QString &name, QString *error)
{
    // The checks run in order and the first failure wins: an invalid menu with an empty name
    // reports NoReferenceMenu. Only the target menu's screens are searched, so another menu may
    // hold the same screen name.
    QString refusal;
    if (!hasMenu(menus, menuIndex))
        refusal = MenuTreeTexts::NoReferenceMenu;
    else if (name.isEmpty())
        refusal = MenuTreeTexts::EmptyScreenName;
    else if (ScreenNameExists(menus[menuIndex].janelas, name))
        refusal = MenuTreeTexts::ScreenNameUsed;
    if (refusal.isEmpty())
        return true;
    if (error)
        *error = refusal;
    return false;
}

int InsertMenu(ProjectModel &model, const QString &name)
{
    // The name is not checked here; CheckNewMenuName is the check the caller runs first.
    const int menuIndex = AppendProjectMenu(model.menus);
    TMyMenu &menu = model.menus[menuIndex];
    menu.nome = name;
    const int screenIndex = AppendScreen(menu.janelas);
    TJanelas &screen = menu.janelas[screenIndex];
    screen.nome = QStringLiteral("Tela 1");
    // The menu's first screen takes the next id just like any inserted screen.
    screen.indice = nextScreenId(model);
    screen.cor = clWhite;
    return menuIndex;
}

int InsertScreen(ProjectModel &model, int menuIndex, const QString &name)
{
    // The name is not checked here; CheckNewScreen does that.
    if (!hasMenu(model.menus, menuIndex))
        return -1;
    TJanelas_Geral &screens = model.menus[menuIndex].janelas;
    const int screenIndex = AppendScreen(screens);
    TJanelas &screen = screens[screenIndex];
    screen.nome = name;
    screen.indice = nextScreenId(model);
    screen.cor = clWhite;
    return screenIndex;
}

// ---------------------------------------------------------------- rename, move

bool RenameNode(TMenu_Geral &menus, const MenuTreeNode &node, const QString &text)
{
    // No check for empty or repeated names: any text becomes the name.
    if (!inModel(menus, node))
        return false;
    if (node.isMenu())
        menus[node.menu].nome = text;
    else
        menus[node.menu].janelas[node.screen].nome = text;
    return true;
}

bool MoveScreen(TMenu_Geral &menus, int menuIndex, int screenIndex, int direction)
{
    // Only a step of exactly one place is allowed; 2 or 0 is refused.
    if (!hasScreen(menus, menuIndex, screenIndex) || (direction != -1 && direction != 1))
        return false;
    // At either edge the neighbour falls outside: screen 0 with -1 gives -1, the last of three
    // screens with +1 gives 3, and both are refused.
    const int other = screenIndex + direction;
    if (!hasScreen(menus, menuIndex, other))
        return false;
    // The screens trade places with their ids and controls, so a clipboard holding either index
    // now names the other screen.
    menus[menuIndex].janelas.swapItemsAt(screenIndex, other);
    return true;
}

// ---------------------------------------------------------------- delete

DeleteCheck CheckDelete(const TMenu_Geral &menus, const MenuTreeNode &node)
{
    if (!inModel(menus, node))
        return DeleteCheck::Nothing;
    if (node.isMenu())
        return node.menu == 0 ? DeleteCheck::FirstMenu : DeleteCheck::ConfirmMenu;
    // This applies to every menu, not only the first: no menu's single screen is deleted.
    return menus[node.menu].janelas.size() == 1 ? DeleteCheck::OnlyScreen : DeleteCheck::ConfirmScreen;
}

bool RemoveMenuAt(TMenu_Geral &menus, int index)
{
    if (!hasMenu(menus, index))
        return false;
    menus.removeAt(index);
    return true;
}

bool RemoveScreenAt(TJanelas_Geral &screens, int index)
{
    if (index < 0 || index >= screens.size())
        return false;
    screens.removeAt(index);
    return true;
}

bool DeleteNode(TMenu_Geral &menus, const MenuTreeNode &node)
{
    // FirstMenu, OnlyScreen and Nothing all reach the default branch, so a refused node is never
    // removed.
    switch (CheckDelete(menus, node)) {
    case DeleteCheck::ConfirmMenu:
        return RemoveMenuAt(menus, node.menu);
    case DeleteCheck::ConfirmScreen:
        // CheckDelete has already proved node.menu and node.screen are in range.
        return RemoveScreenAt(menus[node.menu].janelas, node.screen);
    default:
        return false;
    }
}

// ---------------------------------------------------------------- duplicate, copy, paste

int DuplicateMenu(ProjectModel &model, int menuIndex)
{
    if (!hasMenu(model.menus, menuIndex))
        return -1;
    // The source is copied first: appending may move the array.
    const TMyMenu source = model.menus[menuIndex];
    const int copyIndex = AppendProjectMenu(model.menus);
    TMyMenu &copy = model.menus[copyIndex];
    copy.nome = MenuTreeTexts::CopyPrefix + source.nome;
    // The screens keep their own names; only the menu gets "Copia ". Ids follow the source order:
    // with a seed of 10, three screens get 11, 12 and 13.
    for (const TJanelas &screen : source.janelas)
        copy.janelas.append(copyOfScreen(screen, screen.nome, nextScreenId(model)));
    return copyIndex;
}

int DuplicateScreen(ProjectModel &model, int menuIndex, int screenIndex, int targetMenu)
{
    if (!hasScreen(model.menus, menuIndex, screenIndex) || !hasMenu(model.menus, targetMenu))
        return -1;
    // The copy is made before the append, since source refers into the same arrays, which the
    // append may move when targetMenu is menuIndex.
    const TJanelas &source = model.menus[menuIndex].janelas[screenIndex];
    const TJanelas copy = copyOfScreen(source, MenuTreeTexts::CopyPrefix + source.nome, nextScreenId(model));
    TJanelas_Geral &screens = model.menus[targetMenu].janelas;
    screens.append(copy);
    // The copy was appended last, so its index is one less than the new size.
    return int(screens.size() - 1);
}

bool DuplicateNode(ProjectModel &model, const MenuTreeNode &node)
{
    if (node.isMenu())
        return DuplicateMenu(model, node.menu) >= 0;
    if (node.isScreen())
        return DuplicateScreen(model, node.menu, node.screen, node.menu) >= 0;
    return false;
}

bool CopyNode(const TMenu_Geral &menus, const MenuTreeNode &node, MenuTreeClipboard &clipboard)
{
    if (!inModel(menus, node))
        return false;
    clipboard.valid = true;
    clipboard.kind = node.isMenu() ? MenuTreeClipboard::Menu : MenuTreeClipboard::Screen;
    clipboard.menuIndex = node.menu;
    // A menu entry stores -1, matching MenuTreeNode's menu form.
    clipboard.screenIndex = node.isMenu() ? -1 : node.screen;
    return true;
}

bool PasteNode(ProjectModel &model, const MenuTreeNode &selected, MenuTreeClipboard &clipboard)
{
    // Even a menu paste needs a selected node in the model, though the new menu is always appended
    // at the end.
    if (!clipboard.valid || !inModel(model.menus, selected))
        return false;
    if (clipboard.kind == MenuTreeClipboard::Menu) {
        if (!hasMenu(model.menus, clipboard.menuIndex)) {
            clipboard.clear();
            return false;
        }
        return DuplicateMenu(model, clipboard.menuIndex) >= 0;
    }
    // This stale check runs before the selection-type check, so a stale screen entry is cleared
    // even when a menu node is selected.
    if (!hasScreen(model.menus, clipboard.menuIndex, clipboard.screenIndex)) {
        clipboard.clear();
        return false;
    }
    // Pasting a screen onto a menu node is refused, and the clipboard is kept for a later paste.
    if (!selected.isScreen())
        return false;
    return DuplicateScreen(model, clipboard.menuIndex, clipboard.screenIndex, selected.menu) >= 0;
}
