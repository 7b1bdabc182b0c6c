#pragma once

#include "delivery/DeviceLink.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

// One export onto a handheld, all or nothing, touching only what exports
// wrote there.
//
// Every file is first copied beside its place under a temporary name,
// durably; the device keeps what it had meanwhile. The export also writes a
// record beside the device file (RecordSuffix) naming every file it wrote
// and left on the device, each with its size and SHA-256. A later export
// removes a recorded file it does not bring only while it still holds those
// bytes, and only in the folders exports write (the install folder's own
// files, Images\, Sounds\), never the export's own bookkeeping nor
// "ZentDevice.ini"; with no record nothing is removed. Names are compared as
// the device compares them: a name is the entry the device shows under it,
// else the one entry there differing from it only in case; where several
// do, the device tells case apart and only the exact spelling is it. So a
// file in a place is found whatever its case, a name changed only in case
// replaces it, and a folder spelled otherwise is the export's only where
// the device finds the export's own under that spelling. Of the files named
// like its temporary copies it removes only those of names it writes or its
// bookkeeping names.
//
// The commit checks every place first (no folder where a file goes, no
// file it replaces locked against change), then writes a journal beside the
// device file naming each file it will replace, where the old one is kept
// aside (renamed, never deleted) and what each holds. Then the old device file moves aside, each file takes its place
// (its old one aside first), and the device file comes last, checked
// against its source; only then does the journal become the done mark, and
// the kept and no longer brought files go. A failure before that puts back
// every file it can, and the old device file once the files of its export
// are whole again. A kill leaves the journal: the next export (recover)
// puts back what it names, or, after the done mark, finishes the removals;
// a journal it cannot follow (damaged, or naming what is not the export's)
// is said and removed, the files its records know go as the export's own,
// and the export then writes the new one whole. So a device file on the
// device always lies among the files of its own export.
class DeviceExport : public QObject {
    Q_OBJECT
public:
    static const QString TemporarySuffix;
    static const QString KeptSuffix;
    // Beside the device file: the record of what exports wrote, the journal
    // of a commit under way and its done mark.
    static const QString RecordSuffix;
    static const QString JournalSuffix;
    static const QString DoneSuffix;

    // deviceFile: the device path of the file that means a whole export.
    DeviceExport(DeviceLink &link, QString deviceFile, QObject *parent = nullptr);
    ~DeviceExport() override;

    // Puts back or finishes what an interrupted export left, then removes
    // its temporary copies: those of the names its journal, done mark or
    // records name, and of its bookkeeping. Kept copies are looked for in
    // these device folders. What it could not follow or put back never
    // stops the export: it is said in findings(), and the export writes
    // every file of its own. False with the reason, nothing changed, when
    // the device could not be read: the install folder is not there (or not
    // one to write), or one of these folders could not be listed.
    bool recover(const QStringList &deviceFolders, QString *error);
    // Copies a file of this computer to its device path's temporary name.
    // False with the reason when it failed; nothing of the device's own
    // files was touched.
    bool stage(const QString &localFile, const QString &devicePath, QString *error);
    // Puts every staged file in its place, the device file last (it must
    // have been staged), and removes the files of earlier exports that this
    // one does not bring. False with the reason when it failed: the reason
    // then says what the device holds (the previous export, or no screens
    // and why, and what to do).
    bool commit(QString *error);
    // Files of earlier exports, or the old copies kept aside, that could not
    // be removed: they stay on the device, and the next export tries again.
    QStringList leftBehind() const { return m_leftBehind; }
    // What the export found that its bookkeeping did not account for, left
    // as it was (a recorded file that holds other bytes now, a name outside
    // its folders), or a journal it could not follow: one line each.
    QStringList findings() const
    {
        QStringList lines = m_findings;
        lines.removeDuplicates(); // a record may be read twice after an interrupted export
        return lines;
    }

signals:
    // The device changed: a file was staged, moved or removed.
    void deviceChanged();

private:
    struct Entry {
        QString path;     // where the new file goes
        QString original; // the old file there, as the device spells it; empty when there was none
        QString kept;     // where the old file goes aside; empty when there was none
        FileContent before; // the old file's
        FileContent after;  // the new file's
    };
    // A file the export wrote, and what it holds.
    struct Recorded {
        QString path;
        FileContent content;
    };
    struct Journal {
        Entry device;
        QList<Entry> files;
        QList<Recorded> stale; // files of earlier exports this one does not bring
    };
    // Where a device path lies, for what an export may do there.
    enum class Place { Outside, Bookkeeping, DeviceFile, Writable };
    // The names in each device folder, looked up once.
    class Listing;

    bool prepare(Journal *journal, QString *error);
    QList<Recorded> readRecord(const QString &record, bool *ours);
    void carryKeptCopies(const QStringList &deviceFolders);
    QByteArray recordBytes(const QList<Recorded> &files) const;
    QList<Recorded> writtenFiles(const Journal &journal) const;
    bool stageRecord(const Journal &journal, const Entry &recordEntry, QString *error);
    bool placeWhole(const QByteArray &bytes, const QString &devicePath, QString *error);
    bool writeJournal(const Journal &journal, QString *error);
    bool readJournal(const QString &devicePath, Journal *journal, QString *why);
    bool swapIn(const Journal &journal, QString *error);
    bool putBack(const Journal &journal, QString *why);
    QString failureOutcome(const Journal &journal, const QString &why, const QString &putBackWhy);
    void finish(const Journal &journal, const QString &mark);
    bool holds(const QString &devicePath, const FileContent &content);
    bool rename(const QString &from, const QString &to, QString *error);
    bool remove(const QString &devicePath);
    bool syncFolders(const QSet<QString> &folders, QString *error);
    QSet<QString> foldersOf(const Journal &journal) const;
    QSet<QString> stagedFolders() const;
    QString relativeName(const QString &devicePath) const;
    bool insideFolder(const QString &devicePath) const;
    Place placeOf(const QString &devicePath) const;
    // The folder of the install folder the export writes that a folder's
    // name stands for, case aside ("Images", "Sounds"); empty when none.
    QString exportsFolderOf(const QString &deviceFolder) const;

    DeviceLink &m_link;
    QString m_deviceFile;
    QString m_folder; // the folder of the device file
    QStringList m_staged; // the device paths of every staged file but the device file
    QSet<QString> m_stagedPaths; // their device paths, one spelling
    QHash<QString, FileContent> m_contents; // what each staged file holds, by its path case aside
    QString m_deviceSource; // the device file's own file; empty until staged
    QList<Recorded> m_carried; // kept copies of an interrupted export that could not go back
    QStringList m_leftBehind;
    QStringList m_findings;
    bool m_journalWritten = false; // a commit under way: the journal, not the destructor, tidies
    bool m_committed = false;
};
