/*
 * Tests how designer property values are read from controls as text, written back to a selection,
 * and merged across several selected controls. TObjInfo reads one control's published properties,
 * and SetPropValue parses a text and writes it to every listed control. TMultiProps is fed through
 * a TTargetList and shows only the names and values the selected controls share. The helpers
 * textOf and Merge wrap these calls so each test states only its inputs and the text it expects.
 * Most tests use the push buttons b1 to b3 of a DesignFixture, and TRoundButton adds a second
 * class for selections that mix classes.
 */
#include "ZentTest.h"

#include "DesignFixture.h"

#include "controls/widgets/ControlFactory.h"
#include "designer/widgets/DsnFunc.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnProp.h"

#include <QLocale>

namespace {

// A second control class with properties of its own: a number the push
// button lacks, a set, a real number and a caption both classes have.
class TRoundButton : public TPNGButton {
    Q_OBJECT
    Q_PROPERTY(int Raio READ Raio WRITE SetRaio)
    Q_PROPERTY(int Estilos READ Estilos WRITE SetEstilos)
    Q_PROPERTY(double Escala READ Escala WRITE SetEscala)
public:
    using TPNGButton::TPNGButton;

    // Function-local static, built on the first call and shared by every TRoundButton. For the set
    // row, the last entry lists the element names in bit order: bit 0 is eaPrimeiro, as
    // setsAndRealNumbers checks with 0b101.
    static const TPropertyTable &Table()
    {
        static const TPropertyTable table{
            {"Caption", TTypeKind::tkLString, "TCaption", QString(), {}, {}},
            {"Raio", TTypeKind::tkInteger, "Integer", 0, {}, {}},
            {"Estilos", TTypeKind::tkSet, "TEstilos", 0, {}, {"eaPrimeiro", "eaSegundo", "eaTerceiro"}},
            {"Escala", TTypeKind::tkFloat, "Double", 0.0, {}, {}},
        };
        return table;
    }
    // Returning Table() makes these four rows the properties TObjInfo and the merge see for this
    // class, in place of the push button's table.
    const TPropertyTable &PublishedProperties() const override { return Table(); }

    int Raio() const { return m_raio; }
    void SetRaio(int raio) { m_raio = raio; }
    int Estilos() const { return m_estilos; }
    void SetEstilos(int estilos) { m_estilos = estilos; }
    double Escala() const { return m_escala; }
    void SetEscala(double escala) { m_escala = escala; }

private:
    // All three start at zero, so a fresh round button shows Estilos as [] and Raio as 0.
    int m_raio = 0;
    int m_estilos = 0;
    double m_escala = 0;
};

QString textOf(QWidget *control, const QString &name)
{
    const TObjInfo info(control);
    const int index = info.IndexOfName(name);
    return index < 0 ? QStringLiteral("<none>") : info.GetProp(index).Value;
}

// A merge receiver on its own selection list.
struct Merge {
    // The selected controls, in the order they were added; props is registered on it as a receiver
    // of selection changes.
    TTargetList list;
    TMultiProps props;

    // shown fixes which properties may appear and in what order. exclusions are dropped only while
    // several controls are selected, as exclusionsOnlyForSeveral checks.
    Merge(const QStringList &shown, const QStringList &exclusions = {})
    {
        props.SetNames(shown);
        props.SetExclusions(exclusions);
        list.AddReceiver(&props);
    }
    // Clears the list, adds each control, then calls Update once so props merges the new
    // selection.
    void select(const QList<QWidget *> &controls)
    {
        list.Clear();
        for (QWidget *control : controls)
            list.Add(control);
        list.Update();
    }
    QString value(const QString &name) const
    {
        const qsizetype at = props.Names().indexOf(name);
        return at < 0 ? QStringLiteral("<none>") : props.Values().at(at);
    }
};

} // namespace

class TestProperties : public QObject {
    Q_OBJECT

private slots:
    // A system colour shows as the signed 32-bit number, so 0x80000008 appears negative. Class
    // properties show their class name in parentheses, an unassigned event shows empty, and
    // ZentFuncoes shows Unknown.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "Left" << "10";
        QTest::newRow("colour") << "Color" << "12895428";
        QTest::newRow("system colour") << "FontColor" << QString::number(qint32(0x80000008));
        QTest::newRow("string") << "Caption" << "Ligar";
        QTest::newRow("enumeration") << "ButtonLayout" << "Esquerda";
        QTest::newRow("boolean") << "Visible" << "True";
        QTest::newRow("font") << "Font" << "(TFont)";
        QTest::newRow("picture") << "ImageNormal" << "(TPNGObject)";
        QTest::newRow("unassigned event") << "OnClick" << "";
        QTest::newRow("action list") << "ZentFuncoes" << "Unknown";
        QTest::newRow("name case ignored") << "bUTTONlAYOUT" << "Esquerda";
    }
    void valueTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        DesignFixture f;
        // Caption and layout are set so the string and enumeration rows have known values. The
        // other rows rely on the fixture's defaults, such as Left 10.
        f.b1->SetCaption(QStringLiteral("Ligar"));
        f.b1->SetButtonLayout(TPNGButtonLayout::Esquerda);
        QCOMPARE(textOf(f.b1, name), text);
    }

    // Every control class the factory makes: each property reads, and each
    // value written back as read leaves the text as it was.
    void everyControlClassReadsAndWritesBack()
    {
        QWidget parent;
        for (const QByteArray &className : ScreenControlClasses()) {
            TScreenControl *control = CreateScreenControl(className, &parent);
            QVERIFY(control);
            const TObjInfo info(control);
            QVERIFY2(info.PropCount() > 4, className.constData());
            for (int i = 0; i < info.PropCount(); ++i) {
                const TMyPropInfo before = info.GetProp(i);
                // Only plain and string kinds are written back. Text such as (TFont) cannot be
                // written to a class property; writeToEverySelected shows that such a write is
                // ignored.
                if (!IsPlainKind(before.Kind) && !IsStringKind(before.Kind))
                    continue;
                SetPropValue({control}, before.Name, before.Value);
                QVERIFY2(info.GetProp(i).Value == before.Value,
                         qPrintable(QString::fromLatin1(className) + QLatin1Char('.') + before.Name));
            }
        }
    }

    void setsAndRealNumbers()
    {
        QWidget parent;
        TRoundButton round(&parent);
        // A set shows as bracketed element names joined by commas with no spaces. 0b101 sets bits
        // 0 and 2, giving the first and third names.
        QCOMPARE(textOf(&round, "Estilos"), QStringLiteral("[]"));
        round.SetEstilos(0b101);
        QCOMPARE(textOf(&round, "Estilos"), QStringLiteral("[eaPrimeiro,eaTerceiro]"));
        round.SetEscala(1.5);
        // Real numbers follow the system locale with 15 significant digits, so the expected text
        // is built the same way instead of hard-coded.
        QCOMPARE(textOf(&round, "Escala"), QLocale::system().toString(1.5, 'g', 15));
    }

    void enumerationOutsideItsTypeShowsEmpty()
    {
        DesignFixture f;
        // setProperty skips the typed setter and stores 9, a value with no name in the
        // enumeration, which reads back as an empty text.
        f.b1->setProperty("ButtonLayout", 9);
        QCOMPARE(textOf(f.b1, "ButtonLayout"), QString());
    }

    void invalidIndexIsRefused()
    {
        DesignFixture f;
        const TObjInfo info(f.b1);
        // Valid indices run from 0 to PropCount()-1, so one past the end throws EPropertyError. A
        // null object has no properties.
        QVERIFY_THROWS_EXCEPTION(EPropertyError, info.GetProp(info.PropCount()));
        QCOMPARE(TObjInfo(nullptr).PropCount(), 0);
    }

    void writeToEverySelected_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An empty text empties a string but leaves an integer unchanged. A class property keeps
        // showing (TFont) whatever text is written.
        QTest::newRow("integer") << "Left" << "25" << "25";
        QTest::newRow("string") << "Caption" << "Sala" << "Sala";
        QTest::newRow("empty string empties") << "Caption" << "" << "";
        QTest::newRow("empty integer keeps") << "Left" << "" << "<kept>";
        QTest::newRow("enumeration") << "ButtonLayout" << "Direita" << "Direita";
        QTest::newRow("boolean") << "Visible" << "False" << "False";
        QTest::newRow("class left alone") << "Font" << "Arial" << "(TFont)";
    }
    void writeToEverySelected()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        DesignFixture f;
        const QList<QWidget *> all{f.b1, f.b2, f.b3};
        // Every caption starts equal. <kept> means each control must still show its own earlier
        // text.
        for (TPNGButton *b : {f.b1, f.b2, f.b3})
            b->SetCaption(QStringLiteral("Antes"));
        QStringList before;
        for (QWidget *b : all)
            before << textOf(b, name);
        SetPropValue(all, name, text);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(textOf(all.at(i), name), expected == "<kept>" ? before.at(i) : expected);
    }

    void refusedTextChangesNone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The message has the form "<text> is illegal (<name>)". In the Raio row only the round
        // button has the property, so the push buttons make the whole write fail.
        QTest::newRow("not a number") << "Left" << "12x" << "12x is illegal (Left)";
        QTest::newRow("not a value of the type") << "ButtonLayout" << "Meio" << "Meio is illegal (ButtonLayout)";
        QTest::newRow("one lacks the property") << "Raio" << "7" << "7 is illegal (Raio)";
    }
    void refusedTextChangesNone()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, message);
        DesignFixture f;
        // Given the stage as its parent, so it is freed with the stage.
        auto *round = new TRoundButton(f.stage);
        // The round button comes first, so a partial write would show on it.
        const QList<QWidget *> targets{round, f.b1, f.b2};
        QStringList before;
        for (QWidget *b : targets)
            before << textOf(b, name);
        try {
            // The write must fail before touching any control, so every target still shows its
            // earlier text afterwards.
            SetPropValue(targets, name, text);
            QFAIL("the text was taken");
        } catch (const EPropertyError &error) {
            QCOMPARE(error.Message(), message);
        }
        for (int i = 0; i < targets.size(); ++i)
            QCOMPARE(textOf(targets.at(i), name), before.at(i));
    }

    void emptyNameDoesNothing()
    {
        DesignFixture f;
        // An empty property name is ignored without an error, and the caption stays empty.
        SetPropValue({f.b1}, QString(), QStringLiteral("x"));
        QCOMPARE(f.b1->Caption(), QString());
    }

    void nameListsWithCaptions()
    {
        QStringList names{"junk"};
        QStringList captions;
        // Each entry splits at its first '|' into a name and a caption. An entry with no '|' uses
        // the name as its caption. Both outputs are replaced, which removes the "junk" entry.
        SplitPropList({"Raio|Raio do Botão", "Caption", "A|b|c"}, names, captions);
        QCOMPARE(names, QStringList({"Raio", "Caption", "A"}));
        QCOMPARE(captions, QStringList({"Raio do Botão", "Caption", "b|c"}));
        QCOMPARE(PropCaption("Caption", names, captions), QStringLiteral("Caption"));
        // An unknown name gives an empty caption.
        QCOMPARE(PropCaption("Nada", names, captions), QString());

        QStringList ordered{"Top", "Caption", "Left", "Color"};
        QStringList values{"1", "2", "3", "4"};
        // Listed names move to the front in list order, and their values move with them. Other
        // names keep their order after them, and Missing is skipped: Left (3), Top (1), then
        // Caption (2), Color (4).
        OrderByList({"Left", "Top", "Missing"}, ordered, values);
        QCOMPARE(ordered, QStringList({"Left", "Top", "Caption", "Color"}));
        QCOMPARE(values, QStringList({"3", "1", "2", "4"}));
    }

    void mergeOfPushButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shown");
        // Differing strings merge to ".", while differing numbers and enumerations merge to empty.
        // A class property is always empty, so its row writes nothing.
        QTest::newRow("differing captions") << "Caption" << "A" << "B" << ".";
        QTest::newRow("same caption") << "Caption" << "A" << "A" << "A";
        QTest::newRow("differing numbers") << "Left" << "10" << "30" << "";
        QTest::newRow("same number") << "Left" << "10" << "10" << "10";
        QTest::newRow("differing enumerations") << "ButtonLayout" << "Acima" << "Fundo" << "";
        QTest::newRow("class always empty") << "Font" << "" << "" << "";
    }
    void mergeOfPushButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown);
        DesignFixture f;
        // An empty first leaves both controls as the fixture made them.
        if (!first.isEmpty()) {
            SetPropValue({f.b1}, name, first);
            SetPropValue({f.b2}, name, second);
        }
        Merge merge({"Caption", "Color", "Font", "Left", "ButtonLayout"});
        merge.select({f.b1});
        // With one control selected, the merge shows exactly that control's own text.
        QCOMPARE(merge.value(name), textOf(f.b1, name));
        merge.select({f.b1, f.b2});
        QCOMPARE(merge.value(name), shown);
        // Names keep the order given to the receiver, not the order of the control's table.
        QCOMPARE(merge.props.Names(), QStringList({"Caption", "Color", "Font", "Left", "ButtonLayout"}));
    }

    void threeDifferingTextsStayMarked()
    {
        DesignFixture f;
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        f.b3->SetCaption(".");
        Merge merge({"Caption"});
        merge.select({f.b1, f.b2, f.b3});
        // A caption that is itself "." still merges to "." because the three captions differ.
        QCOMPARE(merge.value("Caption"), QStringLiteral("."));
    }

    void exclusionsOnlyForSeveral()
    {
        DesignFixture f;
        Merge merge({"Caption", "Color", "Left"}, {"Color"});
        merge.select({f.b1});
        QCOMPARE(merge.props.Names(), QStringList({"Caption", "Color", "Left"}));
        merge.list.Add(f.b2);
        merge.list.Update();
        // With two controls selected, the excluded Color disappears.
        QCOMPARE(merge.props.Names(), QStringList({"Caption", "Left"}));
        // Removing the second control brings Color back without an Update call.
        merge.list.Delete(1);
        QCOMPARE(merge.props.Names(), QStringList({"Caption", "Color", "Left"}));
    }

    void mixedClassesShowWhatBothHave()
    {
        DesignFixture f;
        auto *round = new TRoundButton(f.stage);
        Merge merge({"Raio", "Color", "Caption", "Left"});
        merge.select({f.b1, round});
        // Only names both classes publish survive, in the given order. Raio exists only on the
        // round button, and Color only on the push button.
        QCOMPARE(merge.props.Names(), QStringList({"Caption", "Left"}));
        QCOMPARE(merge.props.ClassNames(), QStringList({"TPNGButton", "TRoundButton"}));
        merge.list.Delete(1);
        QCOMPARE(merge.props.Names(), QStringList({"Color", "Caption", "Left"}));
        merge.select({round});
        // Alone, the round button shows Raio but not Color, which its table lacks.
        QCOMPARE(merge.props.Names(), QStringList({"Raio", "Caption", "Left"}));
    }

    void controlAddedTwiceCountsOnce()
    {
        DesignFixture f;
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        Merge merge({"Caption"});
        // The same control added twice appears once in Objects.
        merge.select({f.b1, f.b1});
        QCOMPARE(merge.props.Objects(), QList<QWidget *>({f.b1}));
        // Removing one of the two entries still leaves b1 selected. Adding b2 then makes the
        // captions A and B differ, which merges to ".".
        merge.list.Delete(0);
        QCOMPARE(merge.props.Objects(), QList<QWidget *>({f.b1}));
        merge.list.Add(f.b2);
        merge.list.Update();
        QCOMPARE(merge.value("Caption"), QStringLiteral("."));
    }

    void refreshRereadsValues()
    {
        DesignFixture f;
        Merge merge({"Left"});
        merge.select({f.b1});
        // Moving b1 changes Left directly, so the merged value stays 10 until Refresh reads it
        // again.
        f.b1->move(77, 5);
        QCOMPARE(merge.value("Left"), QStringLiteral("10"));
        merge.props.Refresh();
        QCOMPARE(merge.value("Left"), QStringLiteral("77"));
    }

    void freedControlIsNeverRead()
    {
        DesignFixture f;
        Merge merge({"Caption", "Left"});
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        merge.select({f.b1, f.b2});
        delete f.b2; // not reported to the list
        // Refresh drops the freed control instead of reading it, so only b1's caption A remains.
        merge.props.Refresh();
        QCOMPARE(merge.props.Objects(), QList<QWidget *>({f.b1}));
        QCOMPARE(merge.value("Caption"), QStringLiteral("A"));
    }

    void oneShotMergeForTheMenu()
    {
        DesignFixture f;
        f.b1->SetCaption("A");
        f.b2->SetCaption("B");
        f.b2->move(40, 10);
        QStringList values;
        QStringList names;
        // The same merge in one call with no list. Color is excluded because two controls are
        // given. Differing Left (10 and 40) and Font give empty, while the caption shows the first
        // control's A.
        MergeProps({f.b1, f.b2}, {"Caption", "Color", "Left", "Font"}, {"Color"}, values, names);
        QCOMPARE(names, QStringList({"Caption", "Left", "Font"}));
        QCOMPARE(values, QStringList({"A", "", ""}));
    }
};

ZENT_TEST_MAIN_GUI(TestProperties)
#include "tst_properties.moc"
