#include "core/files/ZippedProject.h"

#include "core/files/ProjectFileReader.h"
#include "core/files/StagedRestore.h"
#include "core/util/DiskSpace.h"
#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TemporaryBeside.h"
#include "core/util/TextRoutines.h"
#include "core/util/WorkingFolder.h"
#include "core/util/ZipArchive.h"
#include "platform/errors/SystemErrorText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <unistd.h>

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

// Where the extracted entries go inside an unpack's own folder, which also
// holds the record of its staging folder.
const QString EntriesFolder = QStringLiteral("entries");
// The unpacks' own folders in the temporary folder.
const QString UnpackPrefix = QStringLiteral("zentscreen-");

// The project files in folder other than the one named projectName: files
// (not links) that read as project files.
QStringList otherProjectsIn(const QString &folder, const QString &projectName)
{
    QStringList found;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name == projectName || !EndsWithText(name, QStringLiteral(".zif")))
            continue;
        if (projectNameOf(dir.filePath(name)))
            found.append(name);
    }
    return found;
}

// Why a job that writes `needed` bytes into folder, on that disk, cannot be
// done there: it would leave less free than the disk needs to stay usable.
// Empty when it fits.
QString noRoomText(const DiskSpace &disk, const QString &folder, qint64 needed, const QString &archive)
{
    const qint64 kept = KeptFreeSpace(disk);
    if (needed <= disk.available - kept)
        return {};
    return QStringLiteral("O arquivo compactado \"%1\" precisa de %2 em \"%3\", e lá não há espaço livre para isso: "
                          "há %4 livres, dos quais %5 ficam reservados para que o disco continue utilizável.")
        .arg(QDir::toNativeSeparators(archive), DiskSizeText(needed), QDir::toNativeSeparators(QDir::cleanPath(folder)),
             DiskSizeText(std::max<qint64>(0, disk.available)), DiskSizeText(kept));
}

// What the record of a pack holds: the archive's size and SHA-256, as
// "<size> <hex>". None when the file is not a regular file (a link is not
// one) or cannot be read whole.
std::optional<QByteArray> fingerprintOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || !file.atEnd())
        return std::nullopt;
    return QByteArray::number(file.size()) + ' ' + hash.result().toHex();
}

} // namespace

bool IsArchivePackedLast(const QString &archive)
{
    const QString recordFile = PackedArchiveRecordFor(archive);
    const QFileInfo recordInfo(recordFile);
    QFile record(recordFile);
    if (recordFile.isEmpty() || !recordInfo.isFile() || recordInfo.isSymLink() || recordInfo.size() > 64 * 1024
        || !record.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = record.readAll().split('\n');
    if (lines.size() < 2 || QFile::decodeName(lines[0]) != ResolvedPath(archive))
        return false;
    const QByteArray &recorded = lines[1];
    const QFileInfo info(archive);
    if (!info.isFile() || info.isSymLink()
        || recorded.left(recorded.indexOf(' ')) != QByteArray::number(info.size()))
        return false;
    const std::optional<QByteArray> now = fingerprintOf(archive);
    return now && *now == recorded;
}

namespace {

// Writes the record of the archive just packed at written, for the place it
// lies in from now on (archive), whole or not at all. A record that could
// not be written only costs a kept copy at the next pack.
void recordPackedArchive(const QString &written, const QString &archive)
{
    const QString recordFile = PackedArchiveRecordFor(archive);
    if (recordFile.isEmpty() || !QDir().mkpath(QFileInfo(recordFile).absolutePath()))
        return;
    const std::optional<QByteArray> fingerprint = fingerprintOf(written);
    if (!fingerprint) {
        QFile::remove(recordFile);
        return;
    }
    const QByteArray content = QFile::encodeName(ResolvedPath(archive)) + '\n' + *fingerprint + '\n';
    FileReplacement record(recordFile, FileReplacement::Links::Replace);
    if (!record.open() || record.device()->write(content) != content.size() || !record.commit())
        QFile::remove(recordFile);
}

// Keeps the file at archive's name in the "backup" folder beside it, under
// the archive's name with the date and time ("Casa_20240305_140709.ziz"),
// never over a file there. A hard link costs no space and leaves no half
// copy; a file system without them gets a copy. The path kept, or empty
// with *error set.
QString keepArchive(const QString &archive, const QDateTime &when, QString *error)
{
    const QFileInfo info(archive);
    const QString backup = withTrailingSlash(info.absolutePath()) + QStringLiteral("backup/");
    if (!QFileInfo(backup).isDir() && !QDir().mkdir(backup)) {
        *error = QStringLiteral("não foi possível criar a pasta \"%1\"").arg(QDir::toNativeSeparators(backup));
        return {};
    }
    const QString base = backup + ReplacedFilesFolderName(info.fileName(), when);
    const QByteArray source = QFile::encodeName(archive);
    for (int n = 1; n < 1000; ++n) {
        const QString kept = base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".ziz");
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
            continue;
        if (!info.isSymLink()) {
            if (::link(source.constData(), QFile::encodeName(kept).constData()) == 0) {
                SyncFolder(backup);
                return kept;
            }
            if (errno == EEXIST)
                continue;
        }
        // QFile::copy never writes over a file, and removes what it wrote
        // when it fails.
        QFile copy(archive);
        if (copy.copy(kept)) {
            SyncFile(kept);
            SyncFolder(backup);
            return kept;
        }
        *error = FileErrorText(copy);
        return {};
    }
    *error = QStringLiteral("não há um nome livre na pasta \"%1\"").arg(QDir::toNativeSeparators(backup));
    return {};
}

} // namespace

QString PackedArchiveRecordFor(const QString &archive)
{
    const QString appData = AppDataFolder();
    const QString place = ResolvedPath(archive);
    if (appData.isEmpty() || place.isEmpty())
        return {};
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(place), QCryptographicHash::Sha256).toHex();
    return appData + QStringLiteral("packed/") + QString::fromLatin1(key.left(40)) + QStringLiteral(".txt");
}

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
    options.progress = [this](const ZipProgress &p) {
        emit PackProgress(p.entry, p.entryPercent, p.totalPercent);
    };
    result.archive = ZippedProjectArchiveFor(projectFile);
    // Only the archive this program packed last is added to. Anything else
    // under its name (one received from another computer, a copy cut short,
    // a file that is no archive at all) is the user's: it is kept in the
    // backup folder before a new archive takes its name.
    const QFileInfo existing(result.archive);
    if (IsArchivePackedLast(result.archive)) {
        options.addToExisting = true;
    } else if (existing.exists()) {
        QString why;
        result.keptArchive = keepArchive(result.archive, m_clock(), &why);
        if (result.keptArchive.isEmpty()) {
            result.error = QStringLiteral("O arquivo \"%1\" não é o que o programa compactou por último, e não "
                                          "foi possível guardar uma cópia dele (%2); ele não foi substituído.")
                               .arg(QDir::toNativeSeparators(result.archive), why);
            return result;
        }
    }
    result.ok = ZipArchive::Pack(result.archive, entries, &result.error, options);
    // A project packed before it is moved into its place (recordedFolder)
    // takes its archive along: the record names where it will lie.
    if (result.ok)
        recordPackedArchive(result.archive, recordedFolder.isEmpty()
                                                ? result.archive
                                                : withTrailingSlash(recorded) + QFileInfo(result.archive).fileName());
    return result;
}

QStringList ZippedProject::RemoveUnpackLeftovers(const QString &tempBase)
{
    // Only the folders the program's own records name and that hold their
    // mark: the unpacks' own folders, and the staging folders they recorded.
    QStringList stagedIn;
    // An unpack folder holds the records of its staging folders: while one
    // of them stays (it could not be emptied now), so does the unpack folder,
    // or nothing would know that staging folder again.
    QStringList stillRecording;
    const QString base = QDir::cleanPath(tempBase);
    for (const WorkingFolder::Leftover &unpack : WorkingFolder::findLeftovers(base, UnpackPrefix)) {
        if (unpack.parent != base)
            continue;
        for (const WorkingFolder::Leftover &staging :
             WorkingFolder::removeLeftovers(unpack.folder, StagedRestore::StagingPrefix)) {
            if (!stagedIn.contains(staging.parent))
                stagedIn.append(staging.parent);
            if (!staging.removed && !stillRecording.contains(unpack.folder))
                stillRecording.append(unpack.folder);
        }
    }
    WorkingFolder::removeLeftovers(base, UnpackPrefix, base, stillRecording);
    return stagedIn;
}

ZippedProjectResult ZippedProject::Unpack(const QString &archive)
{
    ZippedProjectResult result;
    // Every refusal before the restore itself changed nothing but the
    // program's own temporary folder; the user is told so.
    const auto refuse = [&result](const QString &reason) {
        result.error = reason + QStringLiteral(" Nenhum arquivo do projeto foi alterado.");
        return result;
    };
    QString base = m_tempBase;
    if (base.isEmpty()) {
        const QString appData = AppDataFolder();
        if (!appData.isEmpty())
            base = appData + QStringLiteral("temp/");
    }
    if (base.isEmpty() || !QDir().mkpath(base))
        return refuse(QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(base));
    // What unpacks killed midway left, and only that, goes first.
    RemoveUnpackLeftovers(base);
    // A folder of this unpack's own: emptying a shared temporary folder could
    // take other programs' files with it. It goes when the unpack ends.
    WorkingFolder temp;
    QString tempError;
    if (!temp.create(base, UnpackPrefix, base, &tempError))
        return refuse(tempError);
    const QString entries = temp.path() + QLatin1Char('/') + EntriesFolder + QLatin1Char('/');

    // The sizes the archive declares, checked against the disk before
    // anything is extracted: an archive that would fill it is refused at
    // once, not after it did.
    QList<ZipEntryInfo> declared;
    QString listError;
    if (!ZipArchive::List(archive, &declared, &listError, true))
        return refuse(listError);
    QHash<QString, qint64> declaredSize;
    for (const ZipEntryInfo &entry : std::as_const(declared))
        declaredSize[entry.name] = std::max(declaredSize.value(entry.name), entry.size);
    DiskSpace tempDisk;
    QString spaceError;
    if (!MeasureDiskSpace(entries, &tempDisk, &spaceError))
        return refuse(spaceError);
    qint64 extractedBytes = 0;
    for (const ZipEntryInfo &entry : std::as_const(declared))
        extractedBytes += SpaceTaken(tempDisk, entry.size);
    if (const QString full = noRoomText(tempDisk, base, extractedBytes, archive); !full.isEmpty())
        return refuse(full);

    // The list and the project file first, quietly: they tell where the
    // rest goes, whose disk is measured before the rest is extracted. The
    // whole archive then goes through in its order, as the progress shows
    // it (those two again, small as they are).
    ZipExtractOptions options;
    options.bareNamesOnly = true;
    QSet<QString> extractedNames;
    const auto extract = [&](const std::function<bool(const QString &)> &wanted) {
        options.wanted = wanted;
        const ZipExtractResult extracted = ZipArchive::Extract(archive, entries, options);
        for (const QString &name : extracted.written)
            extractedNames.insert(name);
        return extracted;
    };
    if (const ZipExtractResult first = extract([](const QString &name) { return name == ManifestName; }); !first.ok)
        return refuse(first.error);

    ZippedProjectManifest manifest;
    QFile manifestFile(entries + ManifestName);
    if (!extractedNames.contains(ManifestName) || !manifestFile.open(QIODevice::ReadOnly)
        || !ReadZippedProjectManifest(manifestFile.readAll(), &manifest))
        return refuse(QStringLiteral("O arquivo compactado \"%1\" não traz uma lista de arquivos (\"%2\") legível.")
                          .arg(archive, ManifestName));
    manifestFile.close();

    // Without its project file there is nothing to open: refused, each
    // fault told as it is.
    const QString projectName = manifest.projectName;
    if (projectName.isEmpty())
        return refuse(QStringLiteral("A lista de arquivos (\"%1\") do arquivo compactado \"%2\" não indica o "
                                     "arquivo de projeto.")
                          .arg(ManifestName, archive));
    if (!ZipArchive::IsBareFileName(projectName))
        return refuse(QStringLiteral("A lista de arquivos do arquivo compactado \"%1\" indica como arquivo de "
                                     "projeto \"%2\", que não é um simples nome de arquivo.")
                          .arg(archive, projectName));
    if (!IsRestorableProjectName(projectName))
        return refuse(QStringLiteral("A lista de arquivos do arquivo compactado \"%1\" indica como arquivo de "
                                     "projeto \"%2\", que não é um arquivo de projeto (\".zif\").")
                          .arg(archive, projectName));
    if (const ZipExtractResult second = extract([&](const QString &name) { return name == projectName; }); !second.ok)
        return refuse(second.error);
    if (!extractedNames.contains(projectName))
        return refuse(QStringLiteral("O arquivo compactado \"%1\" não traz o seu arquivo de projeto (\"%2\").")
                          .arg(archive, projectName));
    const QString archivedProject = entries + projectName;
    QFile archivedFile(archivedProject);
    ProjectFileReader reader;
    if (!archivedFile.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Não foi possível ler \"%1\" do arquivo compactado \"%2\": %3.")
                          .arg(projectName, archive, FileErrorText(archivedFile)));
    if (!reader.read(&archivedFile, QStringLiteral("%1 (%2)").arg(projectName, archive), ProjectModel()))
        return refuse(reader.errorString());
    archivedFile.close();

    const ZippedProjectFolders folders = ChooseRestoreFolders(manifest, archive, archivedProject);
    result.folder = folders.project;

    // The files move from the temporary folder into the project's by a
    // rename when both lie on one disk; on another disk they are copied, and
    // the project's disk must hold them too (and a file listed twice is
    // copied for its second place wherever it lies).
    DiskSpace projectDisk;
    if (!MeasureDiskSpace(folders.project, &projectDisk, &spaceError))
        return refuse(spaceError);
    const bool copied = projectDisk.device != tempDisk.device;
    qint64 restoredBytes = 0;
    QSet<QString> counted;
    const auto countRestored = [&](const QString &name) {
        if (!declaredSize.contains(name) || !ZipArchive::IsBareFileName(name))
            return;
        if (copied || counted.contains(name))
            restoredBytes += SpaceTaken(projectDisk, declaredSize.value(name));
        counted.insert(name);
    };
    countRestored(projectName);
    for (const QString &name : std::as_const(manifest.sounds))
        countRestored(name);
    for (const QString &name : std::as_const(manifest.images))
        countRestored(name);
    if (const QString full = noRoomText(projectDisk, folders.project, restoredBytes, archive); !full.isEmpty())
        return refuse(full);
    options.progress = [this](const ZipProgress &p) {
        emit UnpackProgress(p.entry, p.entryPercent, p.totalPercent);
    };
    if (const ZipExtractResult whole = extract({}); !whole.ok)
        return refuse(whole.error);
    emit ExtractionFinished();
    const QString projectTarget = folders.project + projectName;
    // A picture or sound its list names that the archive lacks, or a name
    // that is not a bare file name, is left out: the rest is restored, and
    // the folder keeps what it holds under that name.
    StagedRestore restore(folders.project);
    const auto leaveOut = [&result](const ZippedProjectLeftOut &file) {
        if (!result.leftOut.contains(file))
            result.leftOut.append(file);
    };
    const auto addListed = [&](const QStringList &names, const QString &folder) {
        for (const QString &name : names) {
            if (!ZipArchive::IsBareFileName(name))
                leaveOut({name, QStringLiteral("não é um simples nome de arquivo")});
            else if (!extractedNames.contains(name))
                leaveOut({name, QStringLiteral("não está no arquivo compactado")});
            else
                restore.addFile(entries + name, withTrailingSlash(folder) + name);
        }
    };
    addListed(manifest.sounds, folders.sounds);
    addListed(manifest.images, folders.images);
    restore.setKeyFile(archivedProject, projectTarget);
    restore.setKeptFolder(folders.project + QStringLiteral("backup/")
                          + ReplacedFilesFolderName(projectName, m_clock()));
    restore.setRecordsFolder(temp.path());
    restore.setArchive(QFileInfo(archive).absoluteFilePath());
    if (const QString problem = restore.problem(); !problem.isEmpty())
        return refuse(problem);

    // A restore killed after its project file came in still owes the dated
    // backup of the one it replaced: made now, before anything else changes.
    SettleFinishedRestores(projectTarget);
    // A restore killed midway took the project file out of this folder and
    // kept it: this one will not find it to keep again, so it says where
    // that one is, and where each interrupted one kept what it replaced.
    const QList<UnfinishedRestore> unfinished = UnfinishedRestoresOf(projectTarget);
    const bool projectFileOut = !QFileInfo::exists(projectTarget) && !QFileInfo(projectTarget).isSymLink();
    for (const UnfinishedRestore &earlier : unfinished) {
        // The newest that kept one: a later run found none left to keep.
        if (projectFileOut && result.earlierKeptProjectFile.isEmpty())
            result.earlierKeptProjectFile = earlier.projectFile;
        if (!QDir(earlier.keptFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            result.earlierKeptFolders.append(earlier.keptFolder);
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
    replacement.otherProjects = otherProjectsIn(folders.project, projectName);
    // Whatever it would replace, and any folder holding another project:
    // an archive received in another project's folder would otherwise
    // replace that project's pictures of the same name unasked.
    const bool ask = !replacement.projectFile.isEmpty() || replacement.otherFiles > 0
                     || !replacement.otherProjects.isEmpty();
    if (m_replaceCheck && ask && !m_replaceCheck(replacement)) {
        result.declined = true;
        return result;
    }

    emit RestoreStarted(restore.fileCount());
    connect(&restore, &StagedRestore::filePlaced, this, &ZippedProject::FileRestored);
    connect(&restore, &StagedRestore::stepDone, this, &ZippedProject::RestoreStep);
    const bool restored = restore.run(&result.error);
    result.keptFolder = restore.keptFolder();
    result.keptProjectFile = restore.keptKeyFile();
    if (!restored)
        return result;
    // The folder holds a whole project again: restores killed there before
    // are finished by this one, and each project file replaced, this one's
    // and theirs, gets its dated backup before its note goes.
    SettleFinishedRestores(projectTarget);
    result.projectFile = projectTarget;
    result.ok = true;
    return result;
}
