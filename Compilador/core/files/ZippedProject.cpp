#include "core/files/ZippedProject.h"

#include "core/files/ProjectFileReader.h"
#include "core/files/StagedRestore.h"
#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TemporaryBeside.h"
#include "core/util/TextRoutines.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

const QString ManifestName = QStringLiteral("resources.xml");

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An absolute folder written as a pack writes it: ending in '/', without
// "." or ".." segments or doubled separators, and not the root itself.
bool isCleanAbsoluteFolder(const QString &path)
{
    if (!path.endsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char(':'))
        || !QDir::isAbsolutePath(path))
        return false;
    const QString clean = QDir::cleanPath(path);
    return clean != QLatin1String("/") && clean + QLatin1Char('/') == path;
}

// The regular files below a folder, in listing order; links are left out so
// a pack never carries a file from outside the project.
QStringList regularFilesBelow(const QString &folder)
{
    QStringList files;
    for (const QString &path : ListFilesRecursive(folder)) {
        const QFileInfo info(path);
        if (info.isFile() && !info.isSymLink())
            files.append(path);
    }
    return files;
}

// The project name of a project file: a file (not a link) that the project
// reader takes. None when it is not one.
std::optional<QString> projectNameOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return std::nullopt;
    ProjectFileReader reader;
    if (!reader.read(path, ProjectModel()))
        return std::nullopt;
    return reader.model().ProjectName;
}

// Where the extracted entries go, and the record of the staging folder
// beside them, inside an unpack's own folder.
const QString EntriesFolder = QStringLiteral("entries");
const QString StagingRecord = QStringLiteral("staging");

} // namespace

QString ZippedProjectArchiveFor(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    return withTrailingSlash(file.absolutePath()) + RemoveSuffix(file.fileName(), QStringLiteral(".zif"))
           + QStringLiteral(".ziz");
}

void RemoveProjectLeftovers(const QString &projectFile)
{
    RemoveLeftoverTemporaries(projectFile);
    RemoveLeftoverTemporaries(ZippedProjectArchiveFor(projectFile));
}

bool IsStoredWithoutCompression(const QString &fileName)
{
    static const QStringList compressed = {
        QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
        QStringLiteral(".gif"), QStringLiteral(".mp3"), QStringLiteral(".zip"),
        QStringLiteral(".ziz"), QStringLiteral(".gz"),  QStringLiteral(".7z"),
        QStringLiteral(".rar"),
    };
    for (const QString &suffix : compressed) {
        if (EndsWithText(fileName, suffix))
            return true;
    }
    return false;
}

ZippedProjectFolders ChooseRestoreFolders(const ZippedProjectManifest &manifest, const QString &archive,
                                          const QString &archivedProjectFile)
{
    const QString recorded = manifest.projectPath;
    const QFileInfo recordedInfo(recorded);
    const QString own = withTrailingSlash(QFileInfo(archive).absolutePath());
    // Whose folder it is: the archive's own, or one holding the same project.
    const auto projectsOwn = [&] {
        const QString real = ResolvedPath(recorded);
        if (!real.isEmpty() && real == ResolvedPath(own))
            return true;
        const std::optional<QString> archived = projectNameOf(archivedProjectFile);
        const std::optional<QString> there = projectNameOf(recorded + manifest.projectName);
        return archived && there && *archived == *there;
    };
    if (isCleanAbsoluteFolder(recorded) && manifest.imagesPath == recorded + QStringLiteral("Images")
        && manifest.soundsPath == recorded + QStringLiteral("Sounds") && recordedInfo.isDir()
        && recordedInfo.isWritable() && IsRestorableProjectName(manifest.projectName)
        && QFileInfo(archivedProjectFile).isFile() && projectsOwn())
        return {recorded, manifest.imagesPath, manifest.soundsPath, true};

    return {own, own + QStringLiteral("Images"), own + QStringLiteral("Sounds"), false};
}

QString ReplacedFilesFolderName(const QString &projectName, const QDateTime &when)
{
    const qsizetype dot = projectName.indexOf(QLatin1Char('.'));
    return (dot < 0 ? projectName : projectName.left(dot)) + when.toString(QStringLiteral("'_'yyyyMMdd'_'HHmmss"));
}

bool IsRestorableProjectName(const QString &name)
{
    return ZipArchive::IsBareFileName(name) && EndsWithText(name, QStringLiteral(".zif"));
}

ZippedProject::ZippedProject(QObject *parent)
    : QObject(parent)
{
}

void ZippedProject::SetClock(Clock clock)
{
    if (clock)
        m_clock = std::move(clock);
}

ZippedProjectResult ZippedProject::Pack(const QString &projectFile, const QString &recordedFolder)
{
    ZippedProjectResult result;
    const QFileInfo file(projectFile);
    if (!file.isFile()) {
        result.error = QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(projectFile);
        return result;
    }
    const QString folder = withTrailingSlash(file.absolutePath());
    RemoveProjectLeftovers(projectFile);

    // The files come from where they are; the manifest says where they belong.
    const QString recorded = recordedFolder.isEmpty() ? folder : withTrailingSlash(QDir(recordedFolder).absolutePath());
    ZippedProjectManifest manifest;
    manifest.projectPath = recorded;
    manifest.projectName = file.fileName();
    manifest.imagesPath = recorded + QStringLiteral("Images");
    manifest.soundsPath = recorded + QStringLiteral("Sounds");

    QList<ZipPackEntry> entries;
    entries.append({file.fileName(), file.absoluteFilePath(), {},
                    IsStoredWithoutCompression(file.fileName())});
    auto addFolder = [&entries](const QString &path, QStringList &names) {
        for (const QString &source : regularFilesBelow(path)) {
            const QString name = QFileInfo(source).fileName();
            names.append(name);
            entries.append({name, source, {}, IsStoredWithoutCompression(name)});
        }
    };
    addFolder(folder + QStringLiteral("Images"), manifest.images);
    addFolder(folder + QStringLiteral("Sounds"), manifest.sounds);
    // The manifest goes in from memory: nothing is written into the project
    // folder, so nothing of the user's there can be overwritten or left over.
    entries.append({ManifestName, {}, WriteZippedProjectManifest(manifest), false});

    ZipPackOptions options;
    options.addToExisting = true;
    options.progress = [this](const ZipProgress &p) {
        emit PackProgress(p.entry, p.entryPercent, p.totalPercent);
    };
    result.archive = ZippedProjectArchiveFor(projectFile);
    result.ok = ZipArchive::Pack(result.archive, entries, &result.error, options);
    return result;
}

void ZippedProject::RemoveUnpackLeftovers(const QString &tempBase)
{
    static const QRegularExpression ours(QStringLiteral("^zentscreen-[A-Za-z0-9]{6}$"));
    const QDir base(tempBase);
    for (const QString &name : base.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo info(base.filePath(name));
        if (!ours.match(name).hasMatch() || !info.isDir() || info.isSymLink())
            continue;
        StagedRestore::RemoveRecordedStaging(info.filePath() + QLatin1Char('/') + StagingRecord);
        QDir(info.filePath()).removeRecursively();
    }
}

ZippedProjectResult ZippedProject::Unpack(const QString &archive)
{
    ZippedProjectResult result;
    QString base = m_tempBase;
    if (base.isEmpty()) {
        const QString appData = AppDataFolder();
        if (!appData.isEmpty())
            base = appData + QStringLiteral("temp/");
    }
    if (base.isEmpty() || !QDir().mkpath(base)) {
        result.error = QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(base);
        return result;
    }
    RemoveUnpackLeftovers(base);
    // A folder of this unpack's own: emptying a shared temporary folder could
    // take other programs' files with it. It goes when the unpack ends.
    QTemporaryDir temp(withTrailingSlash(base) + QStringLiteral("zentscreen-XXXXXX"));
    if (!temp.isValid()) {
        result.error = QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(base);
        return result;
    }
    const QString entries = temp.filePath(EntriesFolder) + QLatin1Char('/');

    ZipExtractOptions options;
    options.bareNamesOnly = true;
    options.progress = [this](const ZipProgress &p) {
        emit UnpackProgress(p.entry, p.entryPercent, p.totalPercent);
    };
    const ZipExtractResult extracted = ZipArchive::Extract(archive, entries, options);
    if (!extracted.ok) {
        result.error = extracted.error;
        return result;
    }
    emit ExtractionFinished();

    ZippedProjectManifest manifest;
    QFile manifestFile(entries + ManifestName);
    if (!extracted.written.contains(ManifestName) || !manifestFile.open(QIODevice::ReadOnly)
        || !ReadZippedProjectManifest(manifestFile.readAll(), &manifest)) {
        result.error = QStringLiteral("O arquivo compactado \"%1\" não traz uma lista de arquivos "
                                      "(\"%2\") legível.")
                           .arg(archive, ManifestName);
        return result;
    }
    manifestFile.close();

    // The archive is checked whole before anything is written: a project
    // file, and every file its list names.
    if (!IsRestorableProjectName(manifest.projectName) || !extracted.written.contains(manifest.projectName)) {
        result.error = QStringLiteral("O arquivo compactado \"%1\" não traz o seu arquivo de projeto (\"%2\").")
                           .arg(archive, manifest.projectName);
        return result;
    }
    const QString archivedProject = entries + manifest.projectName;
    QFile archivedFile(archivedProject);
    ProjectFileReader reader;
    if (!archivedFile.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Não foi possível ler \"%1\".").arg(archivedProject);
        return result;
    }
    if (!reader.read(&archivedFile, QStringLiteral("%1 (%2)").arg(manifest.projectName, archive), ProjectModel())) {
        result.error = reader.errorString();
        return result;
    }
    archivedFile.close();
    for (const QString &name : manifest.images + manifest.sounds) {
        if (!ZipArchive::IsBareFileName(name) || !extracted.written.contains(name)) {
            result.error = QStringLiteral("O arquivo compactado \"%1\" não traz o arquivo \"%2\" da sua lista.")
                               .arg(archive, name);
            return result;
        }
    }

    const ZippedProjectFolders folders = ChooseRestoreFolders(manifest, archive, archivedProject);
    result.folder = folders.project;
    StagedRestore restore(folders.project);
    for (const QString &name : std::as_const(manifest.sounds))
        restore.addFile(entries + name, withTrailingSlash(folders.sounds) + name);
    for (const QString &name : std::as_const(manifest.images))
        restore.addFile(entries + name, withTrailingSlash(folders.images) + name);
    const QString projectTarget = folders.project + manifest.projectName;
    restore.setKeyFile(archivedProject, projectTarget);
    restore.setKeptFolder(folders.project + QStringLiteral("backup/")
                          + ReplacedFilesFolderName(manifest.projectName, m_clock()));
    restore.setStagingRecord(temp.filePath(StagingRecord));
    if (const QString problem = restore.problem(); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }

    // A project file there with other content may be newer work than the
    // archive, and the pictures and sounds of a folder that is not the
    // archive's are not for it to replace unasked: the user decides before
    // anything is moved.
    ZippedProjectReplacement replacement;
    replacement.folder = folders.project;
    replacement.projectFile = restore.keyFileReplaced() ? projectTarget : QString();
    replacement.otherFiles = restore.filesReplaced();
    replacement.archivesFolder = ResolvedPath(folders.project)
                                 == ResolvedPath(withTrailingSlash(QFileInfo(archive).absolutePath()));
    const bool ask = !replacement.projectFile.isEmpty() || (!replacement.archivesFolder && replacement.otherFiles > 0);
    if (m_replaceCheck && ask && !m_replaceCheck(replacement)) {
        result.declined = true;
        return result;
    }

    emit RestoreStarted(restore.fileCount());
    connect(&restore, &StagedRestore::filePlaced, this, &ZippedProject::FileRestored);
    connect(&restore, &StagedRestore::stepDone, this, &ZippedProject::RestoreStep);
    if (!restore.run(&result.error)) {
        result.keptFolder = restore.keptFolder();
        return result;
    }
    result.projectFile = projectTarget;
    result.keptFolder = restore.keptFolder();
    result.ok = true;
    return result;
}
