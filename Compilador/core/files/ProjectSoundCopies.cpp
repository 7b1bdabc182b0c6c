/*
 * Works out which file in a project's sounds folder each library sound plays, and copies those
 * files into another project's folder. bareFileName strips a recorded path down to its last part,
 * and isFileIn checks that the name is plain and names a file in the folder. LibrarySoundFile
 * chooses between the recorded file and the sound's name, and both SoundsByFile and
 * CopyLibrarySounds go through it.
 */
#include "core/files/ProjectSoundCopies.h"

#include "core/util/FileRoutines.h"
#include "core/util/FolderNameCheck.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The last part of a recorded path, whichever system wrote it.
QString bareFileName(const QString &path)
{
    qsizetype last = -1;
    // Backslash, slash and colon are all treated as separators. For example,
    // "C:\proj\sons\bip.wav" and "D:bip.wav" both give "bip.wav", and a path without any separator
    // leaves last at -1, so the whole string comes back.
    for (const QChar separator : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        last = std::max(last, path.lastIndexOf(separator));
    return path.mid(last + 1);
}

bool isFileIn(const QString &folder, const QString &name)
{
    // The folder is joined to the name directly, so it must already end in a separator. An empty
    // folder never matches.
    return !folder.isEmpty() && IsPlainFileName(name) && QFileInfo(folder + name).isFile();
}

} // namespace

QString LibrarySoundFile(const TSom &sound, const QString &soundsFolder)
{
    const QString recorded = bareFileName(sound.arquivo);
    return isFileIn(soundsFolder, recorded) ? recorded : sound.nome;
}

TSom_Geral SoundsByFile(const TSom_Geral &sounds, const QString &soundsFolder)
{
    TSom_Geral byFile = sounds;
    for (TSom &sound : byFile)
        sound.nome = LibrarySoundFile(sound, soundsFolder);
    return byFile;
}

bool CopyLibrarySounds(QList<TSom> &sounds, const QString &sourceSoundsFolder, const QString &targetSoundsFolder,
                       QString *error)
{
    for (TSom &sound : sounds) {
        const QString file = LibrarySoundFile(sound, sourceSoundsFolder);
        // A sound with no recorded file is skipped even when a file under its name exists.
        if (sound.arquivo.isEmpty() || !isFileIn(sourceSoundsFolder, file))
            continue;
        if (!CopyProjectFile(sourceSoundsFolder + file, targetSoundsFolder + file, error))
            return false;
        // The recorded path changes only after its copy succeeds. On a failure, the sounds before
        // the failing one already name their copies.
        sound.arquivo = targetSoundsFolder + file;
    }
    return true;
}
