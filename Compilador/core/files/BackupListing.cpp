#include "core/files/BackupListing.h"

#include "core/util/FileRoutines.h"
#include "core/util/TextRoutines.h"

#include <algorithm>

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

std::optional<BackupListEntry> ParseBackupFileName(const QString &path)
{
    const QString text = withoutTrailingBlanks(path);
    if (!EndsWithText(text, QStringLiteral(".zif")) && !EndsWithText(text, QStringLiteral(".ziz")))
        return std::nullopt;

    // From the end: the last ".", the "_" before it, the "_" before that.
    // (A negative start would make lastIndexOf search from the end again.)
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype timeSeparator = dot > 0 ? text.lastIndexOf(QLatin1Char('_'), dot - 1) : -1;
    if (timeSeparator < 0)
        return std::nullopt;
    const qsizetype dateStart =
        timeSeparator > 0 ? text.lastIndexOf(QLatin1Char('_'), timeSeparator - 1) + 1 : 0;
    const QString time = text.mid(timeSeparator + 1, dot - timeSeparator - 1);
    const QString date = text.mid(dateStart, timeSeparator - dateStart);
    if (time.size() != 6 || date.size() != 8)
        return std::nullopt;

    return BackupListEntry{date.mid(6, 2) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/')
                               + date.left(4),
                           time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':')
                               + time.mid(4, 2),
                           path};
}

QList<BackupListEntry> ListBackups(QStringList files)
{
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QList<BackupListEntry> entries;
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (const auto entry = ParseBackupFileName(*it))
            entries.append(*entry);
    }
    return entries;
}

QList<BackupListEntry> ListBackupFolder(const QString &folder)
{
    return ListBackups(ListFilesRecursive(folder));
}
