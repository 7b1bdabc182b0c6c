#include "MainWindowFixture.h"
#include "ZentTest.h"
#include "RecordingShellLauncher.h"
#include "ScriptedMessageService.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/AutoInstaller.h"
#include "app/Form_Main.h"
#include "app/Form_Sobre.h"
#include "core/settings/RegZentavo.h"
#include "core/update/MakerAddresses.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"

#include <QFile>
#include <QLabel>
#include <QTimer>

using zenttest::ProgramSettings;

class TestMainWindowSchemesHelp : public QObject {
    Q_OBJECT
private slots:
    void init() { zenttest::FreshProgramSettings(); }

    // Each row ties a list entry index to the code stored in settings, the ribbon scheme name and
    // the large image index the list item should then show.
    void pickingASchemeRecoloursAndStores_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("ribbon");
        QTest::addColumn<int>("picture");
        QTest::newRow("Azul") << 0 << 15647140 << "Blue" << 12;
        QTest::newRow("Preto") << 1 << 6908265 << "Black" << 13;
        QTest::newRow("Prata") << 2 << 11906734 << "Silver" << 14;
    }
    void pickingASchemeRecoloursAndStores()
    {
        QFETCH(int, entry);
        QFETCH(int, code);
        // Built from whatever scheme the fresh settings hold, so the click is the only thing that
        // changes the look.
        ApplicationWindows windows(ReadStartupColorScheme(QCoreApplication::applicationFilePath()));
        TForm1 &form = windows.form1();
        form.RibbonItems().EsquemaCoresdxBarListItem->clickEntry(entry);

        QCOMPARE(form.ColorScheme(), code);
        QTEST(form.Ribbon()->scheme(), "ribbon");
        QTEST(form.RibbonItems().EsquemaCoresdxBarListItem->largeImageIndex(), "picture");
        QCOMPARE(form.RibbonItems().EsquemaCoresdxBarListItem->itemIndex(), entry);
        QCOMPARE(form.Peers().AutoInstaller->ColorScheme(), code); // reached through the pusher
        QCOMPARE(ProgramSettings().ReadSetting(QStringLiteral("Color_Scheme")), QString::number(code));

        // The next start takes the stored scheme.
        ApplicationWindows next(ReadStartupColorScheme(QCoreApplication::applicationFilePath()));
        QTEST(next.form1().Ribbon()->scheme(), "ribbon");
        QCOMPARE(next.form1().Peers().FormSobre->ColorScheme(), code);
    }

    // A stored code matching no known scheme is still taken as the form's code (123 stays 123),
    // but the ribbon keeps its "Blue" look.
    void unknownStoredCodeKeepsTheLook()
    {
        ProgramSettings().WriteSetting(QStringLiteral("Color_Scheme"), QStringLiteral("123"));
        ApplicationWindows windows(ReadStartupColorScheme(QCoreApplication::applicationFilePath()));
        QCOMPARE(windows.form1().ColorScheme(), 123);
        QCOMPARE(windows.form1().Ribbon()->scheme(), QStringLiteral("Blue"));
    }

    void aboutBoxShowsNameAndVersion()
    {
        // Passing the code directly skips the settings, so this test does not depend on any stored
        // scheme.
        ApplicationWindows windows(SchemeBlackCode);
        TForm1 &form = windows.form1();
        form.Timer1()->stop(); // the start dialog must not open inside the box's loop
        QString name;
        QString version;
        // A zero-delay timer fires inside the about box's own event loop, reads both labels and
        // closes the box, which is what lets the trigger below return.
        QTimer::singleShot(0, [&] {
            TFormSobre *about = form.Peers().FormSobre;
            name = about->NomeLabel()->text();
            version = about->VersaoLAbel()->text();
            about->close();
        });
        form.RibbonItems().dxBarLargeButtonSobre->trigger();
        QCOMPARE(name, QStringLiteral("Vantix Screen"));
        QCOMPARE(version, QStringLiteral("Versão %1.%2.%3.%4")
                              .arg(ZENT_VERSION_MAJOR)
                              .arg(ZENT_VERSION_MINOR)
                              .arg(ZENT_VERSION_PATCH)
                              .arg(ZENT_VERSION_TWEAK));
        QCOMPARE(form.Peers().FormSobre->ColorScheme(), SchemeBlackCode);
    }

    void installedUpdaterIsStartedWithoutAQuestion()
    {
        // Storing both updater entries makes the updater count as installed; the expected start
        // path is CurrentDir joined with ApplicationName, "/opt/zentavo/" + "ZentUpdater.exe".
        const TRegZentavo updater(ProductZentUpdater, QCoreApplication::applicationFilePath());
        updater.InitProductKeys(ProductZentUpdater);
        updater.WriteSetting(QStringLiteral("ApplicationName"), QStringLiteral("ZentUpdater.exe"));
        updater.WriteSetting(QStringLiteral("CurrentDir"), QStringLiteral("/opt/zentavo/"));

        ApplicationWindows windows(SchemeBlackCode);
        TForm1 &form = windows.form1();
        auto messages = std::make_shared<ScriptedMessageService>();
        form.SetMessageService(messages);
        QStringList started;
        // The stub records each program instead of launching it and reports success.
        form.SetProgramStarter([&](const QString &program) {
            started << program;
            return true;
        });
        form.RibbonItems().dxBarLargeButtonAtualiza->trigger();
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(started, QStringList{QStringLiteral("/opt/zentavo/ZentUpdater.exe")});
    }

    // No updater entries are stored after the reset, so the form asks before downloading; the
    // scripted answer No must leave the installer hidden and nothing started.
    void missingUpdaterAnsweredNoDoesNothing()
    {
        ApplicationWindows windows(SchemeBlackCode);
        TForm1 &form = windows.form1();
        auto messages = std::make_shared<ScriptedMessageService>();
        messages->answers = {MessageService::No};
        form.SetMessageService(messages);
        bool started = false;
        // The flag only turns true if the form calls the starter.
        form.SetProgramStarter([&](const QString &) { return started = true; });
        form.RibbonItems().dxBarLargeButtonAtualiza->trigger();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].caption, QStringLiteral("Download Updater"));
        QVERIFY(!started);
        QVERIFY(!form.Peers().AutoInstaller->isVisible());
    }

    // The five link actions are triggered in a fixed order, and the recorded addresses must match
    // the maker's addresses in that same order.
    void webLinksOpenTheMakersPages()
    {
        ApplicationWindows windows(SchemeBlackCode);
        TForm1 &form = windows.form1();
        auto shell = std::make_shared<RecordingShellLauncher>();
        form.SetShellLauncher(shell);
        const MainRibbonItems &i = form.RibbonItems();
        for (RibbonAction *link : {i.dxBarButtonNossoSite, i.dxBarButtonNossoSistema, i.dxBarButtonDownloads,
                                   i.dxBarButtonTutoriais, i.dxBarLargeButtonCatalogos})
            link->trigger();
        const QString downloads = MakerWebAddress(MakerWebLink::Downloads).toString();
        QCOMPARE(shell->opened, (QStringList{MakerWebAddress(MakerWebLink::Site).toString(),
                                             MakerWebAddress(MakerWebLink::Sistema).toString(),
                                             downloads, MakerWebAddress(MakerWebLink::Tutoriais).toString(),
                                             MakerWebAddress(MakerWebLink::Catalogos).toString()}));
    }

private:
    // Same code as the "Preto" row, so tests that are not about picking a scheme start with a
    // known one.
    static constexpr int SchemeBlackCode = 6908265;
};

ZENT_TEST_MAIN_GUI(TestMainWindowSchemesHelp)
#include "tst_mainwindow_schemes_help.moc"
