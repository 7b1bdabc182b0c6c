#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the signal gauge learns from one query of the computer's network
// adapters.
struct TWirelessStatus {
    // Some wireless adapter answered.
    bool wirelessAdapterFound = false;
    // One of them is associated with a network.
    bool connected = false;
    // Received signal strength in dBm of the last wireless adapter read; none
    // when it gave no reading.
    std::optional<int> signalDbm;
    // Only asked when no wireless adapter answered: every network adapter in
    // listing order, whether IP runs on it.
    QList<bool> adaptersIpEnabled;
    bool operator==(const TWirelessStatus &) const = default;
};

// One query; none when the query itself failed.
using TWirelessSource = std::function<std::optional<TWirelessStatus>()>;

// One line of the kernel's wireless table.
struct TWirelessInterface {
    QString name;
    double linkQuality = 0;
    std::optional<int> levelDbm;
    bool operator==(const TWirelessInterface &) const = default;
};

// The interfaces listed by the kernel's wireless table ("/proc/net/wireless":
// two heading lines, then "name: status link level noise ..."). A level given
// as an unsigned byte (128 and up) is turned into dBm; a small positive
// level is a relative value and gives no reading.
QList<TWirelessInterface> ParseWirelessTable(const QByteArray &text);

// The status from the wireless table file and, when it lists no adapter, the
// computer's other network interfaces. A missing table means no wireless
// adapter; a table that exists but cannot be read is a failed query.
std::optional<TWirelessStatus> ReadWirelessStatus(const QString &tableFile = QStringLiteral("/proc/net/wireless"));

// Reads this computer's adapters.
TWirelessSource DefaultWirelessSource();
