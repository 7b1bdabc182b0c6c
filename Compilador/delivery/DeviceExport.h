#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class DeviceLink;

// One export onto a handheld, all or nothing, touching only what exports
// wrote there.
//
// Every file is first copied beside its place under a temporary name,
// durably; the device keeps what it had meanwhile. The export also writes a
// record beside the device file (RecordSuffix) naming every file it put on
// the device: only a file an earlier export recorded, and this one does not
// bring, is removed; with no record nothing is. Names are compared without
// regard to case, as the device does.
//
// The commit checks every place first (no folder where a file goes), then
// writes a journal beside the device file naming each file it will replace
// and where the old one is kept aside (renamed, never deleted). Then the old
// device file moves aside, each file takes its place (its old one aside
// first), and the device file comes last, checked against its source; only
// then does the journal become the done mark, and the kept and no longer
// brought files go. A failure before that puts everything back, the device
// file last. A kill leaves the journal: the next export (recover) puts back
// what it names, or, after the done mark, finishes the removals. So a device
// file on the device always lies among the files of its own export.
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
    // its temporary copies from these device folders. False with the reason
    // when an interrupted export could not be put back (the device then
    // holds no device file, and the reason says so).
    bool recover(const QStringList &deviceFolders, QString *error);
    // Copies a file of this computer to its device path's temporary name.
    // False with the reason when it failed; nothing of the device's own
    // files was touched.
    bool stage(const QString &localFile, const QString &devicePath, QString *error);
    // Puts every staged file in its place, the device file last (it must
    // have been staged), and removes the files of earlier exports that this
    // one does not bring. False with the reason when it failed: the previous
    // export is then back in place, or, when even that failed, the reason
    // says that the device holds no screens.
    bool commit(QString *error);
    // Files of earlier exports, or the old copies kept aside, that could not
    // be removed: they stay on the device, and the next export tries again.
    QStringList leftBehind() const { return m_leftBehind; }

signals:
    // The device changed: a file was staged, moved or removed.
    void deviceChanged();

private:
    struct Entry {
        QString path;
        QString kept; // where the old file goes aside; empty when there was none
    };
    struct Journal {
        Entry device;
        QList<Entry> files;
        QStringList stale; // files of earlier exports this one does not bring
    };
    // The names in each device folder, looked up once.
    class Listing;

    bool prepare(Journal *journal, QString *error);
    bool readRecord(QStringList *names, QString *error);
    bool stageRecord(const Journal &journal, QString *error);
    bool writeJournal(const Journal &journal, QString *error);
    bool readJournal(const QString &devicePath, Journal *journal, QString *error);
    bool swapIn(const Journal &journal, QString *error);
    bool putBack(const Journal &journal, QString *error);
    void finish(const Journal &journal, const QString &mark);
    bool rename(const QString &from, const QString &to, QString *error);
    bool remove(const QString &devicePath);
    bool syncFolders(const QSet<QString> &folders, QString *error);
    QSet<QString> foldersOf(const Journal &journal) const;
    QSet<QString> stagedFolders() const;
    QString relativeName(const QString &devicePath) const;
    bool insideFolder(const QString &devicePath) const;

    DeviceLink &m_link;
    QString m_deviceFile;
    QString m_folder; // the folder of the device file
    QStringList m_staged; // the device paths of every staged file but the device file
    QSet<QString> m_stagedPaths; // their device paths, one spelling
    QString m_deviceSource; // the device file's own file; empty until staged
    QStringList m_leftBehind;
    bool m_journalWritten = false; // a commit under way: the journal, not the destructor, tidies
    bool m_committed = false;
};
