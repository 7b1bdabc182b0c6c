#pragma once

#include "core/model/Types_Zent.h"
#include "core/util/GeralCombo.h"

// The screen-link dialog's state: a menu from the menu pick list, then one of
// its named screens (blank first, sorted by name, each carrying its position).
class ScreenLinkChoice {
public:
    void setMenus(const TMenu_Geral &menus, const TGeralComboList &menuPickList);

    // Preset by the action list editor and read back after "Confirmar".
    int menuIndex = -1;
    int screenIndex = -1;
    int screenId = -1;

    // With a preset screen id, finds its menu and position; an id that no
    // screen has any more leaves nothing chosen.
    void show();
    // A new menu also forgets the screen chosen in the previous one, so a
    // position of another menu can never be returned.
    void chooseMenu(int entry);
    void chooseScreen(int entry);
    // acao 0, menu and screen index, the screen's position in pntcena and
    // the caption "menu | screen" (empty when either is missing).
    void confirm(TFuncoes &record) const;

    const TGeralComboList &menuEntries() const { return m_menuEntries; }
    const TGeralComboList &screenEntries() const { return m_screenEntries; }
    int menuSelection() const;
    int screenSelection() const;

    static TGeralComboList screenEntriesOf(const TMyMenu &menu);
    // "menu name | screen name"; empty when either position is missing.
    static QString formatScreenCaption(const TMenu_Geral &menus, int menu, int screen);

private:
    void fillScreens();
    void forgetScreen();

    TMenu_Geral m_menus;
    TGeralComboList m_menuEntries;
    TGeralComboList m_screenEntries;
};

// Completes a screen link returned by the dialog: pntcena becomes the id of
// the screen at (funcao, subfuncao). False, and the record unchanged, when no
// screen was chosen or that position holds no screen.
bool CompleteScreenLink(TFuncoes &record, int chosenScreenId, const TMenu_Geral &menus);
