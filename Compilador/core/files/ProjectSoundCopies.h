#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

// The file a sound of the library plays, as a bare name in the project's
// sounds folder (which ends in a separator). A sound is its recorded file:
// renaming it in the library leaves the file, and every stored copy of the
// project that names the file, as they were. So the recorded file's name is
// taken when that file lies in the folder (the path itself may still name
// the folder the project had on another machine), else the sound's name,
// under which older projects kept their sounds. Nothing is read beyond the
// folder.
QString LibrarySoundFile(const TSom &sound, const QString &soundsFolder);

// The library with every sound's name replaced by the file it plays: what a
// sound action of the device model names.
TSom_Geral SoundsByFile(const TSom_Geral &sounds, const QString &soundsFolder);

// Copies the sound library's files into another project's sounds folder
// (Save As, the converter). Each sound's file (LibrarySoundFile) that lies
// in sourceSoundsFolder is copied there under its name, and its recorded
// file then names the copy, so the new project does not lean on the old
// folder. Other sounds are passed over. Names that would reach outside the
// folders are never read nor written. False with a message naming the file
// when a copy failed.
bool CopyLibrarySounds(QList<TSom> &sounds, const QString &sourceSoundsFolder, const QString &targetSoundsFolder,
                       QString *error);
