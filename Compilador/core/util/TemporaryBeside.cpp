#include "core/util/TemporaryBeside.h"

#include "core/util/FileRoutines.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <unistd.h>

namespace {

const QLatin1String Tag(".zent-tmp-");
constexpr int RandomCharacters = 6;

QString systemError()
{
    return SystemErrorText(errno);
}

} // namespace

QString TemporaryPrefixFor(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QLatin1String("/.") + info.fileName() + Tag;
}

QString RandomNameCharacters(int count)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < count; ++i)
        text += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return text;
}

QString NewTemporaryNameFor(const QString &file)
{
    const QString prefix = TemporaryPrefixFor(file);
    for (;;) {
        const QString name = prefix + RandomNameCharacters(RandomCharacters);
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

FileReplacement::FileReplacement(const QString &path, Links links) : m_target(path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return;
    if (links == Links::Follow)
        m_target = info.symLinkTarget();
    else
        m_replacesLink = true;
}

FileReplacement::~FileReplacement()
{
    if (!m_file.fileName().isEmpty())
        m_file.remove();
}

bool FileReplacement::open()
{
    m_error.clear();
    // Made anew, never through something already there.
    m_file.setFileName(NewTemporaryNameFor(m_target));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = FileErrorText(m_file);
        m_file.setFileName(QString());
        return false;
    }
    // The old file's own bits: the "User" ones tell what this process may do.
    const QFileInfo old(m_target);
    if (old.exists() && !m_replacesLink)
        m_file.setPermissions(old.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
    return true;
}

bool FileReplacement::commit()
{
    m_error.clear();
    if (!m_file.isOpen()) {
        m_error = QStringLiteral("o arquivo não foi aberto");
        return false;
    }
    if (!m_file.flush() || ::fdatasync(m_file.handle()) != 0) {
        m_error = m_file.error() != QFileDevice::NoError ? FileErrorText(m_file) : systemError();
        return false;
    }
    m_file.close();
    if (::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = systemError();
        return false;
    }
    m_file.setFileName(QString());
    SyncFolder(QFileInfo(m_target).absolutePath());
    return true;
}
