// The sound module: wave playback through Qt Multimedia, loaded by
// WaveSoundPlayer when a sound first plays.

#include "platform/sound/WaveSoundEntry.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

extern "C" Q_DECL_EXPORT bool zent_play_wave_to_end(const QString &file, QString *error, int longestWaitMs)
{
    static_assert(std::is_same_v<decltype(&zent_play_wave_to_end), WaveSoundEntry>);
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (QMediaDevices::audioOutputs().isEmpty())
        return fail(u"Nenhum dispositivo de som encontrado."_s);

    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(file));
    QEventLoop loop;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying())
            started = true;
        else
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
        else if (effect.status() == QSoundEffect::Ready && !effect.isPlaying())
            effect.play();
    });
    if (effect.status() == QSoundEffect::Ready)
        effect.play();
    // A device that never reports the end must not hold the window forever.
    QTimer::singleShot(longestWaitMs, &loop, &QEventLoop::quit);
    if (effect.status() != QSoundEffect::Error)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (effect.status() == QSoundEffect::Error || !started)
        return fail(u"Não foi possível tocar o arquivo de som: %1"_s.arg(file));
    return true;
}
