#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

// What the new-project dialog asks for.
struct NewProjectSettings {
    QString name;
    QString description;
    QString baseConfiguration; // module configuration to import; empty for none
    ProjectDeviceOptions device;
};

// The project folder the dialog proposes: base + "/" + name + "/", or
// base + "/" while there is no name (a separator ending base is not doubled).
QString NewProjectFolderText(const QString &baseFolder, const QString &name);

// The model of a new project made in place of `current`: one menu
// "Principal" with its screen "Tela 1", the screen size and device options
// of the settings, its name and description. The picture counter of the
// open project carries on.
ProjectModel NewProjectModel(const ProjectModel &current, const NewProjectSettings &settings);

// Makes a new project on disk: its folder, subfolders and first project
// file, with the base configuration imported. The open project is not
// touched; the caller takes the new model over only when it was created.
class NewProjectCreation {
public:
    enum class Result { Created, FolderExists, FolderNotCreated, Failed };

    // `folder` is the project folder (it must not exist yet); the file is
    // folder + name + ".zif". On Failed the folder made here is removed
    // again and errorString() says why.
    Result create(const QString &folder, const ProjectModel &current,
                  const NewProjectSettings &settings);

    QString projectFile() const { return m_projectFile; }
    ProjectModel takeModel() { return std::move(m_model); }
    QString errorString() const { return m_error; }

private:
    Result fail(const QString &folder, const QString &error);

    QString m_projectFile;
    ProjectModel m_model;
    QString m_error;
};
