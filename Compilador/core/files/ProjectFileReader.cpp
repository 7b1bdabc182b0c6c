/*
 * Reads a project file into a fresh model. It refuses the file when the scan reports a problem,
 * when there is no menu, or when a menu has no screen.
 */
#include "core/files/ProjectFileReader.h"

#include "core/files/ProjectDocumentScanner.h"
#include "core/model/ModelRoutines.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>

namespace {

// Copying the open model and then clearing its project content means settings the file does not
// carry keep their current values.
ProjectModel startingPoint(const ProjectModel &current)
{
    ProjectModel m = current;
    ClearProjectContent(m);
    return m;
}

} // namespace

bool ProjectFileReader::refuse(const QString &fileName, const QString &problem)
{
    // Whatever was read so far is dropped, so model() never shows a half-read project after a
    // false return.
    m_model = ProjectModel{};
    m_error = QStringLiteral("Não foi possível abrir o projeto \"%1\": %2")
                  .arg(QDir::toNativeSeparators(fileName), problem);
    return false;
}

bool ProjectFileReader::read(const QString &path, const ProjectModel &current)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(path, FileErrorText(file));
    return read(&file, path, current);
}

bool ProjectFileReader::read(QIODevice *device, const QString &fileName, const ProjectModel &current)
{
    // Cleared first, so a success after an earlier failure leaves no stale message.
    m_error.clear();
    m_model = startingPoint(current);
    const QString problem = ProjectDocument::Scan(device, ProjectDocument::AllSections, m_model);
    if (!problem.isEmpty())
        return refuse(fileName, problem);
    // Every open project has at least one menu and every menu a screen;
    // the menu tree and the lookups rely on it.
    if (m_model.menus.isEmpty())
        return refuse(fileName, QStringLiteral("o arquivo não contém nenhum menu."));
    for (const TMyMenu &menu : std::as_const(m_model.menus))
        if (menu.janelas.isEmpty())
            return refuse(fileName, QStringLiteral("o menu \"%1\" não contém nenhuma tela.").arg(menu.nome.left(64)));
    MergeIRModules(m_model.irModules, m_model.modules);
    return true;
}
