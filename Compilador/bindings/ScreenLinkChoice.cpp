/*
 * Holds the menu and screen chosen in the screen-link dialog and writes them into an action
 * record. setMenus comes first: it stores the menus and the menu pick list, then rebuilds the
 * screen list for the current menuIndex. show turns a preset screenId into positions. chooseMenu
 * and chooseScreen follow the combos by entry, and menuSelection and screenSelection map positions
 * back to entries. CompleteScreenLink then replaces the position in pntcena with the screen's own
 * indice.
 */
#include "bindings/ScreenLinkChoice.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"

namespace {

// Whether the menus hold a screen at that position.
bool holdsScreen(const TMenu_Geral &menus, int menu, int screen)
{
    // Bounds are checked on both levels, so a negative or stale position is rejected before any
    // indexing.
    return menu >= 0 && menu < menus.size() && screen >= 0 && screen < menus[menu].janelas.size();
}

// The entry chosen in a pick list; null when the choice is outside it.
const TGeralCombo *entryAt(const TGeralComboList &entries, int entry)
{
    return entry >= 0 && entry < entries.size() ? &entries[entry] : nullptr;
}

// The entry of a pick list that points to a position; -1 for none.
int entryOf(const TGeralComboList &entries, int index)
{
    // A negative position skips the search and yields -1.
    return index >= 0 ? FindGeralComboIndex(entries, index) : -1;
}

} // namespace

void ScreenLinkChoice::setMenus(const TMenu_Geral &menus, const TGeralComboList &menuPickList)
{
    m_menus = menus;
    m_menuEntries = menuPickList;
    fillScreens();
}

TGeralComboList ScreenLinkChoice::screenEntriesOf(const TMyMenu &menu)
{
    // Each screen's position is both its index and its value, and unnamed screens are left out.
    // For example, screens named B, empty and A give entries for A with index 2 and B with index
    // 0.
    TGeralComboList list{TGeralCombo(QString(), -1, -1)};
    for (int i = 0; i < menu.janelas.size(); ++i)
        if (!menu.janelas[i].nome.isEmpty())
            list.append(TGeralCombo(menu.janelas[i].nome, i, i));
    SortGeralCombos(list);
    return list;
}

QString ScreenLinkChoice::formatScreenCaption(const TMenu_Geral &menus, int menu, int screen)
{
    if (!holdsScreen(menus, menu, screen))
        return {};
    return JoinReference(menus[menu].nome, menus[menu].janelas[screen].nome);
}

void ScreenLinkChoice::fillScreens()
{
    // An unset or stale menuIndex leaves the screen list empty instead of indexing out of range.
    if (menuIndex >= 0 && menuIndex < m_menus.size())
        m_screenEntries = screenEntriesOf(m_menus[menuIndex]);
    else
        m_screenEntries.clear();
}

void ScreenLinkChoice::forgetScreen()
{
    screenIndex = -1;
    screenId = -1;
}

void ScreenLinkChoice::show()
{
    // -1 means no preset, so the positions stay as the caller set them.
    if (screenId != -1) {
        const ScreenPosition at = FindScreenPosition(m_menus, screenId);
        if (at.isValid()) {
            menuIndex = at.menu;
            screenIndex = at.screen;
        } else {
            // The id is gone, so menu, screen and id are all cleared and confirm writes -1
            // positions.
            menuIndex = -1;
            forgetScreen();
        }
    }
    fillScreens();
}

void ScreenLinkChoice::chooseMenu(int entry)
{
    // An entry outside the list, such as -1, is ignored and the current choice stays.
    if (const TGeralCombo *chosen = entryAt(m_menuEntries, entry)) {
        menuIndex = chosen->index;
        forgetScreen();
        fillScreens();
    }
}

void ScreenLinkChoice::chooseScreen(int entry)
{
    if (const TGeralCombo *chosen = entryAt(m_screenEntries, entry)) {
        screenIndex = chosen->index;
        // The position is stored here, not the screen's indice. CompleteScreenLink only compares
        // this value with -1 and reads the real id from the menus.
        screenId = screenIndex;
    }
}

int ScreenLinkChoice::menuSelection() const
{
    return entryOf(m_menuEntries, menuIndex);
}

int ScreenLinkChoice::screenSelection() const
{
    return entryOf(m_screenEntries, screenIndex);
}

void ScreenLinkChoice::confirm(TFuncoes &record) const
{
    record.acao = ActionScreen;
    record.funcao = menuIndex;
    record.subfuncao = screenIndex;
    // pntcena holds the position for now; CompleteScreenLink swaps it for the screen's indice.
    record.pntcena = screenIndex;
    record.descricao = formatScreenCaption(m_menus, menuIndex, screenIndex);
}

bool CompleteScreenLink(TFuncoes &record, int chosenScreenId, const TMenu_Geral &menus)
{
    if (chosenScreenId == -1)
        return false;
    const int menu = record.funcao;
    const int screen = record.subfuncao;
    if (!holdsScreen(menus, menu, screen))
        return false;
    // For example, menu 1 and screen 2 whose janelas[2].indice is 17 leave pntcena at 17.
    record.pntcena = menus[menu].janelas[screen].indice;
    return true;
}
