#include "ZentTest.h"

#include "platform/network/WirelessSignal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray heading = "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
                           " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n";

} // namespace

class TestWirelessSignal : public QObject {
    Q_OBJECT
private slots:
    void table()
    {
        const QByteArray text = heading
            + "wlp2s0: 0000   54.  -56.  -256        0      0      0      0     12        0\n"
            + "  wlan1: 0000    0.  200.  -256        0      0      0      0      0        0\n"
            + "wlan2: 0000   10.   40.     0        0      0      0      0      0        0\n"
            + "garbage line\n";
        const QList<TWirelessInterface> interfaces = ParseWirelessTable(text);
        QCOMPARE(interfaces.size(), 3);
        QCOMPARE(interfaces.at(0), (TWirelessInterface{QStringLiteral("wlp2s0"), 54, -56}));
        QCOMPARE(interfaces.at(1), (TWirelessInterface{QStringLiteral("wlan1"), 0, -56}));
        QCOMPARE(interfaces.at(2), (TWirelessInterface{QStringLiteral("wlan2"), 10, std::nullopt}));
        QVERIFY(ParseWirelessTable(heading).isEmpty());
        QVERIFY(ParseWirelessTable(QByteArray()).isEmpty());
    }

    void statusFromTheTable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wireless"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(heading + "wlan0: 0000   40.  -61.  -256        0      0      0      0      0        0\n"
                   + "wlan1: 0000    0.   10.  -256        0      0      0      0      0        0\n");
        file.close();
        const std::optional<TWirelessStatus> status = ReadWirelessStatus(path);
        QVERIFY(status);
        QVERIFY(status->wirelessAdapterFound);
        QVERIFY(status->connected);
        QCOMPARE(status->signalDbm, std::optional<int>(-61)); // the last without a reading keeps it
        QVERIFY(status->adaptersIpEnabled.isEmpty());
    }

    void noTableMeansNoWirelessAdapter()
    {
        const std::optional<TWirelessStatus> status =
            ReadWirelessStatus(QStringLiteral("/nonexistent/net/wireless"));
        QVERIFY(status);
        QVERIFY(!status->wirelessAdapterFound);
        QVERIFY(!status->connected);
    }

    void unreadableTableIsAFailedQuery()
    {
        QTemporaryDir dir;
        // A folder in place of the file cannot be read as one.
        const QString path = dir.filePath(QStringLiteral("wireless"));
        QVERIFY(QDir().mkdir(path));
        QCOMPARE(ReadWirelessStatus(path), std::nullopt);
    }
};

ZENT_TEST_MAIN_CORE(TestWirelessSignal)
#include "tst_wirelesssignal.moc"
