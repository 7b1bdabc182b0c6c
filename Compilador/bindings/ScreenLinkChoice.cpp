#include "bindings/ScreenLinkChoice.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"

void ScreenLinkChoice::SetMenus(const TMenu_Geral &menus, const TGeralComboList &menuPickList)
{
    m_menus = menus;
    m_menuEntries = menuPickList;
    fillScreens();
}

TGeralComboList ScreenLinkChoice::ScreenEntriesOf(const TMyMenu &menu)
{
    TGeralComboList list{TGeralCombo(QString(), -1, -1)};
    for (int i = 0; i < menu.janelas.size(); ++i)
        if (!menu.janelas[i].nome.isEmpty())
            list.append(TGeralCombo(menu.janelas[i].nome, i, i));
    SortGeralCombos(list);
    return list;
}

QString ScreenLinkChoice::FormatScreenCaption(const TMenu_Geral &menus, int menu, int screen)
{
    if (menu < 0 || menu >= menus.size() || screen < 0 || screen >= menus[menu].janelas.size())
        return {};
    return JoinReference(menus[menu].nome, menus[menu].janelas[screen].nome);
}

void ScreenLinkChoice::fillScreens()
{
    if (menuIndex >= 0 && menuIndex < m_menus.size())
        m_screenEntries = ScreenEntriesOf(m_menus[menuIndex]);
    else
        m_screenEntries.clear();
}

void ScreenLinkChoice::Show()
{
    if (screenId != -1) {
        const ScreenPosition at = FindScreenPosition(m_menus, screenId);
        if (at.isValid()) {
            menuIndex = at.menu;
            screenIndex = at.screen;
        } else {
            screenId = -1;
            menuIndex = -1;
            screenIndex = -1;
        }
    }
    fillScreens();
}

void ScreenLinkChoice::ChooseMenu(int entry)
{
    if (entry < 0 || entry >= m_menuEntries.size())
        return;
    menuIndex = m_menuEntries[entry].index;
    screenIndex = -1;
    screenId = -1;
    fillScreens();
}

void ScreenLinkChoice::ChooseScreen(int entry)
{
    if (entry < 0 || entry >= m_screenEntries.size())
        return;
    screenIndex = m_screenEntries[entry].index;
    screenId = screenIndex;
}

int ScreenLinkChoice::MenuSelection() const
{
    for (int i = 0; i < m_menuEntries.size(); ++i)
        if (m_menuEntries[i].index == menuIndex && menuIndex >= 0)
            return i;
    return -1;
}

int ScreenLinkChoice::ScreenSelection() const
{
    for (int i = 0; i < m_screenEntries.size(); ++i)
        if (m_screenEntries[i].index == screenIndex && screenIndex >= 0)
            return i;
    return -1;
}

void ScreenLinkChoice::Confirm(TFuncoes &record) const
{
    record.acao = ActionScreen;
    record.funcao = menuIndex;
    record.subfuncao = screenIndex;
    record.pntcena = screenIndex;
    record.descricao = FormatScreenCaption(m_menus, menuIndex, screenIndex);
}

bool CompleteScreenLink(TFuncoes &record, int chosenScreenId, const TMenu_Geral &menus)
{
    if (chosenScreenId == -1)
        return false;
    const int menu = record.funcao;
    const int screen = record.subfuncao;
    if (menu < 0 || menu >= menus.size() || screen < 0 || screen >= menus[menu].janelas.size())
        return false;
    record.pntcena = menus[menu].janelas[screen].indice;
    return true;
}
