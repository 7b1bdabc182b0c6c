#include "MainWindowFixture.h"
#include "ModalDialogUser.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "controls/widgets/ScreenControl.h"
#include "controls/widgets/NImage.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnProp.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/forms/Form_Template.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QTimer>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Menu "Principal" with "Tela 1" (id 1) and "Tela 2" (id 2), menu "Quartos"
// with "Suite" (id 3); "Tela 1" holds one object of every kind.
ProjectModel twoMenus()
{
    ProjectModel project = SampleProjectBuilder()
        .menu(u"Principal"_s)
        .screen(SampleScreen(u"Tela 1"_s, 1)
                    .seed(9)
                    .add(SampleButton().at(10, 10, 60, 40).ids(1, 1, 0).caption(u"Luz"_s))
                    .add(SampleFeedbackButton().at(80, 10, 60, 40).ids(2, 1, 1).caption(u"Estado"_s))
                    .add(SampleSlider().at(10, 60, 120, 24).ids(3, 1, 2))
                    .add(SampleCamera().at(10, 100, 80, 60).ids(4, 1, 3))
                    .add(SampleWeb().at(100, 100, 100, 60).ids(5, 1, 4).caption(u"Portaria"_s))
                    .add(SampleClock().at(10, 170, 80, 24).ids(6, 1, 5))
                    .add(SampleBattery().at(100, 170, 40, 24).ids(7, 1, 6))
                    .add(SampleSignalMonitor().at(150, 170, 40, 24).ids(8, 1, 7)))
        .screen(SampleScreen(u"Tela 2"_s, 2))
        .menu(u"Quartos"_s)
        .screen(SampleScreen(u"Suite"_s, 3).seed(1).add(SampleButton().at(10, 10, 60, 40).ids(0, 3, 0)))
        .project();
    project.ScreenSeed = 3;
    return project;
}

// Deferred deletions and whatever else the event loop owes, as the
// program's own loop delivers them after each command.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// What a control of an editor shows: its published values, its badge, and
// the editor's pixels over it, on the screen and as the control paints now.
struct ControlLook {
    QStringList values;
    bool showOrder = false;
    bool definitionTextPending = false;
    QImage onScreen;
    QImage painted;
};

QMap<QString, ControlLook> looksOf(TFormPocket *editor)
{
    QMap<QString, ControlLook> looks;
    for (TScreenControl *control : editor->Stage()->findChildren<TScreenControl *>()) {
        if (!IsScreenObject(control))
            continue;
        ControlLook look;
        const TObjInfo info(control);
        for (int i = 0; i < info.PropCount(); ++i)
            look.values << QString::fromLatin1(info.Property(i)->name) + u'=' + PropValueText(control, *info.Property(i));
        look.showOrder = control->ShowOrder();
        if (auto *camera = qobject_cast<TNImage *>(control))
            look.definitionTextPending = camera->DefinitionTextPending();
        const QRect area(control->mapTo(editor, QPoint(0, 0)), control->size());
        look.onScreen = editor->screen()->grabWindow(editor->winId(), area.x(), area.y(), area.width(), area.height())
                            .toImage().convertToFormat(QImage::Format_RGB32);
        look.painted = editor->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        looks.insert(QString::fromLatin1(control->metaObject()->className()) + u' ' + control->objectName(), look);
    }
    return looks;
}

} // namespace

// The screen editors through the real main window: a closed editor is
// freed, while anything that opened or follows it lets go of it.
class TestEditorWindows : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    TFormMenu &menuWindow() { return *form().Peers().FormMenu; }

    TFormPocket *openScreen(int menuIndex, int screenIndex)
    {
        const TJanelas &screen = form().MenuR()[menuIndex].janelas[screenIndex];
        return form().OpenScreenEditor(menuIndex, screenIndex, screen.indice);
    }

    // The program's own dialogs, each waiting for its user, over the shown
    // main window.
    void useRealDialogs()
    {
        form().SetModalRunner([](QDialog &shown) { return shown.exec(); });
        form().Context().setFileChooser(std::make_shared<DialogFileChooser>(&form()));
        form().show();
    }

    // Opens the screen's editor as the active window. The first activation
    // hands the design tools to the editor, which shows the inspector anew
    // (this platform activates every window it shows): the user then clicks
    // the editor again. Null when it never became active.
    TFormPocket *openActiveEditor(int menuIndex, int screenIndex)
    {
        TFormPocket *editor = openScreen(menuIndex, screenIndex);
        if (!editor)
            return nullptr;
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor))
            return nullptr;
        settle();
        editor->activateWindow();
        const bool active = QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; });
        return active ? editor : nullptr;
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        useProject(sampleProjectFile(u"Casa"_s), twoMenus());
    }
    void cleanup() { stopMainWindow(); }

    // However an editor closes, it is freed once its close is done; the
    // screen opens again in a new one.
    void closedEditorsAreFreed_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("screenStays");
        QTest::newRow("Fechar Janela") << u"Fechar Janela"_s << true;
        QTest::newRow("its close box") << u"close box"_s << true;
        QTest::newRow("Fechar Todas Janelas") << u"Fechar Todas"_s << true;
        QTest::newRow("zoom") << u"zoom"_s << true;
        QTest::newRow("its screen deleted") << u"screen deleted"_s << false;
        QTest::newRow("its menu deleted") << u"menu deleted"_s << false;
        QTest::newRow("another project") << u"another project"_s << false;
    }
    void closedEditorsAreFreed()
    {
        QFETCH(QString, way);
        QFETCH(bool, screenStays);
        form().show();
        // The screen of the second menu, which its deletion may take.
        QPointer<TFormPocket> editor = openScreen(1, 0);
        QVERIFY(editor);
        QPointer<TDsnRegister> reg = editor->Register();
        editor->ActivateDesigner();
        QCOMPARE(form().Context().activeRegister(), reg.data());
        QPointer<QWidget> stage = editor->Stage();
        // Its button selected: the inspector shows it.
        QPointer<TScreenControl> button = controlsOf(editor).value(0);
        QVERIFY(button);
        editor->Register()->SelectOnly(button);
        QCOMPARE(form().DsnInspector()->PropsReceiver()->Objects(), QList<QWidget *>{button.data()});

        // Opened from the tree, the editor is marked modified: "Não" to the
        // save question, "Sim" to a deletion.
        if (way == u"Fechar Janela"_s) {
            m_messages->answers = {MessageService::No};
            editor->FecharJanelaAction()->trigger();
        } else if (way == u"close box"_s) {
            m_messages->answers = {MessageService::No};
            QVERIFY(editor->close());
        } else if (way == u"Fechar Todas"_s) {
            m_messages->answers = {MessageService::No};
            form().RibbonItems().FecharTodas1->trigger();
        } else if (way == u"zoom"_s) {
            m_messages->answers = {MessageService::No};
            form().RibbonItems().dxBarListItemZoom->clickEntry(5);
            QCOMPARE(form().Context().zoomFactor(), 0.5);
        } else if (way == u"screen deleted"_s) {
            // A menu's only screen cannot go: the menu gets a second one.
            form().MenuW()[1].janelas.append(SampleScreen(u"Varanda"_s, 4));
            form().RebuildMenuTree();
            QVERIFY(menuWindow().SelectScreenNode(3));
            m_messages->answers = {MessageService::Yes};
            menuWindow().DeleteSelected();
        } else if (way == u"menu deleted"_s) {
            menuWindow().TreeView1()->setCurrentItem(menuWindow().TreeView1()->topLevelItem(1));
            m_messages->answers = {MessageService::Yes};
            menuWindow().DeleteSelected();
        } else {
            useProject(sampleProjectFile(u"Outra"_s), SampleProjectBuilder::newProject().project());
        }
        QVERIFY(m_messages->answers.isEmpty());
        QVERIFY(form().Context().openScreens().isEmpty());
        // Hidden at once, freed with its parts once the command is done.
        QVERIFY(editor.isNull() || !editor->isVisible());
        settle();
        QVERIFY(editor.isNull());
        QVERIFY(reg.isNull());
        QVERIFY(stage.isNull());
        QVERIFY(button.isNull());
        // Nothing that followed it holds it: the main window's register has
        // the design focus again, no control of its is in the inspector.
        QCOMPARE(form().Context().activeRegister(), static_cast<TDsnRegister *>(form().DsnDpRegister()));
        const TMultiProps *shown = form().DsnInspector()->PropsReceiver();
        QVERIFY(!shown || shown->Objects().isEmpty());

        if (!screenStays)
            return;
        QPointer<TFormPocket> again = openScreen(1, 0);
        QVERIFY(again);
        QVERIFY(again->isVisible());
        QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{again.data()});
        QCOMPARE(again->ScreenId(), 3);
    }

    // The inspector's window, made anew at every change of the active
    // register, comes back at its place and size, within the screen: after
    // a menu with open screens is deleted, and switch after switch between
    // editors.
    void inspectorComesBackAtItsPlace_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("a menu with open screens deleted") << u"menu deleted"_s;
        QTest::newRow("switching between editors") << u"switching"_s;
    }
    void inspectorComesBackAtItsPlace()
    {
        QFETCH(QString, way);
        form().show();
        const TInspectorPos &position = form().DsnInspector()->Position;
        const QRect planned(position.Left, position.Top, position.Width, position.Height);
        const QRect area = form().screen()->availableGeometry();
        QVERIFY(area.contains(planned));
        const auto inPlace = [&] {
            const TInspectorFm *window = form().DsnInspector()->Window();
            if (!window || !window->isVisible())
                return QStringLiteral("no inspector on the screen");
            const QRect frame = window->frameGeometry();
            // The window system may shift a frame by a few pixels.
            const bool near = (frame.topLeft() - planned.topLeft()).manhattanLength() <= 8
                              && qAbs(frame.width() - planned.width()) <= 8
                              && qAbs(frame.height() - planned.height()) <= 8;
            return near && area.contains(frame) ? QString()
                                                : QStringLiteral("inspector at %1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height());
        };

        QList<QPointer<TFormPocket>> editors{openScreen(0, 0), openScreen(0, 1), openScreen(1, 0)};
        for (const QPointer<TFormPocket> &editor : editors)
            QVERIFY(editor);
        if (way == u"menu deleted"_s) {
            editors.last()->ActivateDesigner();
            settle();
            QCOMPARE(inPlace(), QString());
            menuWindow().TreeView1()->setCurrentItem(menuWindow().TreeView1()->topLevelItem(1));
            m_messages->answers = {MessageService::Yes};
            menuWindow().DeleteSelected();
            settle();
            QVERIFY(editors.last().isNull());
            QCOMPARE(inPlace(), QString());
            editors.removeLast();
        }
        for (int round = 0; round < 8; ++round) {
            for (const QPointer<TFormPocket> &editor : std::as_const(editors)) {
                const QPointer<TInspectorFm> before = form().DsnInspector()->Window();
                editor->activateWindow();
                editor->ActivateDesigner();
                settle();
                QVERIFY(before.isNull()); // made anew
                QCOMPARE(inPlace(), QString());
            }
        }
    }

    // The editor's "Organizar" drop-down, as its button shows it: every
    // caption whole, the grid command "Grade On/Off", which turns the
    // stage's grid on and off.
    void organizarMenuReadsWhole()
    {
        form().show();
        TFormPocket *editor = openScreen(0, 0);
        QVERIFY(editor);
        QToolButton *organizar = nullptr;
        for (RibbonTab *tab : editor->Ribbon()->tabs()) {
            for (RibbonGroup *group : tab->groups()) {
                for (QAction *item : group->items()) {
                    if (RibbonAction::displayCaption(item->text()) == u"Organizar"_s)
                        organizar = group->buttonFor(item);
                }
            }
        }
        // The drop-down its button opens.
        QVERIFY(organizar && organizar->popupMode() == QToolButton::InstantPopup);
        const QMenu *dropDown = organizar->defaultAction()->menu();
        QVERIFY(dropDown);
        QStringList captions;
        QAction *grid = nullptr;
        for (QAction *entry : dropDown->actions()) {
            captions << RibbonAction::displayCaption(entry->text());
            if (captions.last() == u"Grade On/Off"_s)
                grid = entry;
        }
        QCOMPARE(captions, (QStringList{u"Alinhamento"_s, u"Controle"_s, u"Grade On/Off"_s,
                                        u"Limpar Imagem do Componente"_s, u"Limpar lista de ações"_s}));
        QVERIFY(grid);
        QVERIFY(!editor->Stage()->Grade());
        grid->trigger();
        QVERIFY(editor->Stage()->Grade());
        grid->trigger();
        QVERIFY(!editor->Stage()->Grade());
    }

    // "Organizar" pointed at, its drop-down opened and closed with the
    // pointer gone elsewhere (over the drop-down): the button no longer
    // looks pointed at, though the window system told it no leave.
    void organizarLooksLeftOnceItsMenuCloses()
    {
        form().show();
        TFormPocket *editor = openScreen(0, 0);
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QToolButton *organizar = nullptr;
        for (RibbonTab *tab : editor->Ribbon()->tabs()) {
            for (RibbonGroup *group : tab->groups()) {
                for (QAction *item : group->items()) {
                    if (RibbonAction::displayCaption(item->text()) == u"Organizar"_s)
                        organizar = group->buttonFor(item);
                }
            }
        }
        QVERIFY(organizar && organizar->isVisible());
        organizar->setAttribute(Qt::WA_UnderMouse); // the pointer came onto it
        QCursor::setPos(editor->mapToGlobal(editor->rect().bottomRight() - QPoint(10, 10)));
        QTimer::singleShot(0, organizar, [] {
            if (QWidget *dropDown = QApplication::activePopupWidget())
                dropDown->close();
        });
        organizar->showMenu();
        QTRY_VERIFY(!organizar->underMouse());
        // Pointed at when its drop-down closes, it stays so.
        organizar->setAttribute(Qt::WA_UnderMouse);
        QCursor::setPos(organizar->mapToGlobal(organizar->rect().center()));
        QTimer::singleShot(0, organizar, [] {
            if (QWidget *dropDown = QApplication::activePopupWidget())
                dropDown->close();
        });
        organizar->showMenu();
        settle();
        QVERIFY(organizar->underMouse());
    }

    // Opening and closing a screen again and again leaves the program with
    // as many widgets as one cycle did.
    void manyCyclesLeaveTheWidgetsAsTheyWere()
    {
        form().show();
        const auto cycle = [this] {
            TFormPocket *editor = openScreen(0, 0);
            QVERIFY(editor);
            QCOMPARE(controlsOf(editor).size(), 8);
            editor->ActivateDesigner();
            editor->CloseWithoutQuestion();
            settle();
        };
        // The first cycle builds what the program keeps for later ones.
        cycle();
        const qsizetype widgets = QApplication::allWidgets().size();
        for (int i = 0; i < 25; ++i)
            cycle();
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(form().findChildren<TFormPocket *>().size(), 0);
    }

    // The template capture closes its editor and the template window
    // applies the template to it: the editor lives through the window's run,
    // shows the template and is freed once it closes.
    void templateCaptureKeepsItsEditorUntilTheWindowIsDone()
    {
        form().show();
        QPointer<TFormPocket> editor = openScreen(0, 1);
        QVERIFY(editor);
        TJanelas applied = SampleScreen(u"Modelo"_s, 2).add(SampleButton().at(20, 20, 80, 40).ids(0, 2, 0));
        m_messages->answers = {MessageService::Yes}; // store before the capture
        bool ranWithTheEditor = false;
        m_scripts << [&](QDialog &dialog) {
            auto *window = qobject_cast<TFormTemplate *>(&dialog);
            QVERIFY(window);
            // Closed and off the list, not freed: the window owns it now.
            settle();
            QVERIFY(editor);
            QVERIFY(!editor->isVisible());
            QVERIFY(!form().Context().openScreens().contains(editor));
            QCOMPARE(window->GetOwnerEditor(), editor.data());
            qobject_cast<TemplateTarget *>(window->GetOwnerEditor())->ApplyTemplate(applied, QString());
            ranWithTheEditor = true;
        };
        editor->TemplatesAction()->trigger();
        QVERIFY(ranWithTheEditor);
        settle();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(form().Context().openScreens().contains(editor));
        QVERIFY(editor->TemplateApplied());
        QCOMPARE(controlsOf(editor).size(), 1);

        // Its owner editor gone, the template window holds none.
        m_messages->answers = {MessageService::No};
        editor->FecharJanelaAction()->trigger();
        settle();
        QVERIFY(editor.isNull());
        QVERIFY(!form().Context().templateWindow()->GetOwnerEditor());
    }

    // A dialog opened from an editor, once closed, leaves the editor the
    // active window again, so its keys (arrows, Ctrl+Z) go on working there.
    void closedDialogsGiveTheEditorBack_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("action list") << u"action list"_s;
        QTest::newRow("colour chooser") << u"colour chooser"_s;
        QTest::newRow("picture chooser") << u"picture chooser"_s;
        QTest::newRow("question") << u"question"_s;
    }
    void closedDialogsGiveTheEditorBack()
    {
        QFETCH(QString, dialog);
        form().SetMessageService(std::make_shared<ThemedMessageService>(&form()));
        useRealDialogs();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        TFormPocket *editor = openActiveEditor(0, 0);
        QVERIFY(editor);
        TScreenControl *button = controlsOf(editor, "TPNGButton").value(0);
        QVERIFY(button);
        editor->Register()->SelectOnly(button);

        // The user closes the dialog as soon as it has the focus.
        ModalDialogUser user;
        user.arm();
        if (dialog == u"action list"_s)
            editor->CommandAction(u"Contexto/Ações/Editar ações"_s)->trigger();
        else if (dialog == u"colour chooser"_s)
            editor->CommandAction(u"Propriedades da Tela/Cor do Fundo"_s)->trigger();
        else if (dialog == u"picture chooser"_s)
            editor->CommandAction(u"Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"_s)->trigger();
        else
            editor->CommandAction(u"Propriedades da Tela/Imagem de Fundo/Apagar Imagem de Fundo"_s)->trigger();
        QVERIFY(user.met);
        QVERIFY2(user.active, qPrintable(user.title));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
        // Its design tools stayed with it, its selection too.
        QVERIFY(editor->InspectorActive());
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{button});
    }

    // The same for the windows an editor leads to: a chooser opened from the
    // template window gives it the focus back, and the editor comes back
    // active once the template window closes.
    void templateWindowAndItsChooserGiveTheFocusBack()
    {
        useRealDialogs();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        TFormPocket *editor = openActiveEditor(0, 1);
        QVERIFY(editor);

        ModalDialogUser chooserUser;
        ModalDialogUser windowUser;
        bool isTemplateWindow = false;
        bool windowActiveAgain = false;
        windowUser.arm([&](QDialog &window) {
            isTemplateWindow = qobject_cast<TFormTemplate *>(&window) != nullptr;
            chooserUser.arm();
            if (isTemplateWindow)
                static_cast<TFormTemplate &>(window).Carregararquivo1Click();
            windowActiveAgain = QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
            window.reject();
        });
        m_messages->answers = {MessageService::Yes}; // store before the capture
        editor->TemplatesAction()->trigger();
        QVERIFY(isTemplateWindow);
        QVERIFY(windowUser.active);
        QVERIFY(chooserUser.met);
        QVERIFY(chooserUser.active);
        QVERIFY(windowActiveAgain);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor));
        QVERIFY(form().Context().openScreens().contains(editor));
    }

    // A control that an undo or a redo rebuilds shows what it showed once
    // the screen was opened, captions and order badge included, and the
    // window shows what the control paints.
    void undoAndRedoRedrawAsOpened()
    {
        form().show();
        TFormPocket *editor = openScreen(0, 0);
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        settle();
        const QMap<QString, ControlLook> opened = looksOf(editor);
        QCOMPARE(opened.size(), 8);
        for (auto look = opened.cbegin(); look != opened.cend(); ++look) {
            QVERIFY2(look->showOrder, qPrintable(look.key()));
            QVERIFY2(!look->definitionTextPending, qPrintable(look.key()));
            QVERIFY2(look->onScreen == look->painted, qPrintable(look.key()));
        }

        // Ten moves of the button to the right make one undo step.
        TScreenControl *button = controlsOf(editor, "TPNGButton").value(0);
        QVERIFY(button);
        const QString buttonKey = u"TPNGButton "_s + button->objectName();
        editor->Register()->SelectOnly(button);
        for (int i = 0; i < TFormPocket::MovesPerUndoStep; ++i)
            QTest::keyClick(editor, Qt::Key_Right);
        QVERIFY(editor->DesfazerAction()->isEnabled());

        const auto compare = [&](const QString &step, bool moved) {
            settle();
            const QMap<QString, ControlLook> now = looksOf(editor);
            QCOMPARE(now.keys(), opened.keys());
            for (auto look = now.cbegin(); look != now.cend(); ++look) {
                const QByteArray what = (step + u": "_s + look.key()).toUtf8();
                const ControlLook &before = opened[look.key()];
                QVERIFY2(look->showOrder == before.showOrder, what.constData());
                QVERIFY2(!look->definitionTextPending, what.constData());
                QVERIFY2(look->onScreen == look->painted, what.constData());
                if (moved && look.key() == buttonKey) {
                    QVERIFY2(look->values != before.values, what.constData());
                    continue;
                }
                QCOMPARE(look->values, before.values);
                QVERIFY2(look->onScreen == before.onScreen, what.constData());
            }
        };
        editor->DesfazerAction()->trigger();
        compare(u"undo"_s, false);
        editor->RefazerAction()->trigger();
        compare(u"redo"_s, true);
    }
};

ZENT_TEST_MAIN_GUI(TestEditorWindows)
#include "tst_editor_windows.moc"
