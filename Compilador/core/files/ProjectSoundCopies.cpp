#include "core/files/ProjectSoundCopies.h"

#include "core/util/FileRoutines.h"
#include "core/util/FolderNameCheck.h"

#include <QFileInfo>

bool CopyLibrarySounds(QList<TSom> &sounds, const QString &sourceSoundsFolder, const QString &targetSoundsFolder,
                       QString *error)
{
    for (TSom &sound : sounds) {
        if (sound.arquivo.isEmpty() || !QFileInfo(sound.arquivo).isFile() || !IsPlainFileName(sound.nome)
            || !QFileInfo(sourceSoundsFolder + sound.nome).isFile())
            continue;
        if (!CopyProjectFile(sourceSoundsFolder + sound.nome, targetSoundsFolder + sound.nome, error))
            return false;
        sound.arquivo = targetSoundsFolder + sound.nome;
    }
    return true;
}
