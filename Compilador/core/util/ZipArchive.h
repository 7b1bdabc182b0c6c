#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an unpack did: the entry names written below the target folder (with
// '/' separators, in archive order) or why it stopped.
struct ZipExtractResult {
    bool ok = false;
    QStringList written;
    QString error;
};

// One file to pack: its name inside the archive and the file it comes from.
struct ZipPackEntry {
    QString name;
    QString sourceFile;
};

// Zip archives over libzip. Unpacking is confined to its target folder: an
// archive holding any entry that is absolute or climbs out with ".." is
// refused as a whole before anything is written.
class ZipArchive {
public:
    static ZipExtractResult Extract(const QString &archive, const QString &targetFolder);

    // Writes a new archive (an existing file of that name is replaced) with
    // the given entries, compressed. Returns false with a reason on failure.
    static bool Pack(const QString &archive, const QList<ZipPackEntry> &entries,
                     QString *error = nullptr);

    // Whether an entry name stays inside the folder it is unpacked into:
    // relative, no drive letter, no "." or ".." segment, no empty name.
    static bool IsSafeEntryName(const QString &name);
};
