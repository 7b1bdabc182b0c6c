#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One dated backup as the backup browser lists it.
struct BackupListEntry {
    QString date; // "dd/MM/yyyy"
    QString time; // "hh:mm:ss"
    QString path; // the full path of the file

    bool operator==(const BackupListEntry &) const = default;
};

// Reads the date and time from the end of a backup's path (name "_"
// yyyyMMdd "_" hhmmss and ".zif" or ".ziz", extension in any case, trailing
// blanks ignored). None when the extension differs or the time and date
// parts do not have 6 and 8 characters; the characters are not checked to
// be digits.
std::optional<BackupListEntry> ParseBackupFileName(const QString &path);

// The backups among the files, sorted without regard to case and taken from
// the last to the first, so within one project the newest comes first.
QList<BackupListEntry> ListBackups(QStringList files);

// The backups of every file below the folder, subfolders included; none for a
// folder that is missing or empty.
QList<BackupListEntry> ListBackupFolder(const QString &folder);
