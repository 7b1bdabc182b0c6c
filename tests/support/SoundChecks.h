#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

// Helpers for tests that play a sound through the sound module.
namespace zenttest {

// A tenth of a second of silence, 8 kHz mono 8-bit.
inline QByteArray ShortSilentWave()
{
    const QByteArray samples(800, char(0x80));
    QByteArray wave("RIFF");
    auto le32 = [&wave](quint32 v) { wave.append(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [&wave](quint16 v) { wave.append(reinterpret_cast<const char *>(&v), 2); };
    le32(qToLittleEndian<quint32>(36 + samples.size()));
    wave += "WAVEfmt ";
    le32(qToLittleEndian<quint32>(16));
    le16(qToLittleEndian<quint16>(1));
    le16(qToLittleEndian<quint16>(1));
    le32(qToLittleEndian<quint32>(8000));
    le32(qToLittleEndian<quint32>(8000));
    le16(qToLittleEndian<quint16>(1));
    le16(qToLittleEndian<quint16>(8));
    wave += "data";
    le32(qToLittleEndian<quint32>(samples.size()));
    return wave + samples;
}

// The file of a library this process has loaded whose name contains `name`;
// empty when none is loaded.
inline QString LoadedLibrary(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.mid(path).contains(name))
            return QString::fromLocal8Bit(line.mid(path));
    }
    return QString();
}

// What playing a sound may end in: played to its end with a sound device,
// told at once without one.
inline bool PlayedOrNoSoundDevice(bool played, const QString &error)
{
    return played || error == QStringLiteral("Nenhum dispositivo de som encontrado.")
           || error.startsWith(QStringLiteral("Não foi possível tocar"));
}

} // namespace zenttest
