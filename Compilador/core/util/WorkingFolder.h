#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A folder the program makes for its own work beside the user's files (a
// restore's staging folder, a converted project being built) and removes
// again. A name alone never makes a folder the program's: before the folder
// is made, a record in a folder of the program's own names it with a random
// token, and the folder then gets a mark file holding that token. What a
// killed run left is removed only through its record, and only when the
// folder it names is a real folder (no link) of that kind of name, in the
// folder it was made in, holding the record's token. A folder that merely
// looks alike, or one a record names elsewhere, stays as it is.
class WorkingFolder {
public:
    // The mark file inside every working folder.
    static const QString MarkName;

    WorkingFolder() = default;
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;
    WorkingFolder(WorkingFolder &&other) noexcept;
    WorkingFolder &operator=(WorkingFolder &&other) noexcept;
    // A folder still held is removed: a run that ends leaves nothing behind.
    ~WorkingFolder();

    // Makes a new folder in parent named prefix followed by six letters or
    // digits: its record in recordsFolder first (made when missing), synced,
    // then the folder with its mark, synced. step runs after each change on
    // disk (the record made, still empty, is one). False, with the reason in
    // Portuguese, when it cannot be made; nothing of it stays then.
    // destination: the folder it becomes once its work is done (release),
    // named in the record, so that a run killed between the move and the
    // removal of the mark leaves a mark a later run removes from there.
    bool create(const QString &parent, const QString &prefix, const QString &recordsFolder, QString *error,
                const std::function<void()> &step = {}, const QString &destination = {});

    bool isEmpty() const { return m_path.isEmpty(); }
    // The folder, without a trailing '/'.
    QString path() const { return m_path; }
    QString recordFile() const { return m_record; }

    // Removes the folder with everything in it, its mark last, then its
    // record; one that cannot be emptied keeps both, for a later run.
    void remove();
    // The folder became something else (it was renamed to movedTo): its
    // mark there and its record go, and it is no longer held.
    void release(const QString &movedTo);

    // Whether name is a working folder's name of that prefix.
    static bool isNameOf(const QString &name, const QString &prefix);

    struct Leftover {
        QString folder;  // as its record names it
        QString parent;  // the folder it lay in
        bool removed = false;
    };
    // Goes through the records in recordsFolder of folders of that prefix:
    // each folder that is the program's own (see above) is removed, with
    // its record. parent, when given, is the only folder they may lie in;
    // records naming another place are left for a run there. A record
    // whose folder is gone goes too, after the mark it left in its
    // destination (only that mark, holding its token); so does a record cut
    // short, which names no folder yet. The folders in keep (as their records
    // name them) stay, with their records, for a later run. Gives the
    // folders found.
    static QList<Leftover> removeLeftovers(const QString &recordsFolder, const QString &prefix,
                                           const QString &parent = {}, const QStringList &keep = {});
    // The folders of that prefix that records in recordsFolder name and that
    // are the program's own, without removing anything.
    static QList<Leftover> findLeftovers(const QString &recordsFolder, const QString &prefix);

private:
    QString m_path;
    QString m_record;
};
