#include "SoundChecks.h"
#include "ZentTest.h"

#include "platform/sound/SoundPlayer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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
        QVERIFY(!player.playToEnd(dir.filePath(QStringLiteral("nada.wav")), &error));
        QVERIFY(error.contains(QStringLiteral("não existe")));
        QVERIFY(zenttest::LoadedLibrary("zentsound").isEmpty());

        const QString file = dir.filePath(QStringLiteral("curto.wav"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(zenttest::ShortSilentWave());
        out.close();
        error.clear();
        QElapsedTimer clock;
        clock.start();
        const bool played = player.playToEnd(file, &error);
        QVERIFY(!zenttest::LoadedLibrary("zentsound").isEmpty());
        // With a sound device it plays to the end; without one it says so.
        QVERIFY2(zenttest::PlayedOrNoSoundDevice(played, error), qPrintable(error));
        QVERIFY(clock.elapsed() < WaveSoundPlayer::LongestWaitMs);
    }
};

ZENT_TEST_MAIN_CORE(TestSoundPlayer)
#include "tst_soundplayer.moc"
