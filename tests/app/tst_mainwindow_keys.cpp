#include "MainWindowFixture.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnMlRegister.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>

using zenttest::FileBytes;

// The main window's keys as a user presses them in the windows it owns.
class TestMainWindowKeys : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString m_casa;

    // The window made the active one, as a click on it does.
    static void activate(QWidget *window)
    {
        QVERIFY(window && window->isVisible());
        QTRY_VERIFY((window->activateWindow(), window->isActiveWindow()));
    }

    // A key pressed and released where the keys go now, as a person types
    // it: the focus widget, which must be one of the editor's.
    static void type(TFormPocket *editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *keys = QApplication::focusWidget();
        QVERIFY2(keys && keys->window() == editor,
                 keys ? keys->metaObject()->className() : "no widget has the focus");
        QTest::keyClick(keys, key, modifiers);
    }

    // The first screen's editor, active, its register on, with the sample's
    // button and a clock drawn from the palette.
    TFormPocket *openEditorWithTwoControls()
    {
        TFormPocket *editor = openFirstScreen();
        if (!editor)
            return nullptr;
        activate(editor);
        if (!QTest::qWaitFor([editor] { return editor->InspectorActive(); }))
            return nullptr;
        if (!create(editor, 5, QPoint(120, 120), QPoint(180, 150)))
            return nullptr;
        return controlsOf(editor).size() == 2 ? editor : nullptr;
    }

    // A right click on an empty place of the stage and a click on the
    // context menu's command, as a person does.
    static void contextCommand(TFormPocket *editor, const QString &caption)
    {
        QTest::mouseClick(editor->Stage(), Qt::RightButton, {}, QPoint(editor->Stage()->width() - 4, 4));
        QMenu *menu = editor->ContextMenu();
        QAction *action = editor->CommandAction(QStringLiteral("Contexto/") + caption);
        QVERIFY(action && menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // A click on the editor's ribbon button of the action.
    static void ribbonClick(TFormPocket *editor, QAction *action)
    {
        QToolButton *button = nullptr;
        for (RibbonTab *tab : editor->Ribbon()->tabs()) {
            for (RibbonGroup *group : tab->groups()) {
                if (group->items().contains(action))
                    button = group->buttonFor(action);
            }
        }
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // "Selecionar Tudo" as the row says: the ribbon's button, the context
    // menu's entry or Ctrl+A.
    void selectAll(TFormPocket *editor, const QString &how)
    {
        if (how == QLatin1String("ribbon"))
            ribbonClick(editor, editor->SelecionarTudoAction());
        else if (how == QLatin1String("context menu"))
            contextCommand(editor, QStringLiteral("Selecionar Tudo"));
        else
            type(editor, Qt::Key_A, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        m_casa = sampleProjectFile(QStringLiteral("Casa"));
        const TJanelas screen =
            SampleScreen(QStringLiteral("Tela 1"), 0).add(SampleButton().at(10, 20, 60, 40).ids(1, 0, 0, QStringLiteral("Botao_1")));
        ProjectModel model = SampleProjectBuilder::newProject().name(QStringLiteral("Casa")).project();
        model.menus[0].janelas[0] = screen;
        openProjectFile(model, m_casa);
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    void cleanup() { stopMainWindow(); }

    // Ctrl+S in each window the main window owns saves the project as the
    // ribbon's "Salvar" does; in the inspector, with the value typed there
    // and not entered yet.
    void ctrlSSavesFromEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("entered");
        QTest::newRow("main window") << "main window" << true;
        QTest::newRow("editor") << "editor" << true;
        QTest::newRow("menu tree") << "menu tree" << true;
        QTest::newRow("palette") << "palette" << true;
        QTest::newRow("inspector, value entered") << "inspector" << true;
        QTest::newRow("inspector, value only typed") << "inspector" << false;
    }
    void ctrlSSavesFromEveryWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, entered);
        QPointer<TFormPocket> editor = openFirstScreen();
        QVERIFY(editor);
        editor->ActivateDesigner();
        const QList<TScreenControl *> buttons = controlsOf(editor);
        QCOMPARE(buttons.size(), 1);
        editor->Register()->SelectOnly(buttons.first());
        activate(inspectorWindow());
        typeIntoInspector(QStringLiteral("Caption"), QStringLiteral("Luz"));
        if (entered)
            QTest::keyClick(inspectorWindow()->Edit1(), Qt::Key_Return);
        QVERIFY(form().ProjectModified());
        QVERIFY(!FileBytes(m_casa).contains("b_caption=\"Luz\""));

        QWidget *target = nullptr;
        if (window == QLatin1String("main window"))
            target = &form();
        else if (window == QLatin1String("editor"))
            target = editor;
        else if (window == QLatin1String("menu tree"))
            target = form().Peers().FormMenu;
        else if (window == QLatin1String("palette"))
            target = form().Peers().FormComponents;
        else
            target = inspectorWindow();
        if (target != inspectorWindow())
            activate(target);
        QWidget *keys = QApplication::focusWidget();
        if (!keys || keys->window() != target)
            keys = target;
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);

        QVERIFY(!form().ProjectModified());
        QVERIFY2(FileBytes(m_casa).contains("b_caption=\"Luz\""), FileBytes(m_casa).constData());
        QVERIFY(m_messages->shown.isEmpty());
        QVERIFY(editor);
    }

    void selectAllThenTheStageKeys_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("ribbon") << "ribbon";
        QTest::newRow("context menu") << "context menu";
        QTest::newRow("Ctrl+A") << "Ctrl+A";
    }
    // After "Selecionar Tudo" the stage's keys act on the selection: the
    // arrows move it, Ctrl+C copies it (the clipboard held one control
    // before), Ctrl+V pastes that copy and Delete removes what is selected.
    void selectAllThenTheStageKeys()
    {
        QFETCH(QString, how);
        TFormPocket *editor = openEditorWithTwoControls();
        QVERIFY(editor);
        const QList<TScreenControl *> original = controlsOf(editor);
        // The clipboard holds a copy of one control.
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, original.first()->geometry().center());
        type(editor, Qt::Key_C, Qt::ControlModifier);
        const QByteArray oneControl = QApplication::clipboard()->mimeData()->data(
            QApplication::clipboard()->mimeData()->formats().value(0));
        QVERIFY(!oneControl.isEmpty());

        selectAll(editor, how);
        QCOMPARE(editor->Register()->Selection().size(), 2);
        QList<QPoint> places;
        for (TScreenControl *control : original)
            places << control->pos();
        type(editor, Qt::Key_Right);
        type(editor, Qt::Key_Down);
        for (int i = 0; i < original.size(); ++i)
            QCOMPARE(original[i]->pos(), places[i] + QPoint(1, 1));

        type(editor, Qt::Key_C, Qt::ControlModifier);
        type(editor, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(controlsOf(editor).size(), 4);
        QCOMPARE(editor->Register()->Selection().size(), 2);
        for (QWidget *pasted : editor->Register()->Selection())
            QVERIFY(!original.contains(static_cast<TScreenControl *>(pasted)));

        // Delete removes the pasted copies, the selection after the paste...
        type(editor, Qt::Key_Delete);
        QCOMPARE(controlsOf(editor), original);
        // ...and after "Selecionar Tudo" again, every control.
        selectAll(editor, how);
        type(editor, Qt::Key_Delete);
        QVERIFY(controlsOf(editor).isEmpty());
    }

    void commandsGiveTheKeysToTheStage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("ribbon: Atualizar Ordem") << "Organizar/Controle/Atualizar Ordem";
        QTest::newRow("ribbon: Trazer para Frente") << "Organizar/Controle/Trazer para Frente";
        QTest::newRow("ribbon: A Esquerda") << "Organizar/Alinhamento/Horizontal/A Esquerda";
        QTest::newRow("ribbon: Grade On/Off") << "Organizar/Grade On/Off";
        QTest::newRow("context menu: Mandar para trás") << "Contexto/Controle/Mandar para trás";
        QTest::newRow("context menu: Desfazer") << "Contexto/Desfazer";
    }
    // Any command of the ribbon's drop-downs or of the context menu leaves
    // the keys with the stage: Delete then removes the selected control.
    void commandsGiveTheKeysToTheStage()
    {
        QFETCH(QString, command);
        TFormPocket *editor = openEditorWithTwoControls();
        QVERIFY(editor);
        TScreenControl *clock = controlsOf(editor, "TSimpleClock").value(0);
        QVERIFY(clock);
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, clock->geometry().center());
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{clock});
        // Clicked in its drop-down, the entry's action runs.
        QAction *action = editor->CommandAction(command);
        QVERIFY(action);
        action->trigger();
        QList<TScreenControl *> left = controlsOf(editor);
        if (command == QLatin1String("Contexto/Desfazer")) {
            // The clock's creation undone: the button is left, selected.
            QCOMPARE(left.size(), 1);
            editor->Register()->SelectOnly(left.first());
        }
        const QList<QWidget *> selected = editor->Register()->Selection();
        QCOMPARE(selected.size(), 1);
        // Known by its name: the control is gone once Delete removed it.
        const QString removed = selected.first()->objectName();
        QVERIFY(!removed.isEmpty());
        type(editor, Qt::Key_Delete);
        QCOMPARE(controlsOf(editor).size(), left.size() - 1);
        for (TScreenControl *control : controlsOf(editor))
            QVERIFY(control->objectName() != removed);
    }

    void redoKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrlLetGoFirst");
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << false;
        QTest::newRow("Ctrl+Y, Ctrl let go first") << int(Qt::Key_Y) << true;
        QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << false;
        QTest::newRow("Ctrl+F10, Ctrl let go first") << int(Qt::Key_F10) << true;
    }
    // Ctrl+Z undoes a deletion made with the keys, Ctrl+Y and Ctrl+F10 redo
    // it, as "Refazer" does: when the key is let go, also after Ctrl (the
    // window system then tells its release without Ctrl).
    void redoKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, ctrlLetGoFirst);
        const auto redo = [&](TFormPocket *editor) {
            if (!ctrlLetGoFirst) {
                type(editor, Qt::Key(key), Qt::ControlModifier);
                return;
            }
            QWidget *keys = QApplication::focusWidget();
            QVERIFY(keys && keys->window() == editor);
            QTest::keyPress(keys, Qt::Key_Control);
            QTest::keyPress(keys, Qt::Key(key), Qt::ControlModifier);
            QTest::keyRelease(keys, Qt::Key_Control);
            QTest::keyRelease(keys, Qt::Key(key));
        };
        TFormPocket *editor = openEditorWithTwoControls();
        QVERIFY(editor);
        selectAll(editor, QStringLiteral("ribbon"));
        type(editor, Qt::Key_Delete);
        QVERIFY(controlsOf(editor).isEmpty());
        type(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(controlsOf(editor).size(), 2);
        QVERIFY(editor->RefazerAction()->isEnabled());
        redo(editor);
        QVERIFY(controlsOf(editor).isEmpty());
        QVERIFY(!editor->RefazerAction()->isEnabled());
        // Undone again and redone once more: the keys still work there.
        type(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(controlsOf(editor).size(), 2);
        redo(editor);
        QVERIFY(controlsOf(editor).isEmpty());
        // The key alone, or with Shift as well, redoes nothing.
        type(editor, Qt::Key_Z, Qt::ControlModifier);
        type(editor, Qt::Key(key));
        type(editor, Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(controlsOf(editor).size(), 2);
    }
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
