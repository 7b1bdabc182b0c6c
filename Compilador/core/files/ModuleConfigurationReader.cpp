#include "core/files/ModuleConfigurationReader.h"

#include "core/files/ProjectDocumentScanner.h"
#include "core/model/ModelRoutines.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>

bool ModuleConfigurationReader::refuse(const QString &fileName, const QString &problem)
{
    m_configuration = ModuleConfiguration{};
    m_error = QStringLiteral("Não foi possível importar a configuração \"%1\": %2")
                  .arg(QDir::toNativeSeparators(fileName), problem);
    return false;
}

bool ModuleConfigurationReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(path, FileErrorText(file));
    return read(&file, path);
}

bool ModuleConfigurationReader::read(QIODevice *device, const QString &fileName)
{
    using namespace ProjectDocument;
    m_error.clear();
    ProjectModel scratch;
    const QString problem = Scan(device, Scenes | IrModules | ModuleNames | RtcModules, scratch);
    if (!problem.isEmpty())
        return refuse(fileName, problem);
    m_configuration.scenes = std::move(scratch.scenes);
    m_configuration.irModules = std::move(scratch.irModules);
    m_configuration.modules = std::move(scratch.modules);
    m_configuration.rtcModules = std::move(scratch.rtcModules);
    return true;
}

void ApplyModuleConfiguration(const ModuleConfiguration &configuration, ProjectModel &model)
{
    model.scenes = configuration.scenes;
    model.irModules = configuration.irModules;
    model.modules = configuration.modules;
    model.rtcModules = configuration.rtcModules;
    MergeIRModules(model.irModules, model.modules);
}
