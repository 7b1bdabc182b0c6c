#include "ZentTest.h"

#include "controls/FeedbackBinding.h"

class TestFeedbackBinding : public QObject {
    Q_OBJECT
private slots:
    void percentOfAChannelValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::newRow("off") << 0 << 0;
        QTest::newRow("lowest level") << 1 << 1;
        QTest::newRow("exact") << 5 << 2;
        QTest::newRow("rounded up") << 6 << 3;
        QTest::newRow("half") << 125 << 50;
        QTest::newRow("full") << 250 << 100;
        QTest::newRow("above the dimmer range") << 255 << 102;
    }

    void percentOfAChannelValue()
    {
        QFETCH(int, value);
        QFETCH(int, percent);
        QCOMPARE(FeedbackPercent(value), percent);
    }

    void valueKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::newRow("relay") << 101 << 1;
        QTest::newRow("4-channel dimmer") << 280 << 2;
        QTest::newRow("unset") << 0 << 0;
        QTest::newRow("not set") << -1 << 0;
    }

    void valueKind()
    {
        QFETCH(int, type);
        QFETCH(int, kind);
        QCOMPARE(FeedbackValueKind(type), kind);
    }

    // Only the eight channels of the modules in the table are read.
    void tableReads_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("value"); // -1: nothing
        QTest::newRow("first channel") << 1 << 0 << 10;
        QTest::newRow("last channel") << 1 << 7 << 17;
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
        for (int c = 0; c < FeedbackChannelCount; ++c)
            table[1].valores[size_t(c)] = quint8(10 + c);
        const std::optional<quint8> read = ReadFeedbackTable(table, row, channel);
        QCOMPARE(read.has_value(), value >= 0);
        if (read)
            QCOMPARE(int(*read), value);
    }
};

ZENT_TEST_MAIN_CORE(TestFeedbackBinding)
#include "tst_feedbackbinding.moc"
