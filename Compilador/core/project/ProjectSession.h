#pragma once

#include "core/model/ProjectModel.h"

#include <QObject>
#include <QString>

// The open project: its model, where it lives, whether it has unsaved
// changes, and the module feedback table built from it. Loading and importing build the new
// state to the side and take it over only when they succeed, so a failure
// leaves the open project exactly as it was.
class ProjectSession : public QObject {
    Q_OBJECT
public:
    explicit ProjectSession(QObject *parent = nullptr);

    ProjectModel &model() { return m_model; }
    const ProjectModel &model() const { return m_model; }
    const ProjectFolders &folders() const { return m_folders; }
    QString projectFile() const { return m_folders.ProjectFile; }
    bool hasProjectFile() const { return !m_folders.ProjectFile.isEmpty(); }
    TModulosFeedBackGeral &moduleFeedbackTable() { return m_feedbackTable; }

    bool projectModified() const { return m_modified; }
    void markProjectModified();
    void markProjectSaved();

    // Sets the project file and derives its folders, creating the missing
    // ones; projectFileChanged follows when the file is another one.
    void setProjectFolders(const QString &projectFile);

    // The model of a new project (menu "Principal", screen "Tela 1").
    void resetModel();

    // Writes the model as the project file at path. On failure the file on
    // disk is as it was and errorString() says why.
    bool saveProject(const QString &path);
    // Takes over a model read from a project file.
    void replaceModel(ProjectModel model);
    // Replaces the scenes, IR, module and scheduler data with those of a
    // module configuration.
    bool importConfiguration(const QString &file);

    QString errorString() const { return m_error; }

signals:
    void modifiedChanged(bool modified);
    // The model was replaced or reset as a whole: views of it rebuild.
    void modelReplaced();
    // The project now lives in another file and folder (Open, Save As...):
    // what was made from the old folder (a compile) does not belong to it.
    void projectFileChanged();
    // The imported automation data changed.
    void configurationImported();
    // The lists built from the model must be built again; sent before
    // modelReplaced and configurationImported so views see fresh lists.
    void derivedListsStale();

private:
    void rebuildDerivedLists();

    ProjectModel m_model;
    ProjectFolders m_folders;
    TModulosFeedBackGeral m_feedbackTable;
    bool m_modified = false;
    QString m_error;
};
