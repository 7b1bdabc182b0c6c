#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "core/util/WorkingFolder.h"

// Puts a set of files into a folder all or nothing, as anyone looking at the
// folder sees it. One of them is the key file (a project file): while it is
// in the folder, every other file beside it is the one that belongs to it.
//
// The files are first staged in a folder of the restore's own inside the
// target folder (".zentscreen-restore-" and six letters or digits, a
// WorkingFolder recorded in the records folder), synced, so that every later
// step is a rename on one file system. Then:
//   1. the old key file moves out, into the kept folder (the folder is
//      synced: from here on no key file lies among the files);
//   2. every other file that differs moves in, its old copy into the kept
//      folder first (each old file is always somewhere: in its place or
//      kept);
//   3. the folders are synced, and the key file moves in last.
// A step that fails puts back what was done, the key file last, so the
// folder is as it was; when some file cannot be put back, the old key file
// stays in the kept folder rather than beside a mix of old and new files.
// New folders and the staging record are synced in their parents before
// anything depends on them. A restore killed midway leaves no key file at all:
// the old one and the old files it replaced are in the kept folder, beside a
// note naming the archive (UnfinishedArchive) until the restore is done or
// put back, and the staging folder is removed through its record by the
// next restore (WorkingFolder::removeLeftovers). When the old key file was
// kept, the note stays after a whole restore too, until the caller made its
// dated backup and drops it (DropUnfinishedNote).
class StagedRestore : public QObject {
    Q_OBJECT
public:
    explicit StagedRestore(const QString &folder, QObject *parent = nullptr);
    ~StagedRestore() override;

    // A file to put at target, a path inside the folder, from source (moved
    // from there; a source named twice is copied for the second). A target
    // named again is ignored.
    void addFile(const QString &source, const QString &target);
    void setKeyFile(const QString &source, const QString &target);
    // Where the files replaced are kept: this folder, or with "_2", "_3"...
    // behind it when it exists; made only when something is kept.
    void setKeptFolder(const QString &folder) { m_keptBase = folder; }
    // A folder of the program's own that records the staging folder before
    // it is made, so a restore killed before it was done can be tidied up
    // from there even when the next one restores elsewhere.
    void setRecordsFolder(const QString &folder) { m_records = folder; }
    // The archive the files come from, named in the kept folder while the
    // restore is under way: a restore killed midway is finished by opening
    // it again.
    void setArchive(const QString &archive) { m_archive = archive; }

    // Why the restore cannot be done, before anything is written: a target
    // or a folder on its way that a link leads out of the folder, a folder
    // where a file belongs or a file where a folder belongs. Empty when none.
    QString problem() const;
    // Whether the key file there has other content than the new one.
    bool keyFileReplaced() const;
    // How many of the other files there have other content than the new ones.
    int filesReplaced() const;
    // The files to put in place, the key file included.
    int fileCount() const { return int(m_files.size()) + (m_key.target.isEmpty() ? 0 : 1); }

    // Puts the files in place; false, with the reason, when the folder was
    // left as it was (or, when even that failed, says where the old files are).
    bool run(QString *error);
    // Where the replaced files went; empty when none was kept.
    QString keptFolder() const { return m_kept; }
    // Where the old key file went, when it was kept (it held other content
    // than the new one, or a put-back left it there); empty otherwise.
    QString keptKeyFile() const { return m_key.kept; }

    // The start of the staging folders' names.
    static const QString StagingPrefix;
    // The note a restore under way leaves in its kept folder.
    static const QString UnfinishedName;
    // The archive of a restore that was killed before it was done and kept
    // its replaced files in keptFolder; empty when none was.
    static QString UnfinishedArchive(const QString &keptFolder);
    // The note in keptFolder: the archive (empty when there is no note) and
    // whether the restore was to take the old key file out (unknown for a
    // note of an older version).
    struct UnfinishedNote {
        enum class KeyOut { Unknown, Yes, No };
        QString archive;
        KeyOut keyOut = KeyOut::Unknown;
    };
    static UnfinishedNote UnfinishedNoteIn(const QString &keptFolder);
    // Removes the note from keptFolder, and the folder when nothing else is
    // in it; false when there was no note to remove.
    static bool DropUnfinishedNote(const QString &keptFolder);

signals:
    void filePlaced(const QString &target);
    // After every change on disk: a file staged, kept, put in place or put
    // back, a folder made or removed.
    void stepDone();

private:
    struct File {
        QString source;
        QString target;
        QString staged;
        QString kept;       // where its old copy went, once moved
        bool differs = true; // false when the target holds the same already
        bool placed = false;
    };

    bool stage(QString *error);
    bool swap(QString *error);
    bool keepOld(File &file, QString *error);
    bool placeNew(File &file, QString *error);
    bool putBack();
    QString partlyPutBackText() const;
    void tidy();
    QString keptPathFor(const QString &target, QString *error);
    bool makeFolders(const QString &folder, QString *error);
    bool noteUnfinished(QString *error);
    void dropUnfinishedNote();
    bool isReplaced(const File &file) const;

    QString m_folder; // with its trailing '/'
    QList<File> m_files;
    File m_key;
    QString m_keptBase;
    QString m_kept;
    QString m_records;
    QString m_archive;
    WorkingFolder m_work;
    QString m_staging;
    bool m_unfinishedNoted = false;
    QStringList m_madeFolders;
    QStringList m_notBack; // targets a put-back could not restore
};
