/*
 * Keeps the state of the open project and tells views when it changes. The modified flag and the
 * project file send their signals only when the value really changes. Reset, replace and import
 * each rebuild the feedback table and send derivedListsStale before their own signal. Save and
 * import keep the reason for a failure in m_error for errorString().
 */
#include "core/project/ProjectSession.h"

#include "core/model/ModelRoutines.h"

#include "core/files/ModuleConfigurationReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectBackup.h"

ProjectSession::ProjectSession(QObject *parent) : QObject(parent) {}

void ProjectSession::markProjectModified()
{
    // Repeated calls do nothing, so modifiedChanged(true) is sent once for each run of edits, not
    // once per edit.
    if (m_modified)
        return;
    m_modified = true;
    emit modifiedChanged(true);
}

void ProjectSession::markProjectSaved()
{
    if (!m_modified)
        return;
    m_modified = false;
    emit modifiedChanged(false);
}

void ProjectSession::setProjectFolders(const QString &projectFile)
{
    // Compared before m_folders is overwritten. Saving onto the same file still recreates missing
    // folders but sends no projectFileChanged.
    const bool moved = projectFile != m_folders.ProjectFile;
    m_folders = ProjectFolders::forProjectFile(projectFile);
    CreateProjectFolders(projectFile);
    if (moved)
        emit projectFileChanged();
}

void ProjectSession::resetModel()
{
    ResetProjectModel(m_model);
    rebuildDerivedLists();
    emit modelReplaced();
}

bool ProjectSession::saveProject(const QString &path)
{
    ProjectFileWriter writer;
    if (writer.save(m_model, path))
        return true;
    m_error = writer.errorString();
    return false;
}

void ProjectSession::replaceModel(ProjectModel model)
{
    m_model = std::move(model);
    rebuildDerivedLists();
    emit modelReplaced();
}

bool ProjectSession::importConfiguration(const QString &file)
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
    // The table is resized to the new module list before views hear of it.
    ResizeModuleFeedbackTable(m_feedbackTable, m_model.modules);
    emit derivedListsStale();
}
