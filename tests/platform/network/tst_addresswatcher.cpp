#include "ZentTest.h"

#include "platform/network/AddressWatcher.h"

#include <QHostAddress>
#include <QSignalSpy>

class TestAddressWatcher : public QObject {
    Q_OBJECT
private slots:
    void firstPollReportsEvenNoAddress();
    void reportsOnlyChanges();
    void defaultSourceGivesIPv4TextOrNoAddress();
};

void TestAddressWatcher::firstPollReportsEvenNoAddress()
{
    AddressWatcher watcher;
    watcher.setAddressSource([] { return AddressWatcher::NoAddress; });
    QSignalSpy spy(&watcher, &AddressWatcher::addressChanged);
    watcher.checkNow();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("0.0.0.0"));
    QCOMPARE(watcher.currentAddress(), QStringLiteral("0.0.0.0"));
}

void TestAddressWatcher::reportsOnlyChanges()
{
    QStringList script = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("10.1.2.3"), QStringLiteral("10.1.2.3"),
                          QStringLiteral("0.0.0.0")};
    AddressWatcher watcher;
    watcher.setAddressSource([&script] { return script.takeFirst(); });
    QSignalSpy spy(&watcher, &AddressWatcher::addressChanged);
    for (int i = 0; i < 5; ++i)
        watcher.checkNow();
    QStringList reported;
    for (const auto &args : spy)
        reported << args.at(0).toString();
    QCOMPARE(reported, (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("10.1.2.3"),
                                    QStringLiteral("0.0.0.0")}));
}

void TestAddressWatcher::defaultSourceGivesIPv4TextOrNoAddress()
{
    const QString text = AddressWatcher::localAddress();
    const QHostAddress address(text);
    QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
    QVERIFY(!address.isLoopback());
}

ZENT_TEST_MAIN_CORE(TestAddressWatcher)
#include "tst_addresswatcher.moc"
