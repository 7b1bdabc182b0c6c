/*
 * Exercises the choice models behind the action and binding dialogs without any window. Each test
 * builds a project with SampleProjectBuilder, hands its modules, menus, groups or classes to a
 * choice object through setProject, setMenus or setClasses, and calls show before any choice. It
 * then picks entries by their visible text in the order a user would: module, then channel or
 * schedule, then action. Each test checks what confirm answers, the notice it gives and the
 * TFuncoes record it fills. Every test rebuilds its project, so nothing carries over between
 * tests.
 */
#include "ZentTest.h"
#include "SampleProjectBuilder.h"

#include "bindings/ActionListEditing.h"
#include "bindings/AutomationVocabulary.h"
#include "bindings/FeedbackBindingChoice.h"
#include "bindings/ModuleCommandChoice.h"
#include "bindings/PickLists.h"
#include "bindings/PredefinedCommandChoice.h"
#include "bindings/ScreenLinkChoice.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A relay, a dimmer, a four-channel dimmer, a scheduler with its schedules
// and an IR module.
ProjectModel houseModules()
{
    // The code below relies on the builder keeping this order: modules[0] is the relay and
    // modules[2] the four-channel dimmer.
    ProjectModel p = SampleProjectBuilder::newProject()
                         .module(u"AA"_s, u"Relé"_s, 103)
                         .module(u"BB"_s, u"Dimmer"_s, 203)
                         .module(u"CC"_s, u"Dimmer4"_s, 283)
                         .module(u"DD"_s, u"Agenda"_s, 801)
                         .project();
    // These names become the second-list texts the rows choose ("Luz Sala", "Spot"). The plain
    // dimmer's channel keeps no name and is listed as "Canal 1".
    p.modules[0].canais[0] = u"Luz Sala"_s;
    p.modules[2].canais[0] = u"Spot"_s;
    TModuloRTC rtc;
    rtc.rtcmac = u"DD"_s;
    // Makes 131 schedules, indexes 0 to 130, and names only 3 and 130. The rows expect them listed
    // as "Manhã 3" and "Noite 130", name followed by index.
    for (int i = 0; i <= 130; ++i) {
        TAgenda schedule;
        schedule.rtcnome = i == 130 ? u"Noite"_s : (i == 3 ? u"Manhã"_s : QString());
        rtc.agenda.append(schedule);
    }
    // The schedules reach the dialog through rtcModules, tied by rtcmac "DD" to the address of the
    // "Agenda" module.
    p.rtcModules = {rtc};
    return p;
}

// Returns the first entry with this text, or -1 when none has it. The accelerometer test uses -1
// to show that "Agenda" is not offered.
int entryNamed(const TGeralComboList &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].text == text)
            return i;
    return -1;
}

// Individual mode, with the module list that BuildIndividualModuleList makes from the project's
// modules.
ModuleCommandChoice individual(const ProjectModel &p)
{
    ModuleCommandChoice c(ModuleCommandChoice::Mode::Individual);
    c.setProject(p.modules, p.rtcModules, BuildIndividualModuleList(p.modules));
    c.show();
    return c;
}

} // namespace

class TestActionChoices : public QObject {
    Q_OBJECT
private slots:
    // An individual command is made by choosing module, channel and action;
    // "Confirmar" refuses it until it is complete.
    void individualCommands_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("action");
        // Any other value is passed to moveTrackBar as the custom level.
        QTest::addColumn<int>("trackBar"); // -1: not moved
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("funcao");
        QTest::addColumn<int>("subfuncao");
        QTest::addColumn<QString>("descricao");
        // No action is chosen, so confirm refuses. The expected funcao, subfuncao and descricao of
        // this row are never checked.
        QTest::newRow("relay channel only") << u"Relé"_s << u"Luz Sala"_s << QString() << -1 << false << 0 << -1 << QString();
        QTest::newRow("relay pulse") << u"Relé"_s << u"Luz Sala"_s << u"Pulsa"_s << -1 << true << 0 << 3
                                     << u"Relé | Luz Sala | Pulsa"_s;
        QTest::newRow("dimmer raise") << u"Dimmer"_s << u"Canal 1"_s << u"Aumenta"_s << -1 << true << 1 << 254
                                      << u"Dimmer | Canal 1 | Aumenta"_s;
        // A custom level left untouched stores subfuncao 0, and the description ends empty after
        // the last bar.
        QTest::newRow("dimmer custom left at 0") << u"Dimmer"_s << u"Canal 1"_s << u"Personalizado"_s << -1 << true << 1
                                                 << 0 << u"Dimmer | Canal 1 | "_s;
        // Position 125 reads "50%", and 200 reads "80%" further down. Both agree with position ×
        // 100 / 250.
        QTest::newRow("dimmer custom level") << u"Dimmer"_s << u"Canal 1"_s << u"Personalizado"_s << 125 << true << 1
                                             << 125 << u"Dimmer | Canal 1 | 50%"_s;
        QTest::newRow("four-channel dimmer") << u"Dimmer4"_s << u"Spot"_s << u"Diminui"_s << -1 << true << 4 << 252
                                             << u"Dimmer4 | Spot | Diminui"_s;
        // The list entry says "Agendamento" but the stored description says "Tarefa".
        QTest::newRow("schedule 130 on") << u"Agenda"_s << u"Noite 130"_s << u"Liga Agendamento"_s << -1 << true << 2
                                         << 65 << u"Agenda | Noite 130 | Liga Tarefa"_s;
        QTest::newRow("schedule 3 off") << u"Agenda"_s << u"Manhã 3"_s << u"Desliga Agendamento"_s << -1 << true << 3
                                        << 0 << u"Agenda | Manhã 3 | Desliga Tarefa"_s;
    }
    void individualCommands()
    {
        QFETCH(QString, module);
        QFETCH(QString, second);
        QFETCH(QString, action);
        QFETCH(int, trackBar);
        QFETCH(bool, accepted);
        QFETCH(int, funcao);
        QFETCH(int, subfuncao);
        QFETCH(QString, descricao);
        const ProjectModel p = houseModules();
        ModuleCommandChoice c = individual(p);
        // The channel panel must show once a module is chosen, before the second list can be
        // picked from.
        c.chooseModule(entryNamed(c.moduleEntries(), module));
        QVERIFY(c.channelPanelVisible());
        c.chooseSecond(entryNamed(c.secondEntries(), second));
        // An empty action column means the action list is left untouched.
        if (!action.isEmpty())
            c.chooseAction(entryNamed(c.actionEntries(), action));
        if (trackBar >= 0)
            c.moveTrackBar(trackBar);

        TFuncoes record;
        record.pntcena = 77; // not written by this dialog
        QString notice;
        // confirm answers whether the choice is complete and writes the notice through the
        // pointer.
        QCOMPARE(c.confirm(record, &notice), accepted);
        if (!accepted) {
            // A refused confirm leaves the record as it was, shown by the preset pntcena.
            QCOMPARE(notice, ModuleCommandChoice::MissingActionNotice);
            QCOMPARE(record.pntcena, 77);
            return;
        }
        QCOMPARE(record.acao, int(ActionIndividual));
        QCOMPARE(record.modulo, module);
        QCOMPARE(record.funcao, funcao);
        QCOMPARE(record.subfuncao, subfuncao);
        QCOMPARE(record.descricao, descricao);
        QCOMPARE(record.pntcena, 77);
    }

    // Re-editing an action selects what it holds.
    void reEditingSelectsTheStoredChoice()
    {
        const ProjectModel p = houseModules();
        ModuleCommandChoice c(ModuleCommandChoice::Mode::Individual);
        c.setProject(p.modules, p.rtcModules, BuildIndividualModuleList(p.modules));
        // The dialog shown again for a stored action.
        const auto showStored = [&c](const QString &module, int funcao, int subfuncao) {
            c.moduleName = module;
            c.funcao = funcao;
            c.subfuncao = subfuncao;
            c.show();
        };
        showStored(u"Relé"_s, 0, 3);
        QCOMPARE(c.actionEntries().value(c.actionSelection()).text, u"Pulsa"_s);
        QCOMPARE(c.secondEntries().value(c.secondSelection()).text, u"Luz Sala"_s);

        showStored(u"Agenda"_s, 2, 65);
        // For the scheduler the second list is captioned "Agendamento:" instead of a channel
        // caption.
        QCOMPARE(c.secondCaption(), u"Agendamento:"_s);
        QCOMPARE(c.secondEntries().value(c.secondSelection()).text, u"Noite 130"_s);
        QCOMPARE(c.actionEntries().value(c.actionSelection()).text, u"Liga Agendamento"_s);

        // Level 200 opens the track bar panel at 200, reading "80%".
        showStored(u"Dimmer"_s, 1, 200);
        QVERIFY(c.trackBarPanelVisible());
        QCOMPARE(c.trackBarPosition(), 200);
        QCOMPARE(c.percentText(), u"80%"_s);

        // A module that is gone leaves the dialog waiting for one.
        c.moduleName = u"Removido"_s;
        c.show();
        QCOMPARE(c.moduleSelection(), -1);
        QVERIFY(!c.channelPanelVisible());
    }

    void accelerometerOffersRelaysAndDimmers()
    {
        const ProjectModel p = houseModules();
        ModuleCommandChoice c(ModuleCommandChoice::Mode::Accelerometer);
        // The accelerometer list comes from BuildAccelerometerModuleList and leaves out the
        // scheduler.
        c.setProject(p.modules, p.rtcModules, BuildAccelerometerModuleList(p.modules));
        c.show();
        QCOMPARE(entryNamed(c.moduleEntries(), u"Agenda"_s), -1);
        TFuncoes record;
        QString notice;
        c.chooseModule(entryNamed(c.moduleEntries(), u"Relé"_s));
        // Here a module alone is refused, but a module and a channel are enough: no action is
        // asked for. The record gets subfuncao -1 and a two-part description.
        QVERIFY(!c.confirm(record, &notice));
        c.chooseSecond(entryNamed(c.secondEntries(), u"Luz Sala"_s));
        QVERIFY(c.confirm(record, &notice));
        QCOMPARE(record.acao, int(ActionAccelerometer));
        QCOMPARE(record.funcao, 0);
        QCOMPARE(record.subfuncao, -1);
        QCOMPARE(record.descricao, u"Relé | Luz Sala"_s);
    }

    // The list's own rules: the limit of sixteen for most kinds, the screen
    // link against Action Fire, and moves at the ends.
    void actionListRules()
    {
        ActionListEditing list;
        TFuncoes scene;
        scene.acao = ActionScene;
        // Sixteen scenes fill the list. After that, scenes and predefined commands are refused,
        // while timing and system entries can still be inserted.
        for (int i = 0; i < 16; ++i)
            list.append(scene);
        QString notice;
        QVERIFY(!list.mayInsert(ActionScene, &notice));
        QCOMPARE(notice, ActionListEditing::ListFullNotice);
        QVERIFY(!list.mayInsert(ActionPredefined, &notice));
        QVERIFY(list.mayInsert(ActionTiming, &notice));
        QVERIFY(list.mayInsert(ActionSystem, &notice));

        ActionListEditing fire;
        // Action Fire and a screen link exclude each other in both directions. Turning Action Fire
        // on is refused while a link is present, and ActionFire stays 0.
        QVERIFY(fire.setActionFire(true, &notice));
        QVERIFY(!fire.mayInsert(ActionScreen, &notice));
        QCOMPARE(notice, ActionListEditing::ScreenLinkWithActionFireNotice);
        QVERIFY(fire.setActionFire(false, &notice));
        TFuncoes link;
        link.acao = ActionScreen;
        fire.append(link);
        QVERIFY(!fire.setActionFire(true, &notice));
        QCOMPARE(notice, ActionListEditing::ActionFireWithScreenLinkNotice);
        QCOMPARE(fire.ActionFire, 0);

        ActionListEditing moves;
        for (int kind : {ActionScene, ActionTiming, ActionSystem}) {
            TFuncoes a;
            a.acao = kind;
            moves.append(a);
        }
        // Moving past either end returns -1 and changes nothing. A move that succeeds returns the
        // entry's new index.
        QCOMPARE(moves.moveUp(0), -1);
        QCOMPARE(moves.moveDown(2), -1);
        QCOMPARE(moves.moveDown(0), 1);
        QCOMPARE(moves.Actions[1].acao, int(ActionScene));
        QCOMPARE(moves.moveUp(1), 0);
        QCOMPARE(moves.Actions[0].acao, int(ActionScene));
        // With three entries, index 3 is out of range and remove refuses it.
        QVERIFY(!moves.remove(3));
        QVERIFY(moves.remove(0));
        QCOMPARE(moves.Actions.size(), 2);
        // Keeps the text after the " | " separator.
        QCOMPARE(ActionListEditing::referenceItemName(u"Luzes | Sala"_s), u"Sala"_s);
    }

    // The screen link forgets the screen of another menu, and a position that
    // holds no screen adds nothing.
    void screenLinks()
    {
        // The builder adds a second menu, "Andar". Its only screen gets indice 9, and the first
        // menu's first screen gets indice 1.
        ProjectModel p = SampleProjectBuilder::newProject().menu(u"Andar"_s).project();
        TJanelas quarto;
        quarto.nome = u"Quarto"_s;
        quarto.indice = 9;
        p.menus[1].janelas = {quarto};
        p.menus[0].janelas[0].indice = 1;
        ScreenLinkChoice c;
        c.setMenus(p.menus, BuildMenuPickList(p.menus));
        c.screenId = 9;
        // Show looks up screenId 9 among every menu's screens and selects menu 1, screen position
        // 0.
        c.show();
        QCOMPARE(c.menuIndex, 1);
        QCOMPARE(c.screenIndex, 0);

        // Choosing another menu clears both the screen selection and screenId.
        c.chooseMenu(entryNamed(c.menuEntries(), p.menus[0].nome));
        QCOMPARE(c.screenIndex, -1);
        QCOMPARE(c.screenId, -1);
        TFuncoes record;
        c.confirm(record);
        // Without a screen, CompleteScreenLink refuses the record.
        QVERIFY(!CompleteScreenLink(record, c.screenId, p.menus));

        c.chooseScreen(entryNamed(c.screenEntries(), p.menus[0].janelas[0].nome));
        c.confirm(record);
        QVERIFY(CompleteScreenLink(record, c.screenId, p.menus));
        // pntcena takes the chosen screen's indice, here 1, and the description joins the menu
        // name and screen name with " | ".
        QCOMPARE(record.pntcena, 1);
        QCOMPARE(record.descricao, p.menus[0].nome + u" | "_s + p.menus[0].janelas[0].nome);

        // The link is checked against the screens the menu actually has, so position 5 is refused.
        record.subfuncao = 5; // a position the menu does not have
        QVERIFY(!CompleteScreenLink(record, 5, p.menus));

        // A link whose screen is gone opens with nothing chosen.
        c.screenId = 42;
        c.show();
        QCOMPARE(c.screenId, -1);
        QCOMPARE(c.screenSelection(), -1);
    }

    void feedbackBindings_data()
    {
        // Mode 0 is a button and mode 1 a slider, the value of SliderMode used later. A channel of
        // -1 means no channel is chosen.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("offText");
        QTest::addColumn<QString>("notice");
        // An empty notice means the row expects confirm to accept and to leave the reason empty.
        const QString ok;
        QTest::newRow("button on relay") << 0 << u"Relé"_s << 0 << u"Off"_s << ok;
        // A button on a relay needs both texts. A button on a dimmer needs none.
        QTest::newRow("button on relay without off text")
            << 0 << u"Relé"_s << 0 << QString() << FeedbackBindingChoice::RelayTextsNotice;
        QTest::newRow("button on dimmer without texts") << 0 << u"Dimmer"_s << 1 << QString() << ok;
        QTest::newRow("no channel") << 0 << u"Dimmer"_s << -1 << u"Off"_s << FeedbackBindingChoice::ModuleAndChannelNotice;
        QTest::newRow("slider on dimmer") << 1 << u"Dimmer"_s << 1 << QString() << ok;
        // A slider set straight onto a relay, as read from a file, is refused only at confirm.
        QTest::newRow("slider on relay read from a file")
            << 1 << u"Relé"_s << 0 << u"Off"_s << FeedbackBindingChoice::SliderNeedsDimmerNotice;
    }
    void feedbackBindings()
    {
        QFETCH(int, mode);
        QFETCH(QString, module);
        QFETCH(int, channel);
        QFETCH(QString, offText);
        QFETCH(QString, notice);
        const ProjectModel p = houseModules();
        FeedbackBindingChoice c;
        c.setProject(p.modules, p.monitorGroups, BuildFeedbackModuleList(p.modules));
        c.mode = mode;
        c.moduleName = module;
        c.channel = channel;
        c.show();
        // Every row here binds a module, so the dialog opens on the module page.
        QCOMPARE(c.activePage(), FeedbackBindingChoice::ModulePage);
        QString why;
        QCOMPARE(c.confirm(u"On"_s, offText, &why), notice.isEmpty());
        QCOMPARE(why, notice);
    }

    void sliderRefusesARelayAtOnce()
    {
        const ProjectModel p = houseModules();
        FeedbackBindingChoice c;
        c.setProject(p.modules, p.monitorGroups, BuildFeedbackModuleList(p.modules));
        c.mode = FeedbackBindingChoice::SliderMode;
        c.show();
        QString why;
        // Choosing a relay for a slider is refused at once. The selection is reset and no channels
        // are offered.
        c.chooseModule(entryNamed(c.moduleEntries(), u"Relé"_s), &why);
        QCOMPARE(why, FeedbackBindingChoice::SliderNeedsDimmerNotice);
        QCOMPARE(c.moduleSelection(), -1);
        QVERIFY(c.channelEntries().isEmpty());
        // A control without a module opens on the first page with nothing chosen.
        FeedbackBindingChoice blank;
        blank.setProject(p.modules, p.monitorGroups, BuildFeedbackModuleList(p.modules));
        blank.show();
        QCOMPARE(blank.moduleSelection(), -1);
        // A control with nothing bound shows "On" and "Off" as its default texts.
        QCOMPARE(blank.onBoxText(), u"On"_s);
        QCOMPARE(blank.offBoxText(), u"Off"_s);
    }

    // A binding to a monitoring item opens on the second page and is checked
    // against the project's groups when confirmed.
    void monitoringItems()
    {
        TRMonitor sala;
        sala.nome = u"Sala"_s;
        sala.tipo = 203;
        TRMonitor rele;
        rele.nome = u"Portão"_s;
        rele.tipo = 103;
        const ProjectModel p = SampleProjectBuilder::newProject().monitorGroup(u"Luzes"_s, {sala, rele}).project();
        QString group, item;
        // The text is split at " | " into group and item. Text without the separator leaves both
        // empty.
        FeedbackBindingChoice::splitMonitoringText(u"Luzes | Sala"_s, &group, &item);
        QCOMPARE(group, u"Luzes"_s);
        QCOMPARE(item, u"Sala"_s);
        FeedbackBindingChoice::splitMonitoringText(u"sem barra"_s, &group, &item);
        QVERIFY(group.isEmpty() && item.isEmpty());

        FeedbackBindingChoice c;
        c.setProject(p.modules, p.monitorGroups, BuildFeedbackModuleList(p.modules));
        // The marker in channel makes show open the variable page and split the stored monitoring
        // text.
        c.channel = MonitoringBindingMarker;
        c.monitoring = u"Luzes | Sala"_s;
        c.mode = FeedbackBindingChoice::SliderMode;
        c.show();
        QCOMPARE(c.activePage(), FeedbackBindingChoice::VariablePage);
        QCOMPARE(c.groupName(), u"Luzes"_s);
        QCOMPARE(c.itemName(), u"Sala"_s);
        QString why;
        // The texts are not needed on the variable page. Confirm sets typeCode to the marker and
        // keeps the monitoring text.
        QVERIFY(c.confirm({}, {}, &why));
        QCOMPARE(c.typeCode, MonitoringBindingMarker);
        QCOMPARE(c.monitoring, u"Luzes | Sala"_s);

        // "Portão" has the relay's type 103, so a slider refuses it. "Outro" names no group in the
        // project.
        c.chooseItem(u"Portão"_s);
        QVERIFY(!c.confirm({}, {}, &why));
        QCOMPARE(why, FeedbackBindingChoice::RelayItemOnSliderNotice);
        c.chooseGroup(u"Outro"_s);
        QVERIFY(!c.confirm({}, {}, &why));
        QCOMPARE(why, FeedbackBindingChoice::GroupNotice);
    }

    void predefinedCommandPicker()
    {
        TRComando luz;
        luz.nome = u"Luz"_s;
        const ProjectModel p = SampleProjectBuilder::newProject().commandClass(u"Sala"_s, {luz}).project();
        PredefinedCommandChoice c;
        c.setClasses(p.commandClasses);
        TFuncoes record;
        record.pntcena = 5;
        QString why;
        // The class is checked before the item. The record's modulo gets the class name, and
        // pntcena keeps its preset 5.
        QVERIFY(!c.confirm(QString(), QString(), record, &why));
        QCOMPARE(why, PredefinedCommandChoice::ClassNotice);
        c.chooseClass(u"Sala"_s);
        QVERIFY(c.itemsEnabled());
        QVERIFY(!c.confirm(u"Sala"_s, QString(), record, &why));
        QCOMPARE(why, PredefinedCommandChoice::ItemNotice);
        c.chooseItem(u"Luz"_s);
        QVERIFY(c.confirm(u"Sala"_s, u"Luz"_s, record, &why));
        QCOMPARE(record.acao, int(ActionPredefined));
        QCOMPARE(record.modulo, u"Sala"_s);
        QCOMPARE(record.descricao, u"Sala | Luz"_s);
        QCOMPARE(record.pntcena, 5);
        // A text that is no class name disables the items and asks for a class.
        c.chooseClass(u"Sal"_s);
        QVERIFY(!c.itemsEnabled());
        QVERIFY(!c.confirm(u"Sal"_s, u"Luz"_s, record, &why));
        QCOMPARE(why, PredefinedCommandChoice::ClassNotice);
    }
};

ZENT_TEST_MAIN_CORE(TestActionChoices)
#include "tst_actionchoices.moc"
