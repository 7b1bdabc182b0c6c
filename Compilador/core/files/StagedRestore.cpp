#include "core/files/StagedRestore.h"

#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

const QString StagedRestore::StagingPrefix = QStringLiteral(".zentscreen-restore-");
const QString StagedRestore::UnfinishedName = QStringLiteral(".zentscreen-unfinished-restore");

namespace {

const QByteArray UnfinishedHeader = QByteArrayLiteral("ZentScreen unfinished restore\n");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString parentOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString leadsOutside(const QString &path, const QString &folder)
{
    const QString real = ResolvedPath(path);
    return QStringLiteral("O destino \"%1\" leva para fora da pasta \"%2\" (por um link, para \"%3\"); nada é "
                          "gravado fora da pasta do projeto.")
        .arg(shown(path), shown(folder), real.isEmpty() ? QStringLiteral("um lugar que não existe") : shown(real));
}

// The first place on the way from folder down to path (path included) that
// a link leads out of folder, or that is a file where a folder belongs or a
// folder where a file belongs; empty when there is none. Places not there
// yet are made later, inside.
QString wayProblem(const QString &folder, const QString &path, bool pathIsFile)
{
    const QStringList parts = path.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString place = folder.chopped(1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        place += QLatin1Char('/') + parts.at(i);
        if (!present(place))
            return {};
        if (!IsInsideFolder(place, folder))
            return leadsOutside(place, folder);
        const QFileInfo info(place);
        const bool wantFile = pathIsFile && i == parts.size() - 1;
        if (!wantFile && !info.isDir())
            return QStringLiteral("\"%1\" não é uma pasta.").arg(shown(place));
        if (wantFile && info.isDir() && !info.isSymLink())
            return QStringLiteral("\"%1\" é uma pasta, não um arquivo.").arg(shown(place));
    }
    return {};
}

bool moveOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString systemReason()
{
    return SystemErrorText(errno);
}

// Makes one folder; false, errno set, when it cannot be.
bool makeFolder(const QString &path)
{
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0;
}

// Copies a file to a new name, its content made durable; false with the
// system's reason when it cannot be (a full disk, say): the partial copy
// goes again.
bool copyWhole(const QString &from, const QString &to, QString *reason)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = FileErrorText(in);
        return false;
    }
    // Unbuffered, so a full disk is told as such, not as a short write.
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *reason = FileErrorText(out);
        return false;
    }
    const auto failed = [&](const QString &why) {
        *reason = why;
        out.close();
        out.remove();
        return false;
    };
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            return failed(FileErrorText(in));
        if (got == 0)
            break;
        if (!WriteFully(out.handle(), buffer, got))
            return failed(systemReason());
    }
    out.close();
    if (!SyncFile(to)) {
        *reason = systemReason();
        QFile::remove(to);
        return false;
    }
    return true;
}

// A folder whose new entries could not be made to last.
QString notWritten(const QString &folder)
{
    return QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.").arg(shown(folder), systemReason());
}

} // namespace

StagedRestore::StagedRestore(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(withTrailingSlash(folder))
{
}

StagedRestore::~StagedRestore() = default;

void StagedRestore::addFile(const QString &source, const QString &target)
{
    if (target == m_key.target)
        return;
    for (const File &file : std::as_const(m_files)) {
        if (file.target == target)
            return;
    }
    m_files.append({source, target, {}, {}});
}

void StagedRestore::setKeyFile(const QString &source, const QString &target)
{
    m_files.removeIf([&target](const File &file) { return file.target == target; });
    m_key = {source, target, {}, {}};
}

bool StagedRestore::isReplaced(const File &file) const
{
    return present(file.target) && !SameFileContent(file.staged.isEmpty() ? file.source : file.staged, file.target);
}

bool StagedRestore::keyFileReplaced() const
{
    return !m_key.target.isEmpty() && isReplaced(m_key);
}

int StagedRestore::filesReplaced() const
{
    return int(std::count_if(m_files.cbegin(), m_files.cend(), [this](const File &file) { return isReplaced(file); }));
}

QString StagedRestore::problem() const
{
    if (!QFileInfo(m_folder).isDir())
        return QStringLiteral("A pasta \"%1\" não existe.").arg(shown(m_folder));
    QList<File> all = m_files;
    if (!m_key.target.isEmpty())
        all.append(m_key);
    for (const File &file : std::as_const(all)) {
        if (!IsBelowFolder(file.target, m_folder))
            return leadsOutside(file.target, m_folder);
        if (const QString problem = wayProblem(m_folder, file.target, true); !problem.isEmpty())
            return problem;
    }
    // The kept folder matters only when something is kept there.
    if (!m_keptBase.isEmpty() && (keyFileReplaced() || filesReplaced() > 0))
        return wayProblem(m_folder, m_keptBase, false);
    return {};
}

bool StagedRestore::run(QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (const QString problem = this->problem(); !problem.isEmpty())
        return fail(problem);
    // Only what this restore staged goes; a folder of a name like it that
    // it did not make stays, and so does one a killed restore left (its
    // record removes it).
    const auto removeStaging = qScopeGuard([this] {
        if (m_staging.isEmpty())
            return;
        m_work.remove();
        emit stepDone();
    });
    QString reason;
    if (!stage(&reason))
        return fail(reason + QStringLiteral(" Nenhum arquivo da pasta \"%1\" foi alterado.").arg(shown(m_folder)));
    if (swap(&reason)) {
        tidy();
        return true;
    }
    if (putBack())
        return fail(reason + QStringLiteral(" Os arquivos da pasta \"%1\" ficaram como estavam.").arg(shown(m_folder)));
    return fail(reason + partlyPutBackText());
}

// Every new file goes into the staging folder first, whole and synced:
// nothing in the folder itself changes until all of them are there.
bool StagedRestore::stage(QString *error)
{
    if (m_records.isEmpty()) {
        *error = QStringLiteral("Não há onde registrar a pasta temporária em \"%1\".").arg(shown(m_folder));
        return false;
    }
    // The record must outlast a kill: the next restore finds the staging
    // folder through it, also when it restores elsewhere.
    if (!m_work.create(m_folder, StagingPrefix, m_records, error, [this] { emit stepDone(); }))
        return false;
    m_staging = m_work.path();
    if (!SyncFolder(m_folder)) {
        *error = notWritten(m_folder);
        return false;
    }

    QHash<QString, QString> stagedFrom;
    int index = 0;
    const auto stageOne = [&](File &file) {
        file.staged = m_staging + QLatin1Char('/') + QString::number(index++);
        const auto earlier = stagedFrom.constFind(file.source);
        QString reason;
        bool staged = false;
        if (earlier != stagedFrom.cend()) {
            staged = copyWhole(*earlier, file.staged, &reason);
        } else if (moveOver(file.source, file.staged)) {
            staged = SyncFile(file.staged);
            if (!staged)
                reason = systemReason();
        } else if (errno == EXDEV) { // the extracted files lie on another disk
            staged = copyWhole(file.source, file.staged, &reason);
        } else {
            reason = systemReason();
        }
        if (!staged) {
            *error = QStringLiteral("Não foi possível preparar \"%1\" na pasta \"%2\": %3.")
                         .arg(shown(file.target), shown(m_folder), reason);
            return false;
        }
        stagedFrom.insert(file.source, file.staged);
        emit stepDone();
        return true;
    };
    for (File &file : m_files) {
        if (!stageOne(file))
            return false;
    }
    if (!m_key.target.isEmpty() && !stageOne(m_key))
        return false;
    if (!SyncFolder(m_staging)) {
        *error = notWritten(m_staging);
        return false;
    }
    return true;
}

// The old key file out first and for good, the other files in, the key file
// in last; each step made durable before the next depends on it.
bool StagedRestore::swap(QString *error)
{
    bool anyDiffers = false;
    for (File &file : m_files) {
        file.differs = isReplaced(file) || !present(file.target);
        anyDiffers = anyDiffers || file.differs;
    }
    const bool hasKey = !m_key.target.isEmpty();
    m_key.differs = hasKey && (isReplaced(m_key) || !present(m_key.target));
    if (!anyDiffers && !m_key.differs) {
        for (const File &file : std::as_const(m_files))
            emit filePlaced(file.target);
        if (hasKey)
            emit filePlaced(m_key.target);
        return true; // everything there is what the restore would put
    }

    if (hasKey && present(m_key.target)) {
        if (!keepOld(m_key, error))
            return false;
        if (!SyncFolder(parentOf(m_key.target)) || !SyncFolder(parentOf(m_key.kept))) {
            *error = notWritten(m_folder);
            return false;
        }
    }
    QSet<QString> touched;
    for (File &file : m_files) {
        if (file.differs) {
            if (present(file.target) && !keepOld(file, error))
                return false;
            if (!placeNew(file, error))
                return false;
            touched.insert(parentOf(file.target));
            if (!file.kept.isEmpty())
                touched.insert(parentOf(file.kept));
        }
        emit filePlaced(file.target);
    }
    for (const QString &folder : std::as_const(touched)) {
        if (!SyncFolder(folder)) {
            *error = notWritten(folder);
            return false;
        }
    }
    if (hasKey) {
        if (!placeNew(m_key, error))
            return false;
        SyncFolder(parentOf(m_key.target));
        emit filePlaced(m_key.target);
    }
    return true;
}

bool StagedRestore::keepOld(File &file, QString *error)
{
    const QString kept = keptPathFor(file.target, error);
    if (kept.isEmpty())
        return false;
    if (!moveOver(file.target, kept)) {
        *error = QStringLiteral("Não foi possível guardar \"%1\" em \"%2\": %3.")
                     .arg(shown(file.target), shown(kept), systemReason());
        return false;
    }
    file.kept = kept;
    emit stepDone();
    return true;
}

bool StagedRestore::placeNew(File &file, QString *error)
{
    if (!makeFolders(parentOf(file.target), error))
        return false;
    if (!moveOver(file.staged, file.target)) {
        *error = QStringLiteral("Não foi possível colocar \"%1\" no lugar: %2.").arg(shown(file.target), systemReason());
        return false;
    }
    file.placed = true;
    emit stepDone();
    return true;
}

// Where the old copy of a target goes: the same place below the kept folder,
// whose folders are made (and checked on the way) when first needed.
QString StagedRestore::keptPathFor(const QString &target, QString *error)
{
    if (m_kept.isEmpty()) {
        if (m_keptBase.isEmpty() || !IsBelowFolder(m_keptBase, m_folder)) {
            *error = QStringLiteral("Não há onde guardar \"%1\".").arg(shown(target));
            return {};
        }
        QString candidate = m_keptBase;
        for (int n = 2; present(candidate); ++n)
            candidate = m_keptBase + QLatin1Char('_') + QString::number(n);
        m_kept = candidate + QLatin1Char('/');
    }
    const QString kept = m_kept + target.mid(m_folder.size());
    const QString folder = parentOf(kept);
    if (const QString problem = wayProblem(m_folder, folder, false); !problem.isEmpty()) {
        *error = problem;
        return {};
    }
    return makeFolders(folder, error) && noteUnfinished(error) ? kept : QString();
}

// Before anything is kept: the kept folder names the archive, so a restore
// killed from here on can be finished by opening it again, and the note on
// a missing project file can say so.
bool StagedRestore::noteUnfinished(QString *error)
{
    if (m_unfinishedNoted)
        return true;
    const QString note = m_kept + UnfinishedName;
    QFile file(note);
    const QByteArray bytes = UnfinishedHeader + QFile::encodeName(m_archive);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size()
                         && file.flush();
    const QString reason = written ? QString() : FileErrorText(file);
    file.close();
    if (!written || !SyncFile(note) || !SyncFolder(m_kept.chopped(1))) {
        *error = QStringLiteral("Não foi possível gravar \"%1\": %2.")
                     .arg(shown(note), written ? systemReason() : reason);
        QFile::remove(note);
        return false;
    }
    m_unfinishedNoted = true;
    emit stepDone();
    return true;
}

void StagedRestore::dropUnfinishedNote()
{
    if (m_unfinishedNoted && QFile::remove(m_kept + UnfinishedName)) {
        m_unfinishedNoted = false;
        SyncFolder(m_kept.chopped(1));
        emit stepDone();
    }
}

QString StagedRestore::UnfinishedArchive(const QString &keptFolder)
{
    const QString note = withTrailingSlash(keptFolder) + UnfinishedName;
    const QFileInfo info(note);
    if (!info.isFile() || info.isSymLink())
        return {};
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(64 * 1024);
    if (!bytes.startsWith(UnfinishedHeader))
        return {};
    return QFile::decodeName(bytes.mid(UnfinishedHeader.size()));
}

// Makes the folders on the way from the folder down to this one that are not
// there yet (checked before to be none of a link's), one level at a time, to
// be removed again when they end up empty.
bool StagedRestore::makeFolders(const QString &folder, QString *error)
{
    for (QString way = m_folder.chopped(1); way.size() < folder.size();) {
        way += QLatin1Char('/') + folder.mid(way.size() + 1).section(QLatin1Char('/'), 0, 0);
        if (present(way))
            continue;
        if (!makeFolder(way)) {
            *error = QStringLiteral("Não foi possível criar a pasta \"%1\": %2.").arg(shown(way), systemReason());
            return false;
        }
        m_madeFolders.append(way);
        emit stepDone();
        // A new folder lasts only once its parent's entry does: the files
        // moved into it (an old project file kept there) depend on it.
        if (!SyncFolder(parentOf(way))) {
            *error = notWritten(parentOf(way));
            return false;
        }
    }
    return true;
}

// Undoes a swap that stopped midway; true when every old file is back in
// its place. The old key file comes back last, and only when all the others
// did: beside a mix of old and new files it would show a project beside
// pictures of another version, so it then stays in the kept folder.
bool StagedRestore::putBack()
{
    m_notBack.clear();
    const auto undo = [&](File &file) {
        if (!file.kept.isEmpty()) {
            // Over the new file, if it went in: the old one takes its place.
            if (moveOver(file.kept, file.target)) {
                file.kept.clear();
                file.placed = false;
                emit stepDone();
                return;
            }
        } else if (file.placed) {
            if (QFile::remove(file.target)) {
                file.placed = false;
                emit stepDone();
                return;
            }
        } else {
            return;
        }
        m_notBack.append(file.target);
    };
    for (qsizetype i = m_files.size() - 1; i >= 0; --i)
        undo(m_files[i]);
    QSet<QString> folders{m_folder.chopped(1)};
    for (const File &file : std::as_const(m_files))
        folders.insert(parentOf(file.target));
    for (const QString &folder : std::as_const(folders))
        SyncFolder(folder);
    if (!m_key.target.isEmpty() && m_notBack.isEmpty())
        undo(m_key);
    // Everything back: nothing is left unfinished. Otherwise the note stays
    // beside the old project file it could not put back.
    if (m_notBack.isEmpty() && m_key.kept.isEmpty() && !m_key.placed)
        dropUnfinishedNote();
    for (qsizetype i = m_madeFolders.size() - 1; i >= 0; --i) {
        if (QDir().rmdir(m_madeFolders.at(i))) // only an empty one goes
            emit stepDone();
    }
    SyncFolder(m_folder);
    const bool whole = m_notBack.isEmpty() && m_key.kept.isEmpty() && !m_key.placed;
    if (whole)
        m_kept.clear();
    return whole;
}

// What a put-back that could not be done whole left where: the files not
// back in their place, the old key file in the kept folder, the kept folder
// (only when something is in it).
QString StagedRestore::partlyPutBackText() const
{
    QStringList names;
    for (const QString &target : m_notBack)
        names << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(target.mid(m_folder.size())));
    QString text = QStringLiteral(" Nem todos os arquivos da pasta \"%1\" puderam voltar ao lugar")
                       .arg(shown(m_folder));
    text += names.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(names.join(QStringLiteral(", ")));
    if (!m_key.kept.isEmpty())
        text += QStringLiteral(" O arquivo de projeto anterior ficou guardado em \"%1\", fora da pasta, para não "
                               "ficar ao lado de imagens e sons de outra versão.")
                    .arg(shown(m_key.kept));
    if (!m_kept.isEmpty() && QFileInfo(m_kept).isDir())
        text += QStringLiteral(" Os arquivos substituídos estão em \"%1\".").arg(shown(m_kept));
    return text;
}

// After a whole restore: an old key file of the same content is not worth
// keeping, and folders made for nothing go.
void StagedRestore::tidy()
{
    dropUnfinishedNote();
    if (!m_key.kept.isEmpty() && SameFileContent(m_key.kept, m_key.target) && QFile::remove(m_key.kept)) {
        m_key.kept.clear();
        emit stepDone();
    }
    for (qsizetype i = m_madeFolders.size() - 1; i >= 0; --i) {
        if (QDir().rmdir(m_madeFolders.at(i))) // only an empty one goes
            emit stepDone();
    }
    if (!m_kept.isEmpty() && !QFileInfo::exists(m_kept))
        m_kept.clear();
}
