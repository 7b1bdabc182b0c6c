#include "MainWindowFixture.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "core/files/ZippedProject.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>

using zenttest::FileBytes;

// The auto-save's timer fires inside the event loop of whatever question or
// dialog is open. It never saves behind one: it waits until the user is
// done, and then saves only what is still unsaved.
class TestAutoSaveWaits : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString m_casa;
    QString m_sitio;

    // Push buttons in the file: a button the user dropped and then refused
    // to save must never be there.
    static int buttonsIn(const QString &file) { return int(FileBytes(file).count("<BOTAO ")); }

    QStringList backups() const
    {
        return QDir(QFileInfo(m_casa).absolutePath() + QStringLiteral("/backup")).entryList(QDir::Files);
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        m_casa = sampleProjectFile(QStringLiteral("Casa"));
        m_sitio = sampleProjectFile(QStringLiteral("Sitio"));
        writeProject(SampleProjectBuilder::newProject(QStringLiteral("Varanda")).name(QStringLiteral("Sitio")).project(),
                     m_sitio);
        openProjectFile(SampleProjectBuilder::newProject(QStringLiteral("Sala")).name(QStringLiteral("Casa")).project(),
                        m_casa);
        form().show();
    }
    void cleanup()
    {
        m_messages->asked = nullptr;
        stopMainWindow();
    }

    // An editor holds a button dropped on its stage; its close, the main
    // window's close or Open asks to save, and the auto-save comes due
    // while the question is open.
    void waitsForTheSaveQuestion_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("questionStays"); // the window asked about stays open
        QTest::addColumn<bool>("savedAfter");    // the waiting auto-save wrote the file
        QTest::addColumn<bool>("buttonAfter");   // and the dropped button is in it
        // "Não" drops the editor's change; the project is still modified
        // (the editor marked it when it opened), so the save comes, without it.
        QTest::newRow("editor, Não") << "editor" << int(MessageService::No) << false << true << false;
        QTest::newRow("editor, Sim") << "editor" << int(MessageService::Yes) << false << true << true;
        QTest::newRow("editor, Cancelar") << "editor" << int(MessageService::Cancel) << true << true << true;
        // The program ends: nothing is saved after a "Não".
        QTest::newRow("main window, Não") << "main" << int(MessageService::No) << false << false << false;
        QTest::newRow("main window, Cancelar") << "main" << int(MessageService::Cancel) << true << true << true;
        // Open goes on with the other project, which has nothing to save.
        QTest::newRow("open, Não") << "open" << int(MessageService::No) << false << false << false;
    }
    void waitsForTheSaveQuestion()
    {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, questionStays);
        QFETCH(bool, savedAfter);
        TFormPocket *editor = openFirstScreen();
        QVERIFY(editor);
        editor->ActivateDesigner();
        QVERIFY(create(editor, 0, QPoint(8, 8), QPoint(64, 48)));
        QVERIFY(form().ProjectModified());
        const QByteArray before = FileBytes(m_casa);
        const int buttonsBefore = buttonsIn(m_casa);
        const QStringList backupsBefore = backups();

        QStringList asked;
        QList<QByteArray> seenWhileAsked;
        bool waitingWhileAsked = false;
        m_messages->asked = [&](const QString &text) {
            asked << text;
            // Five minutes are up while the user reads the question.
            form().TimerAutoSaveTimer();
            waitingWhileAsked = form().AutoSaveWaiting();
            seenWhileAsked << FileBytes(m_casa);
        };
        m_messages->answers = {answer};
        if (command == QLatin1String("editor")) {
            editor->FecharJanelaAction()->trigger();
        } else if (command == QLatin1String("main")) {
            form().close();
        } else {
            m_files->answers = {m_sitio};
            form().RibbonItems().dxBarButtonOpen->trigger();
        }

        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith(QStringLiteral("Você deseja salvar as modificações")), qPrintable(asked[0]));
        QCOMPARE(seenWhileAsked, QList<QByteArray>{before});
        QVERIFY(waitingWhileAsked);
        // Answered, and nothing was written behind the question.
        QCOMPARE(FileBytes(m_casa), before);
        QCOMPARE(backups(), backupsBefore);
        if (command == QLatin1String("editor"))
            QCOMPARE(editor->isVisible(), questionStays);
        else if (command == QLatin1String("main"))
            QCOMPARE(form().isVisible(), questionStays);

        // The question is over: the auto-save takes its turn.
        QCoreApplication::processEvents();
        QVERIFY(!form().AutoSaveWaiting());
        QCOMPARE(FileBytes(m_casa) != before || backups() != backupsBefore, savedAfter);
        QTEST(buttonsIn(m_casa) > buttonsBefore, "buttonAfter");
        QCOMPARE(form().ProjectModified(), !savedAfter && command == QLatin1String("main"));
        // The timer runs again for the next five minutes, while the program does.
        QCOMPARE(form().TimerAutoSave()->isActive(), form().isVisible());
    }

    // Any dialog of the program holds the auto-save back the same way,
    // whether a script or a person answers it.
    void waitsForAnyDialog_data()
    {
        QTest::addColumn<bool>("scripted");
        QTest::newRow("dialog answered by a script") << true;
        QTest::newRow("modal window on screen") << false;
    }
    void waitsForAnyDialog()
    {
        QFETCH(bool, scripted);
        form().MenuW()[0].nome = QStringLiteral("Copa");
        form().MarkProjectModified();
        const QByteArray before = FileBytes(m_casa);

        if (scripted) {
            bool waitingInside = false;
            QByteArray seenInside;
            m_scripts << [&](QDialog &) {
                form().TimerAutoSaveTimer();
                waitingInside = form().AutoSaveWaiting();
                seenInside = FileBytes(m_casa);
            };
            form().RibbonItems().dxBarLargeButton1->trigger(); // "Configurações de Som"
            QCOMPARE(m_shown.size(), 1);
            QCOMPARE(seenInside, before);
            QVERIFY(waitingInside);
        } else {
            QDialog dialog(&form());
            dialog.setModal(true);
            dialog.show();
            form().TimerAutoSaveTimer();
            QCOMPARE(FileBytes(m_casa), before);
            QVERIFY(form().AutoSaveWaiting());
            QCoreApplication::processEvents();
            QVERIFY(form().AutoSaveWaiting());
            dialog.close();
        }
        QCOMPARE(FileBytes(m_casa), before);

        QCoreApplication::processEvents();
        QVERIFY(!form().AutoSaveWaiting());
        QVERIFY(FileBytes(m_casa).contains("Copa"));
        QVERIFY(!form().ProjectModified());
        QVERIFY(form().TimerAutoSave()->isActive());
    }

    // Coming due in the middle of a save (its pack lets the window system
    // draw the progress window), it waits; the save leaves nothing unsaved,
    // so nothing more is written.
    void waitsForALongStep()
    {
        int backups = 0;
        form().SetClock([&backups] {
            ++backups;
            return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        });
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().MenuW()[0].nome = QStringLiteral("Copa");
        form().MarkProjectModified();
        bool waitingInside = false;
        QObject watch;
        connect(&form().Peers().FormCompactar->Zip(), &ZippedProject::PackProgress, &watch, [&] {
            if (!waitingInside) {
                form().TimerAutoSaveTimer();
                waitingInside = form().AutoSaveWaiting();
            }
        });
        form().RibbonItems().dxBarButtonSave->trigger();
        QVERIFY(waitingInside);
        QCOMPARE(backups, 1);

        QCoreApplication::processEvents();
        QVERIFY(!form().AutoSaveWaiting());
        QCOMPARE(backups, 1);
        QVERIFY(FileBytes(m_casa).contains("Copa"));
        QVERIFY(form().TimerAutoSave()->isActive());
    }

    // Switched off while it waits, it stays off.
    void switchedOffWhileWaiting()
    {
        form().MarkProjectModified();
        const QByteArray before = FileBytes(m_casa);
        m_scripts << [&](QDialog &) {
            form().TimerAutoSaveTimer();
            form().RibbonItems().dxBarLargeButtonAutoSave->trigger(); // off
        };
        form().RibbonItems().dxBarLargeButton1->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!form().AutoSaveWaiting());
        QVERIFY(!form().TimerAutoSave()->isActive());
        QCOMPARE(FileBytes(m_casa), before);
    }
};

ZENT_TEST_MAIN_GUI(TestAutoSaveWaits)
#include "tst_autosave_waits.moc"
