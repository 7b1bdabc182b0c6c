/*
 * Checks the compile passes NameComponents, ExpandClasses and ResolveReferences, together with the
 * helpers ClassPartOfReference and FindCommandItem. The menus come from SampleProjectBuilder, and
 * the command classes and monitor groups from CompileSampleProject. Each pass takes menus and
 * returns a changed copy. The last slot chains them in the order naming, expanding, resolving, and
 * checks that the input project is left as it was. ResolveReferences also fills a ProblemList:
 * each problem carries its place (menu, screen, object and action index), the object kind, a
 * category and a code, and the list counts progress steps.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "delivery/CompilePasses.h"

using namespace Qt::StringLiterals;

namespace {

// Menus of one screen per entry of ids, each in its own menu when apart is
// true, else all in one menu.
TMenu_Geral menusWithScreens(const QList<int> &ids, bool apart)
{
    // For ids {5, 6, 7} with apart true, this gives menus M0, M1 and M2 holding screens T5, T6 and
    // T7; with apart false it gives one menu M0 holding all three.
    SampleProjectBuilder project;
    int menus = 0;
    for (int id : ids) {
        if (apart || menus == 0)
            project.menu(u"M%1"_s.arg(menus++));
        project.screen(SampleScreen(u"T%1"_s.arg(id), id));
    }
    return project.menus();
}

TMenu_Geral oneButton(const TGFuncoes &actions)
{
    // Screens 5 and 6 share menu 0 and the button sits on screen 5, so a link to 6 targets another
    // screen and a link to 5 targets its own.
    TMenu_Geral menus = menusWithScreens({5, 6}, false);
    menus[0].janelas[0].botoes.append(SampleButton().actions(actions));
    return menus;
}

// In the rows below, a scene action with 8 resolves to funcao 13 through "Dia" and one with 7 to
// funcao 12 through "Noite"; 9 matches neither scene. A sound action with 3 takes its module
// "Sound_1.wav" from the sound entry.
const TCenas_Geral scenes{TCenas{u"Noite"_s, 12, 7}, TCenas{u"Dia"_s, 13, 8}};
const TSom_Geral sounds{TSom{u"Sound_1.wav"_s, 0, u"Sound_1.wav"_s, 3}};

} // namespace

class TestCompilePasses : public QObject {
    Q_OBJECT
private slots:
    void objectsAreNamedByKindAndIndex()
    {
        TMenu_Geral menus = menusWithScreens({0, 1}, false);
        TJanelas &first = menus[0].janelas[0];
        // Screen 0 gets objects of every kind, some two deep, to check the index within each kind.
        first.botoes.resize(2);
        first.webs.resize(1);
        first.botoesfb.resize(1);
        first.cameras.resize(1);
        first.trackbars.resize(1);
        first.clocks.resize(1);
        first.batteries.resize(1);
        first.signals_.resize(2);
        menus[0].janelas[1].botoes.resize(1);
        menus[0].janelas[1].botoes[0].nome = u"Meu botão"_s;

        // Names follow the pattern Kind_index, for example the second signal becomes "Sinal_1".
        // Clocks and batteries use lower-case prefixes.
        const TMenu_Geral named = NameComponents(menus);
        const TJanelas &s = named[0].janelas[0];
        QCOMPARE(s.botoes[0].nome, u"Botao_0"_s);
        QCOMPARE(s.botoes[1].nome, u"Botao_1"_s);
        QCOMPARE(s.webs[0].nome, u"Web_0"_s);
        QCOMPARE(s.botoesfb[0].nome, u"BotaoFB_0"_s);
        QCOMPARE(s.cameras[0].nome, u"Camera_0"_s);
        QCOMPARE(s.trackbars[0].nome, u"FBTrack_0"_s);
        QCOMPARE(s.clocks[0].name, u"clock_0"_s);
        QCOMPARE(s.batteries[0].nome, u"battery_0"_s);
        QCOMPARE(s.signals_[1].nome, u"Sinal_1"_s);
        // Names start again on every screen.
        QCOMPARE(named[0].janelas[1].botoes[0].nome, u"Botao_0"_s);
        // The input keeps the hand-given name, which shows that NameComponents renamed a copy.
        QCOMPARE(menus[0].janelas[1].botoes[0].nome, u"Meu botão"_s);
    }

    void classPartOfReference_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("expected");
        // The rows expect the text before the first bar minus the one character just before it, so
        // "ab|c" gives "a". A bar at position 0 or 1, or a bar only in the last place, gives an
        // empty result; "abc ||" gives "abc" because its first bar is not the last character.
        QTest::newRow("group and item") << u"Grupo | Luz"_s << u"Grupo"_s;
        QTest::newRow("no blank before the bar") << u"ab|c"_s << u"a"_s;
        QTest::newRow("first of two bars") << u"A | B | C"_s << u"A"_s;
        QTest::newRow("bar first") << u"|abc"_s << QString();
        QTest::newRow("bar second") << u"a|bc"_s << QString();
        QTest::newRow("bar only last") << u"abc|"_s << QString();
        QTest::newRow("bar before a last bar") << u"abc ||"_s << u"abc"_s;
        QTest::newRow("no bar") << u"abc"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void classPartOfReference()
    {
        QFETCH(QString, reference);
        QFETCH(QString, expected);
        QCOMPARE(ClassPartOfReference(reference), expected);
    }

    void commandItemsAreFoundByExactNames()
    {
        const ProjectModel p = CompileSampleProject();
        const TRComando found = FindCommandItem(p.commandClasses, u"Cenas"_s, u"Cenas | Noite total"_s);
        QCOMPARE(found, p.commandClasses[0].itens[0]);

        // Matching is exact in case for both the class and the reference, and the reference's
        // class part must match too. Any miss returns an item with -1 in cmdtipo, pnt and funcao
        // and an empty modulo.
        for (const auto &[cls, ref] : {std::pair{u"cenas"_s, u"cenas | Noite total"_s},
                                       std::pair{u"Cenas"_s, u"Cenas | noite total"_s},
                                       std::pair{u"Cenas"_s, u"Outra | Noite total"_s}}) {
            const TRComando blank = FindCommandItem(p.commandClasses, cls, ref);
            QCOMPARE(blank.cmdtipo, -1);
            QCOMPARE(blank.pnt, -1);
            QCOMPARE(blank.funcao, -1);
            QVERIFY(blank.modulo.isEmpty());
        }
    }

    void predefinedCommandsBecomeTheirItems()
    {
        const ProjectModel p = CompileSampleProject();
        // Type 99 with a class and a reference marks a predefined command. continuo is set so the
        // test can show it survives the expansion.
        TFuncoes predefined = SampleAction(99, 0, u"Cenas"_s, u"Cenas | Noite total"_s);
        predefined.continuo = 1;
        TMenu_Geral menus = oneButton({predefined, SampleAction(99, 0, u"Antiga"_s, u"Antiga | Noite total"_s)});
        TTrackBars t;
        t.acoes = {predefined};
        menus[0].janelas[0].trackbars.append(t);
        TBotoesFB f;
        f.acoes = {predefined};
        menus[0].janelas[0].botoesfb.append(f);

        const TMenu_Geral expanded = ExpandClasses(p.commandClasses, p.monitorGroups, menus);
        const TJanelas &s = expanded[0].janelas[0];
        // Push buttons, trackbars and feedback buttons expand the same way: every field comes from
        // the sample's "Cenas | Noite total" item except continuo, which stays the action's own.
        for (const TFuncoes &a : {s.botoes[0].acoes[0], s.trackbars[0].acoes[0], s.botoesfb[0].acoes[0]}) {
            QCOMPARE(a.acao, 2);
            QCOMPARE(a.modulo, u"Dimmer"_s);
            QCOMPARE(a.funcao, 3);
            QCOMPARE(a.subfuncao, 254);
            QCOMPARE(a.pntcena, -1);
            QCOMPARE(a.tipo, 201);
            QCOMPARE(a.descricao, u"Cenas | Noite total"_s);
            QCOMPARE(a.continuo, 1);
        }
        // A class renamed after the action was chosen leaves an unset action.
        const TFuncoes lost = s.botoes[0].acoes[1];
        // "Antiga" is not among the sample's classes, so the action's codes become -1 while its
        // description is kept.
        QCOMPARE(lost, (TFuncoes{-1, -1, -1, QString(), u"Antiga | Noite total"_s, 0, -1, -1}));
    }

    void monitoringBindingsBecomeTheirChannels()
    {
        const ProjectModel p = CompileSampleProject();
        TMenu_Geral menus = menusWithScreens({0}, false);
        TBotoesFB bound;
        bound.canal = 99;
        bound.tipo = 99;
        bound.moduloidx = 4;
        bound.monitoramento = u"Grupo | Luz"_s;
        TBotoesFB lost = bound;
        lost.monitoramento = u"Grupo | Apagada"_s;
        lost.textoon = u"on"_s;
        TBotoesFB plain;
        plain.canal = 3;
        plain.monitoramento = u"Grupo | Luz"_s;
        menus[0].janelas[0].botoesfb = {bound, lost, plain};
        TTrackBars slider;
        slider.canal = 99;
        slider.moduloidx = 2;
        slider.monitoramento = u"Grupo | Luz"_s;
        menus[0].janelas[0].trackbars = {slider};

        const TMenu_Geral expanded = ExpandClasses(p.commandClasses, p.monitorGroups, menus);
        const TJanelas &s = expanded[0].janelas[0];
        const TBotoesFB &b = s.botoesfb[0];
        // The bound button takes its texts, type, channel and module from the "Grupo | Luz"
        // monitor entry and keeps its own moduloidx. The description shows the channel one above
        // the stored value: canal 2 is shown as "Canal: 3".
        QCOMPARE(b.textoon, u"Ligado"_s);
        QCOMPARE(b.textoff, u"Desligado"_s);
        QCOMPARE(b.tipo, 103);
        QCOMPARE(b.canal, 2);
        QCOMPARE(b.modulo, u"Rele 1"_s);
        QCOMPARE(b.descricao, u"Rele 1 | Canal: 3"_s);
        QCOMPARE(b.moduloidx, 4);

        const TBotoesFB &l = s.botoesfb[1];
        // A missing monitor entry clears the channel, type, module and texts. The description is
        // still built, from the empty module and channel 0.
        QCOMPARE(l.canal, -1);
        QCOMPARE(l.tipo, -1);
        QVERIFY(l.modulo.isEmpty());
        QVERIFY(l.textoon.isEmpty());
        QVERIFY(l.textoff.isEmpty());
        QCOMPARE(l.descricao, u" | Canal: 0"_s);

        QCOMPARE(s.botoesfb[2], plain);

        const TTrackBars &t = s.trackbars[0];
        // A trackbar bound to a monitor also gets funcao and subfuncao from the entry, besides the
        // feedback fields.
        QCOMPARE(t.funcao, 5);
        QCOMPARE(t.subfuncao, 6);
        QCOMPARE(t.tipo, 103);
        QCOMPARE(t.canal, 2);
        QCOMPARE(t.modulo, u"Rele 1"_s);
        QCOMPARE(t.descricao, u"Rele 1 | Canal: 3"_s);
        QCOMPARE(t.moduloidx, 2);
    }

    void buttonActionsAreResolved_data()
    {
        QTest::addColumn<TFuncoes>("before");
        QTest::addColumn<TFuncoes>("after");
        QTest::addColumn<int>("code"); // 0 for no problem
        QTest::addColumn<int>("category");

        auto withFunction = [](TFuncoes a, int funcao, int subfuncao) {
            a.funcao = funcao;
            a.subfuncao = subfuncao;
            return a;
        };
        const TFuncoes scene = withFunction(SampleAction(1, 8), 40, 0);
        // A scene action with 8 resolves to funcao 13. With 0 it is reported and kept as is; with
        // 9 it is missing from the scene list, reported, and unchanged.
        QTest::newRow("scene") << scene << withFunction(scene, 13, 0) << 0 << 3;
        QTest::newRow("scene unset") << withFunction(SampleAction(1, 0), 40, 0)
                                     << withFunction(SampleAction(1, 0), 40, 0) << 0x200 << 3;
        const TFuncoes gone = withFunction(SampleAction(1, 9), 40, 0);
        QTest::newRow("scene gone") << gone << gone << 0x201 << 3;
        const TFuncoes link = withFunction(SampleAction(0, 6), 9, 9);
        // Screen 6 is the second screen of menu 0, so the link becomes funcao 0 and subfuncao 1.
        // An unset or deleted target becomes -1/-1 with a problem; a link to its own screen
        // becomes 0/0 with a problem.
        QTest::newRow("screen link") << link << withFunction(link, 0, 1) << 0 << 5;
        QTest::newRow("screen link unset") << withFunction(SampleAction(0, -1), 9, 9)
                                           << withFunction(SampleAction(0, -1), -1, -1) << 0x10000 << 5;
        QTest::newRow("screen link to a deleted screen")
            << withFunction(SampleAction(0, 77), 9, 9) << withFunction(SampleAction(0, 77), -1, -1) << 0x10000 << 5;
        QTest::newRow("screen link to its own screen")
            << withFunction(SampleAction(0, 5), 9, 9) << withFunction(SampleAction(0, 5), 0, 0) << 0x10002 << 5;
        QTest::newRow("sound") << SampleAction(6, 3, u"Campainha"_s) << SampleAction(6, 3, u"Sound_1.wav"_s) << 0 << 6;
        QTest::newRow("sound unset") << SampleAction(6, -1, u"Campainha"_s) << SampleAction(6, -1, u"Campainha"_s)
                                     << 0x500 << 6;
        // A sound number missing from the library clears the module without any problem; type 2 is
        // left alone.
        QTest::newRow("sound gone from the library")
            << SampleAction(6, 4, u"Campainha"_s) << SampleAction(6, 4) << 0 << 6;
        QTest::newRow("individual untouched")
            << SampleAction(2, 6, u"Rele"_s) << SampleAction(2, 6, u"Rele"_s) << 0 << 0;
    }
    void buttonActionsAreResolved()
    {
        QFETCH(TFuncoes, before);
        QFETCH(TFuncoes, after);
        QFETCH(int, code);
        QFETCH(int, category);

        const TMenu_Geral menus = oneButton({before});
        ProblemList problems;
        const TMenu_Geral resolved = ResolveReferences(scenes, sounds, menus, &problems);

        QCOMPARE(resolved[0].janelas[0].botoes[0].acoes[0], after);
        if (code == 0) {
            QVERIFY(problems.problems().isEmpty());
        } else {
            // The expected problem sits at menu 0, screen 0, object 0 and action 0 of the push
            // button.
            QCOMPARE(problems.problems(), (QList<CompileProblem>{{0, 0, 0, 0, ObjectPushButton, category, code}}));
        }
    }

    void problemsCarryTheirPlace()
    {
        TMenu_Geral menus = menusWithScreens({5, 6, 7}, true);
        TBotoesFB f;
        f.acoes = {SampleAction(2, 0), SampleAction(0, 7)};
        // The empty feedback button at index 0 reports nothing, so the own-screen link of the
        // second one is placed at object 1, action 1.
        menus[2].janelas[0].botoesfb = {TBotoesFB{}, f};
        TTrackBars t;
        t.acoes = {SampleAction(1, 0), SampleAction(6, -1)};
        menus[1].janelas[0].trackbars = {t};

        ProblemList problems;
        ResolveReferences(scenes, sounds, menus, &problems);
        // Problems are listed in menu order, and inside a trackbar by action index: the unset
        // scene at 0, the unset sound at 1.
        const QList<CompileProblem> expected{
            {1, 0, 0, 0, ObjectTrackBar, CategoryScene, 0x200},
            {1, 0, 0, 1, ObjectTrackBar, CategorySound, 0x500},
            {2, 0, 1, 1, ObjectFeedbackButton, CategoryScreenLink, 0x10002},
        };
        QCOMPARE(problems.problems(), expected);
    }

    void sliderScreenLinksKeepTheirPositions()
    {
        TMenu_Geral menus = menusWithScreens({5, 6}, true);
        // A trackbar's link to a missing screen keeps funcao 3 and subfuncao 4 and reports
        // nothing, while the scene and sound after it are still resolved.
        TFuncoes link = SampleAction(0, 77);
        link.funcao = 3;
        link.subfuncao = 4;
        TTrackBars t;
        t.acoes = {link, SampleAction(1, 7), SampleAction(6, 3)};
        menus[0].janelas[0].trackbars = {t};

        ProblemList problems;
        const TMenu_Geral resolved = ResolveReferences(scenes, sounds, menus, &problems);
        const TGFuncoes &acoes = resolved[0].janelas[0].trackbars[0].acoes;
        QCOMPARE(acoes[0], link);
        QCOMPARE(acoes[1].funcao, 12);
        QCOMPARE(acoes[2].modulo, u"Sound_1.wav"_s);
        QVERIFY(problems.problems().isEmpty());
    }

    void oneProgressStepPerMenuScreenAndActiveObject()
    {
        TMenu_Geral menus = menusWithScreens({1, 2, 3}, true);
        menus[0].janelas.append(TJanelas{});
        menus[0].janelas[0].botoes.resize(2);
        menus[1].janelas[0].botoesfb.resize(1);
        menus[2].janelas[0].trackbars.resize(3);
        menus[2].janelas[0].clocks.resize(4); // clocks carry no actions
        ProblemList problems;
        ResolveReferences(scenes, sounds, menus, &problems);
        // The step count is 3 menus plus 4 screens (menu 0 got an empty extra one) plus 2 buttons,
        // 1 feedback button and 3 trackbars, which gives 13. Clocks add nothing.
        QCOMPARE(problems.steps(), 3 + 4 + 2 + 1 + 3);
    }

    void targetedScreensAreMarkedReferencedInTheCopy()
    {
        TMenu_Geral menus = menusWithScreens({5, 6, 7}, false);
        for (TJanelas &s : menus[0].janelas)
            s.unreferenced = true;
        TBotoes b;
        b.acoes = {SampleAction(0, 6)};
        menus[0].janelas[0].botoes = {b};

        // A null problem list is accepted. Only screen 6, which the button links to, loses its
        // unreferenced mark, and only in the copy.
        const TMenu_Geral resolved = ResolveReferences(scenes, sounds, menus, nullptr);
        QVERIFY(resolved[0].janelas[0].unreferenced);
        QVERIFY(!resolved[0].janelas[1].unreferenced);
        QVERIFY(resolved[0].janelas[2].unreferenced);
        QVERIFY(menus[0].janelas[1].unreferenced);
    }

    void passesNeverChangeTheirInput()
    {
        ProjectModel p = CompileSampleProject();
        // The duplicate marks are set on the input to show that the passes leave them out of their
        // copies.
        p.menus[0].dup = true;
        p.menus[0].janelas[0].botoes[0].dup = true;
        const ProjectModel before = p;

        const TMenu_Geral named = NameComponents(p.menus);
        const TMenu_Geral expanded = ExpandClasses(p.commandClasses, p.monitorGroups, named);
        const TMenu_Geral resolved = ResolveReferences(p.scenes, p.sounds, expanded, nullptr);
        QCOMPARE(p, before);
        QVERIFY(named != p.menus);
        QVERIFY(resolved != expanded);
        // The copies carry no duplicate-name marks.
        QVERIFY(!resolved[0].dup);
        QVERIFY(!resolved[0].janelas[0].botoes[0].dup);
    }
};

ZENT_TEST_MAIN_CORE(TestCompilePasses)
#include "tst_compilepasses.moc"
