#include "platform/sound/SoundPlayer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

bool WaveSoundPlayer::PlayToEnd(const QString &file, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QFileInfo(file).isFile())
        return fail(u"O arquivo de som não existe: %1"_s.arg(file));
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
    QTimer::singleShot(LongestWaitMs, &loop, &QEventLoop::quit);
    if (effect.status() != QSoundEffect::Error)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (effect.status() == QSoundEffect::Error || !started)
        return fail(u"Não foi possível tocar o arquivo de som: %1"_s.arg(file));
    return true;
}
