/*
 * Repeats a smaller set of model code checks: splitting and testing module type codes, packing
 * schedule references both ways, finding a scheduler module by key and normalising the exclude
 * state.
 */
#include "ZentTest.h"

#include "core/model/ModelRoutines.h"
#include "core/model/ModuleCodes.h"

class TestModuleCodes : public QObject {
    Q_OBJECT
private slots:
    void splitsAndTestsTypeCodes()
    {
        QCOMPARE(SplitModelCode(284), (ModelCode{2, 84}));
        QVERIFY(IsFourChannelModel(284));
        // 180 counts as four-channel like 284, while 279 does not.
        QVERIFY(IsFourChannelModel(180));
        QVERIFY(!IsFourChannelModel(279));
        QCOMPARE(IrFunctionCount(902), 16);
        QCOMPARE(IrFunctionCount(903), 24);
    }

    void packsScheduleReferences_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("switchOn");
        QTest::addColumn<int>("funcao");
        QTest::addColumn<int>("subfuncao");
        QTest::newRow("300 on") << 300 << 1 << 44 << 129;
        // 200 is 128 + 72, so funcao is 72 and subfuncao is 64 plus the on switch, 65.
        QTest::newRow("200 on") << 200 << 1 << 72 << 65;
        QTest::newRow("5 off") << 5 << 0 << 5 << 0;
        QTest::newRow("511 off") << 511 << 0 << 127 << 192;
    }

    void packsScheduleReferences()
    {
        QFETCH(int, number);
        QFETCH(int, switchOn);
        QFETCH(int, funcao);
        QFETCH(int, subfuncao);
        QCOMPARE(PackScheduleFunction(number), funcao);
        QCOMPARE(PackScheduleSubfunction(number, switchOn), subfuncao);
        QCOMPARE(UnpackScheduleIndex(funcao, subfuncao), number);
        QCOMPARE(UnpackScheduleSwitch(subfuncao), switchOn);
    }

    void findsSchedulerModuleByExactKey()
    {
        // The first entry differs only in case and the third repeats the key with another type, so
        // index 1 shows an exact, first-match lookup.
        const TModuloRTC_Geral rtc{TModuloRTC{QStringLiteral("aa"), {}, 801, {}},
                                   TModuloRTC{QStringLiteral("AA"), {}, 801, {}},
                                   TModuloRTC{QStringLiteral("AA"), {}, 802, {}}};
        QCOMPARE(IndexOfRtcModule(rtc, QStringLiteral("AA")), 1);
        QCOMPARE(IndexOfRtcModule(rtc, QStringLiteral("BB")), -1);
    }

    void normalizesExcludeState()
    {
        QCOMPARE(NormalizeExcludeState(0), 2);
        QCOMPARE(NormalizeExcludeState(2), 2);
        QCOMPARE(NormalizeExcludeState(3), 3);
        QCOMPARE(NormalizeExcludeState(-1), 2);
    }
};

ZENT_TEST_MAIN_CORE(TestModuleCodes)
#include "tst_modulecodes.moc"
