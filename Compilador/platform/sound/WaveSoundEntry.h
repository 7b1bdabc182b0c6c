#pragma once

#include <QString>

// The entry point of the sound module, which holds the code that needs the
// multimedia libraries. The program loads the module the first time a sound
// plays, so it starts without those libraries and their codecs.
//
// Plays a wave file to its end through the default sound output, waiting
// at most longestWaitMs; false with the reason when it cannot.
using WaveSoundEntry = bool (*)(const QString &file, QString *error, int longestWaitMs);
inline constexpr char WaveSoundEntryName[] = "zent_play_wave_to_end";
