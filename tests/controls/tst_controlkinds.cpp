/*
 * Checks the table that links each screen object kind to its control class, and what the controls
 * do once running. The kind table must cover every ScreenObjectKinds entry and create either a
 * design class or a live class on request. Press behaviour is read per class from
 * RepeatsWhileHeld, ShowsModuleFeedback and PressActions. RecordingRunner stands in for a running
 * screen: StartRunning and Press call into it, and it keeps each call in public lists that the
 * tests compare afterwards.
 */
#include "ZentTest.h"

#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ControlKinds.h"
#include "controls/widgets/ControlRunner.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/ZentWebBrowser.h"

#include <memory>

namespace {

// Records what the controls ask of a running screen.
class RecordingRunner : public ControlRunner {
public:
    // Handed out by connectionContext; it lives exactly as long as the runner.
    QObject context;
    QList<TScreenControl *> pressed, released;
    QList<TGFuncoes> actionLists;
    QStringList commands;

    QObject *connectionContext() override { return &context; }
    // Only the module name Dimmer01 is known, at index 2; any other name gets -1.
    int feedbackModuleIndex(const QString &name) const override { return name == QLatin1String("Dimmer01") ? 2 : -1; }
    TFeedbackChannelReader channelReader() const override
    {
        // Returns 125 only for module 2, channel 1, and nothing for any other pair; through the
        // feedback percent mapping, 125 becomes the 50 that the tests expect.
        return [](int moduleIndex, int channel) -> std::optional<quint8> {
            if (moduleIndex == 2 && channel == 1)
                return quint8(125);
            return std::nullopt;
        };
    }
    void controlPressed(TScreenControl *control) override { pressed << control; }
    void controlReleased(TScreenControl *control) override { released << control; }
    void runActionList(const TGFuncoes &actions) override { actionLists << actions; }
    void sendModuleCommand(const QString &module, int function, int value) override
    {
        // Module, function and value are joined with spaces, so one command reads as, for example,
        // "Dimmer01 1 83".
        commands << QStringLiteral("%1 %2 %3").arg(module).arg(function).arg(value);
    }
};

// Built anew on each call, so the tests compare action lists by value against a fresh copy.
TGFuncoes someActions()
{
    TFuncoes action;
    action.acao = 1;
    action.funcao = 7;
    return {action};
}

} // namespace

class TestControlKinds : public QObject {
    Q_OBJECT
private slots:
    void everyKindHasItsControlClass()
    {
        // Equal counts plus a distinct kind for each object kind make the two tables match one to
        // one; the address comparison shows that each kind points at the entry in
        // ScreenObjectKinds itself.
        QCOMPARE(ControlKinds().size(), ScreenObjectKinds().size());
        for (const ScreenObjectKind &object : ScreenObjectKinds()) {
            const ControlKind *kind = ControlKindOfClass(object.className);
            QVERIFY(kind);
            QCOMPARE(kind->object, &object);
            QCOMPARE(QByteArray(kind->meta->className()), QByteArray(object.className));
            QVERIFY(ScreenControlClasses().contains(kind->meta->className()));
            // The second argument of create picks the class: false gives the design meta and true
            // gives liveMeta. No parent is given, so the unique_ptr deletes each control.
            std::unique_ptr<TScreenControl> designed(kind->create(nullptr, false));
            QCOMPARE(designed->metaObject(), kind->meta);
            QCOMPARE(ControlKindOf(designed.get()), kind);
            std::unique_ptr<TScreenControl> live(kind->create(nullptr, true));
            QCOMPARE(live->metaObject(), kind->liveMeta);
        }
        // The simulator shows the web page live; it is no designed object.
        const ControlKind *web = ControlKindOfClass("TZentWebBrowser");
        QVERIFY(web);
        QCOMPARE(web->liveMeta, &TZentWebBrowser::staticMetaObject);
        TZentWebBrowser page;
        // A TZentWebBrowser built directly maps to no kind, even though it is the web kind's live
        // class; an unknown class name also yields none.
        QCOMPARE(ControlKindOf(&page), nullptr);
        QVERIFY(!ControlKindOfClass("TForm1"));
    }

    void whatAPressDoes_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<int>("continuo");
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("showsFeedback");
        QTest::newRow("button") << QByteArray("TPNGButton") << 0 << false << false;
        QTest::newRow("continuous button") << QByteArray("TPNGButton") << 1 << true << false;
        QTest::newRow("feedback button") << QByteArray("TPNGFeedBack") << 0 << false << true;
        QTest::newRow("continuous feedback button") << QByteArray("TPNGFeedBack") << 1 << true << true;
        // The slider repeats while held even with Continuo 0, whereas in these rows the buttons
        // repeat only with Continuo 1.
        QTest::newRow("slider") << QByteArray("TFeedBackTrackBar") << 0 << true << true;
        QTest::newRow("clock") << QByteArray("TSimpleClock") << 0 << false << false;
        QTest::newRow("camera") << QByteArray("TNImage") << 0 << false << false;
    }

    void whatAPressDoes()
    {
        QFETCH(QByteArray, className);
        QFETCH(int, continuo);
        QFETCH(bool, repeats);
        QFETCH(bool, showsFeedback);
        std::unique_ptr<TScreenControl> control(CreateScreenControl(className));
        control->setProperty("Continuo", continuo);
        control->setProperty("ZentFuncoes", QVariant::fromValue(someActions()));
        QCOMPARE(control->RepeatsWhileHeld(), repeats);
        QCOMPARE(control->ShowsModuleFeedback(), showsFeedback);
        // Buttons run their actions; a slider's are the device's business.
        const bool runsActions = className == "TPNGButton" || className == "TPNGFeedBack";
        QCOMPARE(control->PressActions(), runsActions ? someActions() : TGFuncoes{});
    }

    void aSliderPressSendsItsLevel()
    {
        TFeedBackTrackBar slider;
        slider.SetModulo(QStringLiteral("Dimmer01"));
        slider.SetCanalP(0x101);
        slider.SetPosicao(33);
        RecordingRunner runner;
        // The expected command means function 1 with value 83 for position 33. The press also
        // leaves Executou at SkippedPollsAfterSend and runs no action list.
        slider.Press(runner);
        QCOMPARE(runner.commands, QStringList{QStringLiteral("Dimmer01 1 83")});
        QCOMPARE(slider.Executou(), TFBTrack::SkippedPollsAfterSend);
        QVERIFY(runner.actionLists.isEmpty());
    }

    void aButtonPressRunsItsActions()
    {
        TPNGButton button;
        button.SetZentFuncoes(someActions());
        RecordingRunner runner;
        button.Press(runner);
        QCOMPARE(runner.actionLists, QList<TGFuncoes>{someActions()});
        QVERIFY(runner.commands.isEmpty());
    }

    void startedControlsTakeTheirModuleAndReportPresses()
    {
        RecordingRunner runner;
        TPNGFeedBack button;
        button.SetModuloP(QStringLiteral("Dimmer01"));
        button.SetCanalP(1);
        // StartRunning resolves the module name through the runner, giving index 2, and starts the
        // light timer.
        button.StartRunning(runner);
        QCOMPARE(button.ModuloIndex(), 2);
        QVERIFY(button.LightTimer());
        // The two mouse signals reach the runner as exactly one press and one release of this
        // button.
        emit button.OnMouseDown(Qt::LeftButton, {}, {});
        emit button.OnMouseUp(Qt::LeftButton, {}, {});
        QCOMPARE(runner.pressed, QList<TScreenControl *>{&button});
        QCOMPARE(runner.released, QList<TScreenControl *>{&button});
        // Polling reads channel value 125 for module 2, channel 1, which the button shows as 50.
        button.PollFeedback(runner.channelReader());
        QCOMPARE(button.ValorFeed(), 50);

        TFeedBackTrackBar slider;
        slider.SetModulo(QStringLiteral("Dimmer01"));
        slider.SetCanalP(1);
        slider.StartRunning(runner);
        QCOMPARE(slider.ModuloIdx(), 2);
        QCOMPARE(slider.Posicao(), 50); // shown at once
        QVERIFY(slider.LightTimer());
    }
};

ZENT_TEST_MAIN_GUI(TestControlKinds)
#include "tst_controlkinds.moc"
