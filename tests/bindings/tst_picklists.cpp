/*
 * Checks BuildProjectPickLists, which turns a ProjectModel into combo lists of menus, scenes,
 * sounds and three module lists, and ResizeModuleFeedbackTable, which fits a feedback table to a
 * module list. Most cases share one sample project from SampleProjectBuilder. The expected lists
 * show each list sorted by text without regard to case, with empty-named items dropped. Every list
 * except sounds starts with a blank (-1, -1) entry. In the feedback table, rows keep their values
 * by position while their names follow the modules.
 */
#include "SampleProjectBuilder.h"
#include "SampleRecords.h"
#include "ZentTest.h"

#include "bindings/PickLists.h"
#include "core/model/ModelRoutines.h"

using namespace Qt::StringLiterals;

namespace {

// A menu of one empty screen.
TMyMenu menu(const QString &name)
{
    // Takes the first menu of a throwaway builder, so a test can set ProjectModel::menus directly.
    return SampleProjectBuilder().menu(name).screen(TJanelas{}).menus().constFirst();
}

// The expected lists in listsOfASmallProject index into the positions set here, so reordering any
// call changes those expectations.
ProjectModel smallProject()
{
    SampleProjectBuilder p;
    // Menu 2 has an empty name and must not appear in the menu list.
    for (const QString &name : {u"sala"_s, u"Cozinha"_s, QString(), u"Sala"_s})
        p.menu(name).screen(TJanelas{});
    p.scene(u"jantar"_s, 7, 70).scene(QString(), 8, 80).scene(u"Cinema"_s, 9, 90);
    p.sound(u"porta.wav"_s, 0, u"/s/p.wav"_s, 3).sound(u"Alarme.wav"_s, 1, u"/s/a.wav"_s, 4);
    // Module 4 ('Outro', 503) and module 5 (empty name, 103) are the ones every module list leaves
    // out.
    p.module({}, u"Relé"_s, 102).module({}, u"Dimmer"_s, 284).module({}, u"Agenda"_s, 801);
    p.module({}, u"IR"_s, 903).module({}, u"Outro"_s, 503).module({}, QString(), 103).module({}, u"Relé FB"_s, 110);
    return p.project();
}

} // namespace

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void listsOfASmallProject()
    {
        const ProjectPickLists lists = BuildProjectPickLists(smallProject());
        const TGeralCombo blank(QString(), -1, -1);

        // Texts that differ only in case keep their model order.
        QCOMPARE(lists.menus, (TGeralComboList{blank, TGeralCombo(u"Cozinha"_s, 1, 1),
                                              TGeralCombo(u"sala"_s, 0, 0), TGeralCombo(u"Sala"_s, 3, 3)}));
        // Scene entries carry the builder's two numbers, so jantar gives (7, 70); the unnamed
        // scene 8 is dropped.
        QCOMPARE(lists.scenes, (TGeralComboList{blank, TGeralCombo(u"Cinema"_s, 9, 90),
                                               TGeralCombo(u"jantar"_s, 7, 70)}));
        // Sounds take the second and fourth builder arguments and get no blank entry.
        QCOMPARE(lists.sounds, (TGeralComboList{TGeralCombo(u"Alarme.wav"_s, 1, 4),
                                               TGeralCombo(u"porta.wav"_s, 0, 3)}));
        // Each entry is the module's position and its number, so Agenda is module 2 with 801.
        QCOMPARE(lists.individualModules,
                 (TGeralComboList{blank, TGeralCombo(u"Agenda"_s, 2, 801), TGeralCombo(u"Dimmer"_s, 1, 284),
                                  TGeralCombo(u"IR"_s, 3, 903), TGeralCombo(u"Relé"_s, 0, 102),
                                  TGeralCombo(u"Relé FB"_s, 6, 110)}));
        // Only the modules numbered 102, 284 and 110 appear here.
        QCOMPARE(lists.accelerometerModules,
                 (TGeralComboList{blank, TGeralCombo(u"Dimmer"_s, 1, 284), TGeralCombo(u"Relé"_s, 0, 102),
                                  TGeralCombo(u"Relé FB"_s, 6, 110)}));
        // Relé (102) is in the accelerometer list but not in this one.
        QCOMPARE(lists.feedbackModules, (TGeralComboList{blank, TGeralCombo(u"Dimmer"_s, 1, 284),
                                                        TGeralCombo(u"Relé FB"_s, 6, 110)}));
    }

    void emptyProjectGivesBlankEntriesOnly()
    {
        ProjectModel p;
        // With a single unnamed menu, each list holds only its blank entry.
        p.menus = {menu(QString())};
        const ProjectPickLists lists = BuildProjectPickLists(p);
        const TGeralComboList blankOnly{TGeralCombo(QString(), -1, -1)};
        QCOMPARE(lists.menus, blankOnly);
        QCOMPARE(lists.scenes, blankOnly);
        QCOMPARE(lists.individualModules, blankOnly);
        QCOMPARE(lists.accelerometerModules, blankOnly);
        QCOMPARE(lists.feedbackModules, blankOnly);
        QVERIFY(lists.sounds.isEmpty());
    }

    void rebuildingKeepsNothingOfThePreviousProject()
    {
        ProjectPickLists lists = BuildProjectPickLists(smallProject());
        ProjectModel next;
        next.menus = {menu(u"Único"_s)};
        next.modules = {SampleModule(u"Novo"_s, 103)};
        lists = BuildProjectPickLists(next);
        // Matching a fresh build shows that the assignment kept nothing of the first project's
        // lists.
        QCOMPARE(lists, BuildProjectPickLists(next));
        QCOMPARE(lists.menus.size(), 2);
        QCOMPARE(lists.scenes.size(), 1);
        QVERIFY(lists.sounds.isEmpty());
        // A named module numbered 103 reaches the feedback list, while the empty-named 103 in
        // smallProject did not.
        QCOMPARE(lists.feedbackModules.last().text, u"Novo"_s);
    }

    void feedbackTableFollowsTheModules()
    {
        // Two rows with distinct values let the test tell kept rows from new ones after resizing.
        TModulosFeedBackGeral table(2);
        table[0].nome = u"velho"_s;
        table[0].valores[3] = 250;
        table[1].valores[0] = 9;
        const ProjectModel p = smallProject();
        ResizeModuleFeedbackTable(table, p.modules);
        QCOMPARE(table.size(), p.modules.size());
        for (int i = 0; i < table.size(); ++i)
            QCOMPARE(table[i].nome, p.modules[i].nomenome);
        // Existing rows keep their values and only their names are rewritten.
        QCOMPARE(table[0].valores[3], quint8(250));
        QCOMPARE(table[1].valores[0], quint8(9));
        // Row 6 is new, so all of its FeedbackChannelCount values start at zero.
        QCOMPARE(table[6].valores, (std::array<quint8, FeedbackChannelCount>{}));

        // Shrinking to one module drops rows from the end and still keeps row 0's values.
        ResizeModuleFeedbackTable(table, {SampleModule(u"Só"_s, 103)});
        QCOMPARE(table.size(), 1);
        QCOMPARE(table[0].nome, u"Só"_s);
        QCOMPARE(table[0].valores[3], quint8(250));
    }
};

ZENT_TEST_MAIN_CORE(TestPickLists)
#include "tst_picklists.moc"
