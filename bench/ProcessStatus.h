#pragma once

// A figure of this process's status in KiB, e.g. "VmRSS" (resident now) or
// "VmHWM" (resident at the most); -1 when unknown.

#include <QByteArray>
#include <QFile>

inline long long ProcessStatusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = field + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
