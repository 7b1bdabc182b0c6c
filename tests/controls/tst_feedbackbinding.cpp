/*
 * Table tests for the feedback mappings and for table reads. One column holds a pointer to either
 * FeedbackPercent or FeedbackValueKind, so both mappings share one test function.
 * ReadFeedbackTable is checked against a two-row table in which only row 1 is filled.
 */
#include "ZentTest.h"

#include "controls/FeedbackBinding.h"

// The two mappings of a channel value or a module type to a small number.
using IntMapping = int (*)(int);
// Registered as a metatype so that a function pointer can be a QTest column.
Q_DECLARE_METATYPE(IntMapping)

class TestFeedbackBinding : public QObject {
    Q_OBJECT
private slots:
    void mappings_data()
    {
        QTest::addColumn<IntMapping>("mapping");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        // The percent a channel value shows.
        const IntMapping percent = &FeedbackPercent;
        // The percent is taken against 250 and rounded up: 1 gives 0.4 and shows 1, 6 gives 2.4
        // and shows 3, and 255 gives 102 with no cap at 100.
        QTest::newRow("percent: off") << percent << 0 << 0;
        QTest::newRow("percent: lowest level") << percent << 1 << 1;
        QTest::newRow("percent: exact") << percent << 5 << 2;
        QTest::newRow("percent: rounded up") << percent << 6 << 3;
        QTest::newRow("percent: half") << percent << 125 << 50;
        QTest::newRow("percent: full") << percent << 250 << 100;
        QTest::newRow("percent: above the dimmer range") << percent << 255 << 102;
        // The kind of value a module type gives.
        const IntMapping kind = &FeedbackValueKind;
        // The relay and 4-channel dimmer type numbers give kinds 1 and 2; 0 and -1 both give 0.
        QTest::newRow("kind: relay") << kind << 101 << 1;
        QTest::newRow("kind: 4-channel dimmer") << kind << 280 << 2;
        QTest::newRow("kind: unset") << kind << 0 << 0;
        QTest::newRow("kind: not set") << kind << -1 << 0;
    }

    void mappings()
    {
        QFETCH(IntMapping, mapping);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(mapping(in), out);
    }

    // Only the eight channels of the modules in the table are read.
    void tableReads_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value"); // -1: nothing
        QTest::newRow("first channel") << 1 << 0 << 10;
        QTest::newRow("last channel") << 1 << 7 << 17;
        // Channels -1, 8 and 99 lie outside the channel range, and rows -1 and 2 lie outside the
        // table, so each of these rows reads nothing.
        QTest::newRow("no channel") << 1 << -1 << -1;
        QTest::newRow("past the last channel") << 1 << 8 << -1;
        QTest::newRow("free text binding") << 1 << 99 << -1;
        QTest::newRow("module not found") << -1 << 0 << -1;
        QTest::newRow("past the last module") << 2 << 0 << -1;
    }

    void tableReads()
    {
        QFETCH(int, row);
        QFETCH(int, channel);
        QFETCH(int, value);
        TModulosFeedBackGeral table(2);
        // Channel c of row 1 holds 10 + c, so channel 0 reads 10 and channel 7 reads 17; row 0 is
        // left as constructed.
        for (int c = 0; c < FeedbackChannelCount; ++c)
            table[1].valores[size_t(c)] = quint8(10 + c);
        const std::optional<quint8> read = ReadFeedbackTable(table, row, channel);
        // A value of -1 expects no result; any other value requires the read to exist and to
        // match.
        QCOMPARE(read.has_value(), value >= 0);
        if (read)
            QCOMPARE(int(*read), value);
    }
};

ZENT_TEST_MAIN_CORE(TestFeedbackBinding)
#include "tst_feedbackbinding.moc"
