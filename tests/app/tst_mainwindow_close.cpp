#include "MainWindowFixture.h"
#include "ModalDialogUser.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnMlRegister.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

using zenttest::FileBytes;

// Closing the main window while a screen editor holds an edit: the main
// window's save question is the only one, its answer holds for the editors
// too, and the program either ends whole or stays whole.
class TestMainWindowClose : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString m_casa;
    int m_quits = 0;
    // Windows still on screen after the program's end asked them to close.
    QStringList m_leftOpen;

    static int buttonsIn(const QString &file) { return int(FileBytes(file).count("<BOTAO ")); }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        m_casa = sampleProjectFile(QStringLiteral("Casa"));
        openProjectFile(SampleProjectBuilder::newProject(QStringLiteral("Sala")).name(QStringLiteral("Casa")).project(),
                        m_casa);
        form().show();
        m_quits = 0;
        m_leftOpen.clear();
        // The program's end as the application does it once the main window
        // has closed: every other window is asked to close, and one that
        // refuses keeps the program running without its main window.
        m_windows->setQuit([this] {
            ++m_quits;
            QApplication::closeAllWindows();
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window != &form() && window->isVisible())
                    m_leftOpen << QString::fromLatin1(window->metaObject()->className());
            }
        });
    }
    void cleanup() { stopMainWindow(); }

    void closeWithAnEditedEditor_data()
    {
        QTest::addColumn<bool>("projectSaved");
        QTest::addColumn<int>("answer");
        QTest::newRow("Não") << false << int(MessageService::No);
        QTest::newRow("Sim") << false << int(MessageService::Yes);
        QTest::newRow("Cancelar") << false << int(MessageService::Cancel);
        // The project counts as saved, yet the editor holds an edit the
        // model has not taken: the main window asks all the same.
        QTest::newRow("project saved, Não") << true << int(MessageService::No);
        QTest::newRow("project saved, Sim") << true << int(MessageService::Yes);
        QTest::newRow("project saved, Cancelar") << true << int(MessageService::Cancel);
    }
    void closeWithAnEditedEditor()
    {
        QFETCH(bool, projectSaved);
        QFETCH(int, answer);
        QPointer<TFormPocket> editor = openFirstScreen();
        QVERIFY(editor);
        editor->ActivateDesigner();
        QVERIFY(create(editor, 0, QPoint(8, 8), QPoint(64, 48)));
        QVERIFY(editor->Modified());
        if (projectSaved)
            form().MarkProjectSaved();
        QVERIFY(form().TimerAutoSave()->isActive());
        QWidget *tree = form().Peers().FormMenu;
        QWidget *inspector = form().DsnInspector()->Window();
        QVERIFY(tree && tree->isVisible());
        QVERIFY(inspector && inspector->isVisible());
        const QByteArray before = FileBytes(m_casa);
        const int buttonsBefore = buttonsIn(m_casa);

        m_messages->answers = {answer};
        const bool closed = form().close();

        // One question, the main window's; the editor asks nothing of its own.
        QCOMPARE(m_messages->texts(), QStringList{TForm1::SaveQuestionText});
        if (answer == MessageService::Cancel) {
            QVERIFY(!closed);
            QCOMPARE(m_quits, 0);
            QVERIFY(form().isVisible());
            QVERIFY(tree->isVisible());
            QVERIFY(inspector->isVisible());
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor.data()});
            QVERIFY(editor->Modified());
            QCOMPARE(controlsOf(editor).size(), 1);
            QVERIFY(form().ProjectModified());
            QVERIFY(form().TimerAutoSave()->isActive());
            QCOMPARE(FileBytes(m_casa), before);
            return;
        }

        QVERIFY(closed);
        QVERIFY(!form().isVisible());
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_leftOpen, QStringList());
        QCOMPARE(m_messages->shown.size(), 1);
        QVERIFY(form().Context().openScreens().isEmpty());
        QVERIFY(!editor || !editor->isVisible());
        // Nothing is saved once the program ends.
        QVERIFY(!form().TimerAutoSave()->isActive());
        if (answer == MessageService::No)
            QCOMPARE(FileBytes(m_casa), before);
        else
            QCOMPARE(buttonsIn(m_casa), buttonsBefore + 1);
    }

    // The main window's close box pressed while the user works in an editor
    // (the press makes the main window the active one), the question on the
    // screen: after "Cancelar" the editor is the active window again, its
    // design tools and its selection with it.
    void cancelledQuitGivesTheEditorBack()
    {
        form().SetMessageService(std::make_shared<ThemedMessageService>(&form()));
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        QPointer<TFormPocket> editor = openFirstScreen();
        QVERIFY(editor);
        editor->ActivateDesigner();
        TScreenControl *button = create(editor, 0, QPoint(8, 8), QPoint(64, 48));
        QVERIFY(button);
        editor->Register()->SelectOnly(button);
        QTRY_VERIFY((editor->activateWindow(), QApplication::activeWindow() == editor));
        QTRY_VERIFY((form().activateWindow(), QApplication::activeWindow() == &form()));

        ModalDialogUser user;
        user.arm([](QDialog &box) {
            for (QAbstractButton *b : box.findChildren<QAbstractButton *>()) {
                if (b->text() == QStringLiteral("Cancelar"))
                    b->click();
            }
        });
        QVERIFY(!form().close());
        QVERIFY(user.met);
        QVERIFY2(user.active, qPrintable(user.title));
        QCOMPARE(m_quits, 0);
        QVERIFY(form().isVisible());
        QVERIFY(editor && editor->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor.data()));
        QVERIFY(editor->InspectorActive());
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{button});
    }

    // No edit anywhere: no question, and everything closes.
    void closeWithAnUneditedEditor()
    {
        QPointer<TFormPocket> editor = openFirstScreen();
        QVERIFY(editor);
        editor->SaveChanges();
        form().MarkProjectSaved();
        const QByteArray before = FileBytes(m_casa);

        QVERIFY(form().close());
        QVERIFY(m_messages->shown.isEmpty());
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_leftOpen, QStringList());
        QVERIFY(form().Context().openScreens().isEmpty());
        QCOMPARE(FileBytes(m_casa), before);
    }
};

ZENT_TEST_MAIN_GUI(TestMainWindowClose)
#include "tst_mainwindow_close.moc"
