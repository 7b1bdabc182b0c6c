#include "ZentTest.h"

#include "platform/sound/SoundPlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

bool moduleLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("zentsound");
}

// A tenth of a second of silence, 8 kHz mono 8-bit.
QByteArray shortWave()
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

} // namespace

class TestSoundPlayer : public QObject {
    Q_OBJECT

private slots:
    // The multimedia code is loaded when a sound first plays, never for a
    // file that is not there; either way the answer comes at once when there
    // is nothing to play on.
    void moduleLoadsWhenASoundFirstPlays()
    {
        QTemporaryDir dir;
        WaveSoundPlayer player;
        QString error;
        QVERIFY(!player.PlayToEnd(dir.filePath(QStringLiteral("nada.wav")), &error));
        QVERIFY(error.contains(QStringLiteral("não existe")));
        QVERIFY(!moduleLoaded());

        const QString file = dir.filePath(QStringLiteral("curto.wav"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(shortWave());
        out.close();
        error.clear();
        QElapsedTimer clock;
        clock.start();
        const bool played = player.PlayToEnd(file, &error);
        QVERIFY(moduleLoaded());
        // With a sound device it plays to the end; without one it says so.
        QVERIFY2(played || error == QStringLiteral("Nenhum dispositivo de som encontrado.")
                     || error.startsWith(QStringLiteral("Não foi possível tocar")),
                 qPrintable(error));
        QVERIFY(clock.elapsed() < WaveSoundPlayer::LongestWaitMs);
    }
};

ZENT_TEST_MAIN_CORE(TestSoundPlayer)
#include "tst_soundplayer.moc"
