#include "platform/network/WirelessSignal.h"

#include <QFile>
#include <QNetworkInterface>

QList<TWirelessInterface> ParseWirelessTable(const QByteArray &text)
{
    QList<TWirelessInterface> interfaces;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        // The heading lines carry '|' and no name followed by ':'.
        if (colon <= 0 || line.contains('|'))
            continue;
        TWirelessInterface entry;
        entry.name = QString::fromLatin1(line.left(colon).trimmed());
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        if (entry.name.isEmpty() || fields.size() < 3)
            continue;
        auto number = [](QByteArray field, bool *ok) {
            if (field.endsWith('.'))
                field.chop(1);
            return field.toDouble(ok);
        };
        bool ok = false;
        entry.linkQuality = number(fields.at(1), &ok);
        if (!ok)
            continue;
        const double level = number(fields.at(2), &ok);
        if (ok && level < 0)
            entry.levelDbm = int(level);
        else if (ok && level >= 128 && level < 256)
            entry.levelDbm = int(level) - 256;
        interfaces.append(entry);
    }
    return interfaces;
}

namespace {

QList<bool> adaptersIpEnabled()
{
    QList<bool> enabled;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        enabled.append(flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
                       && !iface.addressEntries().isEmpty());
    }
    return enabled;
}

} // namespace

std::optional<TWirelessStatus> ReadWirelessStatus(const QString &tableFile)
{
    TWirelessStatus status;
    QFile table(tableFile);
    if (table.exists()) {
        if (!table.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QList<TWirelessInterface> interfaces = ParseWirelessTable(table.readAll());
        for (const TWirelessInterface &iface : interfaces) {
            status.wirelessAdapterFound = true;
            status.connected = status.connected || iface.linkQuality > 0;
            // An adapter without a reading keeps the one before it.
            if (iface.levelDbm)
                status.signalDbm = iface.levelDbm;
        }
    }
    if (!status.wirelessAdapterFound)
        status.adaptersIpEnabled = adaptersIpEnabled();
    return status;
}

TWirelessSource DefaultWirelessSource()
{
    return [] { return ReadWirelessStatus(); };
}
