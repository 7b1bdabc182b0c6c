/*
 * Tests the Android and Apple screen-server windows. Each case compiles a sample project into
 * temporary folders, wires a window to loopback with scripted message and file services, and
 * starts it through suiButton2Click. It then checks the labels, the manifest written to the output
 * folder, raw HTTP replies and the discovery beacon. A ServedProject must exist before wire or
 * presetAndroid, because it compiles the project and binds the UDP receiver that the Android
 * beacon is aimed at. Most cases end with suiButton3Click.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "RawHttpGet.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessageService.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/CompileProject.h"
#include "delivery/forms/Form_AndroidServer.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/server/DiscoveryBeacon.h"
#include "delivery/server/FileManifest.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/AddressWatcher.h"
#include "platform/network/PortInUse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <QUdpSocket>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace deliverysamples;

namespace {

// A compiled sample project and a window wired to loopback only: the
// server listens on 127.0.0.1 and the beacon goes to a local receiver.
struct ServedProject {
    // Temporary folders that hold the compiled sample project. The window serves its OutputFolder.
    TempProject place;
    // Records every message box the window asks for in shown, so cases can count boxes and read
    // their text.
    std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
    // Records each file-dialog request in setups and answers from the answers list. With no answer
    // given, the dialog counts as cancelled.
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    // UDP socket that receives the Android beacon; datagrams are read straight from it.
    QUdpSocket receiver;

    // Fills the folders and compiles the sample project into them. qFatal ends the whole run if
    // compiling fails, because no case can work without screen.xml.
    ServedProject()
    {
        placeFiles(place.folders);
        const CompileResult compiled =
            CompileProject(CompileSampleProject(), place.folders, CompileSampleFeedbackTable(), CompileOptions{},
                           nullptr);
        if (!compiled.ok)
            qFatal("sample project did not compile: %s", qPrintable(compiled.error));
        // Port 0 lets the system pick a free port, which presetAndroid reads back with localPort.
        receiver.bind(QHostAddress::LocalHost, 0);
    }

    void wire(ScreenServerWindow &window, quint16 port)
    {
        window.SetMessageService(messages);
        window.SetFileChooser(files);
        window.SetCloseDelay(0);
        window.IdIPWatch1().setAddressSource([] { return u"192.168.0.7"_s; });
        // Applies the fixed address source at once, so the address is known before any start.
        window.IdIPWatch1().checkNow();
        window.IdHTTPServer1().setListenAddress(QHostAddress::LocalHost);
        window.EditPort()->setText(QString::number(port));
    }
    // An Android window as a delivery command leaves it: the device file
    // preset, the beacon aimed at the local receiver.
    void presetAndroid(TFormAndroidServer &window, quint16 port)
    {
        wire(window, port);
        // Aims the beacon at the receiver and sets a 5 ms interval, so beacons arrive quickly in
        // tests; fecharStopsEverything waits for two of them.
        window.TimerTrigger().setDestination(QHostAddress::LocalHost, receiver.localPort());
        window.TimerTrigger().setInterval(5);
        window.TimerTrigger().setDuration(60000);
        // With a preset device file, a start reads this file and never opens the chooser;
        // presetFileIsServed checks that files->setups stays empty.
        window.PresetDeviceFile(place.folders.ScreenXmlFile);
    }
};

// Requests every target in turn on one kept-alive connection from a thread
// of its own, as a peer flooding the server would; the replies that came.
int requestAll(quint16 port, const QList<QByteArray> &targets)
{
    RawConnection peer(port, "127.0.0.2");
    int replies = 0;
    for (const QByteArray &target : targets) {
        // Stops at the first failed send or at a reply with status 0, so the count shows how many
        // requests were answered in order.
        if (!peer.send(getRequest(target)) || peer.readReply().status == 0)
            break;
        ++replies;
    }
    return replies;
}

} // namespace

// QtTest runs each private slot as a case. Each _data slot gives the rows for the slot of the same
// name.
class TestServerWindows : public QObject {
    Q_OBJECT

private slots:
    void createdInactive();
    void presetFileIsServed();
    void manifestReplacesALinkOfItsName_data();
    void manifestReplacesALinkOfItsName();
    void chosenFileOrNothing();
    void portInUseIsShown();
    void fecharStopsEverything();
    void hostModeAddress();
    void noNetworkAddressIsSaid_data();
    void noNetworkAddressIsSaid();
    void logStaysBounded_data();
    void logStaysBounded();
    void startKeepsTheWindowTurning();
    void colourSchemes();
};

// Checks both windows as built, before any start: titles, instruction texts and inactive defaults.
void TestServerWindows::createdInactive()
{
    TFormAndroidServer android;
    TFormAppleServer apple;
    QCOMPARE(android.windowTitle(), u"Zentavo - Servidor Screen para Android"_s);
    QCOMPARE(apple.windowTitle(), u"Zentavo - Servidor Screen para Apple"_s);
    // Steps 2 to 4 of the instructions are the same in both windows; only step 1 and the closing
    // lines differ.
    const QString sharedSteps = u"2. Clique em \"Iniciar\".\n"
                                "3. Escolha o arquivo screen.xml na pasta output do projeto.\n"
                                "4. Digite o endereço mostrado no campo de endereço do servidor do aplicativo.\n"_s;
    QCOMPARE(android.Instructions()->toPlainText(),
             u"1. Conecte o telefone ou tablet Android à mesma rede do computador.\n"_s + sharedSteps
                 + u"5. Importe as telas no aplicativo.\n"
                   "O aplicativo encontra o servidor automaticamente em até 30 segundos após o início."_s);
    QCOMPARE(apple.Instructions()->toPlainText(),
             u"1. Conecte o iPhone ou iPod Touch à mesma rede do computador.\n"_s + sharedSteps
                 + u"5. Toque no botão de importar do aplicativo.\n"
                   "Para substituir uma interface em uso, abra o endereço \"ivantix://\" no navegador do aparelho."_s);
    // Both windows share the ScreenServerWindow base, so one loop checks the common defaults
    // through it.
    for (ScreenServerWindow *w : {static_cast<ScreenServerWindow *>(&android), static_cast<ScreenServerWindow *>(&apple)}) {
        QVERIFY(w->PresetFile.isEmpty());
        QVERIFY(!w->UsePresetFile);
        QCOMPARE(w->EditPort()->text(), u"8099"_s);
        QCOMPARE(w->StateLabel()->text(), u"Servidor Inativo"_s);
        // Image index 1 goes with the inactive state; presetFileIsServed expects 0 once the server
        // is active.
        QCOMPARE(w->StateImageIndex(), 1);
        QCOMPARE(w->Mode(), AddressMode::HostAddress);
        QVERIFY(w->HostPanel()->isHidden());
        QVERIFY(!w->IsActive());
    }
    QVERIFY(!android.TimerTrigger().isActive());
    // The beacon timer defaults to 50 ms and stays off until a start; presetAndroid lowers the
    // interval to 5.
    QCOMPARE(android.TimerTrigger().interval(), 50);
}

void TestServerWindows::presetFileIsServed()
{
    ServedProject served;
    TFormAndroidServer window;
    const quint16 port = freePort();
    served.presetAndroid(window, port);
    // Tab 0 is the PC-address mode, as hostModeAddress shows. The index is set and TabSet1Change
    // is also called directly.
    window.TabSet1()->setCurrentIndex(0);
    window.TabSet1Change(0);

    // QVERIFY2 prints LastError if the start fails.
    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));
    QVERIFY(served.files->setups.isEmpty());
    QCOMPARE(window.OpenDialogFileName(), served.place.folders.ScreenXmlFile);
    QCOMPARE(window.RootFolder(), served.place.folders.OutputFolder);
    QCOMPARE(window.Address(), u"192.168.0.7:%1"_s.arg(port));
    QCOMPARE(window.AddressLabel()->text(), window.Address());
    QCOMPARE(window.StateLabel()->text(), u"Servidor Ativo"_s);
    QCOMPARE(window.StateImageIndex(), 0);
    QVERIFY(window.Memo1()->toPlainText().contains(u"Servidor Ativo!"_s));
    QVERIFY(window.TimerTrigger().isActive());

    // The manifest lands in the output folder. Its file URLs are built from the shown address,
    // with images under /Images/.
    const QByteArray manifest = readAll(served.place.folders.OutputFolder + FileManifestName);
    QVERIFY(manifest.contains("arquivo_caminho=\"http://192.168.0.7:" + QByteArray::number(port) + "/Images/T_0.png\""));

    // The window answers while it is open; the log line follows the reply.
    const HttpReply reply = rawGet(port, "/");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, manifest);
    // QTRY is needed because the log line is added after the reply, not during rawGet.
    QTRY_VERIFY(window.Memo1()->toPlainText().contains(u"Arquivo /arquivos.xml OK."_s));
    // The beacon started with the server; its datagram must equal DiscoveryBeacon::payload
    // exactly.
    QTRY_VERIFY(served.receiver.hasPendingDatagrams());
    QByteArray datagram(int(served.receiver.pendingDatagramSize()), '\0');
    served.receiver.readDatagram(datagram.data(), datagram.size());
    QCOMPARE(datagram, DiscoveryBeacon::payload());

    // A second start reads again and keeps serving on the same port.
    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));
    QCOMPARE(rawGet(port, "/screen.xml").body, readAll(served.place.folders.ScreenXmlFile));
    // Neither start showed a message box.
    QVERIFY(served.messages->shown.isEmpty());
    window.suiButton3Click();
}

// The served folder holds a link named like the manifest (left there by
// hand, or stale): "Iniciar" puts the manifest in its place and writes
// nothing where the link leads.
void TestServerWindows::manifestReplacesALinkOfItsName_data()
{
    // Each row puts a symbolic link at the manifest's path; the flag says whether the link's
    // target file exists.
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file outside") << true;
    QTest::newRow("link to a missing file outside") << false;
}

void TestServerWindows::manifestReplacesALinkOfItsName()
{
    QFETCH(bool, targetExists);
    ServedProject served;
    // The target sits in the temporary directory, outside the served output folder.
    const QString outside = served.place.dir.path() + u"/outside.xml"_s;
    if (targetExists)
        writeFile(outside, "someone else's file");
    const QString manifestPath = served.place.folders.OutputFolder + FileManifestName;
    // QFile::link makes the symbolic link at the manifest path before the window starts.
    QVERIFY(QFile::link(outside, manifestPath));
    TFormAppleServer window;
    const quint16 port = freePort();
    served.wire(window, port);
    // Apple windows get no presetAndroid, so the device file is preset by hand after wire.
    window.PresetDeviceFile(served.place.folders.ScreenXmlFile);

    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));

    // The target keeps its text, or stays absent, so the write never followed the link.
    if (targetExists)
        QCOMPARE(readAll(outside), QByteArray("someone else's file"));
    else
        QVERIFY(!QFileInfo::exists(outside));
    const QFileInfo manifest(manifestPath);
    // The link has been replaced by a regular file at the same path.
    QVERIFY(!manifest.isSymLink());
    QVERIFY(manifest.isFile());
    const QByteArray written = readAll(manifestPath);
    QVERIFY(written.contains("arquivo_caminho=\"http://192.168.0.7:" + QByteArray::number(port) + "/screen.xml\""));
    QVERIFY(written.contains("/Images/T_0.png\""));
    // No temporary file of the write stays beside it.
    QCOMPARE(QDir(served.place.folders.OutputFolder).entryList(QDir::Files | QDir::Hidden).filter(FileManifestName),
             QStringList{FileManifestName});
    const HttpReply reply = rawGet(port, "/");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, written);
    QVERIFY(served.messages->shown.isEmpty());
    window.suiButton3Click();
}

// Without a preset, a start asks the file chooser. A cancelled chooser leaves everything as it
// was.
void TestServerWindows::chosenFileOrNothing()
{
    ServedProject served;
    TFormAppleServer window;
    served.wire(window, freePort());
    // The name set here is the one the chooser is set up with, as setups[0].fileName shows.
    window.SetOpenDialogFileName(served.place.folders.ScreenXmlFile);

    // Cancelled: nothing happens.
    QVERIFY(!window.suiButton2Click());
    QCOMPARE(served.files->setups.size(), 1);
    QCOMPARE(served.files->setups[0].filter, u"Referência Vantix Screen|screen.xml"_s);
    QCOMPARE(served.files->setups[0].fileName, served.place.folders.ScreenXmlFile);
    QVERIFY(!window.IsActive());
    // The cancel happened before anything was written: no manifest exists.
    QVERIFY(!QFile::exists(served.place.folders.OutputFolder + FileManifestName));

    // Queues the answer that the next chooser request returns.
    served.files->answers = {served.place.folders.ScreenXmlFile};
    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));
    QVERIFY(window.IsActive());
    // The menus come from the chosen device file; the sample project has two.
    QCOMPARE(window.Menus().size(), 2);
    QVERIFY(QFile::exists(served.place.folders.OutputFolder + FileManifestName));
    window.suiButton3Click();

    // A preset flag with an empty preset does nothing either.
    window.UsePresetFile = true;
    QVERIFY(!window.suiButton2Click());
    QCOMPARE(served.files->setups.size(), 2);
}

void TestServerWindows::portInUseIsShown()
{
    ServedProject served;
    // Holds a system-picked loopback port, so the window's listen on it must fail.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    TFormAndroidServer window;
    served.presetAndroid(window, holder.serverPort());

    QVERIFY(!window.suiButton2Click());
    // The failure is reported both in LastError and as a message box with the fixed text below.
    QCOMPARE(window.LastError(), PortInUseMessage);
    QCOMPARE(served.messages->shown.size(), 1);
    QCOMPARE(served.messages->shown[0].text, u"Ja existe um programa da Zentavo aberto no computador."_s);
    QCOMPARE(window.StateLabel()->text(), u"Servidor Inativo"_s);
    QVERIFY(!window.IsActive());
    QVERIFY(!window.TimerTrigger().isActive());
    // The manifest was written before the server failed, and stays.
    QVERIFY(QFile::exists(served.place.folders.OutputFolder + FileManifestName));

    // A port with a non-digit fails the start with a second message box.
    window.EditPort()->setText(u"80a"_s);
    QVERIFY(!window.suiButton2Click());
    QCOMPARE(served.messages->shown.size(), 2);
    QVERIFY(!window.IsActive());

    // An unreadable device file stops before the manifest and the server.
    QFile::remove(served.place.folders.OutputFolder + FileManifestName);
    // Truncated XML makes the device file unreadable. A fresh free port ensures the file is the
    // only cause of failure.
    writeFile(served.place.folders.ScreenXmlFile, "<ZENTCOMPILER><MENUS>");
    window.EditPort()->setText(QString::number(freePort()));
    QVERIFY(!window.suiButton2Click());
    QCOMPARE(served.messages->shown.size(), 3);
    QVERIFY(!window.IsActive());
    // The manifest was removed beforehand, so its absence shows the read failed before the
    // manifest was written.
    QVERIFY(!QFile::exists(served.place.folders.OutputFolder + FileManifestName));
}

void TestServerWindows::fecharStopsEverything()
{
    ServedProject served;
    TFormAndroidServer window;
    const quint16 port = freePort();
    served.presetAndroid(window, port);
    // The window is shown so that the hiding done by Fechar can be seen through isVisible.
    window.show();
    QVERIFY(window.suiButton2Click());
    // Waits for at least two beacons, so the timer has really been sending before the close.
    QTRY_VERIFY(window.TimerTrigger().sentCount() >= 2);

    // Fechar hides the window and stops the beacon (resetting elapsed to 0), the server and the
    // address watcher.
    window.FecharButton()->click();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.TimerTrigger().isActive());
    QCOMPARE(window.TimerTrigger().elapsed(), 0);
    QVERIFY(!window.IsActive());
    QVERIFY(!window.IdIPWatch1().isActive());
    QCOMPARE(window.StateLabel()->text(), u"Servidor Inativo"_s);
    QCOMPARE(window.StateImageIndex(), 1);
    QVERIFY(window.Memo1()->toPlainText().endsWith(u"Fechando Conexão"_s));

    // Listening on the same port succeeds, which shows the server let the port go.
    QTcpServer next;
    QVERIFY2(next.listen(QHostAddress::LocalHost, port), qPrintable(next.errorString()));
    // The manifest stays in the served folder.
    QVERIFY(QFile::exists(served.place.folders.OutputFolder + FileManifestName));
}

// No server is started here; only the URLs built from the address mode are checked.
void TestServerWindows::hostModeAddress()
{
    TFormAppleServer window;
    window.IdIPWatch1().setAddressSource([] { return u"10.1.1.1"_s; });
    window.IdIPWatch1().checkNow();
    // Tab 1 is the host mode, which shows the host panel.
    window.TabSet1Change(1);
    QCOMPARE(window.Mode(), AddressMode::HostAddress);
    QVERIFY(!window.HostPanel()->isHidden());

    window.EditHost()->setText(u"casa.example:81"_s);
    // IdIPWatch1StatusChanged rebuilds Urls from the current mode, host and watched address.
    window.IdIPWatch1StatusChanged();
    QCOMPARE(window.Urls().BaseUrl, u"http://casa.example:81/"_s);

    window.EditHost()->clear();
    window.IdIPWatch1StatusChanged();
    // An empty host falls back to the watched address and the port field's default, 8099.
    QCOMPARE(window.Urls().BaseUrl, u"http://10.1.1.1:8099/"_s);

    window.TabSet1Change(0);
    QCOMPARE(window.Mode(), AddressMode::PcAddress);
    QVERIFY(window.HostPanel()->isHidden());
    // In PC mode a typed host is ignored, and the other URLs hang off the same base, such as
    // /Sounds/.
    window.EditHost()->setText(u"casa.example:81"_s);
    window.IdIPWatch1StatusChanged();
    QCOMPARE(window.Urls().SoundsUrl, u"http://10.1.1.1:8099/Sounds/"_s);
}

void TestServerWindows::noNetworkAddressIsSaid_data()
{
    QTest::addColumn<QString>("pcAddress");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("said");
    // AddressWatcher::NoAddress is what the watcher reports when the PC has no network address.
    QTest::newRow("no network") << AddressWatcher::NoAddress << QString() << true;
    QTest::newRow("a network") << u"192.168.0.7"_s << QString() << false;
    // The typed host is what the phones are told, network or not.
    QTest::newRow("host typed") << AddressWatcher::NoAddress << u"casa.example:81"_s << false;
}

void TestServerWindows::noNetworkAddressIsSaid()
{
    QFETCH(QString, pcAddress);
    QFETCH(QString, host);
    QFETCH(bool, said);

    ServedProject served;
    TFormAndroidServer window;
    const quint16 port = freePort();
    served.presetAndroid(window, port);
    // Overrides the address source that presetAndroid set, then applies it at once.
    window.IdIPWatch1().setAddressSource([pcAddress] { return pcAddress; });
    window.IdIPWatch1().checkNow();
    // Tab 1 puts the window in host mode; the host field may stay empty.
    window.TabSet1()->setCurrentIndex(1);
    window.EditHost()->setText(host);
    // Shown because isVisible on the label needs its window visible.
    window.show();

    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));
    // The notice appears only when there is no network address and no typed host.
    QCOMPARE(window.NoAddressLabel()->isVisible(), said);
    QCOMPARE(window.NoAddressLabel()->text(), ScreenServerWindow::NoNetworkAddressText);
    // The manifest keeps its form whatever the address.
    const QString address = host.isEmpty() ? pcAddress + u':' + QString::number(port) : host;
    QCOMPARE(window.AddressLabel()->text(), address);
    QVERIFY(readAll(served.place.folders.OutputFolder + FileManifestName)
                .contains("arquivo_caminho=\"http://" + address.toUtf8() + "/screen.xml\""));
    window.suiButton3Click();
}

void TestServerWindows::logStaysBounded_data()
{
    QTest::addColumn<QList<QByteArray>>("targets");
    QTest::addColumn<QString>("lastLine"); // as the log shows it

    QList<QByteArray> many;
    // Twice MaxLogLines requests, so the log has to drop its oldest lines.
    for (int i = 0; i < 2 * ScreenServerWindow::MaxLogLines; ++i)
        many.append("/x" + QByteArray::number(i));
    QTest::newRow("many short requests")
        << many << u"Arquivo /x%1 OK."_s.arg(2 * ScreenServerWindow::MaxLogLines - 1);

    QList<QByteArray> longPaths;
    // Each of the 300 paths is a number followed by 15000 'L' characters, far past any line limit.
    for (int i = 0; i < 300; ++i)
        longPaths.append("/" + QByteArray::number(i) + QByteArray(15000, 'L'));
    // "Arquivo /299" is 12 characters. Adding MaxLogLineLength − 13 letters and one ellipsis makes
    // a line of exactly MaxLogLineLength, with " OK." cut away.
    const QString cut = u"Arquivo /299"_s + QString(ScreenServerWindow::MaxLogLineLength - 12 - 1, u'L') + u'\u2026';
    QTest::newRow("very long paths") << longPaths << cut;

    // A path's line breaks do not make lines of their own.
    QTest::newRow("line breaks") << QList<QByteArray>{"/a%0Ab%0D%0Ac%E2%80%A9d"}
                                 << u"Arquivo /a\ufffdb\ufffd\ufffdc\ufffdd OK."_s;
}

void TestServerWindows::logStaysBounded()
{
    QFETCH(QList<QByteArray>, targets);
    QFETCH(QString, lastLine);

    ServedProject served;
    TFormAndroidServer window;
    const quint16 port = freePort();
    served.presetAndroid(window, port);
    window.show();
    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));

    // The flood comes from a peer of its own while the window's thread turns
    // as usual; the log is looked at as the lines come in.
    std::atomic<int> replies{-1};
    // requestAll blocks on its socket, so it runs on a thread of its own while the QTRY macros
    // below keep the window's event loop turning to serve.
    std::thread peer([&] { replies = requestAll(port, targets); });
    int longest = 0;
    int mostLines = 0;
    // Samples the log: the most blocks seen, and the longest block. Block length counts the
    // separator, hence the −1.
    const auto look = [&] {
        const QTextDocument *log = window.Memo1()->document();
        mostLines = std::max(mostLines, log->blockCount());
        for (QTextBlock b = log->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, int(b.length()) - 1);
    };
    // Samples every 20 ms during the flood, so a log that only overflowed for a moment would still
    // be caught.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, look);
    watch.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(replies >= 0, 60000);
    peer.join();
    // Every request was answered in turn.
    QCOMPARE(replies.load(), int(targets.size()));
    QTRY_COMPARE(window.Memo1()->document()->lastBlock().text(), lastLine);
    // One last sample after the final line has arrived.
    look();

    QVERIFY2(mostLines <= ScreenServerWindow::MaxLogLines, qPrintable(QString::number(mostLines)));
    QVERIFY2(longest <= ScreenServerWindow::MaxLogLineLength, qPrintable(QString::number(longest)));

    // However many lines come in, the log keeps the newest it holds.
    QStringList more;
    for (int i = 0; i < 2 * ScreenServerWindow::MaxLogLines; ++i)
        more.append(u"Arquivo /more%1 OK."_s.arg(i));
    // Feeds the log directly through requestsLogged, twice with 2·MaxLogLines lines each, with no
    // HTTP involved.
    for (int i = 0; i < 2; ++i)
        emit window.IdHTTPServer1().requestsLogged(more);
    // Of the 4·MaxLogLines lines fed in, exactly MaxLogLines stay.
    QCOMPARE(window.Memo1()->document()->blockCount(), ScreenServerWindow::MaxLogLines);
    // The kept lines are the newest ones, more[MaxLogLines] to more[2·MaxLogLines − 1] from the
    // second batch, so the first block is more[MaxLogLines].
    QCOMPARE(window.Memo1()->document()->firstBlock().text(), more[ScreenServerWindow::MaxLogLines]);
    window.suiButton3Click();
}

void TestServerWindows::startKeepsTheWindowTurning()
{
    ServedProject served;
    TFormAppleServer window;
    const quint16 port = freePort();
    served.wire(window, port);
    window.PresetDeviceFile(served.place.folders.ScreenXmlFile);
    window.show();

    // What the window's thread does while the device file is read.
    bool turned = false;
    bool iniciarEnabled = true;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // A zero-delay single shot runs only once events are processed. Running during suiButton2Click
    // shows the start keeps events moving while it reads the device file.
    QTimer::singleShot(0, &window, [&] {
        turned = true;
        iniciarEnabled = window.IniciarButton()->isEnabled();
        cursor = window.cursor().shape();
        // A second start meanwhile is not taken.
        QVERIFY(!window.suiButton2Click());
    });
    QVERIFY2(window.suiButton2Click(), qPrintable(window.LastError()));
    QVERIFY(turned);
    // During the read, Iniciar is disabled and the cursor is busy; both are restored once the
    // start is done.
    QVERIFY(!iniciarEnabled);
    QCOMPARE(cursor, Qt::BusyCursor);
    QVERIFY(window.IniciarButton()->isEnabled());
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(window.IsActive());
    QCOMPARE(window.Menus().size(), 2);

    // Closed while it reads: nothing is served.
    QTimer::singleShot(0, &window, [&] { window.FecharButton()->click(); });
    QVERIFY(!window.suiButton2Click());
    QVERIFY(!window.IsActive());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.StateLabel()->text(), u"Servidor Inativo"_s);
    QVERIFY(served.messages->shown.isEmpty());
}

void TestServerWindows::colourSchemes()
{
    TFormAndroidServer android;
    TFormAppleServer apple;
    // With SchemeBlack, both windows give the state label the same text colour.
    android.SetColorScheme(SchemeBlack);
    apple.SetColorScheme(SchemeBlack);
    const QColor black = android.StateLabel()->palette().color(QPalette::WindowText);
    QCOMPARE(apple.StateLabel()->palette().color(QPalette::WindowText), black);

    // An unknown code: Android takes Blue, Apple keeps its colours.
    android.SetColorScheme(12345);
    apple.SetColorScheme(12345);
    QCOMPARE(android.ColorScheme(), 12345);
    QCOMPARE(apple.ColorScheme(), 12345);
    TFormAndroidServer blue;
    blue.SetColorScheme(SchemeBlue);
    QCOMPARE(android.StateLabel()->palette().color(QPalette::WindowText),
             blue.StateLabel()->palette().color(QPalette::WindowText));
    QCOMPARE(apple.StateLabel()->palette().color(QPalette::WindowText), black);
}

ZENT_TEST_MAIN_GUI(TestServerWindows)
#include "tst_serverwindows.moc"
