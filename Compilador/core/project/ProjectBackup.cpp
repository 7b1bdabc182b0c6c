#include "core/project/ProjectBackup.h"

#include "core/model/ProjectModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DatedBackupName(const QString &fileName, const QDateTime &when)
{
    const int dot = fileName.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    return base + when.toString(QStringLiteral("'_'yyyyMMdd'_'HHmmss")) + QStringLiteral(".zif");
}

bool BackUpArquivo1(const QString &path, const ClockFunction &clock)
{
    return BackUpContentOf(path, path, clock);
}

bool BackUpContentOf(const QString &path, const QString &content, const ClockFunction &clock)
{
    const QFileInfo source(content);
    if (!source.isFile())
        return false;
    const QFileInfo file(path);
    QDir folder = file.dir();
    if (!folder.exists(QStringLiteral("backup")) && !folder.mkdir(QStringLiteral("backup")))
        return false;
    const QString target = folder.filePath(QStringLiteral("backup/")
                                           + DatedBackupName(file.fileName(), clock()));
    // QFile::copy never overwrites an existing file.
    return QFile::copy(content, target);
}

void CreateProjectFolders(const QString &projectFile)
{
    const ProjectFolders f = ProjectFolders::forProjectFile(projectFile);
    for (const QString &folder : {f.ProjectFolder, f.ImagesFolder, f.SoundsFolder, f.OutputFolder,
                                  f.OutputImagesFolder, f.OutputSoundsFolder})
        QDir().mkdir(folder);
}
