/*
 * A modal dialog for adding a screen to a menu: it offers a combo box of menus and a name field.
 * SetMenuPickList keeps a copy of the pick list beside the combo box, so that a combo row can be
 * mapped back to a menu index. Each time the dialog is shown it selects the reference menu and
 * empties the name. OK hands the model, the chosen menu and the name to CheckNewScreen, and
 * accepts only when that check passes.
 */
#include "editors/forms/Form_InsertTela.h"

#include "editors/MenuTreeOperations.h"
#include "editors/forms/EditingContext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TFormInsertTela::TFormInsertTela(QWidget *parent) : MenuTreeNameDialog(parent)
{
    setObjectName(QStringLiteral("FormInsertTela"));
    setWindowTitle(QStringLiteral("Inserir nova Tela ao Menu"));
    resize(320, 200);
}

void TFormInsertTela::BuildContent()
{
    buildFrame();
    m_menus = new QComboBox(panel());
    m_menus->setObjectName(QStringLiteral("ComboBoxMenu"));
    auto *menuLabel = new QLabel(QStringLiteral("Menu de Referência:"), panel());
    menuLabel->setObjectName(QStringLiteral("Label1"));
    auto *nameLabel = new QLabel(QStringLiteral("Nome da Tela:"), panel());
    nameLabel->setObjectName(QStringLiteral("Label2"));
    placeFields({menuLabel, m_menus, nameLabel}, {menuLabel, nameLabel});
    connect(m_menus, &QComboBox::currentIndexChanged, this, &TFormInsertTela::menuChosen);
}

void TFormInsertTela::SetMenuPickList(const TGeralComboList &menus)
{
    EnsureContent();
    m_pickList = menus;
    m_menus->clear();
    for (const TGeralCombo &entry : menus)
        m_menus->addItem(entry.text);
    // Leaves no row current until showEvent picks the reference menu's row.
    m_menus->setCurrentIndex(-1);
}

QString TFormInsertTela::ScreenName() const
{
    EnsureContent();
    return m_name->text();
}

void TFormInsertTela::menuChosen(int entry)
{
    // Maps a combo row to the menu index stored in that pick-list entry. A row outside the list,
    // such as -1 after a clear, gives -1.
    m_chosenMenu = entry >= 0 && entry < m_pickList.size() ? m_pickList[entry].index : -1;
}

// The name is emptied when the dialog opens only: a refusal's message box
// gives the activation back, and what the user typed must stay.
void TFormInsertTela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    int entry = -1;
    for (int i = 0; i < m_pickList.size(); ++i) {
        if (m_referenceMenu >= 0 && m_pickList[i].index == m_referenceMenu) {
            entry = i;
            break;
        }
    }
    // When the index is unchanged, setCurrentIndex emits no currentIndexChanged. The direct call
    // to menuChosen below keeps m_chosenMenu right in that case as well.
    m_menus->setCurrentIndex(entry);
    menuChosen(entry);
    m_name->clear();
    // A name typed as soon as the dialog opens goes into its field.
    m_name->setFocus();
}

void TFormInsertTela::okClick()
{
    EnsureContent();
    // Without a context there is no model to check against, so OK does nothing and the dialog
    // stays open.
    if (!m_context)
        return;
    QString refusal;
    // On a refusal the dialog stays open with its fields as they are, so the user can correct
    // them.
    if (!CheckNewScreen(m_context->menuW(), m_chosenMenu, ScreenName(), &refusal)) {
        m_context->messages().notify(MenuTreeTexts::NoticeCaption, refusal, MessageService::Icon::Warning);
        return;
    }
    accept();
}
