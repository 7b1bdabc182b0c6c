#pragma once

#include <QString>

// Plays a sound file to its end, blocking the caller (user input is held
// back meanwhile). The test buttons and the simulator play through this, so
// tests put in a player that records instead of sounding.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // False at once, with the reason, when the file is missing, there is no
    // sound device, or the file cannot be played.
    virtual bool playToEnd(const QString &file, QString *error = nullptr) = 0;
};

// Plays wave files through the system's default sound output.
class WaveSoundPlayer : public SoundPlayer {
public:
    // The longest a sound may hold the caller before the wait gives up.
    static constexpr int LongestWaitMs = 60000;
    bool playToEnd(const QString &file, QString *error = nullptr) override;
};
