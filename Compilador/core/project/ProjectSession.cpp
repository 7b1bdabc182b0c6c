#include "core/project/ProjectSession.h"

#include "core/model/ModelRoutines.h"

#include "core/files/ModuleConfigurationReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectBackup.h"

ProjectSession::ProjectSession(QObject *parent) : QObject(parent) {}

void ProjectSession::MarkProjectModified()
{
    if (m_modified)
        return;
    m_modified = true;
    emit modifiedChanged(true);
}

void ProjectSession::MarkProjectSaved()
{
    if (!m_modified)
        return;
    m_modified = false;
    emit modifiedChanged(false);
}

void ProjectSession::SetProjectFolders(const QString &projectFile)
{
    m_folders = ProjectFolders::forProjectFile(projectFile);
    CreateProjectFolders(projectFile);
}

void ProjectSession::ResetModel()
{
    ResetProjectModel(m_model);
    rebuildDerivedLists();
    emit modelReplaced();
}

bool ProjectSession::SaveProject(const QString &path)
{
    ProjectFileWriter writer;
    if (writer.save(m_model, path))
        return true;
    m_error = writer.errorString();
    return false;
}

void ProjectSession::ReplaceModel(ProjectModel model)
{
    m_model = std::move(model);
    rebuildDerivedLists();
    emit modelReplaced();
}

bool ProjectSession::ImportConfiguration(const QString &file)
{
    ModuleConfigurationReader reader;
    if (!reader.read(file)) {
        m_error = reader.errorString();
        return false;
    }
    ApplyModuleConfiguration(reader.configuration(), m_model);
    rebuildDerivedLists();
    emit configurationImported();
    return true;
}

void ProjectSession::rebuildDerivedLists()
{
    ResizeModuleFeedbackTable(m_feedbackTable, m_model.modules);
    emit derivedListsStale();
}
