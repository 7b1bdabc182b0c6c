#include "core/newproject/NewProjectCreation.h"

#include "core/files/ModuleConfigurationReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectBackup.h"

#include <QDir>
#include <QFileInfo>

QString NewProjectFolderText(const QString &baseFolder, const QString &name)
{
    QString base = baseFolder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    base += QLatin1Char('/');
    return name.isEmpty() ? base : base + name + QLatin1Char('/');
}

ProjectModel NewProjectModel(const ProjectModel &current, const NewProjectSettings &settings)
{
    ProjectModel model = current;
    static_cast<ProjectDeviceOptions &>(model) = settings.device;
    ResetProjectModel(model);
    model.ProjectName = settings.name;
    model.ProjectDescription = settings.description;
    return model;
}

NewProjectCreation::Result NewProjectCreation::create(const QString &folder, const ProjectModel &current,
                                                      const NewProjectSettings &settings)
{
    m_error.clear();
    m_projectFile.clear();
    // A link of that name, one leading nowhere too, is something there.
    if (QFileInfo::exists(folder) || QFileInfo(QDir::cleanPath(folder)).isSymLink())
        return Result::FolderExists;
    if (!QDir().mkpath(folder))
        return Result::FolderNotCreated;

    QString projectFolder = QDir::fromNativeSeparators(folder);
    if (!projectFolder.endsWith(QLatin1Char('/')))
        projectFolder += QLatin1Char('/');
    const QString projectFile = projectFolder + settings.name + QStringLiteral(".zif");
    CreateProjectFolders(projectFile);

    ProjectModel model = NewProjectModel(current, settings);
    if (!settings.baseConfiguration.isEmpty()) {
        ModuleConfigurationReader reader;
        if (!reader.read(settings.baseConfiguration))
            return fail(folder, reader.errorString());
        ApplyModuleConfiguration(reader.configuration(), model);
    }
    ProjectFileWriter writer;
    if (!writer.save(model, projectFile))
        return fail(folder, writer.errorString());

    m_projectFile = projectFile;
    m_model = std::move(model);
    return Result::Created;
}

NewProjectCreation::Result NewProjectCreation::fail(const QString &folder, const QString &error)
{
    // The folder did not exist before: a half-made project must not block
    // the next try with "already exists".
    QDir(folder).removeRecursively();
    m_error = error;
    return Result::Failed;
}
