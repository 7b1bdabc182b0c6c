/*
 * Round-trips screen controls through the component stream and checks that the copy matches the
 * original. Each dress function builds one control kind with chosen values under a parent widget.
 * copyEqualsItsOriginal writes that control with WriteComponentList and reads it back into a
 * second widget with ReadComponentList. It then compares class, geometry, the row's property names
 * and finally the bytes each control writes through TComponentWriter.
 * frameworkSettingsTravelWithACopy instead creates the control by class name, sets inherited
 * settings that must first differ from a fresh control's, and checks that the copy reads them
 * back.
 */
#include "DressedFeedbackControls.h"
#include "ZentTest.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "controls/widgets/ZentWebBrowser.h"

#include <functional>
#include <memory>

namespace {

using Dress = std::function<TScreenControl *(QWidget *parent)>;

// Auto size, tiled placement and a 750 interval are set so that the camera's own settings reach
// the stream alongside the image address.
TScreenControl *dressedCamera(QWidget *parent)
{
    auto *c = new TNImage(parent);
    c->SetAutoSize(true);
    c->SetPicturePosition(TPicturePosition::bpTiled);
    c->SetIntervalo(750);
    // Nothing listens there: the downloads of original and copy fail.
    c->SetImagem(QStringLiteral("http://127.0.0.1:1/camera.jpg"));
    return c;
}

TScreenControl *dressedWebPage(QWidget *parent)
{
    auto *w = new TKivWebBrowserPanel(parent);
    w->SetEndereco(QStringLiteral("http://127.0.0.1/página"));
    w->SetCaption(QStringLiteral("Portão"));
    return w;
}

TScreenControl *dressedBrowser(QWidget *parent)
{
    auto *w = new TZentWebBrowser(parent);
    w->SetEndereco(QStringLiteral("http://127.0.0.1/casa"));
    return w;
}

TScreenControl *dressedClock(QWidget *parent)
{
    auto *c = new TSimpleClock(parent);
    c->SetAlignment(TAlignment::taCenter);
    c->SetFontSize(14);
    c->SetFontColor(0x123456);
    c->SetFontStyle(TFontStyle::fsItalic | TFontStyle::fsStrikeOut);
    c->SetFontType(QStringLiteral("DejaVu Sans"));
    c->SetDateFormat(TDateTimeKind::dkDateTime);
    c->SetClockStyle(TClockStyle::csOpaque);
    return c;
}

// Values equal to the declared stream defaults, which a copy must keep too.
TScreenControl *dressedBattery(QWidget *parent)
{
    auto *b = new TBatteryMonitor(parent);
    b->SetShowPercentage(TShowPerc::spShow);
    b->SetPorcentagem(73);
    b->SetMax(90);
    b->SetMin(5);
    b->SetBorderWidth(3);
    b->SetBorderColor(0x00FF00);
    b->SetPoloHeight(4);
    b->SetEdge(6);
    b->SetMidLevel(60);
    b->SetLowLevel(15);
    b->SetOrientation(TBatteryOrientation::Horizontal);
    b->SetGreenColor(0x010203);
    b->SetGreenColorTo(0x040506);
    b->SetMidColor(0x070809);
    b->SetMidColorTo(0x0A0B0C);
    b->SetLowColor(0x0D0E0F);
    b->SetLowColotTo(136);
    b->SetFontColor(0x0000FF);
    b->SetFontSize(11);
    b->SetFontStyle(TFontStyle::fsBold);
    b->SetFontType(QStringLiteral("DejaVu Serif"));
    return b;
}

TScreenControl *dressedSignal(QWidget *parent)
{
    auto *s = new TWebMonitor(parent);
    s->SetBandColor(0x404040);
    s->SetFontColor(0x800000);
    s->SetFontSize(10);
    s->SetFontStyle(TFontStyle::fsUnderline);
    s->SetFontType(QStringLiteral("DejaVu Sans Mono"));
    s->SetHighSignalColor(32768);
    s->SetLowSignalColor(255);
    s->SetSectionNumbers(5);
    s->SetShowSignal(TShowSignal::sShow);
    return s;
}

TScreenControl *dressedFeedbackButton(QWidget *parent)
{
    auto *b = new TPNGFeedBack(parent);
    zenttest::DressFeedbackButton(*b);
    return b;
}

TScreenControl *dressedSlider(QWidget *parent)
{
    auto *s = new TFeedBackTrackBar(parent);
    zenttest::DressSlider(*s);
    return s;
}

// Serialises one control on its own under a fixed component name, so the two recordings compared
// in copyEqualsItsOriginal cannot differ by a name passed to the writer.
QByteArray record(const TScreenControl &control)
{
    QByteArray bytes;
    TComponentWriter writer(&bytes);
    writer.WriteComponent(&control, QStringLiteral("same"));
    return bytes;
}

} // namespace

class TestControlCopies : public QObject {
    Q_OBJECT
private slots:
    void copyEqualsItsOriginal_data()
    {
        // Each row pairs a builder with the property names that are read through QObject::property
        // on both original and copy; the rows store builders, so each run makes a fresh original.
        QTest::addColumn<Dress>("dress");
        QTest::addColumn<QStringList>("properties");
        QTest::newRow("camera") << Dress(dressedCamera) << QStringList{"AutoSize", "PicturePosition", "URL", "Imagem", "Intervalo"};
        QTest::newRow("web page placeholder") << Dress(dressedWebPage) << QStringList{"Endereco", "Caption"};
        QTest::newRow("web page browser") << Dress(dressedBrowser) << QStringList{"Endereco"};
        QTest::newRow("clock") << Dress(dressedClock)
                               << QStringList{"Alignment", "FontSize", "FontColor", "FontStyle", "FontType",
                                              "DateFormat", "ClockStyle"};
        QTest::newRow("battery") << Dress(dressedBattery)
                                 << QStringList{"ShowPercentage", "Porcentagem", "Max", "Min", "BorderWidth",
                                                "BorderColor", "PoloHeight", "Edge", "MidLevel", "LowLevel",
                                                "Orientation", "GreenColor", "GreenColorTo", "MidColor",
                                                "MidColorTo", "LowColor", "LowColotTo", "FontColor", "FontSize",
                                                "FontStyle", "FontType"};
        QTest::newRow("signal") << Dress(dressedSignal)
                                << QStringList{"BandColor", "zFontColor", "zFontSize", "zFontStyle", "zFontType",
                                               "HighSignalColor", "LowSignalColor", "SectionNumbers", "ShowSignal"};
        QTest::newRow("feedback button") << Dress(dressedFeedbackButton)
                                         << QStringList{"CanalP", "Monitoramento", "ImageOn", "ImageOff",
                                                        "Descricao", "Continuo", "PntCena", "ZentFuncoes"};
        QTest::newRow("slider") << Dress(dressedSlider)
                                << QStringList{"Orientacao", "Posicao", "FeedBackRate", "CanalP", "Monitoramento",
                                               "ThumbPNGImage", "ZentFuncoes", "Anchors", "TimerInterval"};
    }

    void copyEqualsItsOriginal()
    {
        QFETCH(Dress, dress);
        QFETCH(QStringList, properties);
        // Original and copy sit under different parent widgets, so the checks compare two separate
        // objects.
        QWidget parent;
        TScreenControl *original = dress(&parent);
        // Name and geometry are set after dressing so that they travel through the stream too; the
        // geometry is checked exactly on the copy below.
        original->setObjectName(QStringLiteral("Original"));
        original->setGeometry(11, 22, 133, 44);

        QWidget target;
        // The original goes out as a one-element list and comes back with an empty third argument;
        // result.error carries the message shown when reading fails.
        const TComponentReadResult result = ReadComponentList(WriteComponentList({original}), &target, {});
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.components.size(), 1);
        auto *copy = qobject_cast<TScreenControl *>(result.components.first());
        QVERIFY(copy);
        // Equal meta objects mean the reader built the same most-derived class, not just some
        // TScreenControl.
        QCOMPARE(copy->metaObject(), original->metaObject());
        QCOMPARE(copy->geometry(), QRect(11, 22, 133, 44));
        for (const QString &name : properties) {
            // QObject::property takes a C string, hence the Latin-1 conversion; the same name
            // serves as the failure message.
            const QByteArray key = name.toLatin1();
            QVERIFY2(copy->property(key.constData()) == original->property(key.constData()), key.constData());
        }
        // Comparing hex strings rather than raw bytes makes the failure output readable if any
        // property is written differently.
        QCOMPARE(record(*copy).toHex(), record(*original).toHex());
    }

    // The framework's settings that a class publishes travel with a copy.
    void frameworkSettingsTravelWithACopy_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QVariantMap>("values");
        // Settings that every row sets on top of its own. with() merges them into the row's map,
        // where QMap::insert would let a shared value replace a row value with the same key.
        const QVariantMap shared{{"Align", 5}, {"Anchors", 15}, {"DragCursor", -13}, {"DragKind", 1},
                                 {"DragMode", 1}, {"ParentShowHint", false}, {"ShowHint", true}, {"Visible", false}};
        auto with = [&shared](QVariantMap more) {
            for (auto it = shared.begin(); it != shared.end(); ++it)
                more.insert(it.key(), it.value());
            return more;
        };
        QTest::newRow("camera") << QByteArray("TNImage") << with({{"Hint", QStringLiteral("Câmera")}});
        QTest::newRow("web page placeholder")
            << QByteArray("TKivWebBrowserPanel")
            << with({{"Hint", QStringLiteral("Página")},
                     {"Enabled", false},
                     {"Color", QVariant::fromValue<TColor>(0x123456)}});
        QTest::newRow("battery") << QByteArray("TBatteryMonitor") << with({{"AutoSize", true}});
        QTest::newRow("clock") << QByteArray("TSimpleClock")
                               << with({{"AutoSize", true}, {"Enabled", false}, {"ShowAccelChar", false},
                                        {"Layout", 2}, {"WordWrap", true}});
        QTest::newRow("signal") << QByteArray("TWebMonitor") << with({{"AutoSize", true}, {"Enabled", false}});
    }
    void frameworkSettingsTravelWithACopy()
    {
        QFETCH(QByteArray, className);
        QFETCH(QVariantMap, values);
        QWidget parent;
        // The control is made by class name, so rows need no builder; a null result fails the row
        // before any property is touched.
        TScreenControl *original = CreateScreenControl(className, &parent);
        QVERIFY(original);
        original->setObjectName(QStringLiteral("Original"));
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QByteArray name = it.key().toLatin1();
            // Each value must differ from a fresh control's, otherwise a copy that kept only its
            // defaults would still pass the final check.
            QVERIFY2(original->property(name.constData()) != it.value(), name.constData());
            // QObject::setProperty returns true only for a declared property, so this also proves
            // that the class publishes the setting.
            QVERIFY2(original->setProperty(name.constData(), it.value()), name.constData());
        }
        QWidget target;
        const TComponentReadResult result = ReadComponentList(WriteComponentList({original}), &target, {});
        QVERIFY2(result.Ok(), qPrintable(result.error));
        // QList::value yields a null pointer for an empty list, so an empty result fails at
        // QVERIFY(copy) instead of crashing.
        auto *copy = qobject_cast<TScreenControl *>(result.components.value(0));
        QVERIFY(copy);
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QByteArray name = it.key().toLatin1();
            QVERIFY2(copy->property(name.constData()) == it.value(), name.constData());
        }
    }
};

ZENT_TEST_MAIN_GUI(TestControlCopies)
#include "tst_controlcopies.moc"
