#include "core/files/ZippedProject.h"

#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TemporaryBeside.h"
#include "core/util/TextRoutines.h"
#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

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

bool sameBytes(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        if (a.read(1 << 16) != b.read(1 << 16))
            return false;
    }
    return true;
}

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

ZippedProjectFolders ChooseRestoreFolders(const ZippedProjectManifest &manifest,
                                          const QString &archive)
{
    const QString recorded = manifest.projectPath;
    const QFileInfo recordedInfo(recorded);
    const QString own = withTrailingSlash(QFileInfo(archive).absolutePath());
    // Whose folder it is: the archive's own, or one holding this project.
    const auto projectsOwn = [&] {
        const QString real = ResolvedPath(recorded);
        return (!real.isEmpty() && real == ResolvedPath(own))
               || (IsRestorableProjectName(manifest.projectName)
                   && QFileInfo(recorded + manifest.projectName).isFile());
    };
    if (isCleanAbsoluteFolder(recorded) && manifest.imagesPath == recorded + QStringLiteral("Images")
        && manifest.soundsPath == recorded + QStringLiteral("Sounds") && recordedInfo.isDir()
        && recordedInfo.isWritable() && projectsOwn())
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
    return ZipArchive::IsBareFileName(name)
           && (EndsWithText(name, QStringLiteral(".zif")) || EndsWithText(name, QStringLiteral(".xml")));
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

ZippedProjectResult ZippedProject::Pack(const QString &projectFile)
{
    ZippedProjectResult result;
    const QFileInfo file(projectFile);
    if (!file.isFile()) {
        result.error = QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(projectFile);
        return result;
    }
    const QString folder = withTrailingSlash(file.absolutePath());
    RemoveProjectLeftovers(projectFile);

    ZippedProjectManifest manifest;
    manifest.projectPath = folder;
    manifest.projectName = file.fileName();
    manifest.imagesPath = folder + QStringLiteral("Images");
    manifest.soundsPath = folder + QStringLiteral("Sounds");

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
    addFolder(manifest.imagesPath, manifest.images);
    addFolder(manifest.soundsPath, manifest.sounds);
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
    // A folder of this unpack's own: emptying a shared temporary folder could
    // take other programs' files with it. It goes when the unpack ends.
    QTemporaryDir temp(withTrailingSlash(base) + QStringLiteral("zentscreen-XXXXXX"));
    if (!temp.isValid()) {
        result.error = QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(base);
        return result;
    }

    ZipExtractOptions options;
    options.bareNamesOnly = true;
    options.progress = [this](const ZipProgress &p) {
        emit UnpackProgress(p.entry, p.entryPercent, p.totalPercent);
    };
    const ZipExtractResult extracted = ZipArchive::Extract(archive, temp.path(), options);
    if (!extracted.ok) {
        result.error = extracted.error;
        return result;
    }
    emit ExtractionFinished();

    ZippedProjectManifest manifest;
    QFile manifestFile(temp.filePath(ManifestName));
    if (!extracted.written.contains(ManifestName) || !manifestFile.open(QIODevice::ReadOnly)
        || !ReadZippedProjectManifest(manifestFile.readAll(), &manifest)) {
        result.error = QStringLiteral("O arquivo compactado \"%1\" não traz uma lista de arquivos "
                                      "(\"%2\") legível.")
                           .arg(archive, ManifestName);
        return result;
    }
    manifestFile.close();

    const ZippedProjectFolders folders = ChooseRestoreFolders(manifest, archive);
    result.folder = folders.project;
    const QSet<QString> available(extracted.written.cbegin(), extracted.written.cend());
    QSet<QString> restoredTargets;

    // A picture or sound there with other content is kept before it is
    // replaced, in one dated folder of the project's backup folder for this
    // unpack, made when the first one is kept.
    auto keepReplaced = [&](const QString &source, const QString &target, const QString &kind) {
        const QFileInfo existing(target);
        if (!existing.isSymLink() && (!existing.exists() || existing.isDir() || SameFileContent(source, target)))
            return true; // nothing of the user's is lost
        if (result.keptFolder.isEmpty()) {
            // Named after a project file name that can be one, never after
            // whatever the manifest says.
            const QString owner = IsRestorableProjectName(manifest.projectName) ? manifest.projectName
                                                                                : QFileInfo(archive).fileName();
            const QString base = folders.project + QStringLiteral("backup/") + ReplacedFilesFolderName(owner, m_clock());
            QString candidate = base;
            for (int n = 2; QFileInfo::exists(candidate); ++n)
                candidate = base + QLatin1Char('_') + QString::number(n);
            result.keptFolder = candidate + QLatin1Char('/');
        }
        const QString keptFolder = result.keptFolder + kind;
        const QString kept = keptFolder + QLatin1Char('/') + existing.fileName();
        if (!QDir().mkpath(keptFolder))
            return false;
        // A link is kept as the link it was, never followed.
        return existing.isSymLink() ? QFile::link(existing.symLinkTarget(), kept) : QFile::copy(target, kept);
    };
    // A name listed twice (same name in two subfolders when packed) has one
    // entry; once it is in place the second listing counts as restored too.
    auto restore = [&](const QString &name, const QString &folder, bool nameAllowed, const QString &kind) {
        const QString target = withTrailingSlash(folder) + name;
        bool restored = restoredTargets.contains(target);
        if (!restored && nameAllowed && available.contains(name)) {
            const QString source = temp.filePath(name);
            restored = (kind.isEmpty() || keepReplaced(source, target, kind)) && ReplaceFile(source, target);
        }
        if (restored)
            restoredTargets.insert(target);
        else
            ++result.notRestored;
        emit FileRestored(target, restored);
        return restored;
    };

    // A project file there with other content may be newer work than the
    // archive: the user decides before anything is moved.
    const QString projectTarget = withTrailingSlash(folders.project) + manifest.projectName;
    if (m_replaceCheck && IsRestorableProjectName(manifest.projectName) && available.contains(manifest.projectName)
        && QFileInfo(projectTarget).isFile() && !sameBytes(temp.filePath(manifest.projectName), projectTarget)
        && !m_replaceCheck(projectTarget)) {
        result.declined = true;
        return result;
    }

    emit RestoreStarted(int(manifest.images.size() + manifest.sounds.size()) + 1);
    EnsureDirectory(folders.project);
    // Replacing the project file is the replace check's to allow (the main
    // window keeps the old one in the backup folder first).
    if (restore(manifest.projectName, folders.project, IsRestorableProjectName(manifest.projectName), {}))
        result.projectFile = folders.project + manifest.projectName;
    EnsureDirectory(folders.sounds);
    for (const QString &name : std::as_const(manifest.sounds))
        restore(name, folders.sounds, ZipArchive::IsBareFileName(name), QStringLiteral("Sounds"));
    EnsureDirectory(folders.images);
    for (const QString &name : std::as_const(manifest.images))
        restore(name, folders.images, ZipArchive::IsBareFileName(name), QStringLiteral("Images"));

    result.ok = result.notRestored == 0;
    return result;
}
