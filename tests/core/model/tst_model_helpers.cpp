/*
 * Checks the conversions in ModelHelpers: exclude-state normalising, the font style bit set, the
 * integers each enumeration is stored as, module type codes, schedule reference packing and
 * rounding. The two templates drive the enumeration checks. checkPlaces turns a list into
 * (setting, index) pairs and passes them to checkMapping. checkMapping tests both directions, then
 * checks that every integer in the outside list falls back to one chosen setting. Data-driven
 * slots take their rows from the matching _data slot.
 */
#include "ZentTest.h"

#include "core/model/ModelHelpers.h"

#include <limits>

namespace {

// Checks both directions of one mapping: every setting to its integer and
// back, and integers outside the mapping to the fallback.
template <typename E>
void checkMapping(const QList<QPair<E, int>> &pairs, E fallback, const QList<int> &outside)
{
    // Both directions are checked for each pair, so a mapping that loses a setting on the way back
    // fails here.
    for (const auto &[setting, stored] : pairs) {
        QCOMPARE(StoredCode(setting), stored);
        QCOMPARE(FromStoredCode<E>(stored), setting);
    }
    for (int value : outside)
        QCOMPARE(FromStoredCode<E>(value), fallback);
}

// The settings stored as their place in the list: the first as 0, and so on.
template <typename E>
void checkPlaces(const QList<E> &settings, E fallback, const QList<int> &outside)
{
    QList<QPair<E, int>> pairs;
    for (int place = 0; place < settings.size(); ++place)
        pairs.append({settings[place], place});
    checkMapping(pairs, fallback, outside);
}

// 5 is the first value past the longest list of places (five layouts, 0 to 4), and the lowest int
// covers the far negative end.
const QList<int> Outside = {-1, 5, 7, 99, std::numeric_limits<int>::min()};

} // namespace

class TestModelHelpers : public QObject {
    Q_OBJECT
private slots:
    // Only 3 passes through. Every other value, including 4 and negatives, becomes 2.
    void excludeState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 2;
        QTest::newRow("-1") << -1 << 2;
    }

    void excludeState()
    {
        QFETCH(int, state);
        QFETCH(int, expected);
        QCOMPARE(NormalizeExcludeState(state), expected);
    }

    void fontStyles()
    {
        // The bits are bold 1, italic 2, underline 4 and strikeout 8, so italic plus strikeout is
        // 10 and all four give 15.
        QCOMPARE(FontStylesToInt({}), 0);
        QCOMPARE(FontStylesToInt(TFontStyle::fsBold), 1);
        QCOMPARE(FontStylesToInt(TFontStyle::fsItalic | TFontStyle::fsStrikeOut), 10);
        QCOMPARE(FontStylesToInt(TFontStyle::fsBold | TFontStyle::fsItalic | TFontStyle::fsUnderline
                                 | TFontStyle::fsStrikeOut),
                 15);
        QCOMPARE(IntToFontStyles(4), TFontStyles(TFontStyle::fsUnderline));
        QCOMPARE(IntToFontStyles(3), TFontStyle::fsBold | TFontStyle::fsItalic);
        // Every value from 0 to 15 survives the round trip. Values outside that range give the
        // empty set rather than being masked, so 17 is not read as bold.
        for (int value = 0; value <= 15; ++value)
            QCOMPARE(FontStylesToInt(IntToFontStyles(value)), value);
        for (int value : {-1, 16, 17, 255})
            QCOMPARE(IntToFontStyles(value), TFontStyles());
    }

    void enumerationMappings()
    {
        // Fallbacks differ per enumeration: some fall back to the first setting (Caixa, Acima) and
        // others to the last (trVertical, dkDateTime, Individual).
        checkPlaces<TTrackBarOrientation>({TTrackBarOrientation::trHorizontal, TTrackBarOrientation::trVertical},
                                          TTrackBarOrientation::trVertical, Outside);
        checkPlaces<TPNGButtonStyle>({TPNGButtonStyle::Caixa, TPNGButtonStyle::Transparente}, TPNGButtonStyle::Caixa,
                                     Outside);
        checkPlaces<TPNGFeedBackStyle>({TPNGFeedBackStyle::fbCaixa, TPNGFeedBackStyle::fbTransparente},
                                       TPNGFeedBackStyle::fbCaixa, Outside);
        checkPlaces<TPNGButtonLayout>({TPNGButtonLayout::Acima, TPNGButtonLayout::Abaixo, TPNGButtonLayout::Esquerda,
                                       TPNGButtonLayout::Direita, TPNGButtonLayout::Fundo},
                                      TPNGButtonLayout::Acima, Outside);
        checkPlaces<TPNGFeedBackLayout>({TPNGFeedBackLayout::fbAcima, TPNGFeedBackLayout::fbAbaixo,
                                         TPNGFeedBackLayout::fbEsquerda, TPNGFeedBackLayout::fbDireita,
                                         TPNGFeedBackLayout::fbFundo},
                                        TPNGFeedBackLayout::fbAcima, Outside);
        // TFeedBack is stored against its listed order: fbImagem as 1 and fbTexto as 0.
        checkMapping<TFeedBack>({{TFeedBack::fbImagem, 1}, {TFeedBack::fbTexto, 0}}, TFeedBack::fbTexto, Outside);
        checkPlaces<TDateTimeKind>({TDateTimeKind::dkDate, TDateTimeKind::dkTime, TDateTimeKind::dkDateTime},
                                   TDateTimeKind::dkDateTime, Outside);
        // These two are stored as 2 and 3, so 0 and 1 join the outside values and must fall back
        // to the hide setting.
        checkMapping<TShowPerc>({{TShowPerc::spShow, 2}, {TShowPerc::spHide, 3}}, TShowPerc::spHide,
                                Outside + QList<int>{0, 1});
        checkMapping<TShowSignal>({{TShowSignal::sShow, 2}, {TShowSignal::sHide, 3}}, TShowSignal::sHide,
                                  Outside + QList<int>{0, 1});
        checkPlaces<TBatteryOrientation>({TBatteryOrientation::Horizontal, TBatteryOrientation::Vertical},
                                         TBatteryOrientation::Vertical, Outside);
        checkPlaces<TAcao>({TAcao::Telas, TAcao::Cena, TAcao::Individual}, TAcao::Individual, Outside);
    }

    void moduleCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("subtype");
        QTest::addColumn<bool>("fourChannels");
        QTest::addColumn<int>("irFunctions");
        // Each code is the family times 100 plus the subtype, so 284 splits into 2 and 84. The
        // four-channel flag and IR function count are given per row, with 903 giving 24 and 902
        // giving 16.
        QTest::newRow("dimmer 4 channels") << 284 << 2 << 84 << true << 24;
        QTest::newRow("dimmer 8 channels") << 279 << 2 << 79 << false << 24;
        QTest::newRow("relay, first 4 channel subtype") << 180 << 1 << 80 << true << 24;
        QTest::newRow("ir 2") << 902 << 9 << 2 << false << 16;
        QTest::newRow("ir 3") << 903 << 9 << 3 << false << 24;
        QTest::newRow("scheduler") << 800 << 8 << 0 << false << 16;
    }

    void moduleCodes()
    {
        QFETCH(int, code);
        QFETCH(int, family);
        QFETCH(int, subtype);
        QFETCH(bool, fourChannels);
        QFETCH(int, irFunctions);
        QCOMPARE(SplitModelCode(code), qMakePair(family, subtype));
        QCOMPARE(IsFourChannelModel(code), fourChannels);
        QCOMPARE(IrFunctionCount(code), irFunctions);
    }

    void rtcModuleLookup()
    {
        TModuloRTC_Geral modules(3);
        modules[0].rtcmac = QStringLiteral("00:1A");
        modules[1].rtcmac = QStringLiteral("00:1B");
        modules[2].rtcmac = QStringLiteral("00:1B");
        // The lookup returns the first exact match. Two entries hold "00:1B" and index 1 is
        // returned. The comparison is case-sensitive, so "00:1a" finds nothing.
        QCOMPARE(IndexOfRtcModule(modules, QStringLiteral("00:1B")), 1);
        QCOMPARE(IndexOfRtcModule(modules, QStringLiteral("00:1a")), -1);
        QCOMPARE(IndexOfRtcModule({}, QStringLiteral("00:1A")), -1);
    }

    void scheduleReferences_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("switchOn");
        QTest::addColumn<int>("funcao");
        QTest::addColumn<int>("subfuncao");
        // Worked example: 300 is 2 × 128 + 44, so funcao is 44 and subfuncao is 2 × 64 plus the
        // switch, giving 129 when on and 128 when off. Unpacking adds back 128 for each 64 in
        // subfuncao. The largest number, 511, packs to 127 and 193.
        QTest::newRow("300 on") << 300 << 1 << 44 << 129;
        QTest::newRow("300 off") << 300 << 0 << 44 << 128;
        QTest::newRow("0 on") << 0 << 1 << 0 << 1;
        QTest::newRow("127 off") << 127 << 0 << 127 << 0;
        QTest::newRow("128 on") << 128 << 1 << 0 << 65;
        QTest::newRow("511 on") << 511 << 1 << 127 << 193;
    }

    void scheduleReferences()
    {
        QFETCH(int, number);
        QFETCH(int, switchOn);
        QFETCH(int, funcao);
        QFETCH(int, subfuncao);
        QCOMPARE(int(PackScheduleFunction(number)), funcao);
        QCOMPARE(int(PackScheduleSubfunction(number, switchOn)), subfuncao);
        QCOMPARE(UnpackScheduleIndex(funcao, subfuncao), number);
        QCOMPARE(UnpackScheduleSwitch(subfuncao), switchOn);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("expected");
        // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2). The large row shows
        // the result is not cut down to 32 bits.
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("3.5") << 3.5 << qint64(4);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("2.4999") << 2.4999 << qint64(2);
        QTest::newRow("2.5001") << 2.5001 << qint64(3);
        QTest::newRow("large") << 6000000000.5 << qint64(6000000000);
    }

    void rounding()
    {
        QFETCH(double, x);
        QFETCH(qint64, expected);
        QCOMPARE(RoundToInt(x), expected);
    }
};

ZENT_TEST_MAIN_CORE(TestModelHelpers)
#include "tst_model_helpers.moc"
