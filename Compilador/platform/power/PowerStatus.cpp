/*
 * Builds a power status from the kernel's power supply folder, where each subfolder is a supply
 * read through small one-line files. Subfolders are walked in name order: a non-battery with an
 * online file counts as mains, and the first present battery gives the percent and the flag bits.
 * Fields that nothing sets keep the unknown defaults.
 */
#include "platform/power/PowerStatus.h"

#include <QDir>
#include <QFile>

namespace {

// Returns the trimmed first line, or empty when the file cannot be opened; readNumber turns that
// empty text into -1.
QString readLine(const QDir &supply, const QString &name)
{
    QFile file(supply.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

// The number in a file, or -1 when it is missing or not a number.
qint64 readNumber(const QDir &supply, const QString &name)
{
    bool ok = false;
    const qint64 value = readLine(supply, name).toLongLong(&ok);
    return ok ? value : -1;
}

// The type file decides when it exists; otherwise a folder name such as BAT0 marks a battery.
bool isBattery(const QDir &supply)
{
    const QString type = readLine(supply, QStringLiteral("type"));
    if (!type.isEmpty())
        return type.compare(QLatin1String("Battery"), Qt::CaseInsensitive) == 0;
    return supply.dirName().startsWith(QLatin1String("BAT"), Qt::CaseInsensitive);
}

// Percent of a battery: its capacity, or its charge (or energy) against full.
int batteryPercent(const QDir &supply)
{
    const qint64 capacity = readNumber(supply, QStringLiteral("capacity"));
    if (capacity >= 0)
        return int(qMin<qint64>(capacity, 100));
    for (const char *kind : {"charge", "energy"}) {
        const qint64 now = readNumber(supply, QString::fromLatin1(kind) + QStringLiteral("_now"));
        const qint64 full = readNumber(supply, QString::fromLatin1(kind) + QStringLiteral("_full"));
        // Example: charge_now 2500 against charge_full 5000 gives 50. A full value of zero is
        // skipped so nothing divides by it.
        if (now >= 0 && full > 0)
            return int(qMin<qint64>(now * 100 / full, 100));
    }
    return -1;
}

// Example: 3 gives Low and Critical (6), 20 gives Low, 50 gives no bits and 80 gives High.
quint8 levelBits(int percent)
{
    if (percent < 5)
        return BatteryFlagLow | BatteryFlagCritical;
    if (percent < 33)
        return BatteryFlagLow;
    return percent > 66 ? BatteryFlagHigh : 0;
}

} // namespace

TSystemPowerStatus ReadPowerSupplyStatus(const QString &folder)
{
    TSystemPowerStatus status;
    status.batteryFlag = BatteryFlagNoBattery;
    bool batteryFound = false;
    bool mainsFound = false;
    bool mainsOnline = false;
    const QDir root(folder);
    const QStringList supplies = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : supplies) {
        const QDir supply(root.filePath(name));
        if (!isBattery(supply)) {
            const qint64 online = readNumber(supply, QStringLiteral("online"));
            if (online >= 0) {
                mainsFound = true;
                mainsOnline = mainsOnline || online > 0;
            }
            continue;
        }
        // Only the first battery in name order counts. A missing present file reads as -1, so the
        // battery still counts as present.
        if (batteryFound || readNumber(supply, QStringLiteral("present")) == 0)
            continue;
        batteryFound = true;
        const int percent = batteryPercent(supply);
        if (percent < 0) {
            status.batteryFlag = BatteryStatusUnknown;
            continue;
        }
        status.batteryLifePercent = quint8(percent);
        status.batteryFlag = levelBits(percent);
        if (readLine(supply, QStringLiteral("status")).compare(QLatin1String("Charging"), Qt::CaseInsensitive) == 0)
            status.batteryFlag |= BatteryFlagCharging;
    }
    // When no mains supply reports an online file, the AC state stays 255; any one online supply
    // makes it 1.
    if (mainsFound)
        status.acLineStatus = mainsOnline ? 1 : 0;
    return status;
}

TPowerStatusSource DefaultPowerStatusSource()
{
    return [] { return ReadPowerSupplyStatus(); };
}
