// "Salvar Como...": the project with its pictures and sounds goes into a
// folder of its own and becomes the open project. Everything is copied and
// written before the open project moves, so a failure leaves the user on the
// old project, untouched.

#include "core/project/ProjectSaveAs.h"

#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/files/ProjectSoundCopies.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/project/ProjectController.h"
#include "core/project/ProjectSession.h"
#include "core/util/FileRoutines.h"
#include "core/util/FolderNameCheck.h"
#include "core/util/TextRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <type_traits>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A picture name is copied when it names a real picture: a plain name
// inside the folder, and more than the 8 bytes of a PNG signature.
bool pictureToCopy(const QString &folder, const QString &name)
{
    return IsPlainFileName(name) && FileSizeOf(folder + name) > 8;
}

// Whether both paths name one existing file, by whatever link or name.
bool sameFile(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

// A file at target that copying source there would change.
bool replacedWithOtherContent(const QString &source, const QString &target)
{
    // A folder in the way is not written over: the copy fails on it.
    const QFileInfo there(target);
    if (!there.isFile() && !there.isSymLink())
        return false;
    return !sameFile(source, target) && !SameFileContent(source, target);
}

} // namespace

QString SaveAsTarget(const QString &chosen)
{
    if (chosen.isEmpty())
        return {};
    QString file = chosen;
    if (!EndsWithText(file, QStringLiteral(".zif")))
        file += QStringLiteral(".zif");
    const QFileInfo info(file);
    const QString base = info.fileName().left(info.fileName().size() - 4);
    return QDir(info.absolutePath()).filePath(base + QLatin1Char('/') + info.fileName());
}

bool ProjectController::saveProjectAs(const TMenu_Geral &resolvedMenus, const QString &path, bool pack,
                                      QString *error, QString *packFailure)
{
    const ProjectFolders source = m_session.folders();
    const ProjectFolders target = ProjectFolders::forProjectFile(path);

    // The three folders a project cannot do without, with every missing
    // folder above them (the file chooser takes a typed path as it is); the
    // output folders are made when they can be.
    if (!QDir().mkpath(target.ProjectFolder)) {
        setError(error, QStringLiteral("Não foi possível criar a pasta do projeto. O projeto não pode ser salvo!"));
        return false;
    }
    if (!EnsureDirectory(target.ImagesFolder)) {
        setError(error, QStringLiteral("Não foi possível criar a pasta de imagens. O projeto não pode ser salvo!"));
        return false;
    }
    if (!EnsureDirectory(target.SoundsFolder)) {
        setError(error, QStringLiteral("Não foi possivel criar a pasta de sons. O projeto não pode ser salvo!"));
        return false;
    }
    EnsureDirectory(target.OutputFolder);
    EnsureDirectory(target.OutputImagesFolder);
    EnsureDirectory(target.OutputSoundsFolder);

    ProjectModel written = m_session.model();
    written.menus = resolvedMenus;

    // Each picture once: a picture several screens share is the same file.
    QSet<QString> copied;
    bool failed = false;
    const auto copyPicture = [&](const QString &name) {
        if (failed || !pictureToCopy(source.ImagesFolder, name) || copied.contains(name))
            return;
        if (CopyProjectFile(source.ImagesFolder + name, target.ImagesFolder + name, error))
            copied.insert(name);
        else
            failed = true;
    };
    for (TMyMenu &menu : written.menus) {
        for (TJanelas &screen : menu.janelas) {
            copyPicture(screen.imagem);
            ForEachScreenObject(screen, [&](auto &object) {
                using R = std::remove_cvref_t<decltype(object)>;
                for (QString R::*picture : RecordPictures<R>) {
                    // A thumb that was not copied is not written: the copy
                    // reads back without it instead of naming a missing
                    // picture.
                    if constexpr (std::is_same_v<R, TTrackBars>) {
                        if (!pictureToCopy(source.ImagesFolder, object.*picture))
                            (object.*picture).clear();
                    }
                    copyPicture(object.*picture);
                }
            });
        }
    }
    if (failed || !CopyLibrarySounds(written.sounds, source.SoundsFolder, target.SoundsFolder, error))
        return false;

    // The project file it replaces (the open project's own, saved onto its
    // own place, or another one the user agreed to replace) gets the dated
    // backup a save makes.
    if (QFileInfo(path).isFile())
        backUp(path);
    ProjectFileWriter writer(ProjectFileLayout::saveAs());
    writer.setModuleFeedbackTable(m_session.moduleFeedbackTable());
    if (!writer.save(written, path)) {
        setError(error, writer.errorString());
        return false;
    }

    // From here on the program works on the new project, whatever the pack
    // does: the project is there, only its archive may be missing.
    m_session.model().sounds = written.sounds;
    m_session.setProjectFolders(path);
    recordLastProject(path);
    m_session.markProjectSaved();
    if (pack) {
        QString reason;
        if (!packProject(path, &reason) && packFailure)
            *packFailure = reason;
    }
    return true;
}

SaveAsReplacement ProjectController::saveAsReplacement(const TMenu_Geral &resolvedMenus, const QString &path) const
{
    const ProjectFolders source = m_session.folders();
    const ProjectFolders target = ProjectFolders::forProjectFile(path);
    const QString ownFile = m_session.projectFile();
    SaveAsReplacement found;
    found.folder = target.ProjectFolder;

    // Project files there of another project: every file that reads as one,
    // the one at path included.
    const QDir folder(target.ProjectFolder);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QString file = folder.filePath(name);
        if (!EndsWithText(name, QStringLiteral(".zif")) || sameFile(file, ownFile))
            continue;
        if (ProjectFileReader().read(file, ProjectModel()))
            found.otherProjects.append(name);
    }
    const QFileInfo projectFile(path);
    if ((projectFile.isFile() || projectFile.isSymLink()) && !sameFile(path, ownFile))
        ++found.replacedFiles;

    // The pictures and sounds it would copy, each once, as saveProjectAs
    // copies them.
    QSet<QString> pictures;
    const auto countPicture = [&](const QString &name) {
        if (name.isEmpty() || pictures.contains(name) || !pictureToCopy(source.ImagesFolder, name))
            return;
        pictures.insert(name);
        if (replacedWithOtherContent(source.ImagesFolder + name, target.ImagesFolder + name))
            ++found.replacedFiles;
    };
    for (const TMyMenu &menu : resolvedMenus) {
        for (const TJanelas &screen : menu.janelas) {
            countPicture(screen.imagem);
            ForEachScreenObject(screen, [&](const auto &object) {
                using R = std::remove_cvref_t<decltype(object)>;
                for (QString R::*picture : RecordPictures<R>)
                    countPicture(object.*picture);
            });
        }
    }
    for (const TSom &sound : m_session.model().sounds) {
        if (sound.arquivo.isEmpty() || !QFileInfo(sound.arquivo).isFile() || !IsPlainFileName(sound.nome)
            || !QFileInfo(source.SoundsFolder + sound.nome).isFile())
            continue;
        if (replacedWithOtherContent(source.SoundsFolder + sound.nome, target.SoundsFolder + sound.nome))
            ++found.replacedFiles;
    }
    return found;
}
