#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What an unpack did: the entry names written below the target folder (with
// '/' separators, in archive order) or why it stopped.
struct ZipExtractResult {
    bool ok = false;
    QStringList written;
    QString error;
};

// One file to pack: its name inside the archive and the file it comes from,
// or, when sourceFile is empty, the bytes of data. Stored entries are kept
// as they are (for formats that are compressed already), the others deflated.
struct ZipPackEntry {
    QString name;
    QString sourceFile;
    QByteArray data = {};
    bool stored = false;
};

// Where a pack or an unpack stands: the entry being worked on and how much of
// it and of the whole job is done, in percent.
struct ZipProgress {
    QString entry;
    int entryPercent = 0;
    int totalPercent = 0;
};
using ZipProgressFunction = std::function<void(const ZipProgress &)>;

struct ZipPackOptions {
    // Keep the entries of an archive that exists already, replacing those of
    // the same name; otherwise the archive is written anew.
    bool addToExisting = false;
    ZipProgressFunction progress;
};

struct ZipExtractOptions {
    // Refuse any entry that is not a bare file name (no folder part at all).
    bool bareNamesOnly = false;
    // The entries to extract, by their name; every entry when not given.
    std::function<bool(const QString &name)> wanted;
    ZipProgressFunction progress;
};

// An entry as the archive declares it: its name (with '/' separators) and
// the size it says it unpacks to.
struct ZipEntryInfo {
    QString name;
    qint64 size = 0;
};

// Zip archives over libzip. Unpacking is confined to its target folder: an
// archive holding any entry that is absolute or climbs out with ".." is
// refused as a whole before anything is written. It is bounded too: an
// entry is never written past the size the archive declares for it (one
// that unpacks to more is damaged, and stops the unpack), so what the
// declared sizes add up to is all an unpack may take on the disk.
class ZipArchive {
public:
    // The entries of an archive with their declared sizes, checked as an
    // unpack checks their names; false, with the reason, when the archive
    // cannot be read or an entry would be refused.
    static bool List(const QString &archive, QList<ZipEntryInfo> *entries, QString *error,
                     bool bareNamesOnly = false);
    static ZipExtractResult Extract(const QString &archive, const QString &targetFolder,
                                    const ZipExtractOptions &options = {});

    // Writes the archive with the given entries. The archive is written
    // beside its final name and moved into place only when complete, so a
    // failed pack leaves an earlier archive of that name as it was. Returns
    // false with a reason on failure.
    static bool Pack(const QString &archive, const QList<ZipPackEntry> &entries,
                     QString *error = nullptr, const ZipPackOptions &options = {});

    // Whether an entry name stays inside the folder it is unpacked into:
    // relative, no drive letter, no "." or ".." segment, no empty name.
    static bool IsSafeEntryName(const QString &name);

    // Whether a name is a plain file name: safe and without any folder part.
    static bool IsBareFileName(const QString &name);
};
