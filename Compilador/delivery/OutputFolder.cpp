#include "delivery/OutputFolder.h"

#include "core/util/FileRoutines.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// An existing entry that is a link, or a file where a folder belongs.
bool isForeignEntry(const QString &path, bool folder)
{
    const QFileInfo info(QDir::cleanPath(path));
    if (info.isSymLink())
        return true;
    return info.exists() && info.isDir() != folder;
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QString OutputFolderProblem(const ProjectFolders &folders)
{
    const QString project = folders.ProjectFolder;
    if (project.isEmpty() || !QDir::isAbsolutePath(project) || QDir(QDir::cleanPath(project)).isRoot())
        return u"A pasta do projeto \"%1\" não é válida para a compilação."_s.arg(shown(project));

    const QString output = QDir::cleanPath(project + u"/output"_s);
    const bool ownFolders = samePath(folders.OutputFolder, output)
                            && samePath(folders.OutputImagesFolder, output + u"/Images"_s)
                            && samePath(folders.OutputSoundsFolder, output + u"/Sounds"_s)
                            && samePath(folders.ScreenXmlFile, output + u"/screen.xml"_s);
    if (!ownFolders)
        return u"A pasta de saída \"%1\" não pertence ao projeto \"%2\"."_s.arg(shown(folders.OutputFolder),
                                                                                shown(project));

    for (const QString &folder : {output, folders.OutputImagesFolder, folders.OutputSoundsFolder}) {
        if (isForeignEntry(folder, true))
            return u"\"%1\" não é uma pasta do projeto."_s.arg(shown(folder));
    }
    if (isForeignEntry(folders.ScreenXmlFile, false))
        return u"\"%1\" não é um arquivo do projeto."_s.arg(shown(folders.ScreenXmlFile));
    return {};
}

bool PrepareOutputFolder(const ProjectFolders &folders, QString *error)
{
    const QString problem = OutputFolderProblem(folders);
    if (!problem.isEmpty())
        return fail(error, problem);

    // The device file goes first, and for good, before any picture: a
    // clearing that stops midway (the program killed, say) must not leave
    // the old device file beside some of its pictures, where it would look
    // like a whole compile. So it goes also when "Images" is missing, which
    // may be because its pictures went with it.
    if (!DeleteFileIfExists(folders.ScreenXmlFile))
        return fail(error, u"Não foi possível apagar o arquivo \"%1\" da pasta de saída."_s.arg(shown(folders.ScreenXmlFile)));
    SyncFolder(folders.OutputFolder);

    if (QFileInfo(folders.OutputImagesFolder).isDir()) {
        ClearFolderTree(folders.OutputFolder);
        const QStringList left = ListFilesRecursive(folders.OutputFolder);
        if (!left.isEmpty())
            return fail(error, u"Não foi possível apagar o arquivo \"%1\" da pasta de saída."_s.arg(shown(left.first())));
        return true;
    }
    if (!QDir().mkpath(folders.OutputImagesFolder))
        return fail(error, u"Não foi possível criar a pasta \"%1\"."_s.arg(shown(folders.OutputImagesFolder)));
    return true;
}
