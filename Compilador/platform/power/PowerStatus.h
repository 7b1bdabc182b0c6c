#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The computer's power status as the battery gauge reads it: the AC line
// state, the battery flag byte and the battery life percent, with the values
// the operating system's power status uses (255 for unknown).

// Bits of the battery flag byte.
inline constexpr quint8 BatteryFlagHigh = 1;      // above 66 %
inline constexpr quint8 BatteryFlagLow = 2;       // below 33 %
inline constexpr quint8 BatteryFlagCritical = 4;  // below 5 %
inline constexpr quint8 BatteryFlagCharging = 8;
inline constexpr quint8 BatteryFlagNoBattery = 128;
inline constexpr quint8 BatteryStatusUnknown = 255;

struct TSystemPowerStatus {
    quint8 acLineStatus = 255;       // 0 offline, 1 online, 255 unknown
    quint8 batteryFlag = BatteryStatusUnknown;
    quint8 batteryLifePercent = 255; // 0 to 100, 255 unknown
    bool operator==(const TSystemPowerStatus &) const = default;
};

// Where a gauge reads the power status from.
using TPowerStatusSource = std::function<TSystemPowerStatus()>;

// The status from the power supply folder of the kernel (one subfolder per
// supply, with "type", "capacity", "status", "online" files): the first
// battery present gives the flag and the percent; no battery gives the
// no-battery flag and an unknown percent.
TSystemPowerStatus ReadPowerSupplyStatus(const QString &folder = QStringLiteral("/sys/class/power_supply/"));

// Reads this computer's power supply folder.
TPowerStatusSource DefaultPowerStatusSource();
