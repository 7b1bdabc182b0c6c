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

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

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
};

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
