/*
 * Checks ReadPowerSupplyStatus against power supply folders that it builds in a temporary
 * directory, with one subfolder per supply holding one-line files. Each test writes its supplies
 * through SupplyFolder and passes the folder path, ending in a slash, to the reader. It then
 * compares the result with a TSystemPowerStatus built by expected(). The cases are mains alone, a
 * folder that does not exist, a table of battery levels and states, a battery with only charge
 * counts, and an absent battery next to a present one.
 */
#include "ZentTest.h"

#include "platform/power/PowerStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A power supply folder with one subfolder per supply and its files.
class SupplyFolder {
public:
    // Creates the supply subfolder, then writes each file with a newline appended, so the reader
    // has to cope with a trailing newline. A failed open records a failure and returns before the
    // remaining files are written.
    void add(const QString &supply, const QList<QPair<QString, QByteArray>> &files)
    {
        QDir(m_dir.path()).mkpath(supply);
        for (const auto &[name, content] : files) {
            QFile file(m_dir.filePath(supply + QLatin1Char('/') + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content + '\n');
        }
    }
    // Ends in a slash, the same form as the nonexistent path passed in nothingThereAtAll.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

private:
    // Owns the folder: it and everything written into it are removed when the SupplyFolder goes
    // out of scope.
    QTemporaryDir m_dir;
};

// The designated initializers name only these three fields, so any other TSystemPowerStatus field
// is left at its default.
TSystemPowerStatus expected(quint8 ac, quint8 flag, quint8 percent)
{
    return TSystemPowerStatus{.acLineStatus = ac, .batteryFlag = flag, .batteryLifePercent = percent};
}

} // namespace

class TestPowerStatus : public QObject {
    Q_OBJECT
private slots:
    void desktopWithoutBattery()
    {
        SupplyFolder folder;
        // A mains supply alone sets the line status from its online file. The battery flag and
        // percent stay at the same values expected when there is no folder at all.
        folder.add(QStringLiteral("AC"), {{"type", "Mains"}, {"online", "1"}});
        QCOMPARE(ReadPowerSupplyStatus(folder.path()), expected(1, 128, 255));
    }

    void nothingThereAtAll()
    {
        // With no folder at all, even the line status is 255, unlike desktopWithoutBattery, where
        // mains reported 1.
        QCOMPARE(ReadPowerSupplyStatus(QStringLiteral("/nonexistent/power_supply/")), expected(255, 128, 255));
    }

    // Each row pairs a capacity and a status with the flag and percent they must yield. The
    // discharging rows step down through 80, 50, 20 and 3 and expect flags 1, 0, 2 and 6, so the
    // reader's thresholds lie between those levels.
    void batteries_data()
    {
        QTest::addColumn<QByteArray>("capacity");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("percent");
        QTest::newRow("high") << QByteArray("80") << QByteArray("Discharging") << 1 << 80;
        QTest::newRow("between") << QByteArray("50") << QByteArray("Discharging") << 0 << 50;
        QTest::newRow("low") << QByteArray("20") << QByteArray("Discharging") << 2 << 20;
        QTest::newRow("critical") << QByteArray("3") << QByteArray("Discharging") << 6 << 3;
        QTest::newRow("charging") << QByteArray("70") << QByteArray("Charging") << 9 << 70;
        QTest::newRow("full") << QByteArray("100") << QByteArray("Full") << 1 << 100;
        // A capacity that is not a number gives 255 for both the flag and the percent.
        QTest::newRow("unreadable level") << QByteArray("?") << QByteArray("Unknown") << 255 << 255;
    }

    void batteries()
    {
        QFETCH(QByteArray, capacity);
        QFETCH(QByteArray, state);
        QFETCH(int, flag);
        QFETCH(int, percent);
        SupplyFolder folder;
        // Mains is present but offline, so every row expects a line status of 0.
        folder.add(QStringLiteral("AC0"), {{"type", "Mains"}, {"online", "0"}});
        folder.add(QStringLiteral("BAT0"), {{"type", "Battery"}, {"present", "1"}, {"capacity", capacity},
                                            {"status", state}});
        // The int columns are narrowed to quint8 to match the struct fields; every value in the
        // table fits, 255 included.
        QCOMPARE(ReadPowerSupplyStatus(folder.path()), expected(0, quint8(flag), quint8(percent)));
    }

    void chargeAgainstFullWithoutCapacity()
    {
        SupplyFolder folder;
        // There is no type, present, capacity or status file, yet the percent is still read from
        // this folder: charge_now over charge_full, 2500000 / 5000000 = 50. With no mains supply,
        // the line status is 255.
        folder.add(QStringLiteral("BAT1"), {{"charge_now", "2500000"}, {"charge_full", "5000000"}});
        QCOMPARE(ReadPowerSupplyStatus(folder.path()), expected(255, 0, 50));
    }

    void absentBatteryIsSkipped()
    {
        SupplyFolder folder;
        // BAT0 reports present 0, so its 90 must not be used; only BAT1's 10 is expected.
        folder.add(QStringLiteral("BAT0"), {{"type", "Battery"}, {"present", "0"}, {"capacity", "90"}});
        folder.add(QStringLiteral("BAT1"), {{"type", "Battery"}, {"present", "1"}, {"capacity", "10"}});
        QCOMPARE(ReadPowerSupplyStatus(folder.path()).batteryLifePercent, quint8(10));
    }
};

ZENT_TEST_MAIN_CORE(TestPowerStatus)
#include "tst_powerstatus.moc"
