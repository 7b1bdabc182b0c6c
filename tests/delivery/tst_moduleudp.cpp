#include "ZentTest.h"

#include "delivery/ModuleUdpLink.h"
#include "delivery/ModuleUdpProtocol.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// A status reply of module name whose channel i holds first + i.
QByteArray statusReply(const QByteArray &name, int first, int lead = 0x64)
{
    QByteArray d = bytes({lead, 0x33}) + name;
    for (int i = 0; i < 8; ++i)
        d += char(first + i);
    d += char(0x5A);
    return d;
}

TModulosFeedBackGeral twoModules()
{
    return {TModulosFeedBack{u"Dimmer01"_s, {}}, TModulosFeedBack{u"Relay_02"_s, {}}};
}

} // namespace

class TestModuleUdp : public QObject {
    Q_OBJECT
private slots:
    void sceneDatagram_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("first") << 0 << bytes({0x02, 0x00, 0x00, 0xFF});
        QTest::newRow("last scene") << 253 << bytes({0x02, 0x00, 0xFD, 0xFF});
        QTest::newRow("254 not sent") << 254 << QByteArray();
        QTest::newRow("255 not sent") << 255 << QByteArray();
        QTest::newRow("unset not sent") << -1 << QByteArray();
        QTest::newRow("low byte") << 0x105 << bytes({0x02, 0x00, 0x05, 0xFF});
    }
    void sceneDatagram()
    {
        QFETCH(int, number);
        QFETCH(QByteArray, expected);
        QCOMPARE(SceneDatagram(number), expected);
    }

    void statusRequest() { QCOMPARE(StatusRequestDatagram(), bytes({0x0A, 0x00, 0xFF})); }

    void moduleCommand_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("dimmer level") << u"Dimmer01"_s << 3 << 250
                                      << bytes({0x14, 0x00}) + "Dimmer01" + bytes({0x03, 0xFA, 0xFF});
        QTest::newRow("low bytes") << u"Dimmer01"_s << 0x102 << -1
                                   << bytes({0x14, 0x00}) + "Dimmer01" + bytes({0x02, 0xFF, 0xFF});
        QTest::newRow("7 characters") << u"Dimmer1"_s << 3 << 1 << QByteArray();
        QTest::newRow("9 characters") << u"Dimmer001"_s << 3 << 1 << QByteArray();
    }
    void moduleCommand()
    {
        QFETCH(QString, module);
        QFETCH(int, function);
        QFETCH(int, value);
        QFETCH(QByteArray, expected);
        QCOMPARE(ModuleCommandDatagram(module, function, value), expected);
    }

    void irCommand()
    {
        QCOMPARE(IrCommandDatagram(u"TV_Sala1"_s, 7), bytes({0x14, 0x00}) + "TV_Sala1" + bytes({0x07, 0x00, 0xFF}));
        QVERIFY(IrCommandDatagram(u"TV"_s, 7).isEmpty());
    }

    void parseStatus_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("reply") << statusReply("Dimmer01", 10) << true;
        QTest::newRow("other first byte") << statusReply("Dimmer01", 10, 0x65) << false;
        QTest::newRow("short") << statusReply("Dimmer01", 10).left(18) << false;
        QTest::newRow("long") << statusReply("Dimmer01", 10) + 'x' << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("lead only") << bytes({0x64}) << false;
        QTest::newRow("status request") << StatusRequestDatagram() << false;
    }
    void parseStatus()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, accepted);
        const auto status = ParseModuleStatus(datagram);
        QCOMPARE(status.has_value(), accepted);
        if (accepted) {
            QCOMPARE(status->nome, u"Dimmer01"_s);
            QCOMPARE(status->valores[0], quint8(10));
            QCOMPARE(status->valores[7], quint8(17));
        }
    }

    void findModuleIsExact()
    {
        const TModulosFeedBackGeral table = twoModules();
        QCOMPARE(FindFeedbackModule(u"Relay_02"_s, table), 1);
        QCOMPARE(FindFeedbackModule(u"relay_02"_s, table), -1);
        QCOMPARE(FindFeedbackModule(QString(), table), -1);
    }

    void applyStatusTouchesOnlyItsModule()
    {
        TModulosFeedBackGeral table = twoModules();
        QCOMPARE(ApplyModuleStatus(table, statusReply("Relay_02", 200)), 1);
        QCOMPARE(table[1].valores[3], quint8(203));
        QCOMPARE(table[0], twoModules()[0]);
        QCOMPARE(ApplyModuleStatus(table, statusReply("Unknown1", 1)), -1);
        QCOMPARE(table, [] {
            TModulosFeedBackGeral t = twoModules();
            for (int i = 0; i < 8; ++i)
                t[1].valores[size_t(i)] = quint8(200 + i);
            return t;
        }());
    }

    void pollInterval_data()
    {
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("interval");
        QTest::newRow("0") << 0 << 1800;
        QTest::newRow("2") << 2 << 3000;
        QTest::newRow("4") << 4 << 4200;
        QTest::newRow("below") << -3 << 1800;
        QTest::newRow("above") << 9 << 4200;
    }
    void pollInterval()
    {
        QFETCH(int, draw);
        QFETCH(int, interval);
        QCOMPARE(StatusPollInterval(draw), interval);
    }

    // The link against a stand-in module on the loopback address.
    void linkSendsToTheModuleAddress()
    {
        QUdpSocket module;
        QVERIFY(module.bind(QHostAddress::LocalHost, 0));
        TModuleUdpLink link;
        link.SetModuleAddress(QHostAddress::LocalHost);
        link.SetModulePort(module.localPort());

        QVERIFY(link.SendSceneCommand(253));
        QVERIFY(!link.SendSceneCommand(254));
        QVERIFY(!link.SendModuleCommand(u"Dimmer1"_s, 1, 2));
        QVERIFY(link.SendModuleCommand(u"Dimmer01"_s, 1, 2));
        QVERIFY(link.SendStatusRequest());

        QList<QByteArray> received;
        QTRY_VERIFY_WITH_TIMEOUT((
            [&] {
                while (module.hasPendingDatagrams())
                    received << module.receiveDatagram().data();
                return received.size() >= 3;
            }()), 5000);
        QCOMPARE(received, (QList<QByteArray>{SceneDatagram(253), ModuleCommandDatagram(u"Dimmer01"_s, 1, 2),
                                              StatusRequestDatagram()}));
    }

    void linkKeepsTheTableFromReplies()
    {
        TModulosFeedBackGeral table = twoModules();
        TModuleUdpLink link;
        link.SetFeedbackTable(&table);
        QString error;
        QVERIFY2(link.Listen(&error, 0, QHostAddress::LocalHost), qPrintable(error));
        QSignalSpy spy(&link, &TModuleUdpLink::moduleStatusReceived);

        QUdpSocket module;
        const auto sendToLink = [&](const QByteArray &d) {
            module.writeDatagram(d, QHostAddress::LocalHost, link.ListenPort());
        };
        // Garbage first: a short reply, a wrong lead, an unknown module, an
        // oversized datagram; then one good reply that must still get through.
        sendToLink(statusReply("Dimmer01", 1).left(10));
        sendToLink(statusReply("Dimmer01", 1, 0x65));
        sendToLink(statusReply("Nobody00", 1));
        sendToLink(statusReply("Dimmer01", 1) + QByteArray(300, 'x'));
        sendToLink(statusReply("Dimmer01", 100));

        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 5000);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(table[0].valores[0], quint8(100));
        QCOMPARE(table[0].valores[7], quint8(107));
        QCOMPARE(table[1], twoModules()[1]);
    }

    // The modules are on the local network: a proxy the desktop names is
    // not asked, neither to listen nor to send.
    void linkIgnoresTheProxy()
    {
        QUdpSocket module;
        module.setProxy(QNetworkProxy::NoProxy);
        QVERIFY(module.bind(QHostAddress::LocalHost, 0));
        // A proxy no one answers at: through it nothing would bind or go out.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, u"127.0.0.1"_s, 1));
        const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::DefaultProxy); });
        TModuleUdpLink link;
        QString error;
        QVERIFY2(link.Listen(&error, 0, QHostAddress::LocalHost), qPrintable(error));
        link.SetModuleAddress(QHostAddress::LocalHost);
        link.SetModulePort(module.localPort());
        QVERIFY2(link.SendStatusRequest(), qPrintable(link.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(module.hasPendingDatagrams(), 5000);
        QCOMPARE(module.receiveDatagram().data(), StatusRequestDatagram());
    }

    void takenPortIsAnError()
    {
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        TModuleUdpLink link;
        QString error;
        QVERIFY(!link.Listen(&error, other.localPort(), QHostAddress::LocalHost));
        QCOMPARE(error, u"Ja existe um programa da Zentavo aberto no computador."_s);
        QVERIFY(!link.IsListening());
    }

    // A refused send is told once per run of failures. Port 0 on the
    // loopback address is refused by the system.
    void refusedSendsAreToldOncePerRun_data()
    {
        QTest::addColumn<QString>("sends");  // f: refused, s: goes out
        QTest::addColumn<int>("told");
        QTest::newRow("one refused") << u"f"_s << 1;
        QTest::newRow("a run of refusals") << u"fff"_s << 1;
        QTest::newRow("two runs") << u"ffsff"_s << 2;
        QTest::newRow("none refused") << u"ss"_s << 0;
    }
    void refusedSendsAreToldOncePerRun()
    {
        QFETCH(QString, sends);
        QUdpSocket module;
        QVERIFY(module.bind(QHostAddress::LocalHost, 0));
        TModuleUdpLink link;
        link.SetModuleAddress(QHostAddress::LocalHost);
        QSignalSpy told(&link, &TModuleUdpLink::sendFailed);
        for (const QChar step : sends) {
            const bool refused = step == u'f';
            link.SetModulePort(refused ? 0 : module.localPort());
            QCOMPARE(link.SendStatusRequest(), !refused);
        }
        QTEST(int(told.size()), "told");
        for (const QList<QVariant> &args : told)
            QVERIFY(!args.at(0).toString().isEmpty());
    }
};

ZENT_TEST_MAIN_CORE(TestModuleUdp)
#include "tst_moduleudp.moc"
