#include "core/util/NewFiles.h"

#include "core/util/FileRoutines.h"
#include "core/util/TemporaryBeside.h"
#include "platform/errors/SystemErrorText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FreeFileNames::FreeFileNames(const QString &folder)
{
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        m_taken.insert(name.toLower());
}

void FreeFileNames::reserve(const QString &name)
{
    if (!name.isEmpty())
        m_taken.insert(name.toLower());
}

void FreeFileNames::reserve(const QSet<QString> &names)
{
    for (const QString &name : names)
        reserve(name);
}

bool FreeFileNames::isFree(const QString &name) const
{
    return !name.isEmpty() && !m_taken.contains(name.toLower());
}

namespace {

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool entryExists(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// Gives the complete temporary file the name, never replacing what has it.
bool moveInWithoutReplacing(const QString &temporary, const QString &path, QString *error)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // A file system that cannot refuse to replace: the name is looked at
        // first; only this program adds files of such names.
        if (errno != EINVAL && errno != ENOSYS)
            return setError(error, SystemErrorText(errno));
        if (entryExists(to))
            return setError(error, SystemErrorText(EEXIST));
        if (::rename(from.constData(), to.constData()) != 0)
            return setError(error, SystemErrorText(errno));
    }
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

// Writes a new file at path through write(fd), whole or not at all. write
// returns false with errno set, or with its own reason given.
template <class Write>
bool writeNewFile(const QString &path, QString *error, Write write)
{
    if (entryExists(QFile::encodeName(path)))
        return setError(error, SystemErrorText(EEXIST));
    // A write of this name that was killed left its temporary file; the name
    // is free again, so this is the write that takes its place.
    RemoveLeftoverTemporaries(path);
    QFile file(NewTemporaryNameFor(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return setError(error, FileErrorText(file));
    // The bytes go straight to the system, so a full disk is told as such.
    QString reason;
    if (!write(file.handle(), &reason)) {
        if (reason.isEmpty())
            reason = SystemErrorText(errno);
    } else if (::fdatasync(file.handle()) != 0) {
        reason = SystemErrorText(errno);
    }
    file.close();
    if (reason.isEmpty() && moveInWithoutReplacing(file.fileName(), path, &reason))
        return true;
    file.remove();
    return setError(error, reason);
}

} // namespace

bool WriteNewPicture(const QImage &picture, const QString &path, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return setError(error, QStringLiteral("a imagem não pôde ser convertida em PNG"));
    return writeNewFile(path, error,
                        [&bytes](int fd, QString *) { return WriteFully(fd, bytes.constData(), bytes.size()); });
}

bool CopyToNewFile(const QString &source, const QString &path, QString *error)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return setError(error, FileErrorText(from));
    return writeNewFile(path, error, [&from](int fd, QString *reason) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 read = from.read(buffer, sizeof buffer);
            if (read < 0) {
                *reason = FileErrorText(from);
                return false;
            }
            if (read == 0)
                return true;
            if (!WriteFully(fd, buffer, read))
                return false;
        }
    });
}
