#pragma once

#include "core/util/GeralCombo.h"

#include "editors/forms/MenuTreeNameDialog.h"

class QComboBox;

// "Inserir nova Tela ao Menu": asks the menu and the name of a new screen.
// "OK" refuses, in this order, no menu chosen, an empty name and a name that
// a screen of that menu already has in any letter case.
class TFormInsertTela : public MenuTreeNameDialog {
    Q_OBJECT
public:
    explicit TFormInsertTela(QWidget *parent = nullptr);

    // The menu pick list: a blank entry, then the menus by name.
    void SetMenuPickList(const TGeralComboList &menus);
    // The menu the dialog opens with as its reference (the one selected in
    // the tree); -1 opens on the blank entry.
    void SetReferenceMenu(int menuIndex) { m_referenceMenu = menuIndex; }
    // The menu index of the chosen entry; -1 for none or the blank one.
    int ChosenMenu() const { return m_chosenMenu; }
    QString ScreenName() const;

    QComboBox *ComboBoxMenu() const { EnsureContent(); return m_menus; }

protected slots:
    void okClick() override;

protected:
    void BuildContent() override;
    void showEvent(QShowEvent *event) override;

private:
    void menuChosen(int entry);

    int m_chosenMenu = -1;
    int m_referenceMenu = -1;
    TGeralComboList m_pickList;
    QComboBox *m_menus = nullptr;
};
