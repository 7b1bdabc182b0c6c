/*
 * Checks the component stream's byte encoding without any widgets. Single values are encoded and
 * compared against hand-built byte strings. Whole record lists are written with
 * WriteComponentRecords and read back with ParseComponentList. The typed readers (StreamInt,
 * StreamText, StreamFloat, StreamColor, StreamActionList) are checked for which value types they
 * accept. The malformed and cut-short cases pin down that parsing either succeeds or reports an
 * error and leaves the output vector as it was.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "controls/ComponentStreamFormat.h"

// The clipboard's byte layout on its own: plain records in and out, with no
// control and no widget behind them.

namespace {

// Builds a name as the stream stores it: one length byte, then the bytes, so "Left" becomes 04 'L'
// 'e' 'f' 't'. It holds only for names of up to 255 bytes.
QByteArray shortText(const QByteArray &text)
{
    return char(text.size()) + text;
}

QByteArray valueBytes(const TStreamValue &value)
{
    return EncodedStreamValue(value);
}

// Values count as equal when they encode to the same bytes. That covers sets, binary data and
// action lists without comparing their fields one by one.
bool sameValue(const TStreamValue &a, const TStreamValue &b)
{
    return EncodedStreamValue(a) == EncodedStreamValue(b);
}

// Properties are compared by position, so a reader that reordered them would fail here. Children
// are checked by recursing with the same rules.
void compareRecords(const TComponentRecord &read, const TComponentRecord &written)
{
    QCOMPARE(read.className, written.className);
    QCOMPARE(read.name, written.name);
    QCOMPARE(read.properties.size(), written.properties.size());
    for (size_t i = 0; i < read.properties.size(); ++i) {
        QCOMPARE(read.properties[i].name, written.properties[i].name);
        QVERIFY2(sameValue(read.properties[i].value, written.properties[i].value), read.properties[i].name);
    }
    QCOMPARE(read.children.size(), written.children.size());
    for (size_t i = 0; i < read.children.size(); ++i)
        compareRecords(read.children[i], written.children[i]);
}

// A panel holding a button, each with values of most types.
std::vector<TComponentRecord> sampleList()
{
    // The button's values straddle encoding limits, so each one takes its wider form. Width 40000
    // is too big for 16 bits, Texto has 300 characters (past the 255 a short string holds) and
    // Caption has non-ASCII characters.
    TComponentRecord button;
    button.className = "TPNGButton";
    button.name = "Botao_0";
    button.properties = {
        {"Left", TStreamValue::Integer(12)},
        {"Width", TStreamValue::Integer(40000)},
        {"Caption", TStreamValue::String(QStringLiteral("Luz da sala – ação"))},
        {"ButtonLayout", TStreamValue::Ident(QStringLiteral("Direita"))},
        {"Visible", TStreamValue::Boolean(false)},
        {"Font.Style", TStreamValue::Set({QStringLiteral("fsBold"), QStringLiteral("fsUnderline")})},
        {"ImageNormal.Data", TStreamValue::Binary(QByteArray("\x89PNG\0\1\2", 7))},
        {"Texto", TStreamValue::String(QString(300, QLatin1Char('x')))},
        {"Ratio", TStreamValue::Float(-2.5)},
        {"Color", StreamColorValue(0x00123456)},
        {"FontColor", StreamColorValue(0x0000FF)},
        {"ZentFuncoes", ActionListValue({SampleDimmerAction(), TFuncoes{}})},
    };
    TComponentRecord panel;
    panel.className = "TKivWebBrowserPanel";
    panel.name = "Web_0";
    panel.properties = {{"Endereco", TStreamValue::String(QStringLiteral("http://127.0.0.1/"))}};
    panel.children = {button};
    // The second record keeps an empty name and no properties, so the round trip also covers a
    // bare class entry at the top level.
    TComponentRecord clone;
    clone.className = "TSimpleClock";
    return {panel, clone};
}

} // namespace

class TestComponentFormat : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        // Each row pairs what the encoder produced with the exact bytes expected: a type byte
        // followed by a payload stored low byte first.
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("int8") << valueBytes(TStreamValue::Integer(127)) << QByteArray("\x02\x7f", 2);
        // -32768 is outside the 8-bit range but fits 16 bits, so it takes the 16-bit type byte and
        // is stored as 0x8000, written 00 80.
        QTest::newRow("int16") << valueBytes(TStreamValue::Integer(-32768)) << QByteArray("\x03\x00\x80", 3);
        // -32769 needs 32 bits: in two's complement it is 0xFFFF7FFF, written ff 7f ff ff.
        QTest::newRow("int32") << valueBytes(TStreamValue::Integer(-32769))
                               << QByteArray("\x04\xff\x7f\xff\xff", 5);
        // 2^40 is 0x010000000000, so the eight payload bytes are five zeros, then 01, then two
        // zeros.
        QTest::newRow("int64") << valueBytes(TStreamValue::Integer(Q_INT64_C(1) << 40))
                               << QByteArray("\x13\0\0\0\0\0\x01\0\0", 9);
        QTest::newRow("identifier") << valueBytes(TStreamValue::Ident("clRed")) << QByteArray("\x07\x05" "clRed", 7);
        // 255 characters is the longest string the one-byte length can hold; 256 switches to the
        // four-byte length form tested further down.
        QTest::newRow("string of 255") << valueBytes(TStreamValue::String(QString(255, 'a')))
                                       << QByteArray("\x06\xff", 2) + QByteArray(255, 'a');
        // A single non-ASCII character is enough to choose the UTF-8 form. é is two UTF-8 bytes,
        // so the four-byte length reads 2.
        QTest::newRow("UTF-8 string") << valueBytes(TStreamValue::String(QStringLiteral("é")))
                                      << QByteArray("\x14\x02\0\0\0\xc3\xa9", 7);
        QTest::newRow("binary") << valueBytes(TStreamValue::Binary("ab")) << QByteArray("\x0a\x02\0\0\0" "ab", 7);
        QTest::newRow("empty set") << valueBytes(TStreamValue::Set({})) << QByteArray("\x0b\x00", 2);
        // A colour that has a name is written as an identifier rather than a number, so 0x0000FF
        // encodes exactly like the identifier clRed above.
        QTest::newRow("named colour") << valueBytes(StreamColorValue(0x0000FF)) << QByteArray("\x07\x05" "clRed", 7);
        QTest::newRow("system colour") << valueBytes(StreamColorValue(TColor(0x8000000F)))
                                       << QByteArray("\x07\x09" "clBtnFace", 11);
        // A colour with no name falls back to a 32-bit integer even when fewer bytes would hold
        // it: 0x00123456 gives 56 34 12 00.
        QTest::newRow("other colour") << valueBytes(StreamColorValue(0x00123456))
                                      << QByteArray("\x04\x56\x34\x12\x00", 5);
        QTest::newRow("action list") << valueBytes(ActionListValue({TFuncoes{}}))
                                     << QByteArray("\x0e\x01\x00\x00", 4);
        QTest::newRow("int8 lowest") << valueBytes(TStreamValue::Integer(-128)) << QByteArray("\x02\x80", 2);
        // -129 is one below the 8-bit minimum, so it takes 16 bits: 0xFF7F, written 7f ff.
        QTest::newRow("int16 below int8") << valueBytes(TStreamValue::Integer(-129)) << QByteArray("\x03\x7f\xff", 3);
        QTest::newRow("int32 above int16") << valueBytes(TStreamValue::Integer(32768))
                                          << QByteArray("\x04\x00\x80\x00\x00", 5);
        QTest::newRow("short ASCII string") << valueBytes(TStreamValue::String("ab"))
                                            << QByteArray("\x06\x02" "ab", 4);
        // 256 bytes take the long form: the type byte, then 00 01 00 00, which is the length 256
        // written low byte first.
        QTest::newRow("long ASCII string")
            << valueBytes(TStreamValue::String(QString(256, 'a')))
            << QByteArray("\x0c\x00\x01\x00\x00", 5) + QByteArray(256, 'a');
        // ação has four characters but six UTF-8 bytes, since ç and ã take two each. The length
        // counts bytes, not characters.
        QTest::newRow("accented string") << valueBytes(TStreamValue::String(QStringLiteral("ação")))
                                         << QByteArray("\x14\x06\x00\x00\x00", 5) + QStringLiteral("ação").toUtf8();
        // Booleans carry no payload because the type byte alone holds the value, so false followed
        // by true is just two bytes.
        QTest::newRow("booleans") << valueBytes(TStreamValue::Boolean(false)) + valueBytes(TStreamValue::Boolean(true))
                                  << QByteArray("\x08\x09", 2);
        // A set lists each element as a short name and ends with a zero-length name. The empty set
        // above is just the type byte and that terminator.
        QTest::newRow("set") << valueBytes(TStreamValue::Set({"fsBold", "fsItalic"}))
                             << QByteArray("\x0b\x06" "fsBold" "\x08" "fsItalic" "\x00", 18);
        // Floats are written as ten-byte extended values. 1.0 has the 64-bit mantissa
        // 0x8000000000000000 and the exponent 0x3FFF, each written low byte first.
        QTest::newRow("extended 1.0") << valueBytes(TStreamValue::Float(1.0))
                                      << QByteArray("\x05\0\0\0\0\0\0\0\x80\xff\x3f", 11);
        // -2.5 is 1.25 × 2^1. That gives the mantissa 0xA000000000000000 and the exponent 0x4000,
        // which becomes 0xC000 with the sign bit set.
        QTest::newRow("extended -2.5") << valueBytes(TStreamValue::Float(-2.5))
                                       << QByteArray("\x05\0\0\0\0\0\0\0\xa0\x00\xc0", 11);
    }

    void values()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, expected);
        // Comparing spaced hex makes a failure show exactly which byte differs.
        QCOMPARE(written.toHex(' '), expected.toHex(' '));
    }

    void recordLayout()
    {
        TComponentRecord record;
        record.className = "TSimpleClock";
        record.name = "clock_0";
        record.properties = {{"Left", TStreamValue::Integer(5)}};
        // A list is the signature, then for each record its class and name as short texts, then
        // the name/value pairs. Three zero bytes then end the properties, the children and the
        // list.
        const QByteArray expected = QByteArray("TPF0", 4) + shortText("TSimpleClock") + shortText("clock_0")
            + shortText("Left") + QByteArray("\x02\x05", 2) + QByteArray(1, '\0') // end of properties
            + QByteArray(1, '\0')                                                 // end of children
            + QByteArray(1, '\0');                                                // end of the list
        QCOMPARE(WriteComponentRecords({record}).toHex(' '), expected.toHex(' '));
        // An empty list has no signature at all, only the closing zero byte.
        QCOMPARE(WriteComponentRecords({}), QByteArray(1, '\0'));
    }

    void recordsComeBack()
    {
        const std::vector<TComponentRecord> written = sampleList();
        std::vector<TComponentRecord> read;
        QString error;
        QVERIFY2(ParseComponentList(WriteComponentRecords(written), read, &error), qPrintable(error));
        QCOMPARE(read.size(), written.size());
        for (size_t i = 0; i < read.size(); ++i)
            compareRecords(read[i], written[i]);
    }

    void actionListsAndColoursComeBack()
    {
        const TGFuncoes actions{SampleDimmerAction(), TFuncoes{}};
        TGFuncoes back;
        // StreamActionList reads back only an action-list value; an integer value is refused.
        QVERIFY(StreamActionList(ActionListValue(actions), back));
        QCOMPARE(back, actions);
        QVERIFY(!StreamActionList(TStreamValue::Integer(1), back));

        TColor colour = 0;
        // Colour names are matched without regard to case, so CLBTNFACE gives the same value that
        // the encoder writes as clBtnFace.
        QVERIFY(StreamColor(TStreamValue::Ident(QStringLiteral("CLBTNFACE")), colour));
        QCOMPARE(colour, TColor(0x8000000F));
        QVERIFY(StreamColor(TStreamValue::Integer(0x123456), colour));
        QCOMPARE(colour, 0x123456);
        // An unknown name and a string-typed value are both refused; colours are read only from
        // identifiers and integers.
        QVERIFY(!StreamColor(TStreamValue::Ident(QStringLiteral("clNoSuchColour")), colour));
        QVERIFY(!StreamColor(TStreamValue::String(QStringLiteral("clRed")), colour));
    }

    void readingsRefuseOtherTypes()
    {
        int number = 0;
        // StreamInt refuses a 64-bit value that doesn't fit an int, and refuses text holding
        // digits, instead of truncating or converting.
        QVERIFY(!StreamInt(TStreamValue::Integer(Q_INT64_C(1) << 40), number));
        QVERIFY(!StreamInt(TStreamValue::String(QStringLiteral("3")), number));
        QVERIFY(StreamInt(TStreamValue::Integer(-7), number));
        QCOMPARE(number, -7);
        QString text;
        QVERIFY(!StreamText(TStreamValue::Ident(QStringLiteral("x")), text));
        double real = 0;
        // StreamFloat, unlike StreamInt, widens an integer value instead of refusing it.
        QVERIFY(StreamFloat(TStreamValue::Integer(3), real));
        QCOMPARE(real, 3.0);
    }

    void prefixedChildrenAndOrderedItemsAreRead()
    {
        // An inherited child with a position prefix, and a collection item
        // carrying its order value.
        const QByteArray child = QByteArray("\xf2\x02\x03", 3) + shortText("TNImage") + shortText("c")
            + QByteArray(2, '\0');
        // The item property uses the action-list type byte seen in the values table and holds a
        // single item with an integer Funcao.
        const QByteArray item = shortText("Itens") + QByteArray("\x0e\x02\x01\x01", 4) + shortText("Funcao")
            + QByteArray("\x02\x04", 2) + QByteArray(2, '\0');
        // The panel's properties end with one zero byte. The child record follows with its own two
        // closing zeros, and the final two zeros end the panel's children and the list.
        const QByteArray stream = QByteArray("TPF0", 4) + shortText("TKivWebBrowserPanel") + shortText("p") + item
            + QByteArray(1, '\0') + child + QByteArray(2, '\0');
        std::vector<TComponentRecord> read;
        QString error;
        QVERIFY2(ParseComponentList(stream, read, &error), qPrintable(error));
        QCOMPARE(read.size(), size_t(1));
        QCOMPARE(read[0].children.size(), size_t(1));
        QCOMPARE(read[0].children[0].className, QByteArray("TNImage"));
        QCOMPARE(read[0].properties.at(0).value.items.size(), size_t(1));
    }

    void malformedStreamsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("stream");
        // Each row is a complete-looking stream with one defect. The trailing zeros supply the
        // closing bytes, so only that defect can cause the refusal.
        QTest::newRow("bad signature") << QByteArray("TPF1", 4) + shortText("T") + QByteArray(3, '\0');
        QTest::newRow("no class") << QByteArray("TPF0", 4) + shortText("") + shortText("n") + QByteArray(3, '\0');
        QTest::newRow("unknown value type") << QByteArray("TPF0", 4) + shortText("T") + shortText("n")
                + shortText("P") + QByteArray("\x30", 1) + QByteArray(3, '\0');
        // The binary length ff ff ff ff is -1 when read as a signed 32-bit number.
        QTest::newRow("negative length") << QByteArray("TPF0", 4) + shortText("T") + shortText("n") + shortText("P")
                + QByteArray("\x0a\xff\xff\xff\xff", 5) + QByteArray(3, '\0');
        // A long run of one repeated byte after the property name, followed by enough zeros to
        // close everything, must be cut off by a depth limit rather than followed.
        QTest::newRow("nested too deep") << QByteArray("TPF0", 4) + shortText("T") + shortText("n") + shortText("P")
                + QByteArray(40, '\x01') + QByteArray(45, '\0');
    }

    void malformedStreamsAreRefused()
    {
        QFETCH(QByteArray, stream);
        // The output starts with one record so the test can see that a failed parse leaves it
        // unchanged, rather than clearing it or filling it partway.
        std::vector<TComponentRecord> read{TComponentRecord{}};
        QString error;
        QVERIFY(!ParseComponentList(stream, read, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(read.size(), size_t(1)); // left as it was
    }

    void everyCutShortStreamIsRefused()
    {
        const QByteArray stream = WriteComponentRecords(sampleList());
        // Every prefix, from the empty stream up to one byte short, must fail and yield no
        // records; only the whole stream parses.
        for (qsizetype length = 0; length < stream.size(); ++length) {
            std::vector<TComponentRecord> read;
            QVERIFY2(!ParseComponentList(stream.left(length), read, nullptr), qPrintable(QString::number(length)));
            QVERIFY(read.empty());
        }
    }
};

ZENT_TEST_MAIN_CORE(TestComponentFormat)
#include "tst_componentformat.moc"
