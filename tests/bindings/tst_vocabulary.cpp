/*
 * Checks the automation vocabulary: the labels of action kinds, which module type codes count as
 * individual, accelerometer or feedback families, the action codes offered per family, and the
 * combo lists built from a module's channel names, the scheduler's agendas and IR setups. Sample
 * modules come from SampleRecords through the local module helper. Each list is reduced to its
 * texts or values, so order is compared as well as content. The tests share no state.
 */
#include "SampleRecords.h"
#include "ZentTest.h"

#include "bindings/AutomationVocabulary.h"

using namespace Qt::StringLiterals;

namespace {

// Projects a combo list onto its texts in list order, so a QCOMPARE also checks the order of
// entries.
QStringList texts(const TGeralComboList &list)
{
    QStringList out;
    for (const TGeralCombo &e : list)
        out << e.text;
    return out;
}

// Same as texts, for the numeric values; for channel and schedule lists these are the indices the
// entries name.
QList<int> values(const TGeralComboList &list)
{
    QList<int> out;
    for (const TGeralCombo &e : list)
        out << e.value;
    return out;
}

// Every sample module carries the MAC "MAC", which the schedule test's matching RTC record uses.
TModulosNome module(int typeCode)
{
    return SampleModule(u"Módulo"_s, typeCode, u"MAC"_s);
}

} // namespace

class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void labelsOfActionKinds()
    {
        QCOMPARE(ActionListLabel(ActionAccelerometer), u"Acelerômetro"_s);
        QCOMPARE(ActionListLabel(ActionSound), u"Tocar Som"_s);
        QCOMPARE(ActionListLabel(ActionPredefined), u"Variável do Sistema"_s);
        // 7 names no action kind here, so the label comes back empty.
        QCOMPARE(ActionListLabel(7), QString());
        QCOMPARE(CommandItemKindLabel(ActionSound), u"Sons"_s);
        QCOMPARE(CommandItemKindLabel(ActionTiming), u"Temporização"_s);
        // A predefined variable has a list label but no command item kind, so its kind label is
        // empty.
        QCOMPARE(CommandItemKindLabel(ActionPredefined), QString());
    }

    void familiesAndFeedback_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<bool>("accelerometer");
        QTest::addColumn<bool>("feedback");
        // 102 is the only relay row without feedback while 103 and 110 have it, so feedback is not
        // decided by family alone.
        QTest::newRow("relay 102") << 102 << true << true << false;
        QTest::newRow("relay 103") << 103 << true << true << true;
        QTest::newRow("relay 110") << 110 << true << true << true;
        QTest::newRow("dimmer 284") << 284 << true << true << true;
        QTest::newRow("family 3") << 303 << false << false << false;
        QTest::newRow("family 7") << 710 << false << false << false;
        // Scheduler and IR codes are individual but not accelerometer families; codes 303 and 710
        // are neither.
        QTest::newRow("scheduler") << 801 << true << false << false;
        QTest::newRow("IR") << 913 << true << false << false;
    }

    void familiesAndFeedback()
    {
        QFETCH(int, code);
        QFETCH(bool, individual);
        QFETCH(bool, accelerometer);
        QFETCH(bool, feedback);
        QCOMPARE(IsIndividualFamily(code), individual);
        QCOMPARE(IsAccelerometerFamily(code), accelerometer);
        QCOMPARE(IsFeedbackCapable(code), feedback);
    }

    void actionCodes()
    {
        QCOMPARE(texts(RelayActionEntries()), (QStringList{u"Liga"_s, u"Desliga"_s, u"Inverte"_s, u"Pulsa"_s}));
        // Values keep the device codes, not the list order: "Liga" is 1 and "Desliga" is 0.
        QCOMPARE(values(RelayActionEntries()), (QList<int>{1, 0, 2, 3}));
        QCOMPARE(values(DimmerActionEntries()), (QList<int>{254, 252, 300}));
        QCOMPARE(values(SchedulerActionEntries()), (QList<int>{1, 0}));
        // 249 shows as 100% and 125 as 50%; a level of 1 still shows 1%, and only level 0 shows
        // 0%.
        QCOMPARE(DimmerLevelPercentText(125), u"50%"_s);
        QCOMPARE(DimmerLevelPercentText(1), u"1%"_s);
        QCOMPARE(DimmerLevelPercentText(249), u"100%"_s);
        QCOMPARE(DimmerLevelPercentText(0), u"0%"_s);
        QCOMPARE(ScheduleSwitchLabel(1), u"Liga Tarefa"_s);
        QCOMPARE(ScheduleSwitchLabel(0), u"Desliga Tarefa"_s);
    }

    void systemFunctions()
    {
        QCOMPARE(SystemFunctionDialogEntries().size(), 3);
        QCOMPARE(SystemFunctionDialogLabel(1), u"Tela Inicial"_s);
        // Code 1 has different texts in the dialog and on the item, and code 3 has an item label
        // but no dialog entry.
        QCOMPARE(SystemFunctionItemLabel(1), u"Tela Individual"_s);
        QCOMPARE(SystemFunctionItemLabel(3), u"Menu Proxima Tela"_s);
        QCOMPARE(SystemFunctionDialogLabel(3), QString());
        QCOMPARE(SystemDescription(SystemFunctionDialogLabel(2)), u"Sistema: Tela Anterior"_s);
        QCOMPARE(TimingDescription(u"0500"_s), u"Sleep de 0500 ms."_s);
        QCOMPARE(SoundItemDescription(u"Campainha"_s), u"Sons | Campainha"_s);
    }

    void channelsOfRelaysAndDimmers()
    {
        TModulosNome relay = module(103);
        relay.canais[0] = u"Teto"_s;
        // A type 103 relay offers eight channels; a channel without a name gets "Canal" plus its
        // index.
        const TGeralComboList eight = ChannelEntries(relay);
        QCOMPARE(eight.size(), 8);
        QCOMPARE(eight[0].text, u"Teto"_s);
        QCOMPARE(eight[5].text, u"Canal 5"_s);
        QCOMPARE(values(eight), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

        TModulosNome fourRelay = module(180);
        QCOMPARE(values(ChannelEntries(fourRelay)), (QList<int>{0, 1, 2, 3}));

        // A four-channel dimmer drives channels 4 to 7, named after names 0 to 3.
        TModulosNome fourDimmer = module(284);
        fourDimmer.canais[0] = u"Spot"_s;
        // Naming channel 4 shows the texts come from names 0 to 3: "não usado" never appears
        // though value 4 is listed.
        fourDimmer.canais[4] = u"não usado"_s;
        const TGeralComboList four = ChannelEntries(fourDimmer);
        QCOMPARE(values(four), (QList<int>{4, 5, 6, 7}));
        QCOMPARE(texts(four), (QStringList{u"Spot"_s, u"Canal 1"_s, u"Canal 2"_s, u"Canal 3"_s}));

        // An IR module has no switchable channels, so its list is empty.
        QVERIFY(ChannelEntries(module(903)).isEmpty());
        // The monitoring list is longer than the switching list: twelve entries against eight for
        // the same relay.
        QCOMPARE(MonitoringChannelEntries(relay).size(), 12);
        QCOMPARE(MonitoringChannelEntries(relay)[11].text, u"Canal 11"_s);
    }

    void schedulesOfTheSchedulerWithTheSameKey()
    {
        TModuloRTC rtc;
        rtc.rtcmac = u"MAC"_s;
        // Agenda slot 1 has no name and is expected to be dropped; slots 0 and 2 keep their index
        // as value and in the text.
        rtc.agenda.resize(3);
        rtc.agenda[0].rtcnome = u"Manhã"_s;
        rtc.agenda[2].rtcnome = u"Noite"_s;
        TModuloRTC other;
        other.rtcmac = u"OUTRO"_s;
        other.agenda.resize(1);
        other.agenda[0].rtcnome = u"x"_s;
        // The other RTC comes first, so records are matched by MAC, not by position.
        const TGeralComboList list = ScheduleEntries(module(801), {other, rtc});
        QCOMPARE(texts(list), (QStringList{u"Manhã 0"_s, u"Noite 2"_s}));
        QCOMPARE(values(list), (QList<int>{0, 2}));
        QVERIFY(ScheduleEntries(module(801), {other}).isEmpty());
    }

    void irFunctionGroups()
    {
        TModulosNome ir = module(903); // 24 functions per output
        ir.canais[0] = u"TV"_s;
        ir.canais[1] = u"Som"_s;
        ir.canais[8] = u"Serial"_s;
        ir.canais[9] = u"Extra"_s;
        ir.serial[0].funcoesqtdesrl = 4;
        ir.irsetup = {TIRSetup{u"Liga"_s, 1}, TIRSetup{u"Volume"_s, 25}, TIRSetup{QString(), 2},
                      TIRSetup{u"Entrada"_s, 196}, TIRSetup{u"Fora"_s, 197}, TIRSetup{u"Sem canal"_s, 48},
                      TIRSetup{u"Inválido"_s, 0}};
        // With 24 functions per output, 1 falls on output 0 (TV) and 25 and 48 on output 1 (Som).
        // With four serial functions, 196 falls on output 8 and 197 on output 9. The entry with no
        // name is dropped, and code 0 keeps its bare name.
        const TGeralComboList list = IrFunctionEntries(ir);
        QCOMPARE(texts(list), (QStringList{u"TV - Liga"_s, u"Som - Volume"_s, u"Serial - Entrada"_s,
                                           u"Extra - Fora"_s, u"Som - Sem canal"_s, u"Inválido"_s}));
        QCOMPARE(values(list), (QList<int>{1, 25, 196, 197, 48, 0}));

        TModulosNome small = module(902); // 16 functions per output
        small.canais[11] = u"Último"_s;
        // With 16 per output, 192 lands on output 11; 17 lands on output 1, which has no name, so
        // only the function name shows.
        small.irsetup = {TIRSetup{u"F"_s, 192}, TIRSetup{u"G"_s, 17}};
        QCOMPARE(texts(IrFunctionEntries(small)), (QStringList{u"Último - F"_s, u"G"_s}));
    }
};

ZENT_TEST_MAIN_CORE(TestVocabulary)
#include "tst_vocabulary.moc"
