/*
 * Table-driven Qt tests for the menu tree's operations on a project model: node texts, captions,
 * name checks, inserting, renaming, moving, deleting, duplicating, and copy and paste through a
 * clipboard. Most tests build a fresh model from sampleProject, so no state carries between test
 * functions. In that model ScreenSeed is 6, and every operation that creates screens is expected
 * to take ids from 7 upward and advance the seed by one per screen. The helpers screenNames and
 * screenIds flatten a menu's screens into ordered lists, so whole menus can be compared in one
 * check.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "core/model/ModelRoutines.h"
#include "editors/MenuTreeOperations.h"

namespace {

// Gives every sample screen a white colour, the same colour the insert test expects InsertScreen
// and InsertMenu to give new screens.
TJanelas screenNamed(const QString &name, int id)
{
    return SampleScreen(name, id).colour(clWhite);
}

// "Principal" with "Tela 1" (id 0) and "Cozinha" (id 1); "Quartos" with
// "Suite" (id 2), an unnamed screen (id 3) and "Closet" (id 4); "Ação" with
// "Varanda" (id 5); an unnamed menu with one unnamed screen (id 6).
ProjectModel sampleProject()
{
    // This action hangs on Suite's button; the duplicate test checks that it comes along to the
    // copy and that editing the copy leaves this one alone.
    TFuncoes light;
    light.descricao = QStringLiteral("Luz");
    // The button and the slider both point back to screen id 2 through their second id; the
    // duplicate and paste tests expect that reference to move to the copy's new id.
    const TJanelas suite = SampleScreen(screenNamed(QStringLiteral("Suite"), 2))
                               .image(QStringLiteral("T_2.png"))
                               .add(SampleButton().ids(7, 2).actions({light}))
                               .add(SampleSlider().ids(0, 2));
    // Each menu() call starts a new menu, and the screen() calls after it go into that menu. This
    // gives menu indices 0 to 3 after the project's first menu, "Principal".
    ProjectModel model = SampleProjectBuilder::newProject()
                             .screen(screenNamed(QStringLiteral("Cozinha"), 1))
                             .menu(QStringLiteral("Quartos"))
                             .screen(suite)
                             .screen(screenNamed(QString(), 3))
                             .screen(screenNamed(QStringLiteral("Closet"), 4))
                             .menu(QStringLiteral("Ação"))
                             .screen(screenNamed(QStringLiteral("Varanda"), 5))
                             .menu(QString())
                             .screen(screenNamed(QString(), 6))
                             .project();
    // Set to the highest id in use, 6, so the next screen created gets id 7, as the duplicate and
    // paste tests expect.
    model.ScreenSeed = 6;
    return model;
}

// Keeps empty names, so a comparison also checks where the unnamed screens sit.
QStringList screenNames(const TMyMenu &menu)
{
    QStringList names;
    for (const TJanelas &s : menu.janelas)
        names << s.nome;
    return names;
}

// Ids in menu order; the move and delete tests compare these to see reordering and removal.
QList<int> screenIds(const TMyMenu &menu)
{
    QList<int> ids;
    for (const TJanelas &s : menu.janelas)
        ids << s.indice;
    return ids;
}

} // namespace

// The menu tree's operations on the model, as tables.
class TestMenuTreeOperations : public QObject {
    Q_OBJECT
private slots:
    // A screen of -1 selects the menu node itself. An unnamed menu shows its index ("3"). An
    // unnamed screen shows "Tela " plus its position plus one, so screen 1 of Quartos shows "Tela
    // 2". Only the first screen of the first menu gets the " *" mark. editText is the bare stored
    // name, so it is empty for unnamed nodes.
    void nodeTexts_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editText");
        QTest::newRow("named menu") << 1 << -1 << "Quartos" << "Quartos";
        QTest::newRow("unnamed menu shows its index") << 3 << -1 << "3" << "";
        QTest::newRow("first screen of the first menu is marked") << 0 << 0 << "Tela 1 *" << "Tela 1";
        QTest::newRow("second screen of the first menu") << 0 << 1 << "Cozinha" << "Cozinha";
        QTest::newRow("first screen of another menu") << 1 << 0 << "Suite" << "Suite";
        QTest::newRow("unnamed screen counts from 1") << 1 << 1 << "Tela 2" << "";
        QTest::newRow("unnamed first screen of a menu") << 3 << 0 << "Tela 1" << "";
        QTest::newRow("outside the model") << 9 << 0 << "" << "";
    }
    void nodeTexts()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        QFETCH(QString, text);
        QFETCH(QString, editText);
        const ProjectModel model = sampleProject();
        // Menu and screen nodes go through different formatters, chosen by the sign of screen, as
        // in the table.
        const QString shown = screen < 0 ? MenuNodeText(model.menus, menu) : ScreenNodeText(model.menus, menu, screen);
        QCOMPARE(shown, text);
        // A rename starts from the bare name, never from the mark.
        QCOMPARE(NodeEditText(model.menus, MenuTreeNode{menu, screen}), editText);
    }

    // With its name cleared, the marked screen falls back to "Tela 1" and shows no " *" mark,
    // unlike the named case in nodeTexts.
    void unnamedFirstScreenOfTheFirstMenu()
    {
        ProjectModel model = sampleProject();
        model.menus[0].janelas[0].nome.clear();
        QCOMPARE(ScreenNodeText(model.menus, 0, 0), QStringLiteral("Tela 1"));
    }

    // The caption joins the menu and screen names with " | ". A negative index on either side, or
    // screen 3 of Quartos (which has only screens 0 to 2), gives an empty string.
    void screenCaption_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first screen") << 0 << 0 << "Principal | Tela 1";
        QTest::newRow("second menu") << 1 << 2 << "Quartos | Closet";
        QTest::newRow("no menu") << -1 << 0 << "";
        QTest::newRow("no screen") << 0 << -1 << "";
        QTest::newRow("outside") << 1 << 3 << "";
    }
    void screenCaption()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        QFETCH(QString, caption);
        QCOMPARE(FormatScreenCaption(sampleProject().menus, menu, screen), caption);
    }

    // The name check ignores case only for unaccented letters. "ação" clashes with "Ação" because
    // only the A differs, but "AÇÃO" and "aÇãO" pass because Ç and Ã differ in case. An empty name
    // is accepted even though menu 3 is unnamed.
    void newMenuName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same name in lower case") << "principal" << false;
        QTest::newRow("same name in upper case") << "QUARTOS" << false;
        QTest::newRow("accented letters in another case") << "AÇÃO" << true;
        QTest::newRow("a lower ç against an upper Ç") << "aÇãO" << true;
        QTest::newRow("unaccented letters in another case") << "ação" << false;
        QTest::newRow("empty name beside an unnamed menu") << "" << true;
        QTest::newRow("new name") << "Sala" << true;
    }
    void newMenuName()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // Preset so the check can prove that the error text is written only on refusal and left
        // alone on acceptance.
        QString error = QStringLiteral("untouched");
        QCOMPARE(CheckNewMenuName(sampleProject().menus, name, &error), accepted);
        QCOMPARE(error, accepted ? QStringLiteral("untouched")
                                 : QStringLiteral("Já existe um menu com esse nome escolhido, escolha outro e "
                                                  "tente novamente."));
    }

    // The refusals come in a fixed order. An invalid menu wins even over an empty name. Then an
    // empty name is refused. Then a name already used in the same menu is refused, ignoring case.
    // The same name in another menu is accepted.
    void newScreen_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString noMenu = QStringLiteral("Selecione um Menu de Referência.");
        const QString empty = QStringLiteral("Insira um nome para a Tela.");
        const QString used =
            QStringLiteral("Já existe uma tela neste menu com esse nome, insira um novo nome e tente novamente.");
        QTest::newRow("no menu chosen comes first") << -1 << "" << noMenu;
        QTest::newRow("menu outside the model") << 9 << "Sala" << noMenu;
        QTest::newRow("empty name") << 0 << "" << empty;
        QTest::newRow("name of the menu in another case") << 0 << "TELA 1" << used;
        QTest::newRow("name of another menu's screen") << 1 << "Tela 1" << "";
        QTest::newRow("new name") << 1 << "Banho" << "";
    }
    void newScreen()
    {
        QFETCH(int, menu);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // Starts empty; an accepted screen must leave it empty, because refusal is compared with
        // the empty string.
        QString error;
        QCOMPARE(CheckNewScreen(sampleProject().menus, menu, name, &error), refusal.isEmpty());
        QCOMPARE(error, refusal);
    }

    // From a reset model, InsertMenu appends and returns index 1, which shows the reset model
    // holds one menu. The new menu gets one white screen "Tela 1" with id 1, and the seed becomes
    // 1. InsertScreen then returns the position 1 within menu 0, hands out id 2 and advances the
    // seed to 2.
    void insertTakesTheNextScreenIds()
    {
        ProjectModel model;
        ResetProjectModel(model);
        QCOMPARE(InsertMenu(model, QStringLiteral("Sala")), 1);
        const TMyMenu &sala = model.menus[1];
        QCOMPARE(sala.nome, QStringLiteral("Sala"));
        QCOMPARE(sala.menu, 0);
        QCOMPARE(sala.indice, 0);
        QCOMPARE(sala.janelas.size(), 1);
        QCOMPARE(sala.janelas[0].nome, QStringLiteral("Tela 1"));
        QCOMPARE(sala.janelas[0].indice, 1);
        QCOMPARE(sala.janelas[0].cor, clWhite);
        QCOMPARE(model.ScreenSeed, 1);

        QCOMPARE(InsertScreen(model, 0, QStringLiteral("Cozinha")), 1);
        QCOMPARE(model.menus[0].janelas[1].indice, 2);
        QCOMPARE(model.menus[0].janelas[1].cor, clWhite);
        QCOMPARE(model.ScreenSeed, 2);
        // A menu that is not there gets nothing and no id is used.
        QCOMPARE(InsertScreen(model, 5, QStringLiteral("Nada")), -1);
        QCOMPARE(model.ScreenSeed, 2);
    }

    // RenameNode stores the text unchecked. It accepts a duplicate menu name, a typed " *" (kept
    // as part of the name) and an empty screen name.
    void renameTakesTheTextAsItIs_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("text");
        QTest::newRow("menu to another menu's name") << 1 << -1 << "Principal";
        QTest::newRow("first screen keeps a typed mark") << 0 << 0 << "Entrada *";
        QTest::newRow("screen to an empty name") << 1 << 2 << "";
    }
    void renameTakesTheTextAsItIs()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        QFETCH(QString, text);
        ProjectModel model = sampleProject();
        QVERIFY(RenameNode(model.menus, MenuTreeNode{menu, screen}, text));
        QCOMPARE(NodeEditText(model.menus, MenuTreeNode{menu, screen}), text);
        // Menu 7 is past the four menus, so the rename fails.
        QVERIFY(!RenameNode(model.menus, MenuTreeNode{7, -1}, text));
    }

    // All rows work on Quartos, ids {2, 3, 4}; -1 moves up and 1 moves down. A move past either
    // end or from index 3 returns false and keeps the order.
    void moveScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("first up") << 0 << -1 << false << QList<int>{2, 3, 4};
        QTest::newRow("last down") << 2 << 1 << false << QList<int>{2, 3, 4};
        QTest::newRow("middle up") << 1 << -1 << true << QList<int>{3, 2, 4};
        QTest::newRow("middle down") << 1 << 1 << true << QList<int>{2, 4, 3};
        QTest::newRow("outside") << 3 << -1 << false << QList<int>{2, 3, 4};
    }
    void moveScreen()
    {
        QFETCH(int, screen);
        QFETCH(int, direction);
        QFETCH(bool, moved);
        QFETCH(QList<int>, ids);
        ProjectModel model = sampleProject();
        QCOMPARE(MoveScreen(model.menus, 1, screen, direction), moved);
        QCOMPARE(screenIds(model.menus[1]), ids);
    }

    // FirstMenu refuses menu 0. OnlyScreen refuses Ação's lone screen. ConfirmScreen covers even
    // the first screen of menu 0, because it has a second screen. Nothing is returned for the
    // empty node and for screen 3 of Quartos.
    void deleteChecks_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("menusAfter");
        QTest::addColumn<QList<int>>("idsAfter"); // of the node's menu, when it stays
        QTest::newRow("first menu") << 0 << -1 << int(DeleteCheck::FirstMenu) << 4 << QList<int>{0, 1};
        QTest::newRow("another menu") << 1 << -1 << int(DeleteCheck::ConfirmMenu) << 3 << QList<int>{};
        QTest::newRow("only screen of the third menu") << 2 << 0 << int(DeleteCheck::OnlyScreen) << 4
                                                       << QList<int>{5};
        QTest::newRow("first screen of the first menu") << 0 << 0 << int(DeleteCheck::ConfirmScreen) << 4
                                                        << QList<int>{1};
        QTest::newRow("middle screen") << 1 << 1 << int(DeleteCheck::ConfirmScreen) << 4 << QList<int>{2, 4};
        QTest::newRow("no node") << -1 << -1 << int(DeleteCheck::Nothing) << 4 << QList<int>{};
        QTest::newRow("outside") << 1 << 3 << int(DeleteCheck::Nothing) << 4 << QList<int>{2, 3, 4};
    }
    // Expects DeleteNode to remove exactly in the cases that CheckDelete would confirm, so the
    // check and the removal agree.
    void deleteChecks()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        QFETCH(int, check);
        QFETCH(int, menusAfter);
        QFETCH(QList<int>, idsAfter);
        ProjectModel model = sampleProject();
        const MenuTreeNode node{menu, screen};
        QCOMPARE(int(CheckDelete(model.menus, node)), check);
        const bool removes = check == int(DeleteCheck::ConfirmMenu) || check == int(DeleteCheck::ConfirmScreen);
        QCOMPARE(DeleteNode(model.menus, node), removes);
        QCOMPARE(model.menus.size(), menusAfter);
        // A removed menu is skipped, because its index now holds the next menu.
        if (menu >= 0 && menu < model.menus.size() && check != int(DeleteCheck::ConfirmMenu))
            QCOMPARE(screenIds(model.menus[menu]), idsAfter);
        // After menu 1 is removed, Ação shifts down from index 2 to index 1.
        if (check == int(DeleteCheck::ConfirmMenu))
            QCOMPARE(model.menus[1].nome, QStringLiteral("Ação"));
    }

    // These user-facing texts are compared character for character, including the space before the
    // screen question's "?".
    void deleteQuestions()
    {
        QCOMPARE(MenuTreeTexts::DeleteMenuQuestion(QStringLiteral("Quartos")),
                 QStringLiteral("Você deseja excluir o menu Quartos assim como suas telas?"));
        QCOMPARE(MenuTreeTexts::DeleteScreenQuestion(QStringLiteral("Suite"), QStringLiteral("Quartos")),
                 QStringLiteral("Você deseja excluir a tela Suite do menu Quartos ?"));
        QCOMPARE(MenuTreeTexts::FirstMenuNotDeleted, QStringLiteral("O menu principal não pode ser excluído!"));
        QCOMPARE(MenuTreeTexts::OnlyScreenNotDeleted,
                 QStringLiteral("Não é permitido a exclusão da primeira tela do menu principal!"));
    }

    // -1 and 4 are out of range both for the four menus and for Quartos' three screens.
    void removeOutsideChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 4;
    }
    void removeOutsideChangesNothing()
    {
        QFETCH(int, index);
        ProjectModel model = sampleProject();
        const ProjectModel before = model;
        QVERIFY(!RemoveMenuAt(model.menus, index));
        QVERIFY(!RemoveScreenAt(model.menus[1].janelas, index));
        TJanelas_Geral none;
        // Index 0 on an empty screen list must also fail.
        QVERIFY(!RemoveScreenAt(none, 0));
        // Whole-model equality proves that the failed removals changed nothing anywhere.
        QVERIFY(model == before);
    }

    // The copy is appended at index 4 as "Copia " plus the source name. Its screens keep their
    // names, including the empty one. From seed 6 they take ids 7, 8 and 9, leaving the seed at 9.
    void duplicateMenuConsumesOneIdPerScreen()
    {
        ProjectModel model = sampleProject();
        QVERIFY(DuplicateNode(model, MenuTreeNode{1, -1}));
        QCOMPARE(model.menus.size(), 5);
        const TMyMenu &copy = model.menus[4];
        QCOMPARE(copy.nome, QStringLiteral("Copia Quartos"));
        QCOMPARE(screenNames(copy), (QStringList{QStringLiteral("Suite"), QString(), QStringLiteral("Closet")}));
        QCOMPARE(screenIds(copy), (QList<int>{7, 8, 9}));
        QCOMPARE(model.ScreenSeed, 9);
        // Everything of the screen comes along, its controls now on the copy.
        QCOMPARE(copy.janelas[0].imagem, QStringLiteral("T_2.png"));
        QCOMPARE(copy.janelas[0].botoes.size(), 1);
        // numeroseed keeps its value 7, while seedjanela and the slider's janela follow the copied
        // screen to id 7.
        QCOMPARE(copy.janelas[0].botoes[0].numeroseed, 7);
        QCOMPARE(copy.janelas[0].botoes[0].seedjanela, 7);
        QCOMPARE(copy.janelas[0].trackbars[0].janela, 7);
        QCOMPARE(copy.janelas[0].botoes[0].acoes[0].descricao, QStringLiteral("Luz"));
        // The copy is independent of its source.
        model.menus[4].janelas[0].botoes[0].acoes[0].descricao = QStringLiteral("Outra");
        QCOMPARE(model.menus[1].janelas[0].botoes[0].acoes[0].descricao, QStringLiteral("Luz"));
        QCOMPARE(model.menus[1].janelas[0].botoes[0].seedjanela, 2);
    }

    // The copy joins the end of its own menu as "Copia Suite", with the next id 7, and its button
    // points to 7.
    void duplicateScreenGoesToTheEndOfItsMenu()
    {
        ProjectModel model = sampleProject();
        QVERIFY(DuplicateNode(model, MenuTreeNode{1, 0}));
        QCOMPARE(screenNames(model.menus[1]),
                 (QStringList{QStringLiteral("Suite"), QString(), QStringLiteral("Closet"),
                              QStringLiteral("Copia Suite")}));
        QCOMPARE(model.menus[1].janelas[3].indice, 7);
        QCOMPARE(model.menus[1].janelas[3].botoes[0].seedjanela, 7);
        // A default node duplicates nothing and uses no id, so the seed stays at 7.
        QVERIFY(!DuplicateNode(model, MenuTreeNode{}));
        QCOMPARE(model.ScreenSeed, 7);
    }

    // A copied menu always lands at the end of the menu list (index 4), whatever node is selected.
    // It is named "Copia Ação", and its single screen keeps the name "Varanda". A copied screen
    // needs a screen node as target. It goes to the end of that node's menu as "Copia Closet", and
    // a menu node or no node refuses it.
    void paste_data()
    {
        QTest::addColumn<int>("copyMenu");
        QTest::addColumn<int>("copyScreen");
        QTest::addColumn<int>("pasteMenu");
        QTest::addColumn<int>("pasteScreen");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("menusAfter");
        QTest::addColumn<int>("targetMenu"); // whose last screen is the copy
        QTest::addColumn<QString>("copyName");
        QTest::newRow("menu onto a screen node") << 2 << -1 << 0 << 1 << true << 5 << 4 << "Varanda";
        QTest::newRow("menu onto a menu node") << 2 << -1 << 1 << -1 << true << 5 << 4 << "Varanda";
        QTest::newRow("screen into another menu") << 1 << 2 << 2 << 0 << true << 4 << 2 << "Copia Closet";
        QTest::newRow("screen onto a menu node") << 1 << 2 << 2 << -1 << false << 4 << -1 << "";
        QTest::newRow("no node selected") << 1 << 2 << -1 << -1 << false << 4 << -1 << "";
    }
    void paste()
    {
        QFETCH(int, copyMenu);
        QFETCH(int, copyScreen);
        QFETCH(int, pasteMenu);
        QFETCH(int, pasteScreen);
        QFETCH(bool, pasted);
        QFETCH(int, menusAfter);
        QFETCH(int, targetMenu);
        QFETCH(QString, copyName);
        ProjectModel model = sampleProject();
        MenuTreeClipboard clipboard;
        QVERIFY(CopyNode(model.menus, MenuTreeNode{copyMenu, copyScreen}, clipboard));
        QVERIFY(clipboard.valid);
        QCOMPARE(clipboard.kind, copyScreen < 0 ? MenuTreeClipboard::Menu : MenuTreeClipboard::Screen);
        QCOMPARE(PasteNode(model, MenuTreeNode{pasteMenu, pasteScreen}, clipboard), pasted);
        QCOMPARE(model.menus.size(), menusAfter);
        // Either kind of paste adds exactly one screen here, so the seed moves from 6 to 7 only on
        // success.
        QCOMPARE(model.ScreenSeed, pasted ? 7 : 6);
        if (targetMenu >= 0) {
            QCOMPARE(model.menus[targetMenu].janelas.last().nome, copyName);
            QCOMPARE(model.menus[targetMenu].janelas.last().indice, 7);
        }
        // In a menu paste the "Copia " prefix goes on the menu, not on its screen.
        if (copyScreen < 0 && pasted)
            QCOMPARE(model.menus[targetMenu].nome, QStringLiteral("Copia Ação"));
        // The clipboard stays for further pastes.
        QVERIFY(clipboard.valid);
    }

    // Each row copies a node that the test then removes: menu 3 and Quartos' last screen, Closet.
    void staleClipboardIsEmptied_data()
    {
        QTest::addColumn<int>("copyMenu");
        QTest::addColumn<int>("copyScreen");
        QTest::newRow("menu gone") << 3 << -1;
        QTest::newRow("screen gone") << 1 << 2;
    }
    void staleClipboardIsEmptied()
    {
        QFETCH(int, copyMenu);
        QFETCH(int, copyScreen);
        ProjectModel model = sampleProject();
        MenuTreeClipboard clipboard;
        QVERIFY(CopyNode(model.menus, MenuTreeNode{copyMenu, copyScreen}, clipboard));
        // Another project, or menus and screens removed behind the tree's back.
        model.menus.removeLast();
        model.menus[1].janelas.removeLast();
        const ProjectModel before = model;
        // A paste from a clipboard that no longer matches the model must fail, leave the model
        // equal to its earlier copy and reset the clipboard to its default state.
        QVERIFY(!PasteNode(model, MenuTreeNode{0, 0}, clipboard));
        QVERIFY(model == before);
        QCOMPARE(clipboard, MenuTreeClipboard());
    }

    // Both the empty node and screen 5 of Principal, which has only two screens, fail, and the
    // clipboard stays invalid.
    void copyNeedsANode()
    {
        MenuTreeClipboard clipboard;
        QVERIFY(!CopyNode(sampleProject().menus, MenuTreeNode{}, clipboard));
        QVERIFY(!CopyNode(sampleProject().menus, MenuTreeNode{0, 5}, clipboard));
        QVERIFY(!clipboard.valid);
    }
};

ZENT_TEST_MAIN_CORE(TestMenuTreeOperations)
#include "tst_menutree_operations.moc"
