/*
 * Exercises the widget side of the component stream. It covers the factory that creates controls
 * by class name, the writer that turns live controls into records, and ReadComponentList and
 * ApplyStreamProperty, which build controls back from those records. Most tests write a control,
 * parse or read the bytes and compare the result. This pins down both which properties the writer
 * emits and how the reader tolerates unknown or ill-fitting entries. ProbeControl, with its own
 * property table, checks declared defaults and the order of dependent properties; read hooks,
 * unknown classes and cut-short input come last.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/PNGButton.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace {

// Fills the image with one colour, then paints a translucent 2×2 corner, so a copy has to keep the
// alpha channel and the pixel layout to compare equal.
QImage picture(QColor color, QSize size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.fillRect(0, 0, 2, 2, QColor(10, 20, 30, 40)); // some translucency
    return image;
}

// A button with every streamed property away from what a new button has.
void dress(TPNGButton &b)
{
    // Each call below moves a streamed property away from a new button's value, so each one must
    // be written and read back for copyEqualsItsOriginal to pass.
    b.setObjectName(QStringLiteral("Sala"));
    b.setGeometry(12, 34, 56, 78);
    QFont font = b.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setUnderline(true);
    b.setFont(font);
    b.setVisible(false);
    b.SetButtonLayout(TPNGButtonLayout::Direita);
    b.SetCaption(QStringLiteral("Luz da sala – ação"));
    b.SetImageNormal(picture(Qt::red));
    b.SetImageDown(picture(Qt::green));
    b.SetImageOver(picture(Qt::blue, QSize(3, 9)));
    b.SetButtonStyle(TPNGButtonStyle::Transparente);
    b.setEnabled(false);
    b.SetParentShowHint(false);
    b.SetShowHint(true);
    b.SetColor(0x00123456);
    b.SetFontColor(clRed);
    b.SetFontSize(11);
    b.SetFontType(QStringLiteral("Arial"));
    b.SetTexto(QString(300, QLatin1Char('x')));
    b.SetComando(TAcao::Individual); // resets the single command ...
    b.SetFuncao(3);                  // ... which is then set again
    b.SetSubFuncao(4);
    b.SetPntCena(7);
    b.SetModulo(QStringLiteral("Módulo 1"));
    b.SetDescricao(QStringLiteral("Liga o relé 2"));
    b.SetContinuo(1);
    b.SetTipo(0); // the constructor's value, but not what Comando left
    b.SetImagemP(QStringLiteral("luz.png"));
    // The first action is the sample one with pntcena set to -1, and the second is a default one
    // with acao and funcao set, so both entries carry non-default fields.
    TFuncoes first = SampleDimmerAction();
    first.pntcena = -1;
    TFuncoes second;
    second.acao = 4;
    second.funcao = 1500;
    b.SetZentFuncoes({first, second});
}

QByteArray record(const TScreenControl &control)
{
    // Writes a single component with no signature or list end, so two controls can be compared
    // record against record.
    QByteArray bytes;
    TComponentWriter writer(&bytes);
    writer.WriteComponent(&control, QStringLiteral("same"));
    return bytes;
}

QByteArray valueBytes(const TStreamValue &value)
{
    // Encodes one value through the same writer used for components, so its bytes can be spliced
    // into a hand-built record.
    QByteArray bytes;
    TComponentWriter writer(&bytes);
    writer.WriteValue(value);
    return bytes;
}

QByteArray shortText(const QByteArray &text)
{
    return char(text.size()) + text;
}

// A list with one TPNGButton record named "b" holding the given property bytes.
QByteArray buttonList(const QByteArray &properties)
{
    // The three trailing zeros end the button's properties, its children and the list.
    return QByteArray(ComponentSignature, 4) + shortText("TPNGButton") + shortText("b") + properties
        + QByteArray(3, '\0');
}

std::vector<TComponentRecord> parsed(const QByteArray &stream)
{
    // On failure the error is only logged and the vector comes back empty, so the callers' size
    // checks report the failure.
    std::vector<TComponentRecord> records;
    QString error;
    if (!ParseComponentList(stream, records, &error))
        qWarning() << error;
    return records;
}

QStringList propertyNames(const TComponentRecord &record)
{
    QStringList names;
    for (const TStreamProperty &p : record.properties)
        names << QString::fromLatin1(p.name);
    return names;
}

// A control whose declared stream default differs from its constructor's
// value, and whose text is kept only for channel 99.
class ProbeControl : public TScreenControl {
    Q_OBJECT
    Q_PROPERTY(QString Texto READ Texto WRITE SetTexto)
    Q_PROPERTY(int Canal READ Canal WRITE SetCanal)
    Q_PROPERTY(int Nivel READ Nivel WRITE SetNivel)
public:
    using TScreenControl::TScreenControl;
    static const TPropertyTable &Table()
    {
        // Texto is declared first but its setter depends on Canal. Nivel declares 5 as its stream
        // default while the constructor sets 7, and Canal's -1 matches its constructor.
        static const TPropertyTable table{
            {"Texto", TTypeKind::tkLString, "String", QString(), {}, {}, true},
            {"Canal", TTypeKind::tkInteger, "Integer", -1, {}, {}},
            {"Nivel", TTypeKind::tkInteger, "Integer", 7, 5, {}},
        };
        return table;
    }
    const TPropertyTable &PublishedProperties() const override { return Table(); }
    QString Texto() const { return m_texto; }
    // The text is kept only while the channel is 99, so applying Texto before Canal would lose it.
    void SetTexto(const QString &text) { m_texto = m_canal == 99 ? text : QString(); }
    int Canal() const { return m_canal; }
    void SetCanal(int channel) { m_canal = channel; }
    int Nivel() const { return m_nivel; }
    void SetNivel(int level) { m_nivel = level; }

private:
    QString m_texto;
    int m_canal = -1;
    int m_nivel = 7;
};

} // namespace

class TestComponentStream : public QObject {
    Q_OBJECT
private slots:
    void factoryKnowsThePushButton()
    {
        QVERIFY(IsScreenControlClass("TPNGButton"));
        QVERIFY(!IsScreenControlClass("TForm1"));
        QWidget parent;
        // The unique_ptr is declared after the parent, so it deletes the control before the parent
        // goes out of scope.
        std::unique_ptr<TScreenControl> made(CreateScreenControl("TPNGButton", &parent));
        QVERIFY(qobject_cast<TPNGButton *>(made.get()));
        QCOMPARE(made->parentWidget(), &parent);
        QCOMPARE(ScreenControlClassName(made.get()), QByteArray("TPNGButton"));
        // An unknown class name gives a null pointer rather than an error.
        QCOMPARE(CreateScreenControl("TNothing"), nullptr);
        QVERIFY(ScreenControlClasses().contains("TPNGButton"));
    }

    void newButtonStreamsOnlyItsBoundsAndBinding()
    {
        // Apart from its bounds, the button writes only its binding fields, even though none of
        // them were set; every other property matches a new button and is left out.
        TPNGButton b;
        b.setObjectName(QStringLiteral("PNGButton1"));
        b.setGeometry(8, 16, 23, 23);
        const std::vector<TComponentRecord> records = parsed(WriteComponentList({&b}));
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(records[0].className, QByteArray("TPNGButton"));
        QCOMPARE(records[0].name, QByteArray("PNGButton1"));
        QCOMPARE(propertyNames(records[0]),
                 (QStringList{"Left", "Top", "Width", "Height", "Funcao", "SubFuncao", "PntCena", "Modulo",
                              "Descricao", "Continuo", "Tipo"}));
    }

    void recordLayout()
    {
        TPNGButton b;
        b.setObjectName(QStringLiteral("b"));
        // The bounds are chosen to need each integer width. 5 fits 8 bits, 300 needs 16 bits
        // (0x012C, written 2c 01) and 70000 needs 32 bits (0x00011170, written 70 11 01 00).
        b.setGeometry(5, 300, 70000, -129);
        const QByteArray stream = WriteComponentList({&b});
        // The header is the signature, then TPNGButton behind its length 10, then b behind its
        // length 1: 17 bytes in all.
        QVERIFY(stream.startsWith(QByteArray("TPF0\x0aTPNGButton\x01" "b", 17)));
        // Smallest integer that holds each value.
        QVERIFY(stream.contains(shortText("Left") + "\x02\x05"));
        QVERIFY(stream.contains(shortText("Top") + QByteArray("\x03\x2c\x01", 3)));
        QVERIFY(stream.contains(shortText("Width") + QByteArray("\x04\x70\x11\x01\x00", 5)));
        // Properties end, children end, list end.
        QVERIFY(stream.endsWith(QByteArray(3, '\0')));
    }

    void floatsComeBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("fraction") << 0.1;
        QTest::newRow("negative") << -12345.678;
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("huge") << 1e300;
    }

    void floatsComeBack()
    {
        QFETCH(double, value);
        // Each value passes through the ten-byte extended form and must read back as the same
        // double, including values near the ends of the double range.
        TStreamValue read = parsed(buttonList(shortText("X") + valueBytes(TStreamValue::Float(value))))
                                .at(0)
                                .properties.at(0)
                                .value;
        QCOMPARE(read.type, TValueType::vaExtended);
        QCOMPARE(read.number, value);
    }

    void coloursByNameOrValue()
    {
        TPNGButton b;
        // FontColor is left at the constructor's colour, so it must not be written. The changed
        // Color has no name, so it is written as a plain integer.
        b.SetFontColor(clWindowText);
        b.SetColor(0x00C4C4C5);
        const std::vector<TComponentRecord> records = parsed(WriteComponentList({&b}));
        QCOMPARE(records.size(), size_t(1));
        for (const TStreamProperty &p : records[0].properties) {
            if (p.name == "Color")
                QCOMPARE(p.value.integer, 0x00C4C4C5);
            QVERIFY2(p.name != "FontColor", "the constructor's colour is not written");
        }
        TPNGButton target;
        // ApplyStreamProperty accepts colour names for either colour property. An unknown name
        // returns false and keeps the previous clRed.
        QVERIFY(ApplyStreamProperty(&target, {"FontColor", TStreamValue::Ident("clBtnFace")}));
        QCOMPARE(target.FontColor(), clBtnFace);
        QVERIFY(ApplyStreamProperty(&target, {"Color", TStreamValue::Ident("clRed")}));
        QCOMPARE(target.Color(), clRed);
        QVERIFY(!ApplyStreamProperty(&target, {"Color", TStreamValue::Ident("clNoSuchColour")}));
        QCOMPARE(target.Color(), clRed);
    }

    // A copy carries every property and binding field, the action list and
    // the pictures, whatever the constructor or the setters would leave.
    void copyEqualsItsOriginal()
    {
        QWidget parent;
        TPNGButton original(&parent);
        dress(original);
        QCOMPARE(original.Tipo(), 0);

        QWidget target;
        // The copy is built under a separate widget and returned in result.components.
        const TComponentReadResult result = ReadComponentList(WriteComponentList({&original}), &target, {});
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.components.size(), 1);
        auto *copy = qobject_cast<TPNGButton *>(result.components.first());
        QVERIFY(copy);
        QCOMPARE(copy->objectName(), QStringLiteral("Sala"));
        QCOMPARE(copy->geometry(), QRect(12, 34, 56, 78));
        QVERIFY(!copy->IsVisibleFlag());
        QVERIFY(!copy->isEnabled());
        QCOMPARE(copy->Comando(), TAcao::Individual);
        QCOMPARE(copy->Funcao(), 3);
        QCOMPARE(copy->SubFuncao(), 4);
        QCOMPARE(copy->PntCena(), 7);
        QCOMPARE(copy->Modulo(), QStringLiteral("Módulo 1"));
        QCOMPARE(copy->Descricao(), QStringLiteral("Liga o relé 2"));
        // dress never sets Acao; the copy is expected to report the description there.
        QCOMPARE(copy->Acao(), QStringLiteral("Liga o relé 2"));
        QCOMPARE(copy->Continuo(), 1);
        QCOMPARE(copy->Tipo(), 0);
        QCOMPARE(copy->ZentFuncoes(), original.ZentFuncoes());
        QCOMPARE(copy->Caption(), original.Caption());
        QCOMPARE(copy->Texto(), original.Texto());
        QCOMPARE(copy->ImageNormal().convertToFormat(QImage::Format_ARGB32),
                 original.ImageNormal().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(copy->ImageOver().size(), QSize(3, 9));
        // dress sets no disabled picture, yet the copy is expected to have one.
        QVERIFY(!copy->DisabledImage().isNull());
        QCOMPARE(copy->font().pixelSize(), 13);
        QVERIFY(copy->font().bold());
        QVERIFY(copy->font().underline());
        // And nothing was left out: both write the same record.
        QCOMPARE(record(*copy).toHex(), record(original).toHex());
    }

    void valuesDifferingFromTheConstructorAreWritten()
    {
        ProbeControl probe;
        probe.SetNivel(5); // the declared stream default, not the constructor's 7
        probe.SetCanal(99);
        probe.SetTexto(QStringLiteral("Temperatura"));
        QByteArray stream;
        TComponentWriter writer(&stream);
        writer.WriteSignature();
        // Writing the signature, the component and the list end by hand gives a stream that
        // ParseComponentList accepts.
        writer.WriteComponent(&probe);
        writer.WriteListEnd();
        const std::vector<TComponentRecord> records = parsed(stream);
        QCOMPARE(records.size(), size_t(1));
        // The text, whose setter reads the channel, comes after it.
        QCOMPARE(propertyNames(records[0]), (QStringList{"Left", "Top", "Width", "Height", "Canal", "Nivel", "Texto"}));

        // Applying the properties in stream order sets Canal before Texto, so the copy keeps the
        // text. Nivel was written even though it equals its declared default, because it differs
        // from the constructor's 7.
        ProbeControl copy;
        for (const TStreamProperty &p : records[0].properties)
            QVERIFY(ApplyStreamProperty(&copy, p));
        QCOMPARE(copy.Nivel(), 5);
        QCOMPARE(copy.Canal(), 99);
        QCOMPARE(copy.Texto(), QStringLiteral("Temperatura"));
    }

    void unknownAndUnfittingPropertiesAreSkipped()
    {
        // Each entry is wrong in its own way: an unknown name, a wrong value type, a nonexistent
        // layout name, an event, an unhandled font field, bytes that are not a picture, and an
        // integer too large for Funcao. None of them fails the read, while the lowercase caption
        // and FontSize still apply.
        const QByteArray properties = shortText("Bogus") + valueBytes(TStreamValue::String("x"))
            + shortText("Caption") + valueBytes(TStreamValue::Integer(3))
            + shortText("ButtonLayout") + valueBytes(TStreamValue::Ident("Nowhere"))
            + shortText("OnClick") + valueBytes(TStreamValue::Ident("Button1Click"))
            + shortText("Font.Weight") + valueBytes(TStreamValue::Integer(3))
            + shortText("ImageNormal.Data") + valueBytes(TStreamValue::Binary("not a picture"))
            + shortText("caption") + valueBytes(TStreamValue::String("ok"))
            + shortText("Funcao") + valueBytes(TStreamValue::Integer(Q_INT64_C(1) << 40))
            + shortText("FontSize") + valueBytes(TStreamValue::Integer(14));
        QWidget parent;
        const TComponentReadResult result = ReadComponentList(buttonList(properties), &parent, {});
        QVERIFY2(result.Ok(), qPrintable(result.error));
        auto *b = qobject_cast<TPNGButton *>(result.components.value(0));
        QVERIFY(b);
        QCOMPARE(b->Caption(), QStringLiteral("ok"));
        // The unknown layout name leaves the button at Acima, and Funcao keeps -1 because 2^40
        // doesn't fit an int.
        QCOMPARE(b->ButtonLayout(), TPNGButtonLayout::Acima);
        QCOMPARE(b->Funcao(), -1);
        QCOMPARE(b->FontSize(), 14);
        QVERIFY(b->ImageNormal().isNull());
    }

    void hooksNameAndCollect()
    {
        QWidget parent;
        TPNGButton a(&parent);
        a.setObjectName(QStringLiteral("a"));
        TPNGButton b(&parent);
        b.setObjectName(QStringLiteral("b"));
        QStringList seen;
        TComponentReadHooks hooks;
        // setName runs before the new control has a name and may change it. componentRead runs
        // afterwards and sees the changed name, and the two calls alternate per component.
        hooks.setName = [&](QWidget *component, QString &name) {
            QVERIFY(component->objectName().isEmpty());
            seen << "name:" + name;
            name += QStringLiteral("_copy");
        };
        hooks.componentRead = [&](QWidget *component) { seen << "read:" + component->objectName(); };
        QWidget target;
        const TComponentReadResult result = ReadComponentList(WriteComponentList({&a, &b}), &target, hooks);
        QCOMPARE(result.components.size(), 2);
        QCOMPARE(seen, (QStringList{"name:a", "read:a_copy", "name:b", "read:b_copy"}));
    }

    void unknownClasses()
    {
        // A record of an unknown class, closed by its two zeros, is followed by a complete stream
        // holding a new button.
        QByteArray stream = QByteArray(ComponentSignature, 4) + shortText("TForm9") + shortText("f")
            + QByteArray(2, '\0');
        TPNGButton b;
        stream += WriteComponentList({&b});
        QWidget parent;
        // By default one unknown class refuses the whole stream: nothing is returned and no button
        // is left under the parent.
        TComponentReadResult refused = ReadComponentList(stream, &parent, {});
        QVERIFY(!refused.Ok());
        QVERIFY(refused.components.isEmpty());
        QVERIFY(parent.findChildren<TPNGButton *>().isEmpty());

        // With TUnknownClasses::Skip the unknown record is passed over and only the button is
        // built.
        TComponentReadResult skipped = ReadComponentList(stream, &parent, {}, TUnknownClasses::Skip);
        QVERIFY(skipped.Ok());
        QCOMPARE(skipped.components.size(), 1);
    }

    void cutShortStreamsBuildNothing()
    {
        TPNGButton b;
        dress(b);
        // The same dressed button is written twice, so the cuts fall inside either record and
        // between them.
        const QByteArray stream = WriteComponentList({&b, &b});
        QWidget parent;
        for (qsizetype length = 0; length < stream.size(); ++length) {
            // Each prefix must fail without returning controls, and the check after the loop shows
            // that none were left under the parent either.
            const TComponentReadResult result = ReadComponentList(stream.left(length), &parent, {});
            QVERIFY2(!result.Ok(), qPrintable(QString::number(length)));
            QVERIFY(result.components.isEmpty());
        }
        QVERIFY(parent.findChildren<TPNGButton *>().isEmpty());
        // The whole stream reads successfully, so the failures above come from the cuts alone.
        QVERIFY(ReadComponentList(stream, &parent, {}).Ok());
    }
};

ZENT_TEST_MAIN_GUI(TestComponentStream)
#include "tst_componentstream.moc"
