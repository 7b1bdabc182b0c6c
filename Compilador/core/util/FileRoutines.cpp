#include "core/util/FileRoutines.h"

#include "core/util/TemporaryBeside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

QFileInfoList entriesOf(const QString &folder, QDir::Filters filters)
{
    return QDir(folder).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
}

QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// A regular file opened for reading, never through a link; -1 otherwise.
int openRegularFile(const QString &path, struct stat *info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Reads up to size bytes, fewer only at the end of the file; -1 on error.
ssize_t readFully(int fd, char *buffer, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

bool syncOpened(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return ok;
}

bool renameOver(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool failWith(int reason)
{
    errno = reason;
    return false;
}

// Whether a path names an entry (a link itself counts).
bool pathExists(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// Whether two paths name one folder's entry spelled in two cases.
bool onlyCaseDiffers(const QFileInfo &a, const QFileInfo &b)
{
    return a.absolutePath() == b.absolutePath() && a.fileName() != b.fileName()
           && a.fileName().compare(b.fileName(), Qt::CaseInsensitive) == 0;
}

// A move to another file system: the source is copied beside the target
// and made durable, the source renamed aside in its own folder (a source
// that cannot move fails the whole, nothing changed), the copy renamed over
// the target, and the source removed. A failure at any step undoes the
// steps before; no copy outlives the call.
bool moveAcrossFileSystems(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    const QString targetFolder = QFileInfo(target).absolutePath();
    // A locked entry refuses the rename or removal that would end the move,
    // and a folder that only takes new entries would keep the copy for good.
    for (const QString &path : {source, from.absolutePath(), target, targetFolder}) {
        if (IsLockedAgainstChange(path))
            return failWith(EPERM);
    }
    QTemporaryFile copy(targetFolder + QStringLiteral("/.replace-XXXXXX"));
    QFile input(source);
    if (!copy.open() || !input.open(QIODevice::ReadOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 16);
        if (chunk.isEmpty())
            return failWith(EIO);
        if (!WriteFully(int(copy.handle()), chunk.constData(), chunk.size()))
            return false;
    }
    input.close();
    copy.setPermissions(from.permissions());
    if (::fsync(int(copy.handle())) != 0)
        return false;
    // The source goes aside under a free name of its own folder first: it
    // may then be put back, and removing it is all that is left to do.
    QString aside;
    do
        aside = from.absolutePath() + QStringLiteral("/.replace-") + RandomNameCharacters(6);
    while (pathExists(QFile::encodeName(aside)));
    if (!renameOver(source, aside))
        return false;
    if (!renameOver(copy.fileName(), target)) {
        const int reason = errno;
        renameOver(aside, source);
        return failWith(reason);
    }
    copy.setAutoRemove(false);
    // The aside name was just made in the source's folder, so it goes as
    // the source itself would have; should it stay, it is the source again.
    if (::unlink(QFile::encodeName(aside).constData()) != 0) {
        const int reason = errno;
        renameOver(aside, source);
        return failWith(reason);
    }
    // The names are durable as far as each file system makes them.
    SyncFolder(targetFolder);
    SyncFolder(from.absolutePath());
    return true;
}

bool sameExistingFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    return first.canonicalFilePath() == second.canonicalFilePath();
}

void listInto(const QString &folder, QStringList &files)
{
    for (const QFileInfo &entry : entriesOf(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = folder + QLatin1Char('/') + entry.fileName();
        if (isRealFolder(entry))
            listInto(path, files);
        else
            files.append(path);
    }
}

} // namespace

qint64 FileSizeOf(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

bool EnsureDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkdir(path);
}

bool DeleteFileIfExists(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && (!info.exists() || info.isDir()))
        return true;
    return QFile::remove(path);
}

bool ReplaceFile(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    if (!from.exists() || from.isDir()) {
        errno = ENOENT;
        return false;
    }
    const QFileInfo to(target);
    // Moving a file onto itself must not end in deleting it.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    const QByteArray sourceName = QFile::encodeName(source);
    const QByteArray targetName = QFile::encodeName(target);
    if (::rename(sourceName.constData(), targetName.constData()) == 0) {
        // Two names of one file (hard links): the system renames nothing
        // and says so not; a source that stays is no move. On a file system
        // that ignores case a name changed only in case is found under both.
        if (!pathExists(sourceName) || onlyCaseDiffers(from, to))
            return true;
        return failWith(EEXIST);
    }
    // Only another file system is a reason to copy; any other refusal (a
    // locked file, a failing device) is the move's failure.
    if (errno != EXDEV)
        return false;
    return moveAcrossFileSystems(source, target);
}

bool CopyProjectFile(const QString &source, const QString &target, QString *error)
{
    if (sameExistingFile(source, target))
        return true;
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial) || !ReplaceFile(partial, target)) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Não foi possível copiar o arquivo \"%1\" para \"%2\".")
                         .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

QStringList PruneEmptyFolders(const QString &folder, bool removeAll)
{
    QStringList kept;
    if (folder.isEmpty())
        return kept;
    const QString path = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return kept;

    bool holdsFiles = false;
    for (const QFileInfo &entry : entriesOf(path, AllEntries)) {
        if (isRealFolder(entry))
            kept += PruneEmptyFolders(path + entry.fileName(), removeAll);
        else
            holdsFiles = true;
    }
    if (!holdsFiles || removeAll)
        QDir().rmdir(path); // only an empty folder goes; a failure is of no concern
    else
        kept.append(path);
    return kept;
}

void ClearFolderTree(const QString &folder)
{
    // An empty path would name the current folder.
    if (folder.isEmpty())
        return;
    const QString base = withoutTrailingSlash(folder);
    for (const QFileInfo &entry : entriesOf(base, AllEntries)) {
        const QString path = base + QLatin1Char('/') + entry.fileName();
        if (isRealFolder(entry))
            ClearFolderTree(path);
        else
            QFile::remove(path);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}

QStringList ListFilesRecursive(const QString &folder)
{
    QStringList files;
    if (folder.isEmpty())
        return files;
    listInto(withoutTrailingSlash(folder), files);
    return files;
}

bool SameFileContent(const QString &first, const QString &second)
{
    struct stat a {}, b {};
    const int fa = openRegularFile(first, &a);
    if (fa < 0)
        return false;
    const int fb = openRegularFile(second, &b);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    bool same = a.st_size == b.st_size;
    constexpr size_t Chunk = 1 << 14;
    char left[Chunk], right[Chunk];
    while (same) {
        const ssize_t n = readFully(fa, left, Chunk);
        const ssize_t m = readFully(fb, right, Chunk);
        same = n >= 0 && n == m && std::memcmp(left, right, size_t(n)) == 0;
        if (n <= 0 || size_t(n) < Chunk)
            break;
    }
    ::close(fa);
    ::close(fb);
    return same;
}

bool WriteFully(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool SyncFile(const QString &path)
{
    return syncOpened(path, O_RDONLY | O_NOFOLLOW);
}

bool SyncFolder(const QString &folder)
{
    return syncOpened(folder, O_RDONLY | O_DIRECTORY);
}

bool IsLockedAgainstChange(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}
