// "Salvar Como...": the project with its pictures and sounds goes into a
// folder of its own and becomes the open project. Everything is copied and
// written before the open project moves, so a failure leaves the user on the
// old project, untouched.

#include "core/project/ProjectSaveAs.h"

#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectController.h"
#include "core/project/ProjectSession.h"
#include "core/util/FileRoutines.h"
#include "core/util/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    return first.canonicalFilePath() == second.canonicalFilePath();
}

// A picture name is copied when it names a real picture: not empty, a plain
// name inside the folder, and more than the 8 bytes of a PNG signature.
bool pictureToCopy(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QStringLiteral("..") || name == QStringLiteral("."))
        return false;
    return FileSizeOf(folder + name) > 8;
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

bool CopyProjectFile(const QString &source, const QString &target, QString *error)
{
    if (sameFile(source, target))
        return true;
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial) || !ReplaceFile(partial, target)) {
        QFile::remove(partial);
        setError(error, QStringLiteral("Não foi possível copiar o arquivo \"%1\" para \"%2\".")
                            .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

bool ProjectController::SaveProjectAs(const TMenu_Geral &resolvedMenus, const QString &path, bool pack,
                                      QString *error)
{
    const ProjectFolders source = m_session.Folders();
    const ProjectFolders target = ProjectFolders::forProjectFile(path);

    // The three folders a project cannot do without; the output folders are
    // made when they can be.
    if (!EnsureDirectory(target.ProjectFolder)) {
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

    ProjectModel written = m_session.Model();
    written.menus = resolvedMenus;

    // Each picture once: a picture several screens share is the same file.
    QSet<QString> copied;
    const auto copyPicture = [&](const QString &name) -> bool {
        if (!pictureToCopy(source.ImagesFolder, name))
            return false;
        if (!copied.contains(name)) {
            if (!CopyProjectFile(source.ImagesFolder + name, target.ImagesFolder + name, error))
                return false;
            copied.insert(name);
        }
        return true;
    };
    bool failed = false;
    const auto copyOrFail = [&](const QString &name) {
        if (failed || name.isEmpty() || !pictureToCopy(source.ImagesFolder, name))
            return;
        if (!copyPicture(name))
            failed = true;
    };
    for (TMyMenu &menu : written.menus) {
        for (TJanelas &screen : menu.janelas) {
            copyOrFail(screen.imagem);
            for (const TBotoes &button : screen.botoes)
                copyOrFail(button.imagem);
            for (const TBotoesFB &button : screen.botoesfb) {
                copyOrFail(button.imagemon);
                copyOrFail(button.imagemoff);
            }
            for (TTrackBars &slider : screen.trackbars) {
                // A thumb that was not copied is not written: the copy reads
                // back without it instead of naming a missing picture.
                if (!pictureToCopy(source.ImagesFolder, slider.thumbimage))
                    slider.thumbimage.clear();
                copyOrFail(slider.thumbimage);
            }
        }
    }
    if (failed)
        return false;

    // The sounds the library knows, under their names; the recorded file
    // follows the copy, so the new project does not lean on the old folder.
    for (TSom &sound : written.sounds) {
        if (sound.arquivo.isEmpty() || !QFileInfo(sound.arquivo).isFile())
            continue;
        if (sound.nome.isEmpty() || sound.nome.contains(QLatin1Char('/')) || sound.nome.contains(QLatin1Char('\\'))
            || !QFileInfo(source.SoundsFolder + sound.nome).isFile())
            continue;
        if (!CopyProjectFile(source.SoundsFolder + sound.nome, target.SoundsFolder + sound.nome, error))
            return false;
        sound.arquivo = target.SoundsFolder + sound.nome;
    }

    ProjectFileWriter writer;
    if (!writer.save(written, path)) {
        setError(error, writer.errorString());
        return false;
    }

    // From here on the program works on the new project.
    m_session.Model().sounds = written.sounds;
    m_session.SetProjectFolders(path);
    if (pack && !Pack(path, error))
        return false;
    RecordLastProject(path);
    m_session.MarkProjectSaved();
    return true;
}
