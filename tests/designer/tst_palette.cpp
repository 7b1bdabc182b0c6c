/*
 * Checks the component palette window: its stock kind buttons and their hidden prototypes, arming
 * a kind and creating a control on a design fixture's stage, the arrow button that disarms, and
 * the configuration dialog that adds buttons. Most tests link the palette to a fixture's register
 * and switch it on; switching on binds each button to its prototype and enables it. A created
 * control becomes the only selection, and the palette returns to the arrow. Counts of push buttons
 * on the stage start at the fixture's three. The define must come before the test header, since
 * QTest reads it when that header is included.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "ZentTest.h"

#include "DesignFixture.h"

#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/forms/Form_Component_Config.h"
#include "designer/forms/Form_Components.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// The controls of a class lying directly on the stage.
QList<TScreenControl *> onStage(DesignFixture &f, const QByteArray &className)
{
    QList<TScreenControl *> found;
    // Only direct children are counted, so controls nested in others do not match; the class name
    // must match exactly, so subclasses do not match either.
    for (TScreenControl *c : f.stage->findChildren<TScreenControl *>(Qt::FindDirectChildrenOnly)) {
        if (className == c->metaObject()->className())
            found << c;
    }
    return found;
}

TDsnButton *button(TFormComponents &form, const QString &name)
{
    // Finds the button by object name under the palette panel, giving null when none has that
    // name.
    return form.DsnPanel()->findChild<TDsnButton *>(name);
}

// Links the palette window to the fixture's register and switches it on.
void linkPalette(DesignFixture &f, TFormComponents &form)
{
    // The panel and arrow are handed over before switching on, since switching on is what binds
    // prototypes and enables the buttons.
    f.reg->SetDsnPanel(form.DsnPanel());
    f.reg->SetArrowButton(form.ArrowButton1());
    f.reg->SetActive(true);
}

// Arms the push button's kind, then presses the button given, which makes
// nothing: the arrow is down again, nothing stays armed, and a click on the
// stage adds nothing to the fixture's three push buttons.
void pressingDisarms(DesignFixture &f, TFormComponents &form, TDsnButton *pressed)
{
    button(form, "DsnButton1")->click();
    pressed->click();
    QVERIFY(form.ArrowButton1()->isChecked());
    QCOMPARE(form.DsnPanel()->GetArmed(), nullptr);
    QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
    // Three is the fixture's own push buttons; a fourth would mean the armed kind stayed armed.
    QCOMPARE(onStage(f, "TPNGButton").size(), 3);
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT
private slots:
    void listsEveryKindInOrder()
    {
        TFormComponents form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Componentes"));
        QCOMPARE(form.size(), QSize(270, 125));
        QCOMPARE(form.DsnPanel()->width(), 262);
        // A tool window of the program, never above other programs, whose
        // hints show without a click first.
        QCOMPARE(form.windowType(), Qt::Tool);
        QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(form.testAttribute(Qt::WA_AlwaysShowToolTips));

        const struct {
            const char *name;
            QPoint at;
            const char *hint;
            const char *gene;
        } expected[] = {
            {"DsnButton1", {41, 0}, "Inserir Botão", "Dpst_TPNGButton"},
            {"DsnButton2", {82, 0}, "Inserir Câmera de Monitoramento", "Dpst_TNImage"},
            {"DsnButton3", {123, 0}, "Inserir Botão de FeedBack", "Dpst_TPNGFeedBack"},
            {"DsnButton4", {164, 0}, "Inserir Página de Web", "Dpst_TKivWebBrowserPanel"},
            {"DsnButton5", {205, 0}, "Inserir Slider", "Dpst_TFeedBackTrackBar"},
            {"DsnButton6", {0, 41}, "Inserir Relógio", "Dpst_TSimpleClock"},
            {"DsnButton7", {41, 41}, "Inserir Medidor de Bateria", "Dpst_TBatteryMonitor"},
            {"DsnButton8", {82, 41}, "Inserir Monitor de Sinal de Rede", "Dpst_TWebMonitor"},
        };
        // Buttons sit on a 41-pixel grid of 40-pixel squares, five to a row; the first row starts
        // at 41 because the arrow holds (0, 0).
        const QList<TDsnButton *> &buttons = form.DsnPanel()->DsnButtons();
        QCOMPARE(buttons.size(), 8);
        QList<QImage> pictures;
        for (int i = 0; i < 8; ++i) {
            TDsnButton *b = buttons.at(i);
            QCOMPARE(b->objectName(), QString::fromLatin1(expected[i].name));
            QCOMPARE(b->pos(), expected[i].at);
            QCOMPARE(b->size(), QSize(40, 40));
            QCOMPARE(b->toolTip(), QString::fromUtf8(expected[i].hint));
            QCOMPARE(b->GeneName(), QString::fromLatin1(expected[i].gene));
            QVERIFY(!b->isEnabled());
            QVERIFY(b->isCheckable());
            const QImage picture = b->icon().pixmap(32, 32).toImage();
            QVERIFY(!picture.isNull());
            // Each icon is compared with all earlier ones, so no two kinds share a picture.
            QVERIFY2(!pictures.contains(picture), expected[i].name);
            pictures << picture;
            // The deposit holds the prototype of every kind, hidden.
            auto *prototype = form.DsnDpstPanel()->findChild<TScreenControl *>(b->GeneName());
            QVERIFY(prototype);
            // The prototype's object name is its gene name, which is "Dpst_" followed by the
            // prototype's class name.
            QCOMPARE("Dpst_" + QString::fromLatin1(prototype->metaObject()->className()), b->GeneName());
            QVERIFY(!prototype->isVisibleTo(&form));
        }
        TArrowButton *arrow = form.ArrowButton1();
        QCOMPARE(arrow->pos(), QPoint(0, 0));
        QCOMPARE(arrow->toolTip(), QStringLiteral("Controle de Componentes"));
        QVERIFY(arrow->isChecked());
        QVERIFY(!arrow->isEnabled());

        QStringList menu;
        for (QAction *action : form.PopupMenu()->actions())
            menu << action->text();
        QCOMPARE(menu, (QStringList{"Registrar Componente", "Deletar Componente", "Histórico"}));
    }

    void switchingOnBindsPrototypesAndEnables()
    {
        DesignFixture f;
        TFormComponents form;
        linkPalette(f, form);
        QCOMPARE(form.ArrowButton1()->Palette(), form.DsnPanel());
        QVERIFY(form.ArrowButton1()->isEnabled());
        QVERIFY(form.ArrowButton1()->isChecked());
        for (TDsnButton *b : form.DsnPanel()->DsnButtons()) {
            QVERIFY(b->isEnabled());
            QVERIFY(b->Prototype());
            QCOMPARE(b->Prototype()->objectName(), b->GeneName());
        }
        // Switching off disables the arrow and every button, but the prototypes stay bound.
        f.reg->SetActive(false);
        QVERIFY(!form.ArrowButton1()->isEnabled());
        for (TDsnButton *b : form.DsnPanel()->DsnButtons()) {
            QVERIFY(!b->isEnabled());
            QVERIFY(b->Prototype()); // stays bound
        }
    }

    void createsEachKindWithItsPresets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("value");
        // Each value is the property's text as read back through the property system; the web
        // page's address is empty.
        QTest::newRow("push button") << "DsnButton1" << QByteArray("TPNGButton") << QByteArray("Color") << "12895428";
        QTest::newRow("camera") << "DsnButton2" << QByteArray("TNImage") << QByteArray("Intervalo") << "0";
        QTest::newRow("feedback button") << "DsnButton3" << QByteArray("TPNGFeedBack") << QByteArray("TextoOn") << "On";
        QTest::newRow("web page") << "DsnButton4" << QByteArray("TKivWebBrowserPanel") << QByteArray("Endereco")
                                  << "";
        QTest::newRow("slider") << "DsnButton5" << QByteArray("TFeedBackTrackBar") << QByteArray("FeedBackRate")
                                << "10";
        QTest::newRow("clock") << "DsnButton6" << QByteArray("TSimpleClock") << QByteArray("FontType") << "Arial";
        QTest::newRow("battery") << "DsnButton7" << QByteArray("TBatteryMonitor") << QByteArray("LowColotTo")
                                 << "132";
        QTest::newRow("signal gauge") << "DsnButton8" << QByteArray("TWebMonitor") << QByteArray("SectionNumbers")
                                      << "3";
    }

    void createsEachKindWithItsPresets()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, property);
        QFETCH(QString, value);
        DesignFixture f;
        TFormComponents form;
        linkPalette(f, form);

        TDsnButton *kind = ::button(form, button);
        kind->click();
        QVERIFY(kind->isChecked());
        QVERIFY(!form.ArrowButton1()->isChecked());
        // Pressing a kind checks it, releases the arrow and arms that kind's prototype.
        QCOMPARE(form.DsnPanel()->GetArmed(), form.Prototype(className));

        // A click without a drag on a push button creates on the stage, at
        // the snapped point, with no size.
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(30, 20));
        QCoreApplication::processEvents();
        const QList<TScreenControl *> created = onStage(f, className);
        // Push buttons already number three on the stage, so a created one is the fourth; any
        // other kind is the first of its class.
        QCOMPARE(created.size(), className == "TPNGButton" ? 4 : 1);
        TScreenControl *control = created.last();
        // The click at (30, 20) places the control at (24, 16), with zero width and height.
        QCOMPARE(control->geometry(), QRect(24, 16, 0, 0));
        QCOMPARE(control->property(property).toString(), value);
        // The created control becomes the register's only selection.
        QCOMPARE(f.reg->Selection(), QList<QWidget *>{control});

        QVERIFY(form.ArrowButton1()->isChecked());
        QVERIFY(!kind->isChecked());
        QCOMPARE(form.DsnPanel()->GetArmed(), nullptr);
    }

    void createdFeedbackButtonKeepsEveryPreset()
    {
        DesignFixture f;
        TFormComponents form;
        linkPalette(f, form);
        button(form, "DsnButton3")->click();
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
        TScreenControl *created = onStage(f, "TPNGFeedBack").value(0);
        QVERIFY(created);
        const QList<QPair<const char *, QVariant>> presets{
            {"Monitoramento", "Nenhum"}, {"FontType", "Arial"}, {"FontSize", 8}, {"TextoOff", "Off"},
            {"ModuloIndex", -1},         {"CanalP", -1},        {"TipoP", 0},    {"ValorFeed", -1},
        };
        for (const auto &[name, value] : presets)
            QCOMPARE(created->property(name).toString(), value.toString());
        // Alongside the property values, the control's real font follows the presets: Arial, and a
        // FontSize of 8 gives a pixel size of 11.
        QCOMPARE(created->font().family(), QStringLiteral("Arial"));
        QCOMPARE(created->font().pixelSize(), 11);
    }

    void theArrowDisarms()
    {
        DesignFixture f;
        TFormComponents form;
        linkPalette(f, form);
        button(form, "DsnButton1")->click();
        QVERIFY(form.DsnPanel()->GetArmed());
        // Clicking the arrow disarms the armed kind and leaves the arrow checked.
        form.ArrowButton1()->click();
        QVERIFY(form.ArrowButton1()->isChecked());
        QCOMPARE(form.DsnPanel()->GetArmed(), nullptr);
        // A second click keeps it down.
        form.ArrowButton1()->click();
        QVERIFY(form.ArrowButton1()->isChecked());

        // After disarming, a click on the stage creates nothing beyond the fixture's three push
        // buttons.
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(onStage(f, "TPNGButton").size(), 3);
    }

    void aButtonWithoutPrototypeReturnsToTheArrow()
    {
        DesignFixture f;
        TFormComponents form;
        // The prototype is deleted before linking, so switching on finds nothing to bind to the
        // camera button.
        delete form.Prototype("TNImage");
        linkPalette(f, form);
        TDsnButton *camera = button(form, "DsnButton2");
        QCOMPARE(camera->Prototype(), nullptr);

        // Pressed after another kind was armed: nothing stays armed.
        pressingDisarms(f, form, camera);
    }

    void aRegisterWithoutArrowStillReturnsToIt()
    {
        DesignFixture f;
        TFormComponents form;
        // No arrow is handed to the register, yet the palette's arrow is enabled on switching on
        // and is checked again after a creation.
        f.reg->SetDsnPanel(form.DsnPanel());
        f.reg->SetActive(true);
        QVERIFY(form.ArrowButton1()->isEnabled());
        button(form, "DsnButton6")->click();
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
        QCOMPARE(onStage(f, "TSimpleClock").size(), 1);
        QVERIFY(form.ArrowButton1()->isChecked());
        QCOMPARE(form.DsnPanel()->GetArmed(), nullptr);
    }

    void switchingToAnotherRegisterDisarms()
    {
        DesignFixture f;
        DesignFixture other;
        TFormComponents form;
        for (DesignFixture *fixture : {&f, &other}) {
            fixture->reg->SetDsnPanel(form.DsnPanel());
            fixture->reg->SetArrowButton(form.ArrowButton1());
        }
        QPointer<TDsnRegister> active;
        // SwitchActive moves activity from the register held in the guarded pointer to the one
        // given.
        TDsnRegister::SwitchActive(active, f.reg.get());
        button(form, "DsnButton5")->click();
        QVERIFY(form.DsnPanel()->GetArmed());
        TDsnRegister::SwitchActive(active, other.reg.get());
        // Moving activity to another register disarms the kind, while the buttons stay enabled for
        // the new register.
        QCOMPARE(form.DsnPanel()->GetArmed(), nullptr);
        QVERIFY(form.ArrowButton1()->isChecked());
        QVERIFY(button(form, "DsnButton5")->isEnabled());
    }

    void configurationAddsAButtonOnlyWithVisibleAttributes()
    {
        DesignFixture f;
        TFormComponents form;
        linkPalette(f, form);
        TFormComponentConfig config;
        config.SetFormComponents(&form);
        QListWidget *visible = config.VisibleAttributes();
        // Moves every visible attribute back out, one at a time from the top, so the Add click
        // that follows has nothing visible.
        while (visible->count() > 0) {
            visible->setCurrentRow(0);
            config.UpDown1Click(TFormComponentConfig::btPrev);
        }
        config.AddButton()->click();
        // With no visible attribute, Add makes no button.
        QCOMPARE(form.DsnPanel()->DsnButtons().size(), 8);

        config.Attributes()->setCurrentRow(0);
        config.UpDown1Click(TFormComponentConfig::btNext);
        config.NameEdit()->setText(QStringLiteral("Meu componente"));
        config.Pictures()->setCurrentRow(3);
        // One attribute is moved to the visible list, a name is given and picture 3 is picked, so
        // this click adds a ninth button.
        config.AddButton()->click();
        const QList<TDsnButton *> &buttons = form.DsnPanel()->DsnButtons();
        QCOMPARE(buttons.size(), 9);
        TDsnButton *added = buttons.last();
        QCOMPARE(added->toolTip(), QStringLiteral("Meu componente"));
        // An added button has no gene name, so it has no prototype to arm.
        QCOMPARE(added->GeneName(), QString());
        QCOMPARE(added->size(), QSize(40, 40));
        QVERIFY(!added->icon().isNull());
        // The stock buttons keep their places; the new one continues the
        // second row.
        QCOMPARE(buttons.at(4)->pos(), QPoint(205, 0));
        QCOMPARE(buttons.at(5)->pos(), QPoint(0, 41));
        // Buttons 6 to 8 fill x 0, 41 and 82 of the second row, so the ninth lands at 123.
        QCOMPARE(added->pos(), QPoint(123, 41));

        pressingDisarms(f, form, added);
    }

    void anAddedButtonFollowsThePalettesSwitch()
    {
        TFormComponents form;
        // A picture index of -1 leaves the button without an icon; it starts disabled like the
        // stock buttons.
        TDsnButton *added = form.AddPaletteButton(QStringLiteral("x"), -1);
        QVERIFY(added->icon().isNull());
        QVERIFY(!added->isEnabled());
        // Switching the panel itself on enables the added button as well as the stock ones.
        form.DsnPanel()->SetActive(true);
        QVERIFY(added->isEnabled());
    }

    void arrowControlMovesTheSelectedAttribute_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("attributes");
        QTest::addColumn<QStringList>("visible");
        const QStringList all{"teste1", "teste2", "teste3", "teste4", "teste5"};
        // The direction picks the list: next moves the current attribute into the visible list,
        // previous moves it back. The moved name lands where alphabetical order puts it, as both
        // rows show.
        QTest::newRow("right") << int(TFormComponentConfig::btNext) << "teste2"
                               << QStringList{"teste1", "teste3", "teste4", "teste5"}
                               << QStringList{"como", "ola", "teste2", "vai"};
        QTest::newRow("left") << int(TFormComponentConfig::btPrev) << "ola"
                              << QStringList{"ola", "teste1", "teste2", "teste3", "teste4", "teste5"}
                              << QStringList{"como", "vai"};
        // An empty name matches no item, so no list has a current item and both lists stay as they
        // are.
        QTest::newRow("nothing selected") << int(TFormComponentConfig::btNext) << "" << all
                                          << QStringList{"como", "ola", "vai"};
    }

    void arrowControlMovesTheSelectedAttribute()
    {
        QFETCH(int, direction);
        QFETCH(QString, selected);
        QFETCH(QStringList, attributes);
        QFETCH(QStringList, visible);
        TFormComponentConfig config;
        for (QListWidget *list : {config.Attributes(), config.VisibleAttributes()}) {
            // The name is made current in whichever list holds it.
            for (QListWidgetItem *item : list->findItems(selected, Qt::MatchExactly))
                list->setCurrentItem(item);
        }
        config.UpDown1Click(TFormComponentConfig::TUDBtnType(direction));
        auto texts = [](QListWidget *list) {
            QStringList out;
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
            return out;
        };
        QCOMPARE(texts(config.Attributes()), attributes);
        QCOMPARE(texts(config.VisibleAttributes()), visible);
    }

    void configurationDialogStartsFilled()
    {
        TFormComponentConfig config;
        QCOMPARE(config.windowTitle(), QStringLiteral("FormComponentConfig"));
        QCOMPARE(config.size(), QSize(653, 446));
        QCOMPARE(config.NameEdit()->text(), QStringLiteral("suiEdit1"));
        // The picture list holds 107 entries, teste0 to teste106, each with an icon.
        QCOMPARE(config.Pictures()->count(), 107);
        QCOMPARE(config.Pictures()->item(0)->text(), QStringLiteral("teste0"));
        QCOMPARE(config.Pictures()->item(106)->text(), QStringLiteral("teste106"));
        QVERIFY(!config.Pictures()->item(106)->icon().isNull());
        // The caption list starts with eight entries and is hidden.
        QCOMPARE(config.CaptionList()->count(), 8);
        QCOMPARE(config.CaptionList()->item(7)->text(), QStringLiteral("Cor Do Gradiente 2 | GradinetColor2"));
        QVERIFY(config.CaptionList()->isHidden());
    }

    void schemeIsStoredAndShowingKeepsTheHeight()
    {
        TFormComponents form;
        form.SetColorScheme(6908265);
        QCOMPARE(form.ColorScheme(), 6908265);
        // The window is resized to 400 before showing, and showing must bring its height back to
        // 125.
        form.resize(270, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.height(), 125);
    }
};

// Runs the palette tests with a GUI application, since they show windows and click buttons.
ZENT_TEST_MAIN_GUI(TestPalette)
#include "tst_palette.moc"
