#pragma once

#include "core/files/ProjectFileCopies.h"
#include "core/files/ZippedProjectManifest.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The name of the zipped project of a project file: in the file's folder,
// the file name without ".zif" (matched exactly, in lower case; any other
// name gives an empty base) followed by ".ziz".
QString ZippedProjectArchiveFor(const QString &projectFile);

// The record a pack keeps of the archive it wrote, in the program's own
// folder of the user's application data ("packed/", one file per place,
// named by a digest of it): the archive's real place, size and SHA-256. A
// later pack adds to the archive there only while it still is that one.
// Empty when there is no such folder.
QString PackedArchiveRecordFor(const QString &archive);

// Whether the file at archive is still the archive the program packed last
// there, as its record says: a regular file of the same size and content.
// The size is compared first, so an archive of another size is never read.
bool IsArchivePackedLast(const QString &archive);

// Removes the temporary files that a save or a pack of the project file,
// killed before it was done, left beside it and beside its zipped project.
void RemoveProjectLeftovers(const QString &projectFile);

// Whether a file's format is compressed already, so packing stores it as is.
bool IsStoredWithoutCompression(const QString &fileName);

// The folders an unpack puts the project file, pictures and sounds into.
struct ZippedProjectFolders {
    QString project; // with its trailing '/'
    QString images;  // no trailing '/'
    QString sounds;
    bool recorded = false; // those of the manifest, not the archive's own
};

// Where an unpack restores. The manifest's folders are taken when they are
// exactly what a pack records (an absolute, clean project folder with its
// "Images" and "Sounds" beside each other), the project folder exists and
// is writable, the archive carries its project file (archivedProjectFile,
// the extracted copy; empty when it has none) and the folder is this
// project's: the archive lies in it, or it holds the same project, that is
// a project file of that name (a file, not a link) that reads as a project
// file and has the same project name as the archive's. Otherwise the
// archive's own folder, with its "Images" and "Sounds": a project brought
// from another machine still opens, and an archive never writes into a
// folder of another project that happens to be where its manifest says.
ZippedProjectFolders ChooseRestoreFolders(const ZippedProjectManifest &manifest, const QString &archive,
                                          const QString &archivedProjectFile);

// The folder, inside the project folder's "backup", that keeps what an
// unpack replaces: the project file, and pictures and sounds in its
// "Images" and "Sounds". Named after the project file, up to its first
// ".", with the date and time as the project file's dated backups are
// ("Casa_20240305_140809").
QString ReplacedFilesFolderName(const QString &projectName, const QDateTime &when);

// Whether a manifest's project file name may be restored: a bare file name
// of a project file (".zif").
bool IsRestorableProjectName(const QString &name);

// A file the manifest lists that an unpack did not restore, and why.
struct ZippedProjectLeftOut {
    QString name;   // as the manifest lists it
    QString reason; // in Portuguese, to follow the name

    bool operator==(const ZippedProjectLeftOut &) const = default;
};

struct ZippedProjectResult {
    bool ok = false;         // the whole job was done
    QString error;           // why not (for an unpack: the folder was left as it was, or where its files are)
    QString archive;         // pack: the archive written
    QString keptArchive;     // pack: where the file it replaced was kept, when it was not the one packed last
    QString projectFile;     // unpack: where the project file was restored
    QString folder;          // unpack: the project folder restored into (with its trailing '/')
    QString keptFolder;      // unpack: where the files it replaced were kept; empty when none
    QString keptProjectFile; // unpack: where the project file it replaced went, when kept
    QString earlierKeptProjectFile; // unpack: where a restore killed midway kept the project file
    QStringList earlierKeptFolders; // unpack: where restores killed midway kept what they replaced
    QList<ZippedProjectLeftOut> leftOut; // unpack: files of its list it did not restore
    bool declined = false;   // unpack: replacing was refused; nothing was restored
};

// What an unpack would replace, for the question asked before it does.
struct ZippedProjectReplacement {
    QString folder;             // the project folder restored into
    QString projectFile;        // the project file there, when it holds other content than the archive's
    int otherFiles = 0;         // pictures and sounds there with other content than the archive's
    bool archivesFolder = true; // the folder is the one the archive lies in
    QStringList otherProjects;  // project files of other projects in the folder
};

// Packs a project folder into its zipped project and restores one, with the
// manifest "resources.xml". No widgets: progress goes out through signals.
class ZippedProject : public QObject {
    Q_OBJECT
public:
    explicit ZippedProject(QObject *parent = nullptr);

    // Folder below which each unpack makes a folder of its own for the
    // extracted files; the user's application data + "temp/" unless set.
    QString TempBase() const { return m_tempBase; }
    void SetTempBase(const QString &folder) { m_tempBase = folder; }

    // Asked before an unpack replaces a project file that holds something
    // else than the archive's copy (newer work, say), or pictures and
    // sounds, and before it restores into a folder holding another project.
    // False leaves every file where it is: nothing is restored and the
    // result is declined. Without a check the files are replaced (and kept).
    using ReplaceCheck = std::function<bool(const ZippedProjectReplacement &replacement)>;
    void SetReplaceCheck(ReplaceCheck check) { m_replaceCheck = std::move(check); }

    // The clock that dates the folder keeping the replaced files.
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock);

    // Packs the project file, every file below its folder's "Images" and
    // "Sounds" (subfolders included, under bare names) and the manifest
    // into the zipped project, keeping other entries of an existing archive
    // when that is the one this program packed last (its record says so).
    // Any other file of the archive's name is kept in the "backup" folder
    // beside it under a dated name (keptArchive) and the archive written
    // anew; when it cannot be kept the pack fails and leaves it as it was.
    // Leftovers of a killed save or pack of the project go first. The
    // manifest records the project file's folder, or recordedFolder when
    // given: where a project packed before it is moved into its place will
    // lie.
    ZippedProjectResult Pack(const QString &projectFile, const QString &recordedFolder = {});

    // Extracts the archive, checks it and puts the files its manifest names
    // in place (ChooseRestoreFolders) all or nothing, as StagedRestore does:
    // the project file goes in last, and a restore that fails leaves the
    // folder as it was. Refused before anything is written: an entry that
    // is not a bare file name, an archive without its project file (or one
    // that is no project file), and a place a link leads out of the project
    // folder from. A picture or sound its manifest names that the archive
    // lacks, or a name that is not a bare file name, is left out (leftOut)
    // and the rest restored; the folder keeps its own file of that name.
    // The project file,
    // pictures and sounds it replaces are kept in the project's backup
    // folder (ReplacedFilesFolderName), the project file also as a dated
    // backup (SettleFinishedRestores). What earlier unpacks killed midway
    // left behind goes first (RemoveUnpackLeftovers). Bounded: the sizes the
    // archive declares must fit on the temporary folder's disk and, when the
    // files are copied there, the project folder's, leaving the margin that
    // keeps a disk usable (KeptFreeSpace), or the archive is refused before
    // anything is extracted; an entry that unpacks to more than it declares
    // is stopped, and the archive refused as damaged.
    ZippedProjectResult Unpack(const QString &archive);

    // Removes the extraction folders ("zentscreen-" and six letters or
    // digits) that unpacks killed midway left in the temporary folder, with
    // the staging folders they recorded: only those the program's own
    // records name and that hold their mark (WorkingFolder). Gives the
    // folders the staging folders lay in.
    static QStringList RemoveUnpackLeftovers(const QString &tempBase);

signals:
    void PackProgress(const QString &entry, int entryPercent, int totalPercent);
    void UnpackProgress(const QString &entry, int entryPercent, int totalPercent);
    void ExtractionFinished();
    // Restoring begins: one step per file put in place, the project file included.
    void RestoreStarted(int files);
    void FileRestored(const QString &path);
    // After every change the restore makes on disk in the project folder.
    void RestoreStep();

private:
    QString m_tempBase;
    ReplaceCheck m_replaceCheck;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};
