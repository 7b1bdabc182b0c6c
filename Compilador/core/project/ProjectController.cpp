#include "core/project/ProjectController.h"

#include "core/files/ProjectFileReader.h"
#include "core/files/ZippedProject.h"
#include "core/project/ProjectSession.h"
#include "core/settings/RegZentavo.h"
#include "core/util/ReplaceSeam.h"
#include "core/util/TextRoutines.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

ProjectController::ProjectController(ProjectSession &session)
    : m_session(session)
    , m_archiver(ZippedProjectArchiver())
{
}

void ProjectController::setClock(ClockFunction clock)
{
    ReplaceSeam(m_clock, std::move(clock));
}

void ProjectController::setArchiver(ProjectArchiver archiver)
{
    const ProjectArchiver headless = ZippedProjectArchiver();
    m_archiver.pack = archiver.pack ? std::move(archiver.pack) : headless.pack;
    m_archiver.unpack = archiver.unpack ? std::move(archiver.unpack) : headless.unpack;
}

bool ProjectController::backUp(const QString &path) const
{
    return BackUpArquivo1(path, m_clock);
}

bool ProjectController::backUpContentOf(const QString &path, const QString &content) const
{
    return BackUpContentOf(path, content, m_clock);
}

QString ProjectController::backupFolder() const
{
    return QFileInfo(m_session.projectFile()).absolutePath() + QStringLiteral("/backup");
}

void ProjectController::recordLastProject(const QString &projectFile)
{
    TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath())
        .WriteSetting(QStringLiteral("ultimo"), projectFile, ProductZentScreen);
}

bool ProjectController::packProject(const QString &projectFile, QString *error) const
{
    QString reason;
    const bool packed = m_archiver.pack(projectFile, &reason);
    if (!packed)
        setError(error, reason);
    return packed;
}

QString ProjectController::unpackProject(const QString &archive, QString *error) const
{
    QString reason;
    const QString projectFile = m_archiver.unpack(archive, &reason);
    if (projectFile.isEmpty())
        setError(error, reason);
    return projectFile;
}

bool ProjectController::openProject(const QString &path, QString *error)
{
    // A restore killed after this project file came in still owes the dated
    // backup of the one it replaced: made before anything else happens.
    SettleFinishedRestores(path);
    // The file is read to the side first: a refused file must not cost the
    // user the open project nor the editors showing it.
    ProjectFileReader reader;
    if (!reader.read(path, m_session.model())) {
        // A project file a restore replaced, or one a killed restore took
        // out, is somewhere to be found again: the user is told where.
        const QString note = MissingProjectFileNote(path);
        setError(error, note.isEmpty() ? reader.errorString() : reader.errorString() + QStringLiteral("\n") + note);
        return false;
    }
    if (m_editors.release && !m_editors.release()) {
        setError(error, {});
        return false;
    }
    m_session.replaceModel(reader.takeModel());
    m_session.markProjectSaved();
    if (m_afterOpen)
        m_afterOpen();
    return true;
}

bool ProjectController::openChosenFile(const QString &file, QString *error)
{
    QString projectFile = file;
    if (EndsWithText(file, QStringLiteral(".ziz"))) {
        projectFile = unpackProject(file, error);
        if (projectFile.isEmpty())
            return false;
    }
    if (!openProject(projectFile, error))
        return false;
    m_session.setProjectFolders(projectFile);
    recordLastProject(projectFile);
    m_session.markProjectSaved();
    return true;
}

bool ProjectController::saveProject(const QString &path, QString *error)
{
    if (m_session.saveProject(path))
        return true;
    setError(error, m_session.errorString());
    return false;
}

bool ProjectController::saveCurrentProject(bool pack, QString *error)
{
    const QString projectFile = m_session.projectFile();
    if (projectFile.isEmpty()) {
        setError(error, QStringLiteral("Não há nenhum projeto aberto para salvar."));
        return false;
    }
    if (m_editors.store)
        m_editors.store();
    // The file as it was before this save; a failed backup does not stop it.
    backUp(projectFile);
    if (!saveProject(projectFile, error))
        return false;
    if (pack && !packProject(projectFile, error))
        return false;
    recordLastProject(projectFile);
    m_session.markProjectSaved();
    return true;
}

bool ProjectController::revertToBackup(const QString &file, const std::function<void()> &step,
                                       QString *error)
{
    const auto advance = [&step] {
        if (step)
            step();
    };
    const QString projectFile = m_session.projectFile();
    // The folders stay those of the project; only the content comes from the backup.
    m_session.setProjectFolders(projectFile);
    advance();
    if (!openProject(file, error))
        return false;
    advance();
    recordLastProject(projectFile);
    advance();
    // The reverted content is not in the project file yet: closing now must
    // ask before it is lost.
    m_session.markProjectModified();
    return true;
}
