/*
 * Checks the model routines and ResetProjectModel against small projects built with
 * SampleProjectBuilder. Each slot builds its own data, so no state passes between slots.
 * threeMenus supplies the layout for the lookup tests. Other slots cover appending elements, scene
 * and sound lookups, case rules for names, merging IR records into modules, deep copying the menu
 * tree and deriving project folders.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "core/model/ModelRoutines.h"
#include "core/model/ProjectModel.h"

namespace {

// Three menus: ids 0 | 1, 2 | 3, 4.
TMenu_Geral threeMenus()
{
    // Screen ids follow the order the screens are added, so id 4 ("Som") is the second screen of
    // the third menu and FindScreenPosition is expected to give {2, 1}.
    return SampleProjectBuilder()
        .menu(QStringLiteral("Principal"))
        .screen(SampleScreen(QStringLiteral("Tela 1"), 0))
        .screen(SampleScreen(QStringLiteral("Tela 2"), 1))
        .menu(QStringLiteral("Sala"))
        .screen(SampleScreen(QStringLiteral("Luzes"), 2))
        .menu(QStringLiteral("Quarto"))
        .screen(SampleScreen(QStringLiteral("Cortinas"), 3))
        .screen(SampleScreen(QStringLiteral("Som"), 4))
        .menus();
}

} // namespace

class TestModel : public QObject {
    Q_OBJECT
private slots:
    // Each append returns the new element's index and adds a default element: button 1 still
    // equals TBotoes{} with no actions, even though button 0 was filled in first.
    void appendGivesEmptyElementAndIndex()
    {
        TGBotoes buttons;
        QCOMPARE(AppendButton(buttons), 0);
        buttons[0].caption = QStringLiteral("x");
        buttons[0].acoes.append(TFuncoes{});
        QCOMPARE(AppendButton(buttons), 1);
        QCOMPARE(buttons[1], TBotoes{});
        QVERIFY(buttons[1].acoes.isEmpty());

        TModulosNome_Geral modules;
        QCOMPARE(AppendModule(modules), 0);
        for (const QString &c : modules[0].canais)
            QVERIFY(c.isEmpty());
        // A fresh module has every channel name empty and a zero function count in serial slot 3.
        QCOMPARE(modules[0].serial[3].funcoesqtdesrl, 0);
    }

    void sceneAndSoundLookups()
    {
        TCenas_Geral scenes;
        // Both scenes share id 100, and the lookups must return the first one added, so id 100
        // gives number 7 and "Jantar".
        AddScene(scenes, QStringLiteral("Jantar"), 7, 100);
        AddScene(scenes, QStringLiteral("Cinema"), 9, 100);
        QCOMPARE(SceneNumberById(scenes, 100), 7);
        QCOMPARE(SceneNameById(scenes, 100), QStringLiteral("Jantar"));
        QCOMPARE(SceneNumberById(scenes, 5), -1);
        QVERIFY(SceneNameById(scenes, 5).isEmpty());

        TSom_Geral sounds;
        // The first sound added lands at index 0, and the name lookup finds it by the last
        // argument, 3.
        QCOMPARE(AddSound(sounds, QStringLiteral("Campainha"), 0, QStringLiteral("Sound_1.wav"), 3), 0);
        QCOMPARE(SoundNameById(sounds, 3), QStringLiteral("Campainha"));
        QVERIFY(SoundNameById(sounds, 4).isEmpty());
    }

    void screenPositionAndLabel()
    {
        const TMenu_Geral menus = threeMenus();
        QCOMPARE(FindScreenPosition(menus, 4), (ScreenPosition{2, 1}));
        QCOMPARE(FindScreenPosition(menus, 2), (ScreenPosition{1, 0}));
        QCOMPARE(FindScreenPosition(menus, 99), ScreenPosition{});
        // The label joins the menu name and the screen name with " | ". An unknown id gives an
        // empty label.
        QCOMPARE(ScreenLabelById(menus, 3), QStringLiteral("Quarto | Cortinas"));
        QVERIFY(ScreenLabelById(menus, 99).isEmpty());
    }

    void walksSurviveAMenuWithoutScreens()
    {
        TMenu_Geral menus = threeMenus();
        menus[1].janelas.clear();
        // With the middle menu emptied, id 3 is still found at {2, 0}, so the search matches ids
        // rather than counting screens. Id 2 no longer exists anywhere.
        QCOMPARE(FindScreenPosition(menus, 3), (ScreenPosition{2, 0}));
        QCOMPARE(FindScreenPosition(menus, 2), ScreenPosition{});
        menus.clear();
        QCOMPARE(FindScreenPosition(menus, 0), ScreenPosition{});
    }

    void nameTests_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("clash");
        // Case is ignored only for unaccented letters. "AÇÃO" changes ç and ã, so it does not
        // clash with "Ação". "AçãO" keeps those letters and only changes o, so it clashes.
        QTest::newRow("lower case") << "Principal" << "principal" << true;
        QTest::newRow("upper case") << "Tela 1" << "TELA 1" << true;
        QTest::newRow("accent case differs") << "Ação" << "AÇÃO" << false;
        QTest::newRow("accent same") << "Ação" << "AçãO" << true;
        QTest::newRow("other") << "Sala" << "Salas" << false;
    }
    void nameTests()
    {
        QFETCH(QString, existing);
        QFETCH(QString, probe);
        QFETCH(bool, clash);
        // The menu and its only screen carry the same name, so one probe shows that menu and
        // screen names follow the same rule.
        const TMenu_Geral menus = SampleProjectBuilder().menu(existing).screen(SampleScreen(existing, 0)).menus();
        QCOMPARE(MenuNameExists(menus, probe), clash);
        QCOMPARE(ScreenNameExists(menus[0].janelas, probe), clash);
    }

    void irMerge()
    {
        // Three modules share the key "AA". The merge skips type 101 and lands on the first IR
        // type, 902, even though the record's type is 905.
        TModulosNome_Geral modules(3);
        modules[0].nomemac = QStringLiteral("AA");
        modules[0].nometipo = 101; // relay with the IR module's key
        modules[1].nomemac = QStringLiteral("AA");
        modules[1].nometipo = 902;
        modules[2].nomemac = QStringLiteral("AA");
        modules[2].nometipo = 903;

        TCModulosIR ir;
        ir.mac = QStringLiteral("AA");
        ir.tipo = 905;
        ir.irsetup = {TIRSetup{QStringLiteral("TV"), 1}};
        ir.serial[2] = TSerialSetup{QStringLiteral("Projetor"), 12};

        QVERIFY(MergeIRModule(ir, modules));
        QVERIFY(modules[0].irsetup.isEmpty());
        QCOMPARE(modules[1].irsetup, ir.irsetup);
        QCOMPARE(modules[1].serial[2].nomesrl, QStringLiteral("Projetor"));
        QVERIFY(modules[2].irsetup.isEmpty()); // only the first match

        // A key match with no IR module to receive the data returns false and leaves the module
        // untouched.
        TModulosNome_Geral relayOnly(1);
        relayOnly[0].nomemac = QStringLiteral("AA");
        relayOnly[0].nometipo = 101;
        QVERIFY(!MergeIRModule(ir, relayOnly));
        QVERIFY(relayOnly[0].irsetup.isEmpty());

        QVERIFY(!MergeIRModules({}, modules));
        TCModulosIR unknown;
        unknown.mac = QStringLiteral("ZZ");
        unknown.tipo = 900;
        QVERIFY(!MergeIRModules({ir, unknown}, modules)); // result of the last one
    }

    void deepCopyClearsMarksAndIsIndependent()
    {
        // CopyMenuTree must clear the dup mark at every level (menu, screen, button and trackbar),
        // keep the unreferenced mark, and copy the actions field for field.
        TMenu_Geral model = threeMenus();
        model[0].dup = true;
        model[0].janelas[0].dup = true;
        model[0].janelas[0].unreferenced = true;
        TBotoes b;
        b.dup = true;
        b.acoes = {TFuncoes{1, 2, 3, QStringLiteral("m"), QStringLiteral("d"), 0, 101, 2}};
        model[0].janelas[0].botoes = {b};
        TTrackBars t;
        t.dup = true;
        model[2].janelas[1].trackbars = {t};

        TMenu_Geral copy;
        CopyMenuTree(model, copy);
        QCOMPARE(copy.size(), model.size());
        QVERIFY(!copy[0].dup);
        QVERIFY(!copy[0].janelas[0].dup);
        QVERIFY(copy[0].janelas[0].unreferenced);
        QVERIFY(!copy[0].janelas[0].botoes[0].dup);
        QVERIFY(!copy[2].janelas[1].trackbars[0].dup);
        QCOMPARE(copy[0].janelas[0].botoes[0].acoes, b.acoes);

        // Writing to the copy must leave the source unchanged, which shows that the copy owns its
        // own nested lists.
        copy[0].janelas[0].botoes[0].acoes[0].pntcena = 42;
        copy[1].janelas[0].nome = QStringLiteral("outra");
        QCOMPARE(model[0].janelas[0].botoes[0].acoes[0].pntcena, 3);
        QCOMPARE(model[1].janelas[0].nome, QStringLiteral("Luzes"));
    }

    void resetModel()
    {
        ProjectModel m;
        m.menus = threeMenus();
        m.ScreenSeed = 9;
        m.ObjectSeed = 5;
        m.ScreenWidth = 480;
        m.ScreenHeight = 800;
        m.UseShake = true;
        m.ProjectName = QStringLiteral("Casa");
        m.scenes = {TCenas{QStringLiteral("s"), 1, 1}};
        m.sounds = {TSom{}};
        m.modules = {TModulosNome{}};
        m.commandClasses = {TRClassComando{}};
        m.monitorGroups = {TRClassMonitor{}};

        // The reset replaces the menus with one "Principal" menu holding a white "Tela 1" with id
        // 0. It zeroes ScreenSeed and empties the name and every list set above. ObjectSeed, the
        // screen size and UseShake keep their values.
        ResetProjectModel(m);
        QCOMPARE(m.menus.size(), 1);
        QCOMPARE(m.menus[0].nome, QStringLiteral("Principal"));
        QCOMPARE(m.menus[0].janelas.size(), 1);
        QCOMPARE(m.menus[0].janelas[0].nome, QStringLiteral("Tela 1"));
        QCOMPARE(m.menus[0].janelas[0].indice, 0);
        QCOMPARE(m.menus[0].janelas[0].cor, clWhite);
        QCOMPARE(ScreenLabelById(m.menus, 0), QStringLiteral("Principal | Tela 1"));
        QCOMPARE(m.ScreenSeed, 0);
        QVERIFY(m.ProjectName.isEmpty());
        QVERIFY(m.scenes.isEmpty() && m.sounds.isEmpty() && m.modules.isEmpty());
        QVERIFY(m.commandClasses.isEmpty() && m.monitorGroups.isEmpty());
        QCOMPARE(m.ObjectSeed, 5);
        QCOMPARE(m.ScreenWidth, 480);
        QCOMPARE(m.ScreenHeight, 800);
        QVERIFY(m.UseShake);
    }

    void projectFolders()
    {
        // The project folder is the file's directory with a trailing slash. The other paths hang
        // off it: Images/, output/Sounds/ and output/screen.xml.
        const ProjectFolders f = ProjectFolders::forProjectFile(QStringLiteral("/p/Casa/Casa.zif"));
        QCOMPARE(f.ProjectFolder, QStringLiteral("/p/Casa/"));
        QCOMPARE(f.ImagesFolder, QStringLiteral("/p/Casa/Images/"));
        QCOMPARE(f.OutputSoundsFolder, QStringLiteral("/p/Casa/output/Sounds/"));
        QCOMPARE(f.ScreenXmlFile, QStringLiteral("/p/Casa/output/screen.xml"));
    }
};

// The moc include below is needed because TestModel declares Q_OBJECT inside a .cpp file.
ZENT_TEST_MAIN_CORE(TestModel)
#include "tst_model.moc"
