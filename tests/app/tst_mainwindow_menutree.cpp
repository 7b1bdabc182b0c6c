#include "MainWindowFixture.h"
#include "ZentTest.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "app/FrameProjeto.h"
#include "app/ToolWindowPlacement.h"
#include "controls/widgets/ScreenControl.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/SpecialFolders.h"
#include "designer/forms/Form_Components.h"
#include "designer/widgets/DsnMlRegister.h"
#include "editors/forms/Form_InsertMenu.h"
#include "editors/forms/Form_InsertTela.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/PngExtButton.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using zenttest::FileBytes;

namespace {

const QByteArray Presets = R"(<?xml version="1.0" encoding="UTF-8"?>
<RESOLUCOES>
  <FORMAT><RESOL height="320" width="240" accell="False" style="0" os="0"/></FORMAT>
  <FORMAT><RESOL height="480" width="320" accell="True" style="1" os="2"/></FORMAT>
  <FORMAT><RESOL height="320" width="480" accell="False" style="9" os="5"/></FORMAT>
</RESOLUCOES>)";

const QString QuestionCaption = QStringLiteral("ZentVantix Screen");
const QString NoticeCaption = QStringLiteral("suiDialog");

} // namespace

// The menu tree in the running program: the real main window with its
// windows, a new project made through the start dialog, and the tree driven
// by mouse, keys and its commands, with scripted answers.
class TestMainWindowMenuTree : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainRoadFromANewProject();
    void refusalsAndDeletions();
    void movingKeepsOpenEditorsInPlace();
    void clipboardEmptiedByMovesAndNewProjects();
    void popupFollowsTheSelectedNode();
    void activatedEditorPointsTheTree();
    void shortcutsAfterAMouseClick_data();
    void shortcutsAfterAMouseClick();
    void openedScreenTakesTheKeys_data();
    void openedScreenTakesTheKeys();
    void insertScreenStartsFromTheSelectedMenu();
    void insertScreenTwiceOffersTheMenuAtTheSamePlace_data();
    void insertScreenTwiceOffersTheMenuAtTheSamePlace();
    void insertDialogsTakeANameTypedAtOnce_data();
    void insertDialogsTakeANameTypedAtOnce();
    void backgroundForAMenuAndForTheProject();
    void menuWindowColours_data();
    void menuWindowColours();
    void newKeepsTheEditorsUntilANewProjectIsTaken_data();
    void newKeepsTheEditorsUntilANewProjectIsTaken();
    void editorClosedUnstoredLeavesItsNodePlain();

private:
    TFormMenu &menu() { return *form().Peers().FormMenu; }
    TFormInsertTela &insertTela() { return *form().Peers().FormInsertTela; }
    TFormInsertMenu &insertMenu() { return *form().Peers().FormInsertMenu; }
    QTreeWidget &tree() { return *menu().TreeView1(); }

    void startWithNewProject();
    // The new-project dialog's next showing answered: an Android project of
    // 480x320 so named.
    void createProjectNamed(const QString &name);
    // The tree's texts, a menu's screens indented under it.
    QStringList treeTexts();
    QTreeWidgetItem *node(const QString &text);
    void select(const QString &text) { tree().setCurrentItem(node(text)); }
    void doubleClick(const QString &text);
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&tree(), Qt::Key(key), modifiers);
    }
    // The window's shortcuts answer while its tree has the focus.
    void focusTree()
    {
        // An editor giving up the activation may hand it to the inspector
        // it makes anew: ask again until the menu window holds it.
        QTRY_VERIFY((menu().activateWindow(), menu().isActiveWindow()));
        tree().setFocus();
        QTRY_VERIFY(tree().hasFocus());
    }
    // Inserts a screen through the dialog, trying each (menu entry, name) in turn.
    void insertScreen(const QList<QPair<QString, QString>> &tries);
    void insertMenuNamed(const QStringList &tries);
    QStringList shownTexts() const { return m_messages->texts(); }
    QStringList shownCaptions() const { return m_messages->captions(); }
    // The field of an in-place rename, while one is open.
    QLineEdit *openField()
    {
        for (QLineEdit *field : tree().findChildren<QLineEdit *>()) {
            if (field->isVisible())
                return field;
        }
        return nullptr;
    }
};

void TestMainWindowMenuTree::init()
{
    startFirstRun(Presets);
}

void TestMainWindowMenuTree::cleanup()
{
    stopMainWindow();
}

void TestMainWindowMenuTree::startWithNewProject()
{
    m_scripts << [this](QDialog &) { QTest::mouseClick(form().Peers().FormInicial->NovoProjetoButton(), Qt::LeftButton); };
    createProjectNamed(QStringLiteral("Casa"));
    form().Timer1Timer();
    QCOMPARE(m_shown, (QStringList{QStringLiteral("TFormInicial"), QStringLiteral("TFormProjeto")}));
    QCOMPARE(form().Project().ProjectName, QStringLiteral("Casa"));
    m_shown.clear();
    m_messages->shown.clear();
}

void TestMainWindowMenuTree::createProjectNamed(const QString &name)
{
    m_scripts << [this, name](QDialog &) {
        TFormProjeto &projeto = *form().Peers().FormProjeto;
        projeto.AndroidButton()->click();
        for (TTemplateProjeto *card : projeto.FrameProjeto1()->Templates()) {
            if (card->Altura() == 320 && card->Largura() == 480)
                QTest::mouseClick(card, Qt::LeftButton);
        }
        projeto.Edit1()->setText(name);
        projeto.SalvarProjetoButton()->click();
    };
}

QStringList TestMainWindowMenuTree::treeTexts()
{
    QStringList texts;
    for (int i = 0; i < tree().topLevelItemCount(); ++i) {
        QTreeWidgetItem *menuNode = tree().topLevelItem(i);
        texts << menuNode->text(0);
        for (int j = 0; j < menuNode->childCount(); ++j)
            texts << QStringLiteral("  ") + menuNode->child(j)->text(0);
    }
    return texts;
}

QTreeWidgetItem *TestMainWindowMenuTree::node(const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

void TestMainWindowMenuTree::doubleClick(const QString &text)
{
    QTreeWidgetItem *item = node(text);
    QVERIFY2(item, qPrintable(text));
    const QPoint at = tree().visualItemRect(item).center();
    // A person's double click: press, release, then the double click and its release.
    QWidget *viewport = tree().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &twice);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

void TestMainWindowMenuTree::insertScreen(const QList<QPair<QString, QString>> &tries)
{
    m_scripts << [this, tries](QDialog &) {
        for (const auto &[entry, name] : tries) {
            insertTela().ComboBoxMenu()->setCurrentIndex(insertTela().ComboBoxMenu()->findText(entry));
            insertTela().editNome()->setText(name);
            QTest::mouseClick(insertTela().buttonOK(), Qt::LeftButton);
        }
    };
    menu().InsereTelaButton()->trigger();
}

void TestMainWindowMenuTree::insertMenuNamed(const QStringList &tries)
{
    m_scripts << [this, tries](QDialog &) {
        for (const QString &name : tries) {
            insertMenu().editNome()->setText(name);
            // Enter in the field is the same as "OK".
            QTest::keyClick(insertMenu().editNome(), Qt::Key_Return);
        }
    };
    menu().InsereMenuButton()->trigger();
}

void TestMainWindowMenuTree::mainRoadFromANewProject()
{
    startWithNewProject();

    // The start-up timer placed and showed the window below the ribbon: its
    // frame, title bar included, starts 3 pixels below the ribbon.
    QVERIFY(menu().isVisible());
    QCOMPARE(menu().windowTitle(), QStringLiteral("Menu de Telas"));
    const QRect area = form().screen()->availableGeometry();
    const TFormComponents &palette = *form().Peers().FormComponents;
    const ToolWindowPlacement place = PlaceToolWindows(
        area.size(), ScreenBottomOf(form().Ribbon()) - area.top(), palette.frameGeometry().height());
    QCOMPARE(menu().frameGeometry(), place.menuWindow.translated(area.topLeft()));
    QCOMPARE(palette.frameGeometry(), place.palette.translated(area.topLeft()));
    QVERIFY(menu().frameGeometry().top() > ScreenBottomOf(form().Ribbon()));
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *")}));
    QCOMPARE(tree().indentation(), 35);

    // Insert a screen through the dialog; the refusals keep it open.
    form().MarkProjectSaved();
    insertScreen({{QString(), QStringLiteral("Sala")},
                  {QStringLiteral("Principal"), QString()},
                  {QStringLiteral("Principal"), QStringLiteral("TELA 1")},
                  {QStringLiteral("Principal"), QStringLiteral("Sala")}});
    QCOMPARE(m_shown, QStringList{QStringLiteral("TFormInsertTela")});
    QCOMPARE(shownTexts(),
             (QStringList{QStringLiteral("Selecione um Menu de Referência."),
                          QStringLiteral("Insira um nome para a Tela."),
                          QStringLiteral("Já existe uma tela neste menu com esse nome, insira um novo nome e tente "
                                         "novamente.")}));
    QCOMPARE(shownCaptions(), QStringList(3, NoticeCaption));
    QCOMPARE(insertTela().result(), int(QDialog::Accepted));
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                       QStringLiteral("  Sala")}));
    const TJanelas &sala = form().MenuR()[0].janelas[1];
    QCOMPARE(sala.indice, 1);
    QCOMPARE(sala.cor, clWhite);
    QCOMPARE(form().Project().ScreenSeed, 1);
    QVERIFY(form().ProjectModified());
    QCOMPARE(node(QStringLiteral("Sala"))->data(0, TFormMenu::StateIndexRole).toInt(), 1);

    // A double click opens its editor, listed, shown and marked.
    form().MarkProjectSaved();
    doubleClick(QStringLiteral("Sala"));
    QCOMPARE(form().Context().openScreens().size(), 1);
    TFormPocket *editor = form().Context().openScreens().first();
    QCOMPARE(editor->ScreenId(), 1);
    QCOMPARE(editor->ScreenIndex(), 1);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->Modified());
    QVERIFY(form().ProjectModified());
    QCOMPARE(menu().TreePosition(), (TTreePosition{0, 1, 1}));
    QVERIFY(menu().ScreenNodeBold(1));
    QVERIFY(!menu().ScreenNodeBold(0));
    // Enter on the node, or another double click, finds the same editor.
    select(QStringLiteral("Sala"));
    press(Qt::Key_Return);
    doubleClick(QStringLiteral("Sala"));
    QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor});
    // A menu node opens nothing.
    doubleClick(QStringLiteral("Principal"));
    QCOMPARE(form().Context().openScreens().size(), 1);
    // Storing un-bolds the node; a rebuild keeps the mark of a modified editor.
    QVERIFY(editor->SaveChanges());
    QVERIFY(!menu().ScreenNodeBold(1));
    editor->MarkModified();
    form().RebuildMenuTree();
    QVERIFY(menu().ScreenNodeBold(1));

    // Renaming the first screen starts from its bare name.
    select(QStringLiteral("Tela 1 *"));
    press(Qt::Key_E, Qt::ControlModifier);
    QLineEdit *field = openField();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("Tela 1"));
    field->setText(QStringLiteral("Entrada"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(form().MenuR()[0].janelas[0].nome, QStringLiteral("Entrada"));
    QTRY_VERIFY(!openField());
    // The Enter that ended the rename opened nothing.
    QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor});
    QCOMPARE(node(QStringLiteral("Entrada *"))->text(0), QStringLiteral("Entrada *"));
    // Leaving the text as it is stores no mark.
    select(QStringLiteral("Entrada *"));
    press(Qt::Key_5, Qt::KeypadModifier);
    field = openField();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("Entrada"));
    form().MarkProjectSaved();
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(form().ProjectModified());
    QTRY_VERIFY(!openField());
    QCOMPARE(form().MenuR()[0].janelas[0].nome, QStringLiteral("Entrada"));

    // Deleting the screen asks; "Não" keeps it, "Sim" closes its editor unsaved.
    m_messages->answers = {MessageService::No};
    select(QStringLiteral("Sala"));
    press(Qt::Key_Delete);
    QCOMPARE(form().MenuR()[0].janelas.size(), 2);
    QCOMPARE(m_messages->shown.last().text, QStringLiteral("Você deseja excluir a tela Sala do menu Principal ?"));
    QCOMPARE(m_messages->shown.last().caption, QuestionCaption);
    QVERIFY(m_messages->shown.last().buttons == MessageService::Buttons::YesNoCancel);
    m_messages->answers = {MessageService::Yes};
    press(Qt::Key_Delete);
    QCOMPARE(form().MenuR()[0].janelas.size(), 1);
    QVERIFY(form().Context().openScreens().isEmpty());
    QVERIFY(!editor->isVisible());
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Entrada *")}));
}

void TestMainWindowMenuTree::refusalsAndDeletions()
{
    startWithNewProject();

    // The first menu is never deleted, nor a menu's only screen.
    select(QStringLiteral("Principal"));
    press(Qt::Key_Delete);
    select(QStringLiteral("Tela 1 *"));
    press(Qt::Key_Delete);

    // A menu named like another in another case is refused; then "Quartos".
    insertMenuNamed({QStringLiteral("principal"), QStringLiteral("Quartos")});
    QCOMPARE(insertMenu().result(), int(QDialog::Accepted));
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                       QStringLiteral("Quartos"), QStringLiteral("  Tela 1")}));
    QCOMPARE(form().MenuR()[1].janelas[0].indice, 1);
    // The new menu is offered by the pick lists at once.
    QCOMPARE(form().Context().pickLists().menus.size(), 3);

    // The only screen of the second menu gets the main menu's message.
    tree().setCurrentItem(tree().topLevelItem(1)->child(0));
    press(Qt::Key_Delete);
    QCOMPARE(shownTexts(), (QStringList{QStringLiteral("O menu principal não pode ser excluído!"),
                                        QStringLiteral("Não é permitido a exclusão da primeira tela do menu "
                                                       "principal!"),
                                        QStringLiteral("Já existe um menu com esse nome escolhido, escolha outro e "
                                                       "tente novamente."),
                                        QStringLiteral("Não é permitido a exclusão da primeira tela do menu "
                                                       "principal!")}));
    QCOMPARE(shownCaptions(), QStringList(4, NoticeCaption));
    QCOMPARE(form().MenuR().size(), 2);

    // Its editor open, the second menu goes on "Sim" only; "Cancelar" keeps it.
    tree().setCurrentItem(tree().topLevelItem(1)->child(0));
    press(Qt::Key_Return);
    QCOMPARE(form().Context().openScreens().size(), 1);
    m_messages->shown.clear();
    m_messages->answers = {MessageService::Cancel};
    select(QStringLiteral("Quartos"));
    press(Qt::Key_Delete);
    QCOMPARE(form().MenuR().size(), 2);
    m_messages->answers = {MessageService::Yes};
    press(Qt::Key_Delete);
    QCOMPARE(shownTexts(), QStringList(2, QStringLiteral("Você deseja excluir o menu Quartos assim como suas telas?")));
    QCOMPARE(form().MenuR().size(), 1);
    QVERIFY(form().Context().openScreens().isEmpty());
    QCOMPARE(form().Context().pickLists().menus.size(), 2);
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *")}));
}

void TestMainWindowMenuTree::movingKeepsOpenEditorsInPlace()
{
    startWithNewProject();
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Cozinha")}});
    doubleClick(QStringLiteral("Cozinha"));
    TFormPocket *cozinha = form().Context().openScreens().value(0);
    QVERIFY(cozinha);
    QCOMPARE(cozinha->ScreenIndex(), 2);

    // The last screen does not go down; up it swaps with "Sala".
    select(QStringLiteral("Cozinha"));
    menu().MoverBaixo1()->trigger();
    QCOMPARE(cozinha->ScreenIndex(), 2);
    menu().MoverCimaButton()->trigger();
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                       QStringLiteral("  Cozinha"), QStringLiteral("  Sala")}));
    QCOMPARE(cozinha->ScreenIndex(), 1);
    QCOMPARE(menu().SelectedNode(), (MenuTreeNode{0, 1}));
    QVERIFY(menu().ScreenNodeBold(cozinha->ScreenId()));
    // Deleting a screen before it moves its editor's place down.
    select(QStringLiteral("Tela 1 *"));
    m_messages->answers = {MessageService::Yes};
    press(Qt::Key_Delete);
    QCOMPARE(cozinha->ScreenIndex(), 0);
    QCOMPARE(cozinha->MenuIndex(), 0);
    QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{cozinha});
    // The new first screen carries the mark.
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Cozinha *"),
                                       QStringLiteral("  Sala")}));
}

void TestMainWindowMenuTree::clipboardEmptiedByMovesAndNewProjects()
{
    startWithNewProject();
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});

    select(QStringLiteral("Sala"));
    menu().Copiar1()->trigger();
    QVERIFY(menu().Colar1()->isEnabled());
    QCOMPARE(menu().Colar1()->text(), QStringLiteral("Colar Tela"));
    // Pasted onto a screen node: a copy at the end of that screen's menu.
    select(QStringLiteral("Tela 1 *"));
    menu().Colar1()->trigger();
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                       QStringLiteral("  Sala"), QStringLiteral("  Copia Sala")}));
    QCOMPARE(form().MenuR()[0].janelas[2].indice, 2);
    // A move empties the clipboard.
    select(QStringLiteral("Copia Sala"));
    menu().MoverCima1()->trigger();
    QVERIFY(!menu().Colar1()->isEnabled());
    QVERIFY(!menu().Clipboard().valid);

    // So does a new project (and an open): positions of the old one mean nothing.
    select(QStringLiteral("Sala"));
    menu().Copiar1()->trigger();
    QVERIFY(menu().Clipboard().valid);
    form().ResetModel();
    QVERIFY(!menu().Clipboard().valid);
    QVERIFY(!menu().Colar1()->isEnabled());
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *")}));
    select(QStringLiteral("Tela 1 *"));
    menu().Colar1()->trigger();
    QCOMPARE(form().MenuR()[0].janelas.size(), 1);

    // An opened project shows its own menus, and the clipboard starts empty.
    select(QStringLiteral("Tela 1 *"));
    menu().Copiar1()->trigger();
    ProjectModel other = SampleProjectBuilder::newProject(QStringLiteral("Casa")).project();
    other.menus[0].janelas[0].nome = QStringLiteral("Sala");
    const QString file = sampleProjectFile(QStringLiteral("Outro"));
    writeProject(other, file);
    QVERIFY(form().OpenProject(file));
    QVERIFY(!menu().Clipboard().valid);
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Casa"), QStringLiteral("  Sala *")}));

    // Duplicating a menu names only the menu "Copia ".
    select(QStringLiteral("Casa"));
    menu().Duplicar1()->trigger();
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Casa"), QStringLiteral("  Sala *"),
                                       QStringLiteral("Copia Casa"), QStringLiteral("  Sala")}));
}

void TestMainWindowMenuTree::popupFollowsTheSelectedNode()
{
    startWithNewProject();
    select(QStringLiteral("Principal"));
    menu().PreparePopup();
    QVERIFY(menu().InserirMenu1()->isEnabled());
    QVERIFY(menu().ImagemMenu1()->isVisible());
    QCOMPARE(menu().Duplicar1()->text(), QStringLiteral("Duplicar Menu"));
    QCOMPARE(menu().Copiar1()->text(), QStringLiteral("Copiar Menu"));
    QVERIFY(!menu().Colar1()->isEnabled());
    menu().Copiar1()->trigger();
    QCOMPARE(menu().Colar1()->text(), QStringLiteral("Colar Menu"));
    QVERIFY(menu().Colar1()->isEnabled());

    select(QStringLiteral("Tela 1 *"));
    QVERIFY(!menu().InserirMenu1()->isEnabled());
    QCOMPARE(menu().Duplicar1()->text(), QStringLiteral("Duplicar Tela"));
    QCOMPARE(menu().Copiar1()->text(), QStringLiteral("Copiar Tela"));
    tree().setCurrentItem(nullptr);
    tree().clearSelection();
    menu().PreparePopup();
    QVERIFY(!menu().ImagemMenu1()->isVisible());

    const QList<QPair<QAction *, QString>> shortcuts{
        {menu().InserirMenu1(), QStringLiteral("Ctrl+Alt+M")}, {menu().InserirTela1(), QStringLiteral("Ctrl+Alt+T")},
        {menu().MoverCima1(), QStringLiteral("Ctrl+Alt+U")},   {menu().MoverBaixo1(), QStringLiteral("Ctrl+Alt+B")},
        {menu().ImagemMenu1(), QStringLiteral("Shift+F7")},    {menu().ImagemProjeto1(), QStringLiteral("Shift+F8")},
        {menu().Duplicar1(), QStringLiteral("Ctrl+Alt+D")},    {menu().Copiar1(), QStringLiteral("Ctrl+Alt+C")},
        {menu().Colar1(), QStringLiteral("Ctrl+Alt+V")}};
    for (const auto &[action, keys] : shortcuts)
        QCOMPARE(action->shortcut(), QKeySequence(keys));
    QCOMPARE(menu().InsereMenuButton()->toolTip(), QStringLiteral("Insere Menu"));
    QCOMPARE(menu().InsereTelaButton()->toolTip(), QStringLiteral("Insere Tela ao Menu"));
    QCOMPARE(menu().MoverCimaButton()->toolTip(), QStringLiteral("Desloca Tela para cima"));
    QCOMPARE(menu().MoverBaixoButton()->toolTip(), QStringLiteral("Desloca Tela para Baixo"));
}

void TestMainWindowMenuTree::activatedEditorPointsTheTree()
{
    startWithNewProject();
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});
    doubleClick(QStringLiteral("Sala"));
    TFormPocket *sala = form().Context().openScreens().value(0);
    QVERIFY(sala);

    // The main window's routines on the tree.
    QVERIFY(form().TreeView_Janela_Aponta(0));
    QCOMPARE(menu().SelectedNode(), (MenuTreeNode{0, 0}));
    QVERIFY(!form().TreeView_Janela_Aponta(7));
    QCOMPARE(form().FormatScreenCaption(0, 1), QStringLiteral("Principal | Sala"));
    QCOMPARE(form().FormatScreenCaption(-1, 1), QString());

    // Activating the editor selects its node and records its place.
    menu().TreePosition() = TTreePosition{};
    // Another window first (the inspector, made anew as registers switch,
    // may take the activation on a platform without a window manager).
    menu().activateWindow();
    QTRY_VERIFY(!sala->isActiveWindow());
    sala->activateWindow();
    QTRY_COMPARE(menu().TreePosition(), (TTreePosition{0, 1, 1}));
    QCOMPARE(menu().SelectedNode(), (MenuTreeNode{0, 1}));
}

void TestMainWindowMenuTree::shortcutsAfterAMouseClick_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("question");
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    const QString menuPicture =
        QStringLiteral("Tem certeza que deseja aplicar a imagem selecionada a todas as telas do menu \"Quartos\"?");
    QTest::newRow("Ctrl+Alt+M, a screen selected before") << "Sala" << "Quartos" << int(Qt::Key_M) << ctrlAlt
                                                          << "TFormInsertMenu" << QString();
    QTest::newRow("Ctrl+Alt+M, nothing selected before") << QString() << "Quartos" << int(Qt::Key_M) << ctrlAlt
                                                        << "TFormInsertMenu" << QString();
    QTest::newRow("Shift+F7 on a menu") << "Sala" << "Quartos" << int(Qt::Key_F7) << int(Qt::ShiftModifier)
                                        << QString() << menuPicture;
    QTest::newRow("Shift+F7 on a screen") << "Principal" << "Suíte" << int(Qt::Key_F7) << int(Qt::ShiftModifier)
                                          << QString() << menuPicture;
}

// The tree's shortcuts act on a node the mouse clicked, as on one reached
// with the arrow keys.
void TestMainWindowMenuTree::shortcutsAfterAMouseClick()
{
    QFETCH(QString, before);
    QFETCH(QString, clicked);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, dialog);
    QFETCH(QString, question);
    startWithNewProject();
    insertMenuNamed({QStringLiteral("Quartos")});
    insertScreen({{QStringLiteral("Quartos"), QStringLiteral("Suíte")}});
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});
    m_shown.clear();
    m_messages->shown.clear();
    focusTree();
    tree().setCurrentItem(nullptr);
    tree().clearSelection();
    if (!before.isEmpty())
        select(before);

    QTreeWidgetItem *item = node(clicked);
    QVERIFY2(item, qPrintable(clicked));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, tree().visualItemRect(item).center());
    QCOMPARE(tree().currentItem(), item);
    QVERIFY(tree().hasFocus());
    // The question of "Imagem Menu" is answered "Não".
    m_messages->answers = {MessageService::No};
    QTest::keyClick(&tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_shown, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(shownTexts(), question.isEmpty() ? QStringList() : QStringList{question});
}

void TestMainWindowMenuTree::openedScreenTakesTheKeys_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("double-click") << false;
}

// A screen opened from the tree, Enter or double-click, whose editor is open
// already while the menu window is active: the editor is the active window
// again and the keys go to it. (A new editor is active too, which the
// offscreen platform, activating every window it shows, cannot tell.)
void TestMainWindowMenuTree::openedScreenTakesTheKeys()
{
    QFETCH(bool, byEnter);
    startWithNewProject();
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});
    doubleClick(QStringLiteral("Sala"));
    TFormPocket *editor = form().Context().openScreens().value(0);
    QVERIFY(editor);
    QTRY_VERIFY((editor->activateWindow(), editor->isActiveWindow()));
    TScreenControl *button = create(editor, 0, QPoint(10, 10), QPoint(70, 50));
    QVERIFY(button);
    focusTree();

    select(QStringLiteral("Sala"));
    if (byEnter)
        press(Qt::Key_Return);
    else
        doubleClick(QStringLiteral("Sala"));

    QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor});
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
    // An arrow key, where the keys go now, moves the selected button.
    const int left = button->x();
    QWidget *keys = QApplication::focusWidget();
    QVERIFY(keys && keys->window() == editor);
    QTest::keyClick(keys, Qt::Key_Right);
    QCOMPARE(button->x(), left + 1);
}

void TestMainWindowMenuTree::insertScreenStartsFromTheSelectedMenu()
{
    startWithNewProject();
    insertMenuNamed({QStringLiteral("Quartos")});
    m_messages->shown.clear();

    // Opened on a screen of "Quartos", the dialog offers that menu; a refusal
    // and the activation its message box gives back keep what was typed.
    tree().setCurrentItem(tree().topLevelItem(1)->child(0));
    QString offered;
    QStringList kept;
    m_scripts << [&](QDialog &dialog) {
        offered = insertTela().ComboBoxMenu()->currentText();
        QCOMPARE(insertTela().ChosenMenu(), 1);
        QVERIFY(insertTela().editNome()->text().isEmpty());
        insertTela().ComboBoxMenu()->setCurrentIndex(0); // the blank entry
        insertTela().editNome()->setText(QStringLiteral("Suíte"));
        QTest::mouseClick(insertTela().buttonOK(), Qt::LeftButton);
        menu().activateWindow();
        QTRY_VERIFY(!dialog.isActiveWindow());
        dialog.activateWindow();
        QTRY_VERIFY(dialog.isActiveWindow());
        kept << insertTela().editNome()->text();
        insertTela().ComboBoxMenu()->setCurrentIndex(insertTela().ComboBoxMenu()->findText(QStringLiteral("Quartos")));
        QTest::mouseClick(insertTela().buttonOK(), Qt::LeftButton);
    };
    focusTree();
    QTest::keyClick(&tree(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(m_scripts.isEmpty());
    QCOMPARE(offered, QStringLiteral("Quartos"));
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Selecione um Menu de Referência.")});
    QCOMPARE(kept, QStringList{QStringLiteral("Suíte")});
    QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                       QStringLiteral("Quartos"), QStringLiteral("  Tela 1"),
                                       QStringLiteral("  Suíte")}));

    // With the menu node itself selected, and the next opening starts afresh.
    select(QStringLiteral("Principal"));
    m_scripts << [&](QDialog &) {
        offered = insertTela().ComboBoxMenu()->currentText();
        kept = {insertTela().editNome()->text()};
    };
    menu().InsereTelaButton()->trigger();
    QCOMPARE(offered, QStringLiteral("Principal"));
    QCOMPARE(kept, QStringList{QString()});
    // Nothing selected: the menu the last screen went to ("Suíte", to
    // "Quartos"), never the blank entry that "OK" would refuse.
    tree().setCurrentItem(nullptr);
    tree().clearSelection();
    m_scripts << [&](QDialog &) { offered = insertTela().ComboBoxMenu()->currentText(); };
    menu().InsereTelaButton()->trigger();
    QCOMPARE(offered, QStringLiteral("Quartos"));
    QCOMPARE(insertTela().ChosenMenu(), 1);
}

// The dialog twice in a row, as a user adds two screens: each time it
// offers its menu (the first time the selected one, then the one the new
// screen went to, which the tree now selects) and opens at the same place.
void TestMainWindowMenuTree::insertScreenTwiceOffersTheMenuAtTheSamePlace_data()
{
    QTest::addColumn<bool>("menuSelected");
    QTest::newRow("a screen of the menu selected") << true;
    QTest::newRow("nothing selected") << false;
}

void TestMainWindowMenuTree::insertScreenTwiceOffersTheMenuAtTheSamePlace()
{
    QFETCH(bool, menuSelected);
    startWithNewProject();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    if (menuSelected) {
        insertMenuNamed({QStringLiteral("Quartos")});
        select(QStringLiteral("Quartos"));
    } else {
        tree().setCurrentItem(nullptr);
        tree().clearSelection();
    }
    const QString expected = menuSelected ? QStringLiteral("Quartos") : QStringLiteral("Principal");
    QStringList offered;
    QList<QRect> places;
    for (const QString &name : {QStringLiteral("Sala"), QStringLiteral("Cozinha")}) {
        m_scripts << [&, name](QDialog &dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            offered << insertTela().ComboBoxMenu()->currentText();
            places << dialog.frameGeometry();
            insertTela().editNome()->setText(name);
            QTest::mouseClick(insertTela().buttonOK(), Qt::LeftButton);
        };
        focusTree();
        QTest::keyClick(&tree(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(m_scripts.isEmpty());
    }
    QCOMPARE(offered, (QStringList{expected, expected}));
    QCOMPARE(places.size(), 2);
    QCOMPARE(places[1], places[0]);
    // Over the menu window it was opened from, within the screen.
    const QRect area = menu().screen()->availableGeometry();
    QCOMPARE(places[0], CentredWindowRect(places[0].size(), menu().frameGeometry(), area));
    QVERIFY(m_messages->shown.isEmpty());
    const int menuIndex = menuSelected ? 1 : 0;
    const TJanelas_Geral &screens = form().MenuR()[menuIndex].janelas;
    QCOMPARE(screens.value(screens.size() - 2).nome, QStringLiteral("Sala"));
    QCOMPARE(screens.value(screens.size() - 1).nome, QStringLiteral("Cozinha"));
    // The last screen inserted is the selected node.
    QVERIFY(tree().currentItem());
    QCOMPARE(tree().currentItem()->text(0), QStringLiteral("Cozinha"));
}

// Each insert dialog opens with the focus in its name field: a name typed
// at once, then Enter, names the new menu or screen.
void TestMainWindowMenuTree::insertDialogsTakeANameTypedAtOnce_data()
{
    QTest::addColumn<bool>("screen");
    QTest::newRow("Inserir Tela") << true;
    QTest::newRow("Inserir Menu") << false;
}

void TestMainWindowMenuTree::insertDialogsTakeANameTypedAtOnce()
{
    QFETCH(bool, screen);
    startWithNewProject();
    select(QStringLiteral("Principal"));
    QWidget *focused = nullptr;
    m_scripts << [&](QDialog &dialog) {
        QTRY_VERIFY(dialog.isActiveWindow());
        focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClicks(focused, QStringLiteral("Cozinha"));
        QTest::keyClick(focused, Qt::Key_Return);
    };
    focusTree();
    QTest::keyClick(&tree(), screen ? Qt::Key_T : Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(m_scripts.isEmpty());
    QCOMPARE(focused, screen ? static_cast<QWidget *>(insertTela().editNome())
                             : static_cast<QWidget *>(insertMenu().editNome()));
    QVERIFY(shownTexts().isEmpty());
    QCOMPARE(treeTexts(), screen ? (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                                QStringLiteral("  Cozinha")})
                                 : (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *"),
                                                QStringLiteral("Cozinha"), QStringLiteral("  Tela 1")}));
}

void TestMainWindowMenuTree::backgroundForAMenuAndForTheProject()
{
    startWithNewProject();
    insertMenuNamed({QStringLiteral("Quartos")});
    insertScreen({{QStringLiteral("Quartos"), QStringLiteral("Suíte")}});
    insertScreen({{QStringLiteral("Principal"), QStringLiteral("Sala")}});
    const auto picture = [this](const QString &name, Qt::GlobalColor colour) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir->filePath(name);
        image.save(path, "PNG");
        return path;
    };
    const auto imagesOf = [this](int menuIndex) {
        QStringList names;
        for (const TJanelas &screen : form().MenuR()[menuIndex].janelas)
            names << screen.imagem;
        return names;
    };
    doubleClick(QStringLiteral("Sala"));
    QCOMPARE(form().Context().openScreens().size(), 1);
    form().MarkProjectSaved();

    // "Imagem Menu" (Shift+F7) on a screen of "Quartos": every screen of
    // that menu, named after its first screen; the editors close first.
    focusTree();
    tree().setCurrentItem(tree().topLevelItem(1)->child(1));
    m_files->answers = {picture(QStringLiteral("menu.png"), Qt::red)};
    m_messages->answers = {MessageService::Yes, MessageService::Yes, MessageService::No};
    QTest::keyClick(&tree(), Qt::Key_F7, Qt::ShiftModifier);
    const QString menuPicture = QStringLiteral("T_%1.png").arg(form().MenuR()[1].janelas[0].indice);
    QCOMPARE(imagesOf(1), QStringList(2, menuPicture));
    QCOMPARE(imagesOf(0), QStringList(2, QString()));
    QCOMPARE(QImage(form().Folders().ImagesFolder + menuPicture).pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(form().Context().openScreens().isEmpty());
    QVERIFY(form().ProjectModified());
    QCOMPARE(shownTexts().first(),
             QStringLiteral("Tem certeza que deseja aplicar a imagem selecionada a todas as telas do menu "
                            "\"Quartos\"?"));
    QCOMPARE(shownTexts().last(), QStringLiteral("As imagens foram atualizadas com sucesso!"));

    // "Não" to the first question changes nothing.
    m_messages->shown.clear();
    m_messages->answers = {MessageService::No};
    menu().ImagemProjeto1()->trigger();
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(imagesOf(0), QStringList(2, QString()));

    // "Imagem Projeto" (Shift+F8): every screen of every menu, named after
    // the first screen of the first menu.
    m_messages->shown.clear();
    m_files->answers = {picture(QStringLiteral("projeto.png"), Qt::blue)};
    m_messages->answers = {MessageService::Yes, MessageService::Yes};
    select(QStringLiteral("Quartos"));
    focusTree();
    QTest::keyClick(&tree(), Qt::Key_F8, Qt::ShiftModifier);
    const QString projectPicture = QStringLiteral("T_%1.png").arg(form().MenuR()[0].janelas[0].indice);
    QCOMPARE(imagesOf(0), QStringList(2, projectPicture));
    QCOMPARE(imagesOf(1), QStringList(2, projectPicture));
    QCOMPARE(shownTexts().first(),
             QStringLiteral("Tem certeza que deseja aplicar a imagem selecionada a todas as telas do projeto?"));
    QCOMPARE(QImage(form().Folders().ImagesFolder + projectPicture).pixelColor(0, 0), QColor(Qt::blue));
}

void TestMainWindowMenuTree::menuWindowColours_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("labelColour");
    QTest::addColumn<QString>("ribbonScheme");
    QTest::newRow("blue") << 15647140 << 0x400000 << "Blue";
    QTest::newRow("black") << 6908265 << 14211288 << "Black";
    QTest::newRow("silver") << 11906734 << 4210752 << "Silver";
}

void TestMainWindowMenuTree::menuWindowColours()
{
    QFETCH(int, code);
    QFETCH(int, labelColour);
    QFETCH(QString, ribbonScheme);
    // "Esquema Cores" hands the code to the menu window and its dialogs.
    const int index = FindColorScheme(code)->listIndex;
    form().EsquemaCoresdxBarListItemClick(index);
    QCOMPARE(menu().ColorScheme(), code);
    QCOMPARE(menu().LabelColor(), ColorFromCode(labelColour));
    QCOMPARE(insertMenu().ColorScheme(), code);
    QCOMPARE(insertMenu().ribbonScheme(), ribbonScheme);
    QCOMPARE(insertTela().ColorScheme(), code);
    QCOMPARE(insertTela().ribbonScheme(), ribbonScheme);
}

void TestMainWindowMenuTree::newKeepsTheEditorsUntilANewProjectIsTaken_data()
{
    // The answers to the save question and to "Você deseja iniciar um novo
    // projeto?", and what the new-project dialog is given.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("dialog"); // "" when not shown, "cancel" or "create"
    QTest::addColumn<bool>("moveSaved");
    QTest::newRow("Não, Não") << QList<int>{MessageService::No, MessageService::No} << QString() << false;
    QTest::newRow("Cancelar") << QList<int>{MessageService::Cancel} << QString() << false;
    QTest::newRow("Sim, Não") << QList<int>{MessageService::Yes, MessageService::No} << QString() << true;
    QTest::newRow("Não, Sim, dialog cancelled")
        << QList<int>{MessageService::No, MessageService::Yes} << QStringLiteral("cancel") << false;
    QTest::newRow("Não, Sim, a new project")
        << QList<int>{MessageService::No, MessageService::Yes} << QStringLiteral("create") << false;
    QTest::newRow("Sim, Sim, a new project")
        << QList<int>{MessageService::Yes, MessageService::Yes} << QStringLiteral("create") << true;
}

// "Novo" with an editor holding an unsaved move: the open project and its
// editor stay as they are, the move included, until a new project really
// takes their place; only then does the editor close, its move dropped
// after "Não" to the save question. The tree's bold shows what the editor
// holds all along.
void TestMainWindowMenuTree::newKeepsTheEditorsUntilANewProjectIsTaken()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, dialog);
    QFETCH(bool, moveSaved);
    startWithNewProject();
    const QString casa = form().Folders().ProjectFile;
    doubleClick(QStringLiteral("Tela 1 *"));
    QPointer<TFormPocket> editor = form().Context().openScreens().value(0);
    QVERIFY(editor);
    const int screenId = editor->ScreenId();
    QTRY_VERIFY((editor->activateWindow(), editor->isActiveWindow()));
    TScreenControl *button = create(editor, 0, QPoint(10, 10), QPoint(70, 50));
    QVERIFY(button);
    form().RibbonItems().dxBarButtonSave->trigger();
    QVERIFY(!editor->Modified());
    QVERIFY(!menu().ScreenNodeBold(screenId));
    const QByteArray saved = FileBytes(casa);
    const TJanelas stored = form().MenuR()[0].janelas[0];

    // The move: the selected button one pixel to the right, by the arrow key.
    QTRY_VERIFY((editor->activateWindow(), editor->isActiveWindow()));
    editor->Register()->SelectOnly(button);
    const int left = button->x();
    QWidget *keys = QApplication::focusWidget();
    QVERIFY(keys && keys->window() == editor);
    QTest::keyClick(keys, Qt::Key_Right);
    QCOMPARE(button->x(), left + 1);
    QVERIFY(editor->Modified());
    QVERIFY(form().ProjectModified());
    QVERIFY(menu().ScreenNodeBold(screenId));

    m_messages->answers = answers;
    if (dialog == QLatin1String("cancel"))
        m_scripts << [this](QDialog &) { form().Peers().FormProjeto->CancelarButton()->click(); };
    else if (dialog == QLatin1String("create"))
        createProjectNamed(QStringLiteral("Praia"));
    form().RibbonItems().dxBarButtonNew->trigger();

    QCOMPARE(m_messages->texts().value(0), TForm1::SaveQuestionText);
    QCOMPARE(m_messages->shown.size(), answers.size());
    if (answers.size() > 1)
        QCOMPARE(m_messages->texts().value(1), QStringLiteral("Você deseja iniciar um novo projeto?"));
    QCOMPARE(m_shown, dialog.isEmpty() ? QStringList() : QStringList{QStringLiteral("TFormProjeto")});
    QCOMPARE(FileBytes(casa) != saved, moveSaved);

    if (dialog == QLatin1String("create")) {
        // The new project took the place of the old one and its editor.
        QCOMPARE(form().Project().ProjectName, QStringLiteral("Praia"));
        QVERIFY(form().Context().openScreens().isEmpty());
        QVERIFY(!editor || !editor->isVisible());
        QCOMPARE(treeTexts(), (QStringList{QStringLiteral("Principal"), QStringLiteral("  Tela 1 *")}));
        QVERIFY(!menu().ScreenNodeBold(screenId));
        return;
    }
    // The same project, its editor open with the move, saved or not.
    QCOMPARE(form().Folders().ProjectFile, casa);
    QCOMPARE(form().Project().ProjectName, QStringLiteral("Casa"));
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor.data()});
    QCOMPARE(controlsOf(editor), QList<TScreenControl *>{button});
    QCOMPARE(button->x(), left + 1);
    QCOMPARE(editor->Modified(), !moveSaved);
    QCOMPARE(form().ProjectModified(), !moveSaved);
    QCOMPARE(menu().ScreenNodeBold(screenId), !moveSaved);
    // And it goes on being edited: the move is stored with the next save.
    QVERIFY(editor->SaveChanges());
    QVERIFY(form().MenuR()[0].janelas[0] != stored);
}

// "Não" to the save question of "Abrir" closes the editors without storing
// them; when the chosen file is then refused, the project stays, and no
// node is left bold for an editor gone with its edits.
void TestMainWindowMenuTree::editorClosedUnstoredLeavesItsNodePlain()
{
    startWithNewProject();
    doubleClick(QStringLiteral("Tela 1 *"));
    QPointer<TFormPocket> editor = form().Context().openScreens().value(0);
    QVERIFY(editor);
    QVERIFY(menu().ScreenNodeBold(editor->ScreenId()));
    const int screenId = editor->ScreenId();
    const QString bad = m_dir->filePath(QStringLiteral("Ruim/Ruim.zif"));
    QDir().mkpath(QFileInfo(bad).absolutePath());
    zenttest::WriteFile(bad, "isto não é um projeto");

    m_files->answers = {bad};
    m_messages->answers = {MessageService::No};
    form().RibbonItems().dxBarButtonOpen->trigger();

    QCOMPARE(m_messages->texts().value(0), TForm1::SaveQuestionText);
    QCOMPARE(m_messages->shown.size(), 2); // the save question, then the refusal
    QCOMPARE(form().Project().ProjectName, QStringLiteral("Casa"));
    QVERIFY(form().Context().openScreens().isEmpty());
    QVERIFY(!editor || !editor->isVisible());
    QVERIFY(!menu().ScreenNodeBold(screenId));
}

ZENT_TEST_MAIN_GUI(TestMainWindowMenuTree)
#include "tst_mainwindow_menutree.moc"
