/*
 * Checks the published property tables of several screen control classes, each created through the
 * control factory by its class name. It compares the exact order of names, and requires each row
 * to match a Qt property or, for event rows, a signal. It also checks initial values and stream
 * defaults, and how font settings reach the font a control uses. The helpers flatten a table into
 * names (tableNames), find one row by name (row), and scan a meta-object for a signal (hasSignal).
 * Each control lives in a unique_ptr for the length of one data row.
 */
#include "ZentTest.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"

#include <QMetaMethod>

#include <memory>

namespace {

QStringList tableNames(const TScreenControl &control)
{
    // Names keep table order, so comparing the lists checks order as well as membership.
    QStringList names;
    for (const TPublishedProperty &p : control.PublishedProperties())
        names << QString::fromLatin1(p.name);
    return names;
}

const TPublishedProperty *row(const TScreenControl &control, const QByteArray &name)
{
    // Returns the first row with that name, or nullptr when there is none.
    for (const TPublishedProperty &p : control.PublishedProperties())
        if (p.name == name)
            return &p;
    return nullptr;
}

bool hasSignal(const QMetaObject *meta, const QByteArray &name)
{
    // methodCount includes inherited methods, so signals declared on a base class are found too.
    // Only the name is compared, not the parameter list.
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == name)
            return true;
    return false;
}

QVariant color(TColor c)
{
    // Wraps the value as a TColor variant so it compares against the property's own type rather
    // than a plain integer.
    return QVariant::fromValue(c);
}

} // namespace

class TestGaugeProperties : public QObject {
    Q_OBJECT
private slots:
    void publishingOrder_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QStringList>("names");
        // Each row lists one class's published names, events included, in the order its table must
        // hold them.
        QTest::newRow("camera") << QByteArray("TNImage")
                                << QStringList{"AutoSize", "PicturePosition", "Align", "Anchors", "DragKind",
                                               "DragCursor", "DragMode", "Hint", "ParentShowHint", "ShowHint",
                                               "Visible", "OnDownLoadError", "OnDownLoadComplete", "URL", "Imagem",
                                               "Intervalo"};
        QTest::newRow("web page placeholder") << QByteArray("TKivWebBrowserPanel")
                                              << QStringList{"Align", "Anchors", "Color", "DragCursor", "DragKind",
                                                             "DragMode", "Enabled", "Hint", "ParentShowHint",
                                                             "ShowHint", "Visible", "Endereco", "Caption"};
        QTest::newRow("web page browser") << QByteArray("TZentWebBrowser") << QStringList{"Endereco"};
        QTest::newRow("battery") << QByteArray("TBatteryMonitor")
                                 << QStringList{"ShowPercentage", "Porcentagem", "Max", "Min", "BorderWidth",
                                                "BorderColor", "PoloHeight", "Edge", "MidLevel", "LowLevel",
                                                "Orientation", "GreenColor", "GreenColorTo", "MidColor",
                                                "MidColorTo", "LowColor", "LowColotTo", "FontColor", "FontSize",
                                                "FontStyle", "FontType", "MonitorInterval", "MonitorEnable",
                                                "OnBatteryLevel", "AutoSize", "DragKind", "DragCursor", "DragMode",
                                                "ParentShowHint", "Align", "Anchors", "ShowHint", "Visible"};
        QTest::newRow("clock") << QByteArray("TSimpleClock")
                               << QStringList{"Align", "Alignment", "Anchors", "AutoSize", "FontSize", "FontColor",
                                              "FontStyle", "FontType", "DateFormat", "ClockStyle", "DragCursor",
                                              "DragKind", "DragMode", "Enabled", "ParentShowHint", "ShowAccelChar",
                                              "ShowHint", "Layout", "Visible", "WordWrap", "ClockEnable", "OnTimer",
                                              "OnAlarm"};
        QTest::newRow("signal") << QByteArray("TWebMonitor")
                                << QStringList{"BandColor", "zFontColor", "zFontSize", "zFontStyle", "zFontType",
                                               "HighSignalColor", "LowSignalColor", "SectionNumbers", "ShowSignal",
                                               "Align", "Anchors", "AutoSize", "DragCursor", "DragKind", "DragMode",
                                               "Enabled", "ParentShowHint", "ShowHint", "Visible", "OnSignalTimer"};
    }

    // Every row is a property of the class (an event a signal) holding the
    // row's initial value on a new control, and the factory knows the class.
    void publishingOrder()
    {
        QFETCH(QByteArray, className);
        QFETCH(QStringList, names);
        // The factory must know the class name, and ScreenControlClassName must map the created
        // control back to the same name.
        std::unique_ptr<TScreenControl> control(CreateScreenControl(className));
        QVERIFY(control);
        QCOMPARE(ScreenControlClassName(control.get()), className);
        QCOMPARE(tableNames(*control), names);
        const QMetaObject *meta = control->metaObject();
        for (const TPublishedProperty &p : control->PublishedProperties()) {
            // Event rows (tkMethod) only need a signal of that name. Every other row must be a Qt
            // property whose value on a new control equals the row's initial value.
            if (p.kind == TTypeKind::tkMethod) {
                QVERIFY2(hasSignal(meta, p.name), p.name.constData());
                continue;
            }
            QVERIFY2(meta->indexOfProperty(p.name.constData()) >= 0, p.name.constData());
            QVERIFY2(p.initial.isValid(), p.name.constData());
            QVERIFY2(control->property(p.name.constData()) == p.initial, p.name.constData());
            // Enumeration and set rows must also list their value names.
            if (p.kind == TTypeKind::tkEnumeration || p.kind == TTypeKind::tkSet)
                QVERIFY2(!p.valueNames.isEmpty(), p.name.constData());
        }
    }

    void valuesAndStreamDefaults_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("streamDefault");
        // Leaving out streamDefault passes an invalid QVariant, which requires the row to have no
        // stream default either.
        auto add = [](const char *cls, const char *prop, QVariant initial, QVariant streamDefault = {}) {
            QTest::addRow("%s.%s", cls, prop) << QByteArray(cls) << QByteArray(prop) << initial << streamDefault;
        };
        add("TNImage", "PicturePosition", QVariant::fromValue(TPicturePosition::bpTopLeft));
        add("TNImage", "Imagem", QString());
        add("TNImage", "Intervalo", 0);
        add("TKivWebBrowserPanel", "Endereco", QString());
        add("TZentWebBrowser", "Endereco", QString());

        add("TBatteryMonitor", "ShowPercentage", QVariant::fromValue(TShowPerc::spHide),
            QVariant::fromValue(TShowPerc::spHide));
        add("TBatteryMonitor", "Porcentagem", 50, 50);
        add("TBatteryMonitor", "Max", 100, 100);
        add("TBatteryMonitor", "Min", 0, 0);
        add("TBatteryMonitor", "BorderWidth", 2, 2);
        // TColor stream defaults are given as plain integers, e.g. 0x800000 as 8388608, and are
        // converted to TColor when compared.
        add("TBatteryMonitor", "BorderColor", color(0x800000), 8388608);
        add("TBatteryMonitor", "PoloHeight", 0, 0);
        add("TBatteryMonitor", "Edge", 0, 0);
        add("TBatteryMonitor", "MidLevel", 50, 50);
        add("TBatteryMonitor", "LowLevel", 20, 20);
        add("TBatteryMonitor", "Orientation", QVariant::fromValue(TBatteryOrientation::Vertical),
            QVariant::fromValue(TBatteryOrientation::Vertical));
        add("TBatteryMonitor", "GreenColor", color(0xFFFFFF), 16777215);
        add("TBatteryMonitor", "GreenColorTo", color(0x800000), 8388608);
        add("TBatteryMonitor", "MidColor", color(0xFFFFFF), 16777215);
        add("TBatteryMonitor", "MidColorTo", color(0x38BDF5), 3718645);
        add("TBatteryMonitor", "LowColor", color(0xFFFFFF), 16777215);
        add("TBatteryMonitor", "LowColotTo", color(132), 136);
        add("TBatteryMonitor", "FontColor", color(0x800000), 8388608);
        add("TBatteryMonitor", "FontSize", 8, 8);
        add("TBatteryMonitor", "FontStyle", 0, 0);
        add("TBatteryMonitor", "FontType", QStringLiteral("Arial"));
        add("TBatteryMonitor", "MonitorInterval", 0);
        add("TBatteryMonitor", "MonitorEnable", false);

        // Initial value and stream default may differ, as for Alignment here and for
        // SectionNumbers, ShowSignal and some TWebMonitor colours below.
        add("TSimpleClock", "Alignment", QVariant::fromValue(TAlignment::taLeftJustify),
            QVariant::fromValue(TAlignment::taCenter));
        add("TSimpleClock", "FontSize", 8, 8);
        add("TSimpleClock", "FontColor", color(0), 0);
        add("TSimpleClock", "FontStyle", 0, 0);
        add("TSimpleClock", "FontType", QStringLiteral("Arial"));
        add("TSimpleClock", "DateFormat", QVariant::fromValue(TDateTimeKind::dkTime),
            QVariant::fromValue(TDateTimeKind::dkTime));
        add("TSimpleClock", "ClockStyle", QVariant::fromValue(TClockStyle::csTransparent),
            QVariant::fromValue(TClockStyle::csTransparent));
        add("TSimpleClock", "ClockEnable", false, false);

        add("TWebMonitor", "BandColor", color(0x808080), 8421504);
        add("TWebMonitor", "zFontColor", color(0), 8388608);
        add("TWebMonitor", "zFontSize", 8, 8);
        add("TWebMonitor", "zFontStyle", 0);
        add("TWebMonitor", "zFontType", QStringLiteral("Arial"));
        add("TWebMonitor", "HighSignalColor", color(0), 32768);
        add("TWebMonitor", "LowSignalColor", color(0), 255);
        add("TWebMonitor", "SectionNumbers", 3, 5);
        add("TWebMonitor", "ShowSignal", QVariant::fromValue(TShowSignal::sHide),
            QVariant::fromValue(TShowSignal::sShow));
    }

    void valuesAndStreamDefaults()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, streamDefault);
        std::unique_ptr<TScreenControl> control(CreateScreenControl(className));
        QVERIFY(control);
        const TPublishedProperty *p = row(*control, property);
        QVERIFY(p);
        QCOMPARE(p->initial, initial);
        QCOMPARE(control->property(property.constData()), initial);
        // Validity must match first, so a stream default present on only one side fails before any
        // values are compared.
        QCOMPARE(p->streamDefault.isValid(), streamDefault.isValid());
        if (streamDefault.isValid()) {
            // Both sides are converted to TColor because the expected value was stored as an int.
            if (p->typeName == "TColor")
                QCOMPARE(p->streamDefault.value<TColor>(), streamDefault.value<TColor>());
            else
                QCOMPARE(p->streamDefault, streamDefault);
        }
    }

    void fontsOnCreation()
    {
        TBatteryMonitor battery;
        QCOMPARE(battery.TextFont().family(), QStringLiteral("Arial"));
        QCOMPARE(battery.TextFont().pointSize(), 8);
        TSimpleClock clock;
        // The combined style reads back as 5 through the property system. The text font turns bold
        // and underlined but not italic.
        clock.SetFontStyle(TFontStyle::fsBold | TFontStyle::fsUnderline);
        QCOMPARE(clock.property("FontStyle").toInt(), 5);
        QVERIFY(clock.TextFont().bold());
        QVERIFY(clock.TextFont().underline());
        QVERIFY(!clock.TextFont().italic());
        TWebMonitor signal;
        // setProperty returns true only when zFontStyle exists as a property and the value is
        // accepted; a style of 2 makes the text font italic.
        QVERIFY(signal.setProperty("zFontStyle", 2));
        QVERIFY(signal.TextFont().italic());
    }
};

ZENT_TEST_MAIN_GUI(TestGaugeProperties)
#include "tst_gaugeproperties.moc"
