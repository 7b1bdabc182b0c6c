#include "FolderSnapshots.h"
#include "MainWindowFixture.h"
#include "ModalDialogUser.h"
#include "RawHttpGet.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "core/files/ZippedProject.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/forms/Form_LogErros.h"
#include "delivery/forms/ErrosFrame.h"
#include "delivery/forms/Form_Simulando.h"
#include "controls/widgets/PNGButton.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "designer/forms/DsnInspector.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnProp.h"
#include "designer/widgets/DsnStage.h"
#include "delivery/server/DiscoveryBeacon.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/AddressWatcher.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowPlacement.h"

#include <QDir>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUdpSocket>

#include <atomic>
#include <thread>

// The Apple and Android commands compile the open project into the device
// file and open their server window with it; with Debug down the
// verification window runs first.
class TestMainWindowDelivery : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void withoutProjectNothingIsCompiled()
    {
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void deliveryOpensTheServerWithTheDeviceFile_data()
    {
        QTest::addColumn<bool>("android");
        QTest::newRow("Android") << true;
        QTest::newRow("Apple Devices") << false;
    }
    void deliveryOpensTheServerWithTheDeviceFile()
    {
        QFETCH(bool, android);
        openSampleProject();
        (android ? form().RibbonItems().dxBarLargeButtonAndroide : form().RibbonItems().ToolButton9)->trigger();

        const QString screenXml = form().Folders().ScreenXmlFile;
        QVERIFY(QFile::exists(screenXml));
        QCOMPARE(m_shown, QStringList{android ? QStringLiteral("TFormAndroidServer")
                                              : QStringLiteral("TFormAppleServer")});
        ScreenServerWindow *server = android ? static_cast<ScreenServerWindow *>(form().Peers().FormAndroidServer.data())
                                             : form().Peers().FormAppleServer.data();
        QCOMPARE(server->PresetFile, screenXml);
        QVERIFY(server->UsePresetFile);
    }

    void simulateRunsTheDeviceModel()
    {
        openSampleProject();
        form().MarkProjectModified();
        m_messages->answers = {MessageService::No};
        form().RibbonItems().ToolButton1->trigger();
        QCOMPARE(m_messages->shown.value(0).text,
                 QStringLiteral("Você deseja salvar as modificações dessa configuração antes de simular?"));
        QCOMPARE(m_shown, QStringList{QStringLiteral("TFormSimulando")});
        const TMenu_Geral &model = form().Peers().FormSimulando->Menus;
        QCOMPARE(model.size(), 1);
        QCOMPARE(model[0].janelas.size(), 1);
        QVERIFY(QFile::exists(form().Folders().ScreenXmlFile));
    }

    // "Compilar e Simular" once more over an earlier compile: at every
    // step of it (the program killed then) the output folder holds a device
    // file only together with every picture and sound of its compile.
    void recompileNeverLeavesADeviceFileBesideSomeOfItsPictures()
    {
        openPicturedSampleProject();
        form().RibbonItems().ToolButton1->trigger();
        const QString output = form().Folders().OutputFolder;
        const QStringList whole = zenttest::FilesBelow(output);
        QVERIFY(whole.contains(QStringLiteral("screen.xml")));
        QVERIFY(whole.size() > 3);

        zenttest::FolderSnapshots snapshots(output);
        form().RibbonItems().ToolButton1->trigger();
        const QList<QStringList> states = snapshots.stop();

        QCOMPARE(m_shown, (QStringList{QStringLiteral("TFormSimulando"), QStringLiteral("TFormSimulando")}));
        int midway = 0;
        for (const QStringList &state : states) {
            if (state.contains(QStringLiteral("screen.xml")))
                QCOMPARE(state, whole);
            else if (!state.isEmpty())
                ++midway;
        }
        QVERIFY(midway > 1); // the clearing was seen step by step
        QCOMPARE(states.last(), whole);
    }

    void debugGoesThroughTheVerificationWindow()
    {
        openSampleProject();
        form().RibbonItems().dxBarLargeButtonDebugView->trigger(); // down
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        QVERIFY(m_shown.isEmpty());
        TLogErros *verification = form().Peers().LogErros;
        QVERIFY(verification->isVisible());
        // Its frame just below the ribbon, centred over the main window
        // (give or take a frame the window system had not drawn yet).
        QCOMPARE(verification->frameGeometry().top(), ScreenBottomOf(form().Ribbon()) + 3);
        QVERIFY(qAbs(verification->frameGeometry().center().x() - form().frameGeometry().center().x()) <= 4);
        const QRect first = verification->geometry();
        const QRect firstFrame = verification->frameGeometry();
        verification->close();

        // Shown again, it comes back at exactly the same place.
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        QVERIFY(verification->isVisible());
        QCOMPARE(verification->geometry(), first);
        QCOMPARE(verification->frameGeometry(), firstFrame);
        verification->close();
    }

    // A device file written but not packed: one box with the packer's own
    // error, on either route.
    void failedPackShowsItsError_data()
    {
        QTest::addColumn<bool>("debug");
        QTest::newRow("straight") << false;
        QTest::newRow("Debug") << true;
    }
    void failedPackShowsItsError()
    {
        QFETCH(bool, debug);
        openSampleProject();
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().Peers().LogErros->SetMessageService(m_messages);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // down
        // A folder where the archive belongs: the pack cannot write it.
        QVERIFY(QDir().mkpath(ZippedProjectArchiveFor(form().Folders().ScreenXmlFile)));
        if (debug)
            form().RibbonItems().dxBarLargeButtonDebugView->trigger();
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        if (debug)
            form().Peers().LogErros->TimerCompilarTimer();

        QVERIFY(QFile::exists(form().Folders().ScreenXmlFile));
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
        const QString text = m_messages->shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("O projeto não foi compactado: ")), qPrintable(text));
        QVERIFY2(text.size() > QStringLiteral("O projeto não foi compactado: ").size(), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("screen.xml não foi gerado")));
        if (debug)
            form().Peers().LogErros->close();
    }

    // A compile that fails on a file tells the system's reason in the
    // message's language: a folder stands where a picture's copy goes.
    void fileFailureIsToldInPortuguese()
    {
        openPicturedSampleProject();
        const QString inTheWay = form().Folders().OutputImagesFolder + QStringLiteral("B.png");
        QVERIFY(QDir().mkpath(inTheWay));
        zenttest::WriteFile(inTheWay + QStringLiteral("/dentro.txt"), "mantida");

        form().RibbonItems().dxBarLargeButtonAndroide->trigger();

        QVERIFY(m_shown.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
        const QString text = m_messages->shown[0].text;
        QVERIFY2(text.contains(inTheWay + QStringLiteral("\": o caminho é uma pasta")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("directory"), Qt::CaseInsensitive), qPrintable(text));
    }

    // The Android command's server window, started as a user would on a
    // computer with no network: it says so, answers a missing path with a
    // plain-text page and keeps its log bounded while a peer floods it.
    void serverWindowStandsAFlood()
    {
        openSampleProject();
        TFormAndroidServer &server = *form().Peers().FormAndroidServer;
        // Loopback only: the server, the beacon and the PC's address.
        QUdpSocket beacon;
        QVERIFY(beacon.bind(QHostAddress::LocalHost, 0));
        server.IdHTTPServer1().setListenAddress(QHostAddress::LocalHost);
        server.TimerTrigger().setDestination(QHostAddress::LocalHost, beacon.localPort());
        server.IdIPWatch1().setAddressSource([] { return AddressWatcher::NoAddress; });
        server.IdIPWatch1().checkNow();
        server.SetCloseDelay(0);
        form().SetModalRunner([](QDialog &dialog) {
            dialog.show();
            return 0;
        });
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        QVERIFY(server.isVisible());

        const quint16 port = deliverysamples::freePort();
        server.EditPort()->setText(QString::number(port));
        server.IniciarButton()->click();
        QVERIFY2(server.IsActive(), qPrintable(server.LastError()));
        QVERIFY(server.NoAddressLabel()->isVisible());
        QCOMPARE(server.AddressLabel()->text(), QStringLiteral("0.0.0.0:%1").arg(port));

        const deliverysamples::HttpReply missing = deliverysamples::rawGet(port, "/%3Cscript%3E.png");
        QCOMPARE(missing.status, 404);
        QVERIFY(missing.headers.contains("Content-Type: text/plain"));

        std::atomic<int> replies{-1};
        std::thread peer([port, &replies] {
            deliverysamples::RawConnection flood(port, "127.0.0.2");
            int got = 0;
            for (int i = 0; i < 2 * ScreenServerWindow::MaxLogLines; ++i) {
                const QByteArray path = "/" + QByteArray::number(i) + QByteArray(i % 20 ? 8 : 15000, 'p');
                if (!flood.send(deliverysamples::getRequest(path)) || flood.readReply().status != 404)
                    break;
                ++got;
            }
            replies = got;
        });
        QTRY_VERIFY_WITH_TIMEOUT(replies >= 0, 60000);
        peer.join();
        QCOMPARE(replies.load(), 2 * ScreenServerWindow::MaxLogLines);
        QTRY_VERIFY(server.Memo1()->document()->lastBlock().text().startsWith(
            QStringLiteral("Arquivo /%1pppppppp OK.").arg(2 * ScreenServerWindow::MaxLogLines - 1)));
        const QTextDocument *log = server.Memo1()->document();
        QVERIFY(log->blockCount() <= ScreenServerWindow::MaxLogLines);
        for (QTextBlock b = log->begin(); b.isValid(); b = b.next())
            QVERIFY(b.text().size() <= ScreenServerWindow::MaxLogLineLength);

        server.FecharButton()->click();
        QVERIFY(!server.IsActive());
    }

    // "Ir para o erro" on a problem of a screen that is not open: its editor
    // opens with the faulty object selected and the project marked modified.
    void goToErrorOpensTheScreen()
    {
        TLogErros &log = verifiedWithAMissingPicture();
        const int screenId = form().MenuR()[0].janelas[0].indice;
        const QList<TItemLogErro *> rows = log.ErrosFrame()->findChildren<TItemLogErro *>();
        QVERIFY(!rows.isEmpty());
        QVERIFY(form().Context().openScreens().isEmpty());
        // The menu tree shows the screen, as the program shows it from the start.
        QVERIFY(form().Peers().FormMenu->ScreenNode(screenId));
        QVERIFY(!form().Peers().FormMenu->ScreenNodeBold(screenId));

        rows.first()->GoToErrorButton()->click();
        QCOMPARE(form().Context().openScreens().size(), 1);
        TFormPocket *editor = form().Context().openScreens().first();
        QCOMPARE(editor->ScreenId(), screenId);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->Modified());
        QVERIFY(form().ProjectModified());
        const QList<TPNGButton *> buttons = editor->Stage()->findChildren<TPNGButton *>();
        QCOMPARE(buttons.size(), 1);
        // Selected the first time, and still when the window system
        // activates the new editor.
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{buttons.first()});
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{buttons.first()});
        QCOMPARE(form().DsnInspector()->PropsReceiver()->Objects(), QList<QWidget *>{buttons.first()});
        // The object was found by its id and name, so nothing was told.
        for (const auto &shown : m_messages->shown)
            QVERIFY(shown.text != QStringLiteral("Não foi possível encontrar o objeto!"));
        QCOMPARE(form().Peers().FormMenu->TreePosition(), (TTreePosition{0, 0, screenId}));
        // Its node in the menu tree is bold, as for any open editor with
        // changes, and the tree points at it.
        QVERIFY(form().Peers().FormMenu->ScreenNodeBold(screenId));
        QCOMPARE(form().Peers().FormMenu->TreeView1()->currentItem(), form().Peers().FormMenu->ScreenNode(screenId));

        // It lives until it is closed, like any other, and is freed then.
        const QPointer<TFormPocket> opened = editor;
        m_messages->answers = {MessageService::No};
        editor->FecharJanelaAction()->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(form().Context().openScreens().isEmpty());
        log.close();
    }

    // "Ir para o erro" on a problem of a screen whose editor is open behind
    // the verification window: the editor is the active window and the
    // keys go to it, moving the object the problem is about.
    void goToErrorMakesTheEditorActive()
    {
        TLogErros &log = verifiedWithAMissingPicture();
        const QList<TItemLogErro *> rows = log.ErrosFrame()->findChildren<TItemLogErro *>();
        QVERIFY(!rows.isEmpty());
        const QPointer<TFormPocket> editor = openFirstScreen();
        QVERIFY(editor);
        QTRY_VERIFY((log.activateWindow(), log.isActiveWindow()));

        QTest::mouseClick(rows.first()->GoToErrorButton(), Qt::LeftButton);

        QVERIFY(editor);
        QCOMPARE(form().Context().openScreens(), QList<TFormPocket *>{editor.data()});
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(editor.data()));
        const QList<TPNGButton *> buttons = editor->Stage()->findChildren<TPNGButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(editor->Register()->Selection(), QList<QWidget *>{buttons.first()});
        const int left = buttons.first()->x();
        QWidget *keys = QApplication::focusWidget();
        QVERIFY(keys && keys->window() == editor);
        QTest::keyClick(keys, Qt::Key_Right);
        QCOMPARE(buttons.first()->x(), left + 1);
        log.close();
    }

    // Verified, then another project takes its place, or the project moves
    // to another folder: the window's rows, its hand-over and its
    // "Executar" go with the project and folder they were made from, and
    // nothing of it acts on the new one (whose folder holds no compile).
    void verificationGoesWithItsProject_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Abrir") << QStringLiteral("open");
        QTest::newRow("a new project") << QStringLiteral("new");
        QTest::newRow("Reverter Backup") << QStringLiteral("revert");
        QTest::newRow("Salvar Como...") << QStringLiteral("saveas");
    }
    void verificationGoesWithItsProject()
    {
        QFETCH(QString, way);
        TLogErros &log = verifiedWithAMissingPicture();
        QVERIFY(!log.ErrosFrame()->Rows().isEmpty());
        QVERIFY(log.ExecutarButton()->isEnabled());

        // Another project, whose first screen has the same id and place.
        ProjectModel other = SampleProjectBuilder::newProject().name(QStringLiteral("Sitio")).project();
        other.menus[0].janelas[0].cor = 0x0000FF;
        const QString file = sampleProjectFile(QStringLiteral("Sitio"));
        writeProject(other, file);
        if (way == QLatin1String("open")) {
            m_files->answers = {file};
            form().RibbonItems().dxBarButtonOpen->trigger();
            QCOMPARE(form().Folders().ProjectFile, file);
        } else if (way == QLatin1String("new")) {
            form().TakeNewProject(file, other);
        } else if (way == QLatin1String("revert")) {
            QVERIFY(form().RevertToBackup(file));
        } else {
            // The chosen name gets a folder of its own.
            m_files->answers = {m_dir->filePath(QStringLiteral("Copia.zif"))};
            form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
            QCOMPARE(form().Folders().ProjectFile, m_dir->filePath(QStringLiteral("Copia/Copia.zif")));
            QVERIFY(!QFile::exists(form().Folders().ScreenXmlFile));
        }
        if (way != QLatin1String("saveas"))
            QCOMPARE(form().MenuR()[0].janelas[0].cor, TColor(0x0000FF));
        form().MarkProjectSaved();

        QVERIFY(!log.isVisible());
        QVERIFY(log.ErrosFrame()->Rows().isEmpty());
        QVERIFY(log.Problems().isEmpty());
        QVERIFY(log.Menus().isEmpty());
        QVERIFY(log.CompiledMenus().isEmpty());
        QVERIFY(!log.ExecutarButton()->isEnabled());
        QSignalSpy executar(&log, &TLogErros::ExecutarRequested);
        log.dxBarLargeButtonBotaoExecutarClick();
        QCOMPARE(executar.count(), 0);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(form().Context().openScreens().isEmpty());
        QVERIFY(!form().ProjectModified());
    }

    // A message opened from the verification window, once answered, leaves
    // that window active again, not the main window.
    void verificationWindowIsActiveAgainAfterItsMessage()
    {
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        TLogErros &log = *form().Peers().LogErros;
        log.SetMessageService(std::make_shared<ThemedMessageService>(&log));
        log.show();
        log.TimerCompilar()->stop(); // no project to compile
        log.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&log));

        ModalDialogUser user;
        user.arm();
        log.SetTarget(64); // no such delivery: the window says so
        QVERIFY(user.met);
        QVERIFY(user.active);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&log));
        log.close();
    }

private:
    void openSampleProject(const TGBotoes &buttons = {})
    {
        ProjectModel model = SampleProjectBuilder::newProject().name(QStringLiteral("Casa")).project();
        model.menus[0].janelas[0].botoes = buttons;
        openProjectFile(model, sampleProjectFile(QStringLiteral("Casa")));
    }

    // The sample whose button "Botao_1" names a missing picture, saved and
    // verified through "Android" with Debug down: the verification window
    // lists the problem.
    TLogErros &verifiedWithAMissingPicture()
    {
        openSampleProject({SampleButton()
                               .at(10, 10, 60, 40)
                               .image(QStringLiteral("falta.png"))
                               .ids(7, 0, 0, QStringLiteral("Botao_1"))});
        form().MarkProjectSaved();
        form().RibbonItems().dxBarLargeButtonDebugView->trigger(); // down
        form().RibbonItems().dxBarLargeButtonAndroide->trigger();
        TLogErros &log = *form().Peers().LogErros;
        log.TimerCompilarTimer();
        return log;
    }
};

ZENT_TEST_MAIN_GUI(TestMainWindowDelivery)
#include "tst_mainwindow_delivery.moc"
