// The main window's side of the menu tree: the routines other windows call
// to rebuild and point the tree, the wiring of the menu window with its
// dialogs, and its place below the ribbon at start-up.

#include "app/Form_Main.h"

#include "app/ToolWindowPlacement.h"
#include "designer/forms/Form_Components.h"
#include "editors/MenuTreeOperations.h"
#include "editors/forms/Form_InsertMenu.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Menu.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowPlacement.h"

#include <algorithm>

void TForm1::connectMenuTree()
{
    // The tree opens editors through this window's own routine.
    m_context.setScreenEditorOpener(
        [this](int menuIndex, int screenIndex, int screenId) { return OpenScreenEditor(menuIndex, screenIndex, screenId); });
    // Editors open below the ribbon when they fit there.
    m_context.setEditorArea([this] { return belowRibbon(); });
    // Every load, revert, new project and import shows the project's menus anew.
    connect(&m_session, &ProjectSession::modelReplaced, this, &TForm1::RebuildMenuTree);
    connect(&m_session, &ProjectSession::configurationImported, this, &TForm1::RebuildMenuTree);
}

void TForm1::ConnectMenuWindow()
{
    TFormMenu *menu = m_peers.FormMenu;
    if (!menu)
        return;
    if (m_peers.FormInsertMenu)
        m_peers.FormInsertMenu->setContext(&m_context);
    if (m_peers.FormInsertTela)
        m_peers.FormInsertTela->setContext(&m_context);
    menu->SetInsertDialogs(m_peers.FormInsertMenu, m_peers.FormInsertTela);
    menu->SetModalRunner([this](QDialog &dialog) { return RunModal(dialog); });
    menu->SetContext(&m_context);
}

QRect TForm1::belowRibbon() const
{
    QRect area = WorkAreaOf(this);
    area.setTop(std::max(area.top(), ScreenBottomOf(m_ribbon) + 4));
    return area;
}

void TForm1::showMenuWindow(bool withScheme)
{
    if (TFormMenu *menu = m_peers.FormMenu)
        showToolWindow(menu, toolWindowPlaces().menuWindow,
                       withScheme ? [menu](int code) { menu->SetColorScheme(code); } : SchemeSetter());
}

void TForm1::RebuildMenuTree()
{
    if (TFormMenu *menu = m_peers.FormMenu)
        menu->RebuildTree();
}

void TForm1::UpdateEditorPositions()
{
    if (TFormMenu *menu = m_peers.FormMenu)
        menu->UpdateEditorPositions();
}

bool TForm1::TreeView_Janela_Aponta(int screenId)
{
    TFormMenu *menu = m_peers.FormMenu;
    return menu && menu->SelectScreenNode(screenId);
}

QString TForm1::FormatScreenCaption(int menuIndex, int screenIndex) const
{
    return ::FormatScreenCaption(MenuR(), menuIndex, screenIndex);
}

