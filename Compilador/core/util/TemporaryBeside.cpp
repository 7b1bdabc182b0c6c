#include "core/util/TemporaryBeside.h"

#include "core/util/FileRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String Tag(".zent-tmp-");
constexpr int RandomCharacters = 6;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

QString TemporaryPrefixFor(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + Tag;
}

QString NewTemporaryNameFor(const QString &file)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QString prefix = TemporaryPrefixFor(file);
    for (;;) {
        QString name = prefix;
        for (int i = 0; i < RandomCharacters; ++i)
            name += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
        if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink())
            return name;
    }
}

int RemoveLeftoverTemporaries(const QString &file)
{
    const QFileInfo info(file);
    const QString prefix = QLatin1Char('.') + info.fileName() + Tag;
    int removed = 0;
    const QDir folder(info.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QFileInfo leftover(folder.filePath(name));
        if (!name.startsWith(prefix) || leftover.isSymLink() || !leftover.isFile())
            continue;
        if (QFile::remove(leftover.filePath()))
            ++removed;
    }
    return removed;
}

FileReplacement::FileReplacement(const QString &path) : m_target(path)
{
    // A link is followed to the file it names, which is the one replaced.
    const QFileInfo info(path);
    if (info.isSymLink())
        m_target = info.symLinkTarget();
}

FileReplacement::~FileReplacement()
{
    discard();
}

bool FileReplacement::open()
{
    m_error.clear();
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temporary = NewTemporaryNameFor(m_target);
        // Made anew, never through something already there.
        fd = ::open(nativePath(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_error = systemError();
        m_temporary.clear();
        return false;
    }
    struct stat old {};
    if (::stat(nativePath(m_target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        m_error = m_file.errorString();
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool FileReplacement::commit()
{
    if (!m_file.isOpen()) {
        m_error = QStringLiteral("o arquivo não foi aberto");
        return false;
    }
    if (!m_file.flush() || ::fdatasync(m_file.handle()) != 0) {
        m_error = m_file.error() != QFileDevice::NoError ? m_file.errorString() : systemError();
        discard();
        return false;
    }
    m_file.close();
    if (::rename(nativePath(m_temporary).constData(), nativePath(m_target).constData()) != 0) {
        m_error = systemError();
        discard();
        return false;
    }
    m_temporary.clear();
    SyncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void FileReplacement::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(nativePath(m_temporary).constData());
    m_temporary.clear();
}
