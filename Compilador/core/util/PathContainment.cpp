#include "core/util/PathContainment.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString parentOf(const QString &real)
{
    const qsizetype cut = real.lastIndexOf(QLatin1Char('/'));
    return cut <= 0 ? QStringLiteral("/") : real.left(cut);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString ResolvedPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Walked part by part, never cleaned as text first (as QFileInfo's
    // absolute paths are): "link/.." is the parent of where the link leads.
    const QString given = QDir::fromNativeSeparators(path);
    const QString absolute = QDir::isAbsolutePath(given) ? given : joined(QDir::currentPath(), given);
    QString real = QStringLiteral("/");
    for (const QString &part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            real = parentOf(real);
            continue;
        }
        const QString next = joined(real, part);
        const QFileInfo info(next);
        if (info.isSymLink() || info.exists()) {
            // Follows every link of the chain; a link leading nowhere or
            // round in a loop is not there for stat.
            const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
            if (canonical.isEmpty())
                return {};
            real = canonical;
        } else {
            real = next;
        }
    }
    return real;
}

bool IsBelowFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.size() > base.size() && path.startsWith(base);
}

bool IsInsideFolder(const QString &path, const QString &folder)
{
    const QString realFolder = ResolvedPath(folder);
    const QString realPath = ResolvedPath(path);
    return !realFolder.isEmpty() && !realPath.isEmpty() && IsBelowFolder(realPath, realFolder);
}

bool IsFolderOrInside(const QString &path, const QString &folder)
{
    const QString realFolder = ResolvedPath(folder);
    const QString realPath = ResolvedPath(path);
    return !realFolder.isEmpty() && !realPath.isEmpty()
           && (realPath == realFolder || IsBelowFolder(realPath, realFolder));
}
