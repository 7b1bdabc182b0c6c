#pragma once

#include "core/files/ZippedProjectManifest.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// The name of the zipped project of a project file: in the file's folder,
// the file name without ".zif" (matched exactly, in lower case; any other
// name gives an empty base) followed by ".ziz".
QString ZippedProjectArchiveFor(const QString &projectFile);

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
// is writable, and it is this project's: the archive lies in it, or it
// holds the project file the manifest names. Otherwise the archive's own
// folder, with its "Images" and "Sounds": a project brought from another
// machine still opens, and an archive never writes into a folder of
// another project that happens to be where its manifest says.
ZippedProjectFolders ChooseRestoreFolders(const ZippedProjectManifest &manifest,
                                          const QString &archive);

// The folder, inside the project folder's "backup", that keeps the pictures
// and sounds an unpack replaces (in its "Images" and "Sounds"): named after
// the project file, up to its first ".", with the date and time as the
// project file's dated backups are ("Casa_20240305_140809").
QString ReplacedFilesFolderName(const QString &projectName, const QDateTime &when);

// Whether a manifest's project file name may be restored: a bare file name
// of one of the files the program packs (".zif", or the device file ".xml").
bool IsRestorableProjectName(const QString &name);

struct ZippedProjectResult {
    bool ok = false;         // the whole job was done
    QString error;           // why not, when the archive itself failed
    QString archive;         // pack: the archive written
    QString projectFile;     // unpack: where the project file was restored
    QString folder;          // unpack: the project folder restored into (with its trailing '/')
    QString keptFolder;      // unpack: where the pictures and sounds it replaced were kept; empty when none
    int notRestored = 0;     // unpack: files of the manifest not put in place
    bool declined = false;   // unpack: replacing the project file was refused; nothing was restored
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
    // else than the archive's copy (newer work, say), with that file's path.
    // False leaves every file where it is: nothing is restored and the
    // result is declined. Without a check the file is replaced.
    using ReplaceCheck = std::function<bool(const QString &existingProjectFile)>;
    void SetReplaceCheck(ReplaceCheck check) { m_replaceCheck = std::move(check); }

    // The clock that dates the folder keeping the replaced pictures and sounds.
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock);

    // Packs the project file, every file below its folder's "Images" and
    // "Sounds" (subfolders included, under bare names) and the manifest
    // into the zipped project, keeping other entries of an existing archive.
    // Leftovers of a killed save or pack of the project go first.
    ZippedProjectResult Pack(const QString &projectFile);

    // Extracts the archive and moves the files its manifest names into
    // place (ChooseRestoreFolders). Every entry must be a bare file name,
    // or the archive is refused before anything is written. A picture or
    // sound there with other content is first copied into the project's
    // backup folder (ReplacedFilesFolderName); one that cannot be kept
    // stays as it is and counts as not restored.
    ZippedProjectResult Unpack(const QString &archive);

signals:
    void PackProgress(const QString &entry, int entryPercent, int totalPercent);
    void UnpackProgress(const QString &entry, int entryPercent, int totalPercent);
    void ExtractionFinished();
    // Restoring begins: one step per file of the manifest plus the project file.
    void RestoreStarted(int files);
    void FileRestored(const QString &path, bool restored);

private:
    QString m_tempBase;
    ReplaceCheck m_replaceCheck;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};
