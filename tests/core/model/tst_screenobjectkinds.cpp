/*
 * Checks the table of screen object kinds against the screen model: that its eight rows are
 * distinct, that they carry the names the file formats use, and that each reaches the matching
 * record array of a TJanelas. A helper builds a screen holding one record per array, numbered 1 to
 * 8 in array order, so a record's handle, name and ids show which array a row reached. The generic
 * walkers ForEachObjectArray, ForEachScreenObject, ForEachRecordType and VisitObjectArray are
 * checked to visit the arrays in the same order as the table's rows.
 */
#include "ZentTest.h"

#include "core/files/ProjectFileSchema.h"
#include "core/model/ScreenObjectKinds.h"
#include "delivery/CompileProblems.h"

#include <QSet>

namespace {

// One record of the array, named, numbered and placed after k.
template <class R>
void addRecord(QList<R> &records, int k)
{
    // Every field is derived from k so that a row reading the record can be checked against it:
    // for k = 3 the name is "obj3", the object id 103, the screen id 203 and the handle 3.
    R record;
    RecordName(record) = QStringLiteral("obj%1").arg(k);
    SetRecordIds(record, 100 + k, 200 + k);
    record.handle = k;
    records.append(record);
}

// A screen with one record of every kind, the kinds numbered in the model's
// order of its arrays.
TJanelas screenWithEveryKind()
{
    TJanelas s;
    // The handles 1 to 8 follow the table's row order, so row i (counting from 0) must find handle
    // i + 1; everyArrayOnceInRowOrder depends on this.
    addRecord(s.botoes, 1);
    addRecord(s.botoesfb, 2);
    addRecord(s.trackbars, 3);
    addRecord(s.cameras, 4);
    addRecord(s.webs, 5);
    addRecord(s.clocks, 6);
    addRecord(s.batteries, 7);
    addRecord(s.signals_, 8);
    return s;
}

} // namespace

class TestScreenObjectKinds : public QObject {
    Q_OBJECT
private slots:
    void rowsAreDistinct()
    {
        QSet<QByteArray> classes;
        QSet<QString> prefixes, elements;
        QSet<int> paletteSlots, ranks;
        // ScreenObjectKindOf is expected to return the address of the table's own row, hence the
        // pointer comparison below.
        for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
            classes << QByteArray(kind.className);
            // Prefixes are lowered first, so two prefixes that differ only in case would count as
            // one and fail the size check.
            prefixes << kind.prefix.toLower();
            elements << kind.element;
            paletteSlots << kind.paletteSlot;
            ranks << kind.simulatorRank;
            // With eight rows, eight distinct slots and each slot between 1 and 8, every slot from
            // 1 to 8 is taken exactly once.
            QVERIFY(kind.paletteSlot >= 1 && kind.paletteSlot <= 8);
            QVERIFY(!kind.paletteHint.isEmpty());
            QCOMPARE(ScreenObjectKindOf(kind.className), &kind);
        }
        const qsizetype n = ScreenObjectKinds().size();
        QCOMPARE(n, 8);
        QCOMPARE(classes.size(), n);
        QCOMPARE(prefixes.size(), n);
        QCOMPARE(elements.size(), n);
        QCOMPARE(paletteSlots.size(), n);
        QCOMPARE(ranks.size(), n);
        // A class name outside the table gives nullptr.
        QCOMPARE(ScreenObjectKindOf("TZentWebBrowser"), nullptr);
    }

    // The names are part of the file formats and of the screens' components.
    void namesOfTheFiles_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("projectTag");
        QTest::newRow("button") << QByteArray("TPNGButton") << "Botao_" << "BOTAO" << ProjectTag::BOTAO;
        QTest::newRow("feedback") << QByteArray("TPNGFeedBack") << "BotaoFB_" << "BOTAOFB" << ProjectTag::BOTAOFB;
        QTest::newRow("slider") << QByteArray("TFeedBackTrackBar") << "FBTrack_" << "TRACKBAR" << ProjectTag::TRACKBAR;
        QTest::newRow("camera") << QByteArray("TNImage") << "Camera_" << "CAMERA" << ProjectTag::CAMERA;
        QTest::newRow("web") << QByteArray("TKivWebBrowserPanel") << "Web_" << "WEB" << ProjectTag::WEB;
        QTest::newRow("clock") << QByteArray("TSimpleClock") << "clock_" << "CLOCK" << ProjectTag::CLOCK;
        QTest::newRow("battery") << QByteArray("TBatteryMonitor") << "battery_" << "BATTERY" << ProjectTag::BATTERY;
        QTest::newRow("signal") << QByteArray("TWebMonitor") << "Sinal_" << "WEBMONITOR" << ProjectTag::WEBMONITOR;
    }

    void namesOfTheFiles()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, prefix);
        QFETCH(QString, element);
        QFETCH(QString, projectTag);
        const ScreenObjectKind *kind = ScreenObjectKindOf(className);
        QVERIFY(kind);
        QCOMPARE(kind->prefix, prefix);
        QCOMPARE(kind->element, element);
        // The project file's tag is the same text as the element name.
        QCOMPARE(projectTag, element);
    }

    void rowsReachTheirArrays()
    {
        TJanelas screen = screenWithEveryKind();
        QSet<int> seen;
        for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
            QCOMPARE(kind.count(screen), 1);
            // The handle tells which array the row read; the name and ids must then be the ones
            // addRecord derived from that same number.
            const int k = kind.handleAt(screen, 0);
            seen << k;
            QCOMPARE(kind.nameAt(screen, 0), QStringLiteral("obj%1").arg(k));
            QCOMPARE(kind.objectIdAt(screen, 0), 100 + k);
            QCOMPARE(kind.screenIdAt(screen, 0), 200 + k);
            // Writes a new name through the row, so the direct field checks below show it landed
            // in that array's own name field, which is nome in some records and name in others.
            kind.setNameAt(screen, 0, kind.prefix + QLatin1Char('0'));
        }
        QCOMPARE(seen.size(), 8); // every array once
        QCOMPARE(screen.botoes[0].nome, QStringLiteral("Botao_0"));
        QCOMPARE(screen.clocks[0].name, QStringLiteral("clock_0"));
        QCOMPARE(screen.signals_[0].nome, QStringLiteral("Sinal_0"));
        // A default screen starts with empty arrays.
        QCOMPARE(TJanelas{}.botoes.size(), 0);
    }

    // Code that does the same for every kind reaches each array once, in the
    // rows' order, and a kind's row by its record type.
    void everyArrayOnceInRowOrder()
    {
        TJanelas screen = screenWithEveryKind();
        QList<int> handles;
        ForEachObjectArray(std::as_const(screen), [&](const auto &records) { handles << records.at(0).handle; });
        QCOMPARE(handles, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(ScreenObjectCount(screen), 8);
        // Sets screen id 9 on every record; the loop below reads it back through each row's
        // screenIdAt.
        ForEachScreenObject(screen, [](auto &record) { RecordScreenId(record) = 9; });
        // Each kind's problems are listed under its number.
        const QList<int> problemKinds{ObjectPushButton, ObjectFeedbackButton, ObjectTrackBar, ObjectCamera,
                                      ObjectWeb,        ObjectClock,          ObjectBattery,  ObjectSignalMonitor};
        qsizetype row = 0;
        ForEachRecordType([&](auto type) {
            const ScreenObjectKind &kind = ScreenObjectKindOfRecord<typename decltype(type)::type>();
            QCOMPARE(kind.problemKind, problemKinds.at(row));
            // row is raised here, before VisitObjectArray runs, so inside that lambda it holds the
            // 1-based position that equals the array's handle: the first type gives row 1 and
            // handle 1.
            QCOMPARE(&kind, &ScreenObjectKinds().at(row++));
            QCOMPARE(kind.screenIdAt(screen, 0), 9);
            VisitObjectArray(screen, kind, [&](auto &records) { QCOMPARE(records.at(0).handle, int(row)); });
        });
        // The kinds named first, then the others in the rows' order.
        const QList<const ScreenObjectKind *> order = ScreenObjectKindsOf<TWebSignalMonitor, TBotoes>();
        QCOMPARE(order.size(), 8);
        QCOMPARE(order.at(0)->className, "TWebMonitor");
        QCOMPARE(order.at(1)->className, "TPNGButton");
        QCOMPARE(order.at(2)->className, "TPNGFeedBack");
        QCOMPARE(order.at(7)->className, "TBatteryMonitor");
    }

    void idsUnderEachRecordsNames()
    {
        TBotoes button;
        // Each record type keeps its two ids under its own field names; SetRecordIds puts the
        // object id in the first field checked and the screen id in the second.
        SetRecordIds(button, 3, 4);
        QCOMPARE(button.numeroseed, 3);
        QCOMPARE(button.seedjanela, 4);
        TTrackBars slider;
        SetRecordIds(slider, 5, 6);
        QCOMPARE(slider.seed, 5);
        QCOMPARE(slider.janela, 6);
        TWebSignalMonitor signal;
        SetRecordIds(signal, 7, 8);
        QCOMPARE(signal.seed, 7);
        QCOMPARE(signal.wseed, 8);
    }
};

ZENT_TEST_MAIN_CORE(TestScreenObjectKinds)
#include "tst_screenobjectkinds.moc"
