#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

class QIODevice;

// Reads a project file (*.zif) into a new model, never into the open one.
//
// The new model starts as a copy of the current one with the menus, the
// project name and description, the sound library, the command classes,
// the monitoring groups and the imported module data emptied; the id
// counters, screen size and device options keep their values unless the
// file carries them. After reading, the IR setup is merged into the modules.
//
// A file that cannot be opened, is not well-formed XML, holds a value that
// is not a number where a number belongs, has no menus or a menu without
// screens is refused: read() returns false, errorString() names the file and
// the problem, and the caller keeps its project as it was.
class ProjectFileReader {
public:
    bool read(const QString &path, const ProjectModel &current);
    // fileName only names the source in messages.
    bool read(QIODevice *device, const QString &fileName, const ProjectModel &current);

    const ProjectModel &model() const { return m_model; }
    ProjectModel takeModel() { return std::move(m_model); }
    QString errorString() const { return m_error; }

private:
    bool refuse(const QString &fileName, const QString &problem);

    ProjectModel m_model;
    QString m_error;
};
