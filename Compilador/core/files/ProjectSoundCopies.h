#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

// Copies the sound library's files into another project's sounds folder
// (Save As, the converter). Each sound whose recorded file exists and whose
// file of its name lies in sourceSoundsFolder is copied there under that
// name, and its recorded file then names the copy, so the new project does
// not lean on the old folder. Other sounds are passed over. Names that would
// reach outside the folders are never read nor written. False with a
// message naming the file when a copy failed.
bool CopyLibrarySounds(QList<TSom> &sounds, const QString &sourceSoundsFolder, const QString &targetSoundsFolder,
                       QString *error);
