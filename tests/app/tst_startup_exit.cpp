/*
 * Tests start-up and the end of the run through the program's own windows. Each test builds
 * ApplicationWindows through makeWindows, calls start with a port and an address, and then checks
 * what was told and what is visible. makeWindows puts in a watching message service, a modal
 * runner that returns at once, and a quit hook that only counts. The watching service records, at
 * each message, the visible top-level windows and whether the placement timer ran, so a test can
 * show that nothing could open over a message. init clears the program settings; cleanup drops the
 * windows before the message service.
 */
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "ZentTest.h"
#include "ScriptedMessageService.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Inicial.h"
#include "app/Form_Projeto.h"
#include "app/Form_Main.h"
#include "delivery/forms/Form_LogErros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace {

// Keeps, with every message, whether anything could open over it: the
// windows then shown and whether the placement timer (which opens the start
// dialog) was running.
class WatchingMessageService : public ScriptedMessageService {
public:
    explicit WatchingMessageService(TForm1 *form)
        : m_form(form)
    {
    }

    void notify(const QString &caption, const QString &text, Icon icon) override
    {
        // The base class records the message first. Each call then appends one entry to both
        // lists, so with the base appending one entry per call, windowsShown[i] and
        // placementRunning[i] describe the moment of the i-th message.
        ScriptedMessageService::notify(caption, text, icon);
        QStringList visible;
        // Only visible top-level windows count, named by their Qt class name; an empty list means
        // nothing was on screen.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                visible << window->metaObject()->className();
        }
        windowsShown << visible;
        placementRunning << m_form->Timer1()->isActive();
    }

    QList<QStringList> windowsShown;
    QList<bool> placementRunning;

private:
    TForm1 *m_form;
};

// The path comes from the ZENTSCREEN_REGISTRY environment variable, which these tests use as the
// settings file.
void writeSettingsFile(const QByteArray &content)
{
    zenttest::WriteFile(qEnvironmentVariable("ZENTSCREEN_REGISTRY"), content);
}

} // namespace

// Start-up and the end of the run, through the program's windows as the
// program makes them.
class TestStartupExit : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void portInUseIsToldAloneAndStartEnds();
    void startShowsTheMainWindowThenTheStartDialog();
    void unreadableSettingsAreToldOnceAtStart();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();

private:
    void makeWindows();

    std::unique_ptr<ApplicationWindows> m_windows;
    std::shared_ptr<WatchingMessageService> m_messages;
    int m_quits = 0;
};

void TestStartupExit::init()
{
    zenttest::NoProgramSettings();
    m_quits = 0;
}

void TestStartupExit::cleanup()
{
    m_windows.reset();
    m_messages.reset();
}

void TestStartupExit::makeWindows()
{
    // The scheme is read before the windows exist because their constructor takes it.
    const int scheme = ReadStartupColorScheme(QCoreApplication::applicationFilePath());
    m_windows = std::make_unique<ApplicationWindows>(scheme);
    TForm1 &form = m_windows->form1();
    m_messages = std::make_shared<WatchingMessageService>(&form);
    form.SetMessageService(m_messages);
    // The start dialog would wait for a person; here it only counts.
    form.SetModalRunner([](QDialog &) { return 0; });
    // The hook stands in for ending the application; m_quits counts its calls so the close test
    // can expect 0 or 1.
    m_windows->setQuit([this] { ++m_quits; });
}

void TestStartupExit::portInUseIsToldAloneAndStartEnds()
{
    QUdpSocket other;
    // Port 0 lets the system pick a free port, and DontShareAddress keeps it exclusive, so a start
    // on that same port must fail.
    QVERIFY(other.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    makeWindows();

    QVERIFY(!m_windows->start(other.localPort(), QHostAddress::LocalHost));

    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(m_messages->shown[0].caption, QStringLiteral("ZentVantix Screen"));
    QVERIFY(!m_messages->shown[0].text.isEmpty());
    // Nothing was open or about to open while the message showed.
    QCOMPARE(m_messages->windowsShown[0], QStringList());
    QCOMPARE(m_messages->placementRunning[0], false);
    // ... nor after it: the program ends from here.
    TForm1 &form = m_windows->form1();
    QVERIFY(!form.isVisible());
    QVERIFY(!form.Timer1()->isActive());
    QVERIFY(!form.Peers().FormInicial->isVisible());
}

void TestStartupExit::startShowsTheMainWindowThenTheStartDialog()
{
    makeWindows();
    // Port 0 lets start take any free port, so this run cannot clash with another.
    QVERIFY(m_windows->start(0, QHostAddress::LocalHost));
    TForm1 &form = m_windows->form1();
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(form.isVisible());
    // The placement timer runs and opens the start dialog.
    QVERIFY(form.Timer1()->isActive());
    QCOMPARE(form.Timer1()->interval(), TForm1::PlacementDelayMs);
}

void TestStartupExit::unreadableSettingsAreToldOnceAtStart()
{
    // The content is not a valid settings file; start must tell this once and leave the bytes
    // untouched.
    writeSettingsFile("this is not a settings file\n");
    makeWindows();
    QVERIFY(m_windows->start(0, QHostAddress::LocalHost));

    QCOMPARE(m_messages->shown.size(), 1);
    const QString text = m_messages->shown[0].text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(qEnvironmentVariable("ZENTSCREEN_REGISTRY"))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("apague-o")), qPrintable(text));
    // The message came before the placement timer started, so the start dialog could not cover it.
    QCOMPARE(m_messages->placementRunning[0], false);
    // The program goes on, and the file is left as it was.
    TForm1 &form = m_windows->form1();
    QVERIFY(form.isVisible());
    QVERIFY(form.Timer1()->isActive());
    QFile file(qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("this is not a settings file\n"));
}

void TestStartupExit::closingTheMainWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("verificationOpen");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("quits");
    // Columns are the verification window shown, unsaved changes, the answer to the save question,
    // and the expected quit count. "Cancel" keeps the main window visible and does not quit; "No"
    // drops the changes and quits.
    QTest::newRow("nothing else open") << false << false << 0 << 1;
    QTest::newRow("verification window open") << true << false << 0 << 1;
    QTest::newRow("changes dropped, verification window open") << true << true << int(MessageService::No) << 1;
    QTest::newRow("close cancelled") << true << true << int(MessageService::Cancel) << 0;
}

void TestStartupExit::closingTheMainWindowEndsTheProgram()
{
    QFETCH(bool, verificationOpen);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(int, quits);
    makeWindows();
    QVERIFY(m_windows->start(0, QHostAddress::LocalHost));
    TForm1 &form = m_windows->form1();
    // Stopping the timer keeps the start dialog from opening during the close.
    form.Timer1()->stop();
    TLogErros *verification = form.Peers().LogErros;
    QVERIFY(verification);
    // The verification window has no parent, so the close leaves its visibility as the row set it.
    QVERIFY(!verification->parentWidget());
    if (verificationOpen)
        verification->show();
    if (modified)
        form.MarkProjectModified();
    // Only one answer is scripted; rows without changes ask nothing.
    m_messages->answers = {answer};

    form.close();

    QCOMPARE(m_quits, quits);
    QCOMPARE(form.isVisible(), quits == 0);
    QCOMPARE(verification->isVisible(), verificationOpen);
}

ZENT_TEST_MAIN_GUI(TestStartupExit)
#include "tst_startup_exit.moc"
