#include "MainWindowFixture.h"
#include "ModalDialogUser.h"
#include "RecordingShellLauncher.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "core/files/ZippedProject.h"
#include "core/project/ProjectSession.h"
#include "delivery/forms/Form_LogErros.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/PngExtButton.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/ShellLauncher.h"

#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A desktop where nothing opens a folder: every target is kept and refused.
class RefusingShellLauncher : public ShellLauncher {
public:
    QStringList asked;
    bool open(const QString &target) override
    {
        asked << target;
        return false;
    }
};

// The first question in the program's own box, shown and answered "Sim" by
// its user; the later ones answered "Não" without a box.
class FirstQuestionInABox : public MessageService {
public:
    explicit FirstQuestionInABox(QWidget *parent)
        : m_box(parent)
    {
    }
    bool asked = false;
    // The window the box was shown above.
    QPointer<QWidget> boxOwner;
    int ask(const QString &caption, const QString &text, Buttons buttons, Icon icon) override
    {
        if (std::exchange(asked, true))
            return No;
        ModalDialogUser user;
        user.arm([this](QDialog &box) {
            boxOwner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
            for (QPushButton *answer : box.findChildren<QPushButton *>()) {
                if (answer->text() == QStringLiteral("Sim"))
                    answer->click();
            }
        });
        return m_box.ask(caption, text, buttons, icon);
    }
    void notify(const QString &caption, const QString &text, Icon icon) override
    {
        m_box.notify(caption, text, icon);
    }

private:
    ThemedMessageService m_box;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Steps that take more than a moment on a large project show the busy
// pointer and their progress; a folder command that cannot open its
// folder says so.
class TestLongWorkFeedback : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString m_casa;

    QList<Qt::CursorShape> m_pointers;
    void notePointer()
    {
        const QCursor *pointer = QGuiApplication::overrideCursor();
        m_pointers << (pointer ? pointer->shape() : Qt::ArrowCursor);
    }
    // Notes the pointer whenever the bar moves forward.
    void watchBar(QProgressBar *bar, QObject *context)
    {
        connect(bar, &QProgressBar::valueChanged, context, [this](int value) {
            if (value > 0)
                notePointer();
        });
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().Peers().FormBackupList->SetMessageService(m_messages);
        m_casa = openPicturedSampleProject();
        m_pointers.clear();
    }
    void cleanup() { stopMainWindow(); }

    // The pointer is noted from inside each step: where the verification
    // window's bar moves (the compile, and the resolving of Save As), at the
    // revert's steps, where an archive is read (Open).
    void longStepsShowTheBusyPointer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Salvar Como...") << "saveas";
        QTest::newRow("Compilar e Simular") << "simulate";
        QTest::newRow("Compilar com Debug") << "debug";
        QTest::newRow("Reverter Backup") << "revert";
        QTest::newRow("Abrir compactado") << "unpack";
    }
    void longStepsShowTheBusyPointer()
    {
        QFETCH(QString, command);
        QObject watch;
        TLogErros *verification = form().Peers().LogErros;
        watchBar(verification->ProgressBar(), &watch);

        if (command == QLatin1String("saveas")) {
            form().MarkProjectModified();
            connect(&form().Session(), &ProjectSession::modifiedChanged, &watch, [this] { notePointer(); });
            m_files->answers = {m_dir->filePath(u"Obras/Nova"_s)};
            form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
            QCOMPARE(form().Folders().ProjectFile, m_dir->filePath(u"Obras/Nova/Nova.zif"_s));
        } else if (command == QLatin1String("simulate")) {
            form().RibbonItems().ToolButton1->trigger();
            QCOMPARE(m_shown, QStringList{u"TFormSimulando"_s});
        } else if (command == QLatin1String("debug")) {
            form().RibbonItems().dxBarLargeButtonDebugView->trigger(); // down
            form().RibbonItems().ToolButton1->trigger();
            QVERIFY(verification->isVisible());
            verification->TimerCompilarTimer(); // what its timer runs once it shows
            QCOMPARE(verification->ProgressBar()->value(), verification->ProgressBar()->maximum());
            verification->close();
        } else if (command == QLatin1String("revert")) {
            form().RibbonItems().dxBarButtonSave->trigger(); // a backup to revert to
            TFormBackupList *browser = form().Peers().FormBackupList;
            // Each of its steps waits a moment; the backup is read into the model.
            browser->SetStepWait([this] { notePointer(); });
            connect(&form().Session(), &ProjectSession::modelReplaced, &watch, [this] { notePointer(); });
            QTimer::singleShot(0, browser, [browser] {
                browser->Grid()->setCurrentCell(0, 0);
                browser->ReverterParaClick();
            });
            form().RibbonItems().dxBarLargeButtonCarregarBackup->trigger();
            // The bar ends full.
            QCOMPARE(browser->ProgressBar()->value(), browser->ProgressBar()->maximum());
        } else {
            form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
            form().RibbonItems().dxBarButtonSave->trigger();
            m_pointers.clear();
            connect(&form().Peers().FormCompactar->Zip(), &ZippedProject::UnpackProgress, &watch,
                    [this] { notePointer(); });
            m_files->answers = {QFileInfo(m_casa).absolutePath() + u"/Casa.ziz"_s};
            form().RibbonItems().dxBarButtonOpen->trigger();
            QVERIFY(m_messages->texts().last().startsWith(u"Processo de descompactação concluído!"_s));
        }

        QVERIFY(!m_pointers.isEmpty());
        QCOMPARE(m_pointers, QList<Qt::CursorShape>(m_pointers.size(), Qt::WaitCursor));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The pack window is on screen with its caption, and painted as its
    // bars move, while every save, Save As and compile packs.
    void packWindowShowsWhileItWorks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Salvar") << "save";
        QTest::newRow("Salvar Como...") << "saveas";
        QTest::newRow("Compilar e Simular") << "simulate";
    }
    void packWindowShowsWhileItWorks()
    {
        QFETCH(QString, command);
        form().show();
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        TFormCompactar *zip = form().Peers().FormCompactar;
        PaintCounter painted;
        zip->Panel()->installEventFilter(&painted);

        struct Seen {
            bool exposed;
            QString caption;
            int paints;
            int total;
        };
        QList<Seen> seen;
        QObject watch;
        connect(&zip->Zip(), &ZippedProject::PackProgress, &watch, [&] {
            QWindow *window = zip->windowHandle();
            seen.append({zip->isVisible() && window && window->isExposed(), zip->windowTitle(), painted.paints,
                         zip->suiProgressBarTodo()->value()});
        });

        if (command == QLatin1String("save")) {
            form().MarkProjectModified();
            form().RibbonItems().dxBarButtonSave->trigger();
        } else if (command == QLatin1String("saveas")) {
            m_files->answers = {m_dir->filePath(u"Obras/Nova"_s)};
            form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
        } else {
            form().RibbonItems().ToolButton1->trigger();
        }

        QVERIFY(seen.size() >= 2);
        for (const Seen &s : seen) {
            QVERIFY(s.exposed);
            QVERIFY(!s.caption.isEmpty());
        }
        // Painted before the first entry, and again as the bars moved.
        QVERIFY(seen.first().paints > 0);
        QVERIFY(seen.last().paints > seen.first().paints);
        QCOMPARE(seen.last().total, 100);
        QVERIFY(!zip->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // "Sim" to the save question before "Novo" or "Abrir" packs the project
    // while the question's box has just closed: the pack window belongs to
    // the main window, stays the active window for the whole pack, and the
    // closed box hands nothing back over it.
    void packWindowStaysOnTopAfterAQuestion_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Novo") << "new";
        QTest::newRow("Abrir") << "open";
    }
    void packWindowStaysOnTopAfterAQuestion()
    {
        QFETCH(QString, command);
        form().show();
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().MarkProjectModified();
        auto questions = std::make_shared<FirstQuestionInABox>(&form());
        form().SetMessageService(questions);
        TFormCompactar *zip = form().Peers().FormCompactar;
        QList<QWidget *> active;
        QList<QWindow *> owners;
        QObject watch;
        connect(&zip->Zip(), &ZippedProject::PackProgress, &watch, [&] {
            active << QApplication::activeWindow();
            owners << zip->windowHandle()->transientParent();
        });

        if (command == QLatin1String("new")) {
            form().RibbonItems().dxBarButtonNew->trigger();
        } else {
            m_files->answers = {m_casa};
            form().RibbonItems().dxBarButtonOpen->trigger();
        }

        QVERIFY(questions->asked);
        QVERIFY(QFile::exists(QFileInfo(m_casa).absolutePath() + u"/Casa.ziz"_s));
        // A kind of window whose owner the window system is told.
        QVERIFY(zip->windowType() == Qt::Dialog || zip->windowType() == Qt::Tool);
        QVERIFY(active.size() >= 2);
        QCOMPARE(owners, QList<QWindow *>(owners.size(), form().windowHandle()));
        QCOMPARE(active, QList<QWidget *>(active.size(), zip));
    }

    // The start dialog's "Abrir Projeto" on an archive whose project file
    // changed since: the replace question opens above the unpack window
    // and, answered "Sim", gives it back the activation; the unpack window
    // stays above the start dialog, the active window, while the files are
    // restored, and nothing else is worked in meanwhile.
    void unpackWindowStaysAboveTheStartDialog()
    {
        form().show();
        QVERIFY(form().PackZippedProject(m_casa));
        const QString archive = QFileInfo(m_casa).absolutePath() + u"/Casa.ziz"_s;
        QVERIFY(QFile::exists(archive));
        QFile changed(m_casa);
        QVERIFY(changed.open(QIODevice::Append));
        changed.write("<!-- mudado -->\n");
        changed.close();
        auto questions = std::make_shared<FirstQuestionInABox>(&form());
        form().SetMessageService(questions);
        TFormInicial &start = inicial();
        start.SetMessageService(m_messages);
        start.SetFileChooser(m_files);
        m_files->answers = {archive};
        TFormCompactar *zip = form().Peers().FormCompactar;
        QList<QWidget *> active;
        QList<QWindow *> owners;
        QObject watch;
        connect(&zip->Zip(), &ZippedProject::FileRestored, &watch, [&] {
            active << QApplication::activeWindow();
            owners << zip->windowHandle()->transientParent();
        });
        // The start dialog as the program shows it, its words "Abrir Projeto"
        // clicked once it waits for its user.
        form().SetModalRunner([](QDialog &dialog) { return dialog.exec(); });
        QTimer::singleShot(0, &start, [&start] {
            QWidget *words = start.AbrirProjetoButton()->CaptionLabel();
            QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(6, words->height() / 2));
        });
        form().Timer1Timer();

        QVERIFY(questions->asked);
        QCOMPARE(questions->boxOwner.data(), static_cast<QWidget *>(zip));
        QVERIFY(zip->isModal());
        QVERIFY(!active.isEmpty());
        QCOMPARE(active, QList<QWidget *>(active.size(), zip));
        QCOMPARE(owners, QList<QWindow *>(owners.size(), start.windowHandle()));
        QCOMPARE(start.result(), int(QDialog::Accepted));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
    }

    // On a desktop where nothing opens folders, each "Pasta de..." command
    // says so and names its folder. Paths are within the test's folder.
    void folderCommandThatCannotOpenSaysSo_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("told"); // %1: the temporary folder
        const QString cannot = u"Não foi possível abrir a pasta \"%1/"_s;
        QTest::newRow("Pasta de Sons") << "dxBarLargeButton2" << "SoundsDir" << "casa/Sons" << "casa/Sons"
                                       << cannot + u"casa/Sons\" (Pasta de Sons)."_s;
        QTest::newRow("Pasta de Imagens") << "dxBarLargeButtonPastaImagens" << "ImagesDir" << "casa/Imagens"
                                          << "casa/Imagens" << cannot + u"casa/Imagens\" (Pasta de Imagens)."_s;
        QTest::newRow("Pasta de Templates") << "dxBarLargeButtonPastaTemplates" << "TemplatesDir" << "casa/T"
                                            << "casa/T" << cannot + u"casa/T\" (Pasta de Templates)."_s;
        QTest::newRow("Pasta de Projetos") << "dxBarLargeButtonPastaProjetos" << "DirProjetos" << "casa/P"
                                           << "casa/P" << cannot + u"casa/P\" (Pasta de Projetos)."_s;
        QTest::newRow("Pasta do Projeto Atual")
            << "dxBarLargeButtonPastaAtual" << "ultimo" << "casa/P/Sala/Sala.zif" << "casa/P/Sala/"
            << cannot + u"casa/P/Sala/\" (Pasta do Projeto Atual)."_s;
        QTest::newRow("no folder set") << "dxBarLargeButton2" << "SoundsDir" << "" << ""
                                       << "Não há pasta definida para \"Pasta de Sons\".";
    }
    void folderCommandThatCannotOpenSaysSo()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, folder);
        QFETCH(QString, told);
        const QString root = m_dir->path();
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(root + u'/' + folder));
            folder = root + u'/' + folder;
        }
        store().WriteSetting(setting, value.isEmpty() ? value : root + u'/' + value);
        auto shell = std::make_shared<RefusingShellLauncher>();
        form().SetShellLauncher(shell);

        auto *command = form().findChild<RibbonAction *>(objectName);
        QVERIFY(command);
        command->trigger();

        QCOMPARE(shell->asked, folder.isEmpty() ? QStringList() : QStringList{folder});
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, u"suiDialog"_s);
        told = told.contains(u"%1"_s) ? told.arg(root) : told;
        QVERIFY2(m_messages->shown[0].text.startsWith(told.chopped(1)), qPrintable(m_messages->shown[0].text));
    }

    // A desktop whose file opener takes every request, and fails later on
    // its own for a folder that is not there: the command finds the folder
    // missing first, names it and hands nothing to the opener.
    void missingFolderIsNamedThoughTheOpenerAccepts_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value"); // within the temporary folder
        QTest::addColumn<QString>("told");  // %1: the temporary folder
        QTest::newRow("Pasta do Projeto Atual")
            << "dxBarLargeButtonPastaAtual" << "ultimo" << "Apagado/Sala.zif"
            << u"Não foi possível abrir a pasta \"%1/Apagado/\" (Pasta do Projeto Atual): a pasta não existe."_s;
        QTest::newRow("Pasta de Projetos")
            << "dxBarLargeButtonPastaProjetos" << "DirProjetos" << "Projetos"
            << u"Não foi possível abrir a pasta \"%1/Projetos\" (Pasta de Projetos): a pasta não existe."_s;
        QTest::newRow("Pasta de Sons")
            << "dxBarLargeButton2" << "SoundsDir" << "Sons"
            << u"Não foi possível abrir a pasta \"%1/Sons\" (Pasta de Sons): a pasta não existe."_s;
        QTest::newRow("a file in its place")
            << "dxBarLargeButtonPastaImagens" << "ImagesDir" << "arquivo.txt"
            << u"Não foi possível abrir a pasta \"%1/arquivo.txt\" (Pasta de Imagens): o caminho não é uma pasta."_s;
    }
    void missingFolderIsNamedThoughTheOpenerAccepts()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, told);
        const QString root = m_dir->path();
        zenttest::WriteFile(root + u"/arquivo.txt"_s, "não é uma pasta");
        store().WriteSetting(setting, root + u'/' + value);
        auto shell = std::make_shared<RecordingShellLauncher>();
        form().SetShellLauncher(shell);

        form().findChild<RibbonAction *>(objectName)->trigger();

        QCOMPARE(shell->opened, QStringList());
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, u"suiDialog"_s);
        QCOMPARE(m_messages->shown[0].text, told.arg(root));
    }
};

ZENT_TEST_MAIN_GUI(TestLongWorkFeedback)
#include "tst_long_work_feedback.moc"
