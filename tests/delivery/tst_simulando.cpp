/*
 * Tests TFormSimulando, which plays a device model and sends its commands over UDP. Each case
 * builds a small model with deviceModel and passes it to prepare. prepare aims the form's link at
 * a local UDP socket acting as the module, records pauses instead of waiting and shows the form.
 * Cases then drive buttons, the pad, sliders and timers, and compare the datagrams that reach the
 * socket with the expected scene, module, IR and status datagrams. The feedback table is a member
 * shared by all cases, so any case that sets a channel value puts it back to zero at its end.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"
#include "ScriptedMessageService.h"

#include "controls/widgets/PNGButton.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/ZentWebBrowser.h"
#include "delivery/forms/Form_Simulando.h"
#include "designer/widgets/DsnStage.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

// Builds one button action with kind as its acao. As the cases below use it, kind 0 changes screen
// (menu, screen), 1 sends a scene, 2 sends a module command, 4 pauses, 5 is a system action and 6
// plays a sound.
TFuncoes action(int kind, int funcao, int subfuncao = 0, const QString &modulo = {}, int tipo = 0)
{
    return TFuncoes{.funcao = funcao, .subfuncao = subfuncao, .modulo = modulo, .descricao = {}, .tipo = tipo, .acao = kind};
}

// A 60×40 button at (left, 10). A non-zero continuo makes it repeat while held.
TBotoes button(const TGFuncoes &actions, int left = 10, int continuo = 0)
{
    return SampleButton().at(left, 10, 60, 40).caption(u"Ir"_s).binding({.continuo = continuo}).actions(actions);
}

// Menu "Principal" with "Tela 1" (a button per case and a feedback button on
// channel 0 of "Dimmer01") and "Tela 2"; menu "Outro" with one screen.
TMenu_Geral deviceModel(const TGBotoes &buttons)
{
    TJanelas first = SampleScreen(u"Tela 1"_s, 1)
                         .add(SampleFeedbackButton()
                                  .binding({.modulo = u"Dimmer01"_s, .tipo = 201})
                                  .at(100, 100, 60, 40));
    // Replaces only the first screen's buttons; the feedback button added above stays, giving two
    // controls in showsTheFirstScreen.
    first.botoes = buttons;
    return SampleProjectBuilder()
        .menu(u"Principal"_s)
        .screen(first)
        .screen(SampleScreen(u"Tela 2"_s, 2).add(button({})))
        .menu(u"Outro"_s)
        .screen(SampleScreen(u"Tela 3"_s, 3))
        .menus();
}

// Returns the first shown control of type T, or nullptr when there is none.
template <typename T> T *findControl(const TFormSimulando &form)
{
    for (TScreenControl *control : form.Controls()) {
        if (auto *found = qobject_cast<T *>(control))
            return found;
    }
    return nullptr;
}

void release(TPNGButton *b)
{
    // The mouse-up at (1, 1) runs the button's action list.
    emit b->OnMouseUp(Qt::LeftButton, {}, QPoint(1, 1));
}

} // namespace

class TestSimulando : public QObject {
    Q_OBJECT
private:
    // One module, Dimmer01, at index 0, which is the index the feedback controls report. Its
    // valores persist from case to case.
    TModulosFeedBackGeral table{TModulosFeedBack{u"Dimmer01"_s, {}}};
    QUdpSocket module;
    // Every delay the form asks for, in order, recorded by the Pause hook.
    QList<int> pauses;

    // The sample model with buttons on its first screen, edited further by
    // edit, shown with its link aimed at the stand-in module.
    void prepare(TFormSimulando &form, const TGBotoes &buttons,
                 const std::function<void(TJanelas &)> &edit = {})
    {
        // The form gets its own copy of the model; edit changes menu 0, screen 0 before the form
        // is shown.
        form.Menus = deviceModel(buttons);
        if (edit)
            edit(form.Menus[0].janelas[0]);
        form.SetFeedbackTable(&table);
        form.Link().SetModuleAddress(QHostAddress::LocalHost);
        form.Link().SetModulePort(module.localPort());
        pauses.clear();
        // Pause records the milliseconds instead of waiting, so action lists run at once and their
        // delays can be checked.
        form.Pause = [this](int ms) { pauses << ms; };
        // A fixed draw keeps the results the same on every run.
        form.RandomDraw = [] { return 3; };
        // The cases expect the first screen's controls and the feedback poll to exist once the
        // form is shown.
        form.show();
    }

    // Collects datagrams until at least atLeast have arrived or 5 s pass. It may return fewer on
    // timeout, or more if they came together.
    QList<QByteArray> receivedDatagrams(int atLeast)
    {
        QList<QByteArray> out;
        QDeadlineTimer deadline(5000);
        // Waits 5 ms between rounds so the event loop can deliver datagrams.
        while (out.size() < atLeast && !deadline.hasExpired()) {
            while (module.hasPendingDatagrams())
                out << module.receiveDatagram().data();
            if (out.size() < atLeast)
                QTest::qWait(5);
        }
        return out;
    }

private slots:
    // Bound once for all cases, on a system-picked loopback port.
    void initTestCase() { QVERIFY(module.bind(QHostAddress::LocalHost, 0)); }
    void init()
    {
        // Drops datagrams left over from the previous case.
        while (module.hasPendingDatagrams())
            module.receiveDatagram();
    }

    void showsTheFirstScreen()
    {
        TFormSimulando form;
        prepare(form, {button({})});
        QCOMPARE(form.windowTitle(), u"Simulando"_s);
        QCOMPARE(form.CurrentRecord().nome, u"Tela 1"_s);
        QCOMPARE(form.Controls().size(), 2);
        QVERIFY(findControl<TPNGButton>(form));
        QVERIFY(findControl<TPNGButton>(form)->isVisible());
        auto *fb = findControl<TPNGFeedBack>(form);
        QVERIFY(fb);
        QCOMPARE(fb->ModuloIndex(), 0);
        QVERIFY(!fb->ShowOrder());
        // The feedback poll runs every 2000 ms on a screen with a feedback control; after one poll
        // statusPollAndFeedback sees 3600.
        QVERIFY(form.FeedbackTimer().isActive());
        QCOMPARE(form.FeedbackTimer().interval(), 2000);
    }

    void screenActionSwitchesAtOnce()
    {
        TFormSimulando form;
        // Menu 0, screen 1 is "Tela 2"; menu 7 does not exist.
        prepare(form, {button({action(0, 0, 1), action(0, 7, 0)})});
        release(findControl<TPNGButton>(form));
        QCOMPARE(form.CurrentRecord().nome, u"Tela 2"_s);
        QCOMPARE(form.CurrentScreen(), 1);
        QCOMPARE(form.PreviousScreen(), 0);
        // The missing menu 7 changed nothing; one pause between the two.
        QCOMPARE(pauses, QList<int>{150});
        QCOMPARE(form.Controls().size(), 1);
        // "Tela 2" has no feedback control, so its poll is off.
        QVERIFY(!form.FeedbackTimer().isActive());
    }

    void backSwapsWithPrevious()
    {
        TFormSimulando form;
        prepare(form, {button({action(0, 1, 0)})});
        // "Tela 3", the one screen of menu 1, gets a button whose system action swaps back to the
        // previous screen.
        form.Menus[1].janelas[0].botoes = {button({action(5, 2)})};
        release(findControl<TPNGButton>(form));
        QCOMPARE(form.CurrentRecord().nome, u"Tela 3"_s);
        release(findControl<TPNGButton>(form));
        QCOMPARE(form.CurrentRecord().nome, u"Tela 1"_s);
        // After the swap, the previous place is the one just left: menu 1, screen 0.
        QCOMPARE(form.PreviousMenu(), 1);
        QCOMPARE(form.PreviousScreen(), 0);
    }

    void padNavigation()
    {
        TFormSimulando form;
        prepare(form, {});
        // Button3Click steps forward through the screens of the menu, wrapping from "Tela 2" back
        // to "Tela 1"; Button2Click steps the other way. QTRY is used because the change is not
        // immediate.
        form.Button3Click();
        QTRY_COMPARE(form.CurrentRecord().nome, u"Tela 2"_s);
        form.Button3Click();
        QTRY_COMPARE(form.CurrentRecord().nome, u"Tela 1"_s);
        form.Button2Click();
        QTRY_COMPARE(form.CurrentRecord().nome, u"Tela 2"_s);
    }

    void oneScreenMenuDoesNotMove()
    {
        TFormSimulando form;
        prepare(form, {button({action(0, 1, 0)})});
        release(findControl<TPNGButton>(form));
        QCOMPARE(form.CurrentMenu(), 1);
        form.Button3Click();
        form.Button2Click();
        // Leaves time for any screen change that might have been queued.
        QTest::qWait(30);
        QCOMPARE(form.CurrentMenu(), 1);
        QCOMPARE(form.CurrentScreen(), 0);
    }

    void commandsGoToTheModules()
    {
        TFormSimulando form;
        // Eight actions, only three of which reach the wire. Scene 254 sends nothing, "Dimmer1" is
        // not in the table, and type 501, kind 3 and the pause send nothing either.
        prepare(form, {button({action(1, 254), action(1, 253), action(2, 3, 250, u"Dimmer1"_s, 201),
                                action(2, 3, 250, u"Dimmer01"_s, 201), action(2, 7, 9, u"TV_Sala1"_s, 901),
                                action(2, 1, 1, u"Outro001"_s, 501), action(3, 1), action(4, 1200)})});
        release(findControl<TPNGButton>(form));
        const QList<QByteArray> got = receivedDatagrams(3);
        QCOMPARE(got, (QList<QByteArray>{SceneDatagram(253), ModuleCommandDatagram(u"Dimmer01"_s, 3, 250),
                                         IrCommandDatagram(u"TV_Sala1"_s, 7)}));
        // Eight pauses are recorded, among them the 1200 ms the pause action asks for.
        QCOMPARE(pauses.size(), 8);
        QVERIFY(pauses.contains(1200));
    }

    // The system refuses the polls: one box for the whole run of them.
    void refusedPollsAreToldOnce()
    {
        TFormSimulando form;
        auto messages = std::make_shared<ScriptedMessageService>();
        form.SetMessageService(messages);
        prepare(form, {});
        // Destination port 0 makes every poll fail to send.
        form.Link().SetModulePort(0);
        for (int i = 0; i < 3; ++i)
            form.TimerFeedBackTimer();
        // Three failed polls in a row show a single box.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->shown[0].text.startsWith(u"Não foi possível enviar o comando aos módulos: "_s),
                 qPrintable(messages->shown[0].text));
        form.Link().SetModulePort(module.localPort());
        form.TimerFeedBackTimer();
        // Once the port is set back, a poll that succeeds adds no box.
        QCOMPARE(messages->shown.size(), 1);
    }

    void statusPollAndFeedback()
    {
        TFormSimulando form;
        prepare(form, {});
        form.TimerFeedBackTimer();
        QCOMPARE(receivedDatagrams(1), QList<QByteArray>{StatusRequestDatagram()});
        // After the first poll the interval is 3600 ms.
        QCOMPARE(form.FeedbackTimer().interval(), 3600);

        table[0].valores[0] = 250;
        auto *fb = findControl<TPNGFeedBack>(form);
        QVERIFY(fb->LightTimer());
        // Runs the feedback control's light timer by hand: a raw 250 shows as 100.
        fb->OnTimer()(fb->LightTimer());
        QCOMPARE(fb->ValorFeed(), 100);
        table[0].valores[0] = 0;
    }

    void replyFromAModuleShowsOnItsButton()
    {
        TFormSimulando form;
        QString error;
        QVERIFY2(form.StartListener(&error, 0, QHostAddress::LocalHost), qPrintable(error));
        prepare(form, {});
        // A reply naming Dimmer01 whose first channel byte is 101, followed by zero bytes, sent to
        // the port the form listens on.
        QByteArray reply = QByteArray("\x64\x00", 2) + "Dimmer01";
        reply += char(101);
        reply += QByteArray(7, 0) + char(0);
        module.writeDatagram(reply, QHostAddress::LocalHost, form.Link().ListenPort());
        QTRY_COMPARE(table[0].valores[0], quint8(101));
        auto *fb = findControl<TPNGFeedBack>(form);
        fb->OnTimer()(fb->LightTimer());
        // A raw value of 101 shows as 41.
        QCOMPARE(fb->ValorFeed(), 41);
        table[0].valores[0] = 0;
    }

    void continuousButtonRepeats()
    {
        TFormSimulando form;
        prepare(form, {button({action(1, 5)}, 10, 1)});
        auto *b = findControl<TPNGButton>(form);
        // Pressing a continuous button starts the repeat timer. Two ticks are then run by hand.
        emit b->OnMouseDown(Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(form.ContinuousTimer().isActive());
        form.TimerContinuoTimer();
        form.TimerContinuoTimer();
        release(b);
        QVERIFY(!form.ContinuousTimer().isActive());
        // Three scene datagrams arrive in all for the press, the two ticks and the release.
        QCOMPARE(receivedDatagrams(3).size(), 3);
    }

    void systemEndStopsTheList()
    {
        TFormSimulando form;
        prepare(form, {button({action(5, 0), action(1, 5)})});
        int quits = 0;
        form.Quit = [&] { ++quits; };
        release(findControl<TPNGButton>(form));
        // System action 0 calls Quit once and stops the list, so the scene after it is never sent.
        QCOMPARE(quits, 1);
        QTest::qWait(50);
        QVERIFY(!module.hasPendingDatagrams());
    }

    void soundPlaysFromTheSoundsFolder()
    {
        TFormSimulando form;
        prepare(form, {button({action(6, 0, 0, u"campainha.wav"_s)})});
        form.SetSoundsFolder(u"/sons/"_s);
        QStringList played;
        form.PlaySound = [&](const QString &file) { played << file; };
        release(findControl<TPNGButton>(form));
        // The played file is the sounds folder joined with the action's module name.
        QCOMPARE(played, QStringList{u"/sons/campainha.wav"_s});
    }

    void webPageNamesTheWindow()
    {
        TFormSimulando form;
        const TWeb web = SampleWeb().at(0, 0, 100, 80).caption(u"Câmeras"_s).edit([](TWeb &w) {
            w.endereco = u"http://127.0.0.1/"_s;
        });
        prepare(form, {}, [&](TJanelas &screen) { screen.webs = {web}; });
        auto *page = findControl<TZentWebBrowser>(form);
        QVERIFY(page);
        QCOMPARE(page->LocationURL(), u"http://127.0.0.1/"_s);
        // A web page's caption becomes the window title.
        QCOMPARE(form.windowTitle(), u"Câmeras"_s);
    }

    void releasedSliderSendsItsLevel()
    {
        TFormSimulando form;
        const TTrackBars bar =
            SampleSlider().at(0, 0, 200, 30).binding({.modulo = u"Dimmer01"_s, .tipo = 201}).channel(2, 0);
        table[0].valores[2] = 125;
        prepare(form, {}, [&](TJanelas &screen) { screen.trackbars = {bar}; });
        auto *slider = findControl<TFeedBackTrackBar>(form);
        QVERIFY(slider);
        QCOMPARE(slider->ModuloIdx(), 0);
        // A channel value of 125 shows as position 50, just as 250 shows as 100.
        QCOMPARE(slider->Posicao(), 50);
        emit slider->OnMouseDown(Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(form.ContinuousTimer().isActive());
        emit slider->OnMouseUp(Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(!form.ContinuousTimer().isActive());
        // Releasing the slider stops the repeat timer and sends its level, 125 on channel 2.
        QCOMPARE(receivedDatagrams(1), QList<QByteArray>{ModuleCommandDatagram(u"Dimmer01"_s, 2, 125)});
        QCOMPARE(slider->Executou(), 4);
        table[0].valores[2] = 0;
    }

    void closingStopsThePoll()
    {
        TFormSimulando form;
        prepare(form, {});
        form.close();
        QVERIFY(!form.FeedbackTimer().isActive());
        // Closing stops the poll and removes every shown control.
        QVERIFY(form.Controls().isEmpty());
    }
};

ZENT_TEST_MAIN_GUI(TestSimulando)
#include "tst_simulando.moc"
