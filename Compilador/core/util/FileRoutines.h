#pragma once

#include <QString>
#include <QStringList>

// Size in bytes of the file; -1 when there is no such file (folders count as
// none).
qint64 FileSizeOf(const QString &path);

// True when the folder exists or could be created (one level: the parent must
// exist).
bool EnsureDirectory(const QString &path);

// True when there is no such file or it was deleted.
bool DeleteFileIfExists(const QString &path);

// Moves source over target. The old target is replaced in one step, so it is
// never lost when the move fails. Only across file systems (EXDEV) is the
// file copied: beside the target, durably, then renamed over it, and the
// source removed; a source that cannot go fails the move, nothing changed,
// and no copy is left. False, errno set, when source does not exist or the
// move failed (any refusal of the rename itself: a locked file or folder, a
// device error), the source then still in its place.
bool ReplaceFile(const QString &source, const QString &target);

// Whether the file system refuses renaming or removing the entry (an
// immutable file or folder, a folder that only takes new entries: chattr
// +i, +a). False when it cannot tell (a file system without such marks).
bool IsLockedAgainstChange(const QString &path);

// Copies source to target, replacing target in one step so a failed copy
// never leaves a half file. Nothing is copied, and true returned, when both
// name the same file. False with a message naming the file otherwise.
bool CopyProjectFile(const QString &source, const QString &target, QString *error);

// Removes the folders of the tree that hold no file (every folder it can when
// removeAll is true); returns the folders that held files and were kept,
// each with a trailing '/'.
QStringList PruneEmptyFolders(const QString &folder, bool removeAll);

// Deletes every file of the folder and its subfolders; the folders stay. The
// event queue is served after each entry so the window stays responsive.
void ClearFolderTree(const QString &folder);

// Full paths of every file of the folder and its subfolders; empty when the
// folder cannot be read.
QStringList ListFilesRecursive(const QString &folder);

// True when both are regular files (neither a link) of the same size and
// the same bytes. Reads them only when the sizes match.
bool SameFileContent(const QString &first, const QString &second);

// Writes all the bytes to an open file descriptor; false, errno set, when
// the system takes only part of them (a full disk gives ENOSPC, where a
// buffered file would only tell of a short write).
bool WriteFully(int fd, const char *data, qint64 size);

// Makes the file's content and size durable (fsync); false, errno set, when
// it cannot be opened or synced. A link is not followed.
bool SyncFile(const QString &path);
// Makes the folder's entries durable: names made, replaced or deleted in it
// (fsync of the folder); false, errno set, on failure.
bool SyncFolder(const QString &folder);

// The folder walkers never follow symbolic links: a link is an entry of its
// folder like a file, so nothing outside the tree is listed or deleted.
