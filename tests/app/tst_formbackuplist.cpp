/*
 * Tests the window that lists a project's backup files and reverts to one of them. Each test gets
 * its own backup folder, filled by init with valid, malformed and unrelated names. Most tests
 * build the window through preparedWindow, which wires in a scripted message service, a step
 * counter and a revert callback that records its calls into the fixture's fields. Those fields are
 * reset for each prepared window, so a test reads only what its own window did: the grid rows, the
 * texts shown, the files handed over and the steps waited.
 */
#include "ScriptedMessageService.h"
#include "ZentTest.h"

#include "app/Form_BackupList.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <stdexcept>

class TestFormBackupList : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A backup folder named after the running test function, set by init, so each test lists only
    // the files made for it.
    QString m_folder;

    // Creates an empty file under the backup folder, making any subfolders in its name first.
    void touch(const QString &name)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // One call of the revert callback: the object it came from and the file path it was given.
    struct Revert {
        QObject *sender = nullptr;
        QString file;
    };

    // What the prepared window of the running test showed, reverted and waited.
    std::shared_ptr<ScriptedMessageService> m_messages;
    QList<Revert> m_reverts;
    // Counts the calls of the step-wait hook set in preparedWindow.
    int m_waits = 0;

    // The window as the main window prepares it for "Reverter Backup".
    std::unique_ptr<TFormBackupList> preparedWindow()
    {
        // A fresh message service and cleared records for each window, so counts from an earlier
        // window never carry over.
        auto window = std::make_unique<TFormBackupList>();
        m_messages = std::make_shared<ScriptedMessageService>();
        m_reverts.clear();
        m_waits = 0;
        window->SetMessageService(m_messages);
        window->SetStepWait([this] { ++m_waits; });
        window->SetColorScheme(SchemeBlue);
        // With the test mode off, the folder listing button is hidden, as startsAsCreated checks.
        window->SetInTest(TFormBackupList::bTestOFF);
        window->SetSteps(7);
        window->SetCloseIfLoad(true);
        // Records each revert and reports success. Tests that need a failure replace this
        // callback.
        window->SetOnSelectedBackupFile([this](QObject *sender, const QString &file) {
            m_reverts.append({sender, file});
            return true;
        });
        // Setting the folder is what fills the grid, so it is done last.
        window->SetPastaDeBackUps(m_folder);
        return window;
    }

    // Returns the three texts of row r: the date, the time and the full path.
    static QStringList row(const QTableWidget *grid, int r)
    {
        return {grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text()};
    }

private slots:
    void init()
    {
        // The temporary directory is shared by all tests, so each test's folder sits under its own
        // function name.
        m_folder = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction())
                   + QStringLiteral("/Minha_Casa/backup");
        // Makes two valid names, one with the .ziz extension, one in a subfolder, two whose date
        // or time is a digit short, and a text file.
        touch(QStringLiteral("Minha_Casa_20240305_140709.zif"));
        touch(QStringLiteral("Minha_Casa_20240306_080000.zif"));
        touch(QStringLiteral("Minha_Casa_20240306_080001.ziz"));
        touch(QStringLiteral("velhos/Minha_Casa_20230101_120000.zif"));
        touch(QStringLiteral("Minha_Casa_2024030_140709.zif"));
        touch(QStringLiteral("Minha_Casa_20240305_14070.zif"));
        touch(QStringLiteral("notas.txt"));
    }

    void startsAsCreated()
    {
        TFormBackupList window;
        // A window built directly, without preparedWindow, shows its defaults: test mode on, seven
        // steps, CloseIfLoad off and the text "?".
        QCOMPARE(window.windowTitle(), QStringLiteral("Carregar Backup"));
        QCOMPARE(window.Grid()->columnCount(), 3);
        QCOMPARE(window.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Data"));
        QCOMPARE(window.Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Horário"));
        QCOMPARE(window.Grid()->horizontalHeaderItem(2)->text(), QStringLiteral("Nome do Arquivo"));
        for (int column = 0; column < 3; ++column)
            QCOMPARE(window.Grid()->columnWidth(column), 150);
        QCOMPARE(window.ReverterPara()->text(), QStringLiteral("Reverter Para"));
        QCOMPARE(window.Sair()->text(), QStringLiteral("Sair"));
        QCOMPARE(window.InTest(), TFormBackupList::bTestON);
        QVERIFY(window.ListarPasta()->isVisible());
        QCOMPARE(window.Steps(), 7);
        QVERIFY(!window.CloseIfLoad());
        QCOMPARE(window.MessageText(), QStringLiteral("?"));
        // Steps can also be read as a Qt property.
        QCOMPARE(window.property("Steps").toInt(), 7);

        window.SetInTest(TFormBackupList::bTestOFF);
        QVERIFY(!window.ListarPasta()->isVisible());
    }

    void schemes()
    {
        TFormBackupList window;
        window.SetColorScheme(SchemeSilver);
        QCOMPARE(window.RibbonScheme(), QStringLiteral("Silver"));
        // A code with no known scheme is stored as given, but the ribbon falls back to the Blue
        // scheme.
        window.setProperty("ColorScheme", 123);
        QCOMPARE(window.ColorScheme(), 123);
        QCOMPARE(window.RibbonScheme(), QStringLiteral("Blue"));
    }

    void listsBackupsNewestFirst()
    {
        auto window = preparedWindow();
        const QTableWidget *grid = window->Grid();

        // The grid has four rows: the subfolder's file is listed too, while the names a digit
        // short and the text file are left out.
        QCOMPARE(grid->rowCount(), 4);
        // The subfolder's file comes first. The folder's own files follow from newest down, with
        // the time deciding between the two files of the same day.
        QCOMPARE(row(grid, 0), QStringList({QStringLiteral("01/01/2023"), QStringLiteral("12:00:00"),
                                            m_folder + QStringLiteral("/velhos/Minha_Casa_20230101_120000.zif")}));
        QCOMPARE(row(grid, 1), QStringList({QStringLiteral("06/03/2024"), QStringLiteral("08:00:01"),
                                            m_folder + QStringLiteral("/Minha_Casa_20240306_080001.ziz")}));
        QCOMPARE(row(grid, 2), QStringList({QStringLiteral("06/03/2024"), QStringLiteral("08:00:00"),
                                            m_folder + QStringLiteral("/Minha_Casa_20240306_080000.zif")}));
        QCOMPARE(row(grid, 3), QStringList({QStringLiteral("05/03/2024"), QStringLiteral("14:07:09"),
                                            m_folder + QStringLiteral("/Minha_Casa_20240305_140709.zif")}));

        // The same folder again lists nothing anew; another one does.
        touch(QStringLiteral("Minha_Casa_20250101_000000.zif"));
        // Setting the same folder again keeps the old listing, so the file just made does not
        // show.
        window->SetPastaDeBackUps(m_folder);
        QCOMPARE(grid->rowCount(), 4);
        window->SetPastaDeBackUps(m_folder + QStringLiteral("/velhos"));
        QCOMPARE(grid->rowCount(), 1);
        // A folder that does not exist empties the grid.
        window->SetPastaDeBackUps(m_dir.path() + QStringLiteral("/nada"));
        QCOMPARE(grid->rowCount(), 0);
    }

    void selectingPreparesTheMessageAndRevertHandsOverTheFile()
    {
        auto window = preparedWindow();
        window->show();

        // Selecting a row alone sets the backup file and prepares the success text, before
        // anything is reverted.
        window->Grid()->selectRow(3);
        const QString file = m_folder + QStringLiteral("/Minha_Casa_20240305_140709.zif");
        QCOMPARE(window->ArquivoDeBackup(), file);
        QCOMPARE(window->MessageText(),
                 QStringLiteral("Revertido para o arquivo de backup do dia 05/03/2024 às 14:07:09 horas!"));

        // With CloseIfLoad on, a successful revert hands the file to the callback, shows the
        // prepared text under the "suiDialog" caption and closes the window. The window then
        // forgets the folder, the file and the listing.
        window->ReverterPara()->trigger();

        QCOMPARE(m_reverts.size(), 1);
        QCOMPARE(m_reverts.first().sender, window.get());
        QCOMPARE(m_reverts.first().file, file);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown.first().caption, QStringLiteral("suiDialog"));
        QCOMPARE(m_messages->shown.first().text, window->MessageText());
        QVERIFY(!window->isVisible());
        QVERIFY(window->PastaDeBackUps().isEmpty());
        QVERIFY(window->ArquivoDeBackup().isEmpty());
        QVERIFY(window->Backups().isEmpty());

        // Next opening, no selection: nothing is loaded, the previous text shows.
        window->SetPastaDeBackUps(m_folder);
        // The folder was forgotten, so setting it again lists it anew.
        QCOMPARE(window->Grid()->rowCount(), 4);
        window->show();
        // No row is selected now, so nothing is reverted, yet the text from the last revert is
        // shown again.
        window->ReverterPara()->trigger();
        QCOMPARE(m_reverts.size(), 1);
        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown.last().text,
                 QStringLiteral("Revertido para o arquivo de backup do dia 05/03/2024 às 14:07:09 horas!"));
    }

    void revertWithoutSelectionShowsTheFirstText()
    {
        auto window = preparedWindow();
        window->SetCloseIfLoad(false);
        window->show();

        window->ReverterPara()->trigger();

        QVERIFY(m_reverts.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
        // With no selection ever made, the text shown is the initial "?" and the window stays
        // open.
        QCOMPARE(m_messages->shown.first().text, QStringLiteral("?"));
        QVERIFY(window->isVisible());
    }

    void vanishedFileLoadsNothing()
    {
        auto window = preparedWindow();
        window->Grid()->selectRow(0);
        // The selected file is deleted before reverting, so the callback must not be called,
        // though one message is still shown.
        QVERIFY(QFile::remove(window->ArquivoDeBackup()));

        window->ReverterPara()->trigger();

        QVERIFY(m_reverts.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void failedRevertIsNotAnnouncedAsDone_data()
    {
        QTest::addColumn<bool>("raises");
        QTest::newRow("refused") << false;
        QTest::newRow("raised") << true;
    }

    void failedRevertIsNotAnnouncedAsDone()
    {
        QFETCH(bool, raises);
        auto window = preparedWindow();
        // The callback either refuses by returning false or throws, and neither may be reported as
        // a finished revert.
        window->SetOnSelectedBackupFile([raises](QObject *, const QString &) -> bool {
            if (raises)
                throw std::runtime_error("arquivo corrompido");
            return false;
        });
        window->Grid()->selectRow(1);

        window->ReverterPara()->trigger();

        for (const auto &shown : m_messages->shown)
            QVERIFY(!shown.text.startsWith(QStringLiteral("Revertido")));
        // A refusal shows nothing, while an exception shows one message that carries its text.
        QCOMPARE(m_messages->shown.size(), raises ? 1 : 0);
        if (raises)
            QVERIFY(m_messages->shown.first().text.contains(QStringLiteral("arquivo corrompido")));
    }

    void progressNeverPassesSteps()
    {
        auto window = preparedWindow();
        QCOMPARE(window->ProgressBar()->maximum(), 7);
        QCOMPARE(window->ProgressBar()->value(), 0);

        // Ten steps run against a maximum of seven: the bar stops at seven, while the wait hook
        // still runs on every step.
        for (int i = 0; i < 10; ++i)
            window->Step();

        QCOMPARE(window->ProgressBar()->value(), 7);
        QCOMPARE(m_waits, 10);
        // Changing the step count resets the bar to zero under its new maximum.
        window->SetSteps(3);
        QCOMPARE(window->ProgressBar()->maximum(), 3);
        QCOMPARE(window->ProgressBar()->value(), 0);
    }

    void sairClosesAndForgetsTheListing()
    {
        auto window = preparedWindow();
        window->show();
        window->Grid()->selectRow(0);
        const QString message = window->MessageText();

        // Leaving forgets the folder and the file but keeps the message text, reverts nothing and
        // shows no message.
        window->Sair()->trigger();

        QVERIFY(!window->isVisible());
        QVERIFY(window->PastaDeBackUps().isEmpty());
        QVERIFY(window->ArquivoDeBackup().isEmpty());
        QCOMPARE(window->MessageText(), message);
        QVERIFY(m_reverts.isEmpty());
        QVERIFY(m_messages->shown.isEmpty());
    }
};

ZENT_TEST_MAIN_GUI(TestFormBackupList)
#include "tst_formbackuplist.moc"
