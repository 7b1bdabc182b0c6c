#include "core/files/ProjectFileCopies.h"

#include "core/files/StagedRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString StampFormat = QStringLiteral("yyyyMMdd_HHmmss");

// The project file's name up to its first ".", as the dated names take it.
QString baseOf(const QString &fileName)
{
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

bool isOwnFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isOwnFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// The kept folders of a project file's restores, each with its stamp and
// the number that tells apart two of the same second.
struct KeptFolder {
    QString folder; // with its trailing '/'
    QDateTime when;
    int number = 1;
};

QList<KeptFolder> keptFoldersOf(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    const QRegularExpression keptName(QStringLiteral("^%1_(\\d{8}_\\d{6})(?:_(\\d+))?$")
                                          .arg(QRegularExpression::escape(baseOf(file.fileName()))));
    const QDir backup(file.absolutePath() + QStringLiteral("/backup"));
    QList<KeptFolder> found;
    for (const QString &name : backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = keptName.match(name);
        const QString folder = backup.filePath(name);
        if (!match.hasMatch() || !isOwnFolder(folder))
            continue;
        const QDateTime when = QDateTime::fromString(match.captured(1), StampFormat);
        if (!when.isValid())
            continue;
        found.append({folder + QLatin1Char('/'), when, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    std::sort(found.begin(), found.end(), [](const KeptFolder &a, const KeptFolder &b) {
        return a.when != b.when ? a.when > b.when : a.number > b.number;
    });
    return found;
}

// Whether a kept folder holds pictures or sounds.
bool holdsPicturesOrSounds(const QString &keptFolder)
{
    for (const QString &sub : {QStringLiteral("Images"), QStringLiteral("Sounds")}) {
        if (!QDir(keptFolder + sub).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            return true;
    }
    return false;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString dateText(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss"));
}

QString quotedList(const QStringList &paths)
{
    QStringList quoted;
    for (const QString &path : paths)
        quoted << QStringLiteral("\"%1\"").arg(shown(path));
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QList<ProjectFileCopy> ProjectFileCopiesOf(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    const QString name = file.fileName();
    QList<ProjectFileCopy> copies;
    const QRegularExpression datedName(QStringLiteral("^%1_(\\d{8}_\\d{6})\\.zif$")
                                           .arg(QRegularExpression::escape(baseOf(name))));
    const QDir backup(file.absolutePath() + QStringLiteral("/backup"));
    for (const QString &entry : backup.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = datedName.match(entry);
        const QDateTime when = match.hasMatch() ? QDateTime::fromString(match.captured(1), StampFormat) : QDateTime();
        if (when.isValid() && isOwnFile(backup.filePath(entry)))
            copies.append({backup.filePath(entry), when, {}});
    }
    for (const KeptFolder &kept : keptFoldersOf(projectFile)) {
        if (isOwnFile(kept.folder + name))
            copies.append({kept.folder + name, kept.when, kept.folder});
    }
    // Newest first; of one second, a restore's copy before the dated backup
    // made of it.
    std::stable_sort(copies.begin(), copies.end(), [](const ProjectFileCopy &a, const ProjectFileCopy &b) {
        if (a.when != b.when)
            return a.when > b.when;
        return !a.keptFolder.isEmpty() && b.keptFolder.isEmpty();
    });
    return copies;
}

QList<UnfinishedRestore> UnfinishedRestoresOf(const QString &projectFile)
{
    const QString name = QFileInfo(projectFile).fileName();
    QList<UnfinishedRestore> unfinished;
    for (const KeptFolder &kept : keptFoldersOf(projectFile)) {
        const StagedRestore::UnfinishedNote note = StagedRestore::UnfinishedNoteIn(kept.folder);
        if (note.archive.isEmpty())
            continue;
        const bool keptProjectFile = isOwnFile(kept.folder + name);
        // A restore that was to take the project file out and kept none was
        // killed before it did: the folder was never left unfinished, and
        // its note, stale, goes (with the folder, when it held only that).
        if (note.keyOut == StagedRestore::UnfinishedNote::KeyOut::Yes && !keptProjectFile) {
            StagedRestore::DropUnfinishedNote(kept.folder);
            continue;
        }
        unfinished.append({note.archive, kept.folder, keptProjectFile ? kept.folder + name : QString(), kept.when});
    }
    return unfinished;
}

QStringList SettleFinishedRestores(const QString &projectFile)
{
    QStringList settled;
    const QFileInfo file(projectFile);
    // Only once the folder holds a project file again: before, the restore
    // is unfinished and its note says how to finish it.
    if (!file.isFile() || file.isSymLink())
        return settled;
    for (const UnfinishedRestore &restore : UnfinishedRestoresOf(projectFile)) {
        if (!restore.projectFile.isEmpty()) {
            // The dated backup "Reverter Backup" offers, under the date the
            // restore took the file out; never over a file of that name.
            const QString dated = file.absolutePath() + QStringLiteral("/backup/") + baseOf(file.fileName())
                                  + QLatin1Char('_') + restore.when.toString(StampFormat) + QStringLiteral(".zif");
            // QFile::copy writes beside and renames: the copy is whole or none.
            if (!QFileInfo::exists(dated) && !QFileInfo(dated).isSymLink() && !QFile::copy(restore.projectFile, dated))
                continue; // the note stays: the backup is still owed
        }
        if (StagedRestore::DropUnfinishedNote(restore.keptFolder))
            settled.append(restore.keptFolder);
    }
    return settled;
}

QString KeptProjectFileFor(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    if (file.exists() || file.isSymLink())
        return {};
    for (const ProjectFileCopy &copy : ProjectFileCopiesOf(projectFile)) {
        if (!copy.keptFolder.isEmpty())
            return copy.file;
    }
    return {};
}

QString MissingProjectFileNote(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    if (file.exists() || file.isSymLink())
        return {};
    const QList<ProjectFileCopy> copies = ProjectFileCopiesOf(projectFile);
    const QList<UnfinishedRestore> unfinished = UnfinishedRestoresOf(projectFile);
    if (copies.isEmpty() && unfinished.isEmpty())
        return {};
    QString text = QStringLiteral("O arquivo de projeto \"%1\" não existe").arg(shown(projectFile));
    if (!unfinished.isEmpty()) {
        // Opening the archive again finishes the restore: the first advice.
        text += QStringLiteral(": a restauração do arquivo compactado \"%1\" foi interrompida antes de terminar. Abra "
                               "o arquivo compactado de novo para terminar a restauração.")
                    .arg(shown(unfinished.first().archive));
    } else {
        text += QLatin1Char('.');
    }
    if (copies.isEmpty())
        return text;
    const ProjectFileCopy &newest = copies.first();
    text += unfinished.isEmpty() ? QStringLiteral(" A cópia mais recente dele é \"%1\", de %2; copie-a de volta para a "
                                                  "pasta do projeto com o nome \"%3\".")
                                 : QStringLiteral(" Para voltar ao projeto anterior, a cópia mais recente do arquivo de "
                                                  "projeto é \"%1\", de %2; copie-a de volta para a pasta do projeto com "
                                                  "o nome \"%3\".");
    text = text.arg(shown(newest.file), dateText(newest.when), file.fileName());
    // The pictures and sounds of that version that restores replaced since
    // are not in the project's folder: said, so the copy is not opened
    // beside pictures of another version unknowingly.
    QStringList replacedSince;
    for (const KeptFolder &kept : keptFoldersOf(projectFile)) {
        if (kept.when >= newest.when && holdsPicturesOrSounds(kept.folder))
            replacedSince.prepend(kept.folder);
    }
    if (!replacedSince.isEmpty())
        text += QStringLiteral(" As imagens e os sons daquela versão que uma restauração de arquivo compactado "
                               "substituiu estão guardados em %1, nas pastas \"Images\" e \"Sounds\"; copie-os de "
                               "volta junto com ela, senão o projeto abre ao lado de imagens e sons de outra versão.")
                    .arg(quotedList(replacedSince));
    return text;
}
