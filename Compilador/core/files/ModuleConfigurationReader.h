#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

class QIODevice;

// What a module configuration (*.kiv) brings into a project.
struct ModuleConfiguration {
    TCenas_Geral scenes;
    TCModulosIR_Geral irModules;
    TModulosNome_Geral modules;
    TModuloRTC_Geral rtcModules;
    bool operator==(const ModuleConfiguration &) const = default;
};

// Reads the scenes, IR modules, module names and scheduler modules of a
// module configuration; anything else in the file is ignored, and a file
// without those sections gives empty arrays. A file that cannot be opened,
// is not well-formed XML or holds a malformed number is refused with a
// message naming it.
class ModuleConfigurationReader {
public:
    bool read(const QString &path);
    // fileName only names the source in messages.
    bool read(QIODevice *device, const QString &fileName);

    const ModuleConfiguration &configuration() const { return m_configuration; }
    QString errorString() const { return m_error; }

private:
    bool refuse(const QString &fileName, const QString &problem);

    ModuleConfiguration m_configuration;
    QString m_error;
};

// Replaces the project's scenes, IR modules, modules and scheduler modules
// with the configuration's and merges the IR setup into the modules. Menus,
// command classes, monitoring groups, sounds and project values stay.
void ApplyModuleConfiguration(const ModuleConfiguration &configuration, ProjectModel &model);
