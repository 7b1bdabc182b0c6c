#include "core/util/WorkingFolder.h"

#include "core/util/FileRoutines.h"
#include "core/util/TemporaryBeside.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

const QString WorkingFolder::MarkName = QStringLiteral(".zentscreen-mark");

namespace {

const QString RecordSuffix = QStringLiteral(".zent-record");
const QByteArray RecordHeader = QByteArrayLiteral("ZentScreen working folder\n");
constexpr int NameCharacters = 6;
constexpr int TokenCharacters = 32;

QString withoutTrailingSlash(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return clean;
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A file written whole and made durable, never over an existing one.
// afterMade runs once the file is there, still empty.
bool writeNewFile(const QString &path, const QByteArray &bytes, const std::function<void()> &afterMade = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (afterMade)
        afterMade();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && SyncFile(path);
}

struct Record {
    QString folder;
    QByteArray token;
    QString destination; // where the folder goes once its work is done; empty when it stays
};

// Whether a record file was cut short while it was written (a run killed
// then): empty, or its header or token not whole. No folder was made for it
// yet, since the folder is made only once its record is whole.
bool isCutShort(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink() || info.size() > RecordHeader.size() + TokenCharacters)
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (bytes.size() <= RecordHeader.size())
        return RecordHeader.startsWith(bytes);
    return bytes.startsWith(RecordHeader) && bytes.indexOf('\n', RecordHeader.size()) < 0;
}

bool readRecord(const QString &file, Record *record)
{
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.read(64 * 1024);
    if (!bytes.startsWith(RecordHeader))
        return false;
    const qsizetype tokenEnd = bytes.indexOf('\n', RecordHeader.size());
    if (tokenEnd < 0)
        return false;
    record->token = bytes.mid(RecordHeader.size(), tokenEnd - RecordHeader.size());
    // A name holds no NUL: the destination, when given, follows one.
    const QByteArray names = bytes.mid(tokenEnd + 1);
    const qsizetype nul = names.indexOf('\0');
    record->folder = QFile::decodeName(nul < 0 ? names : names.left(nul));
    record->destination = nul < 0 ? QString() : QFile::decodeName(names.mid(nul + 1));
    return record->token.size() == TokenCharacters && QDir::isAbsolutePath(record->folder)
           && (record->destination.isEmpty() || QDir::isAbsolutePath(record->destination));
}

enum class Ownership {
    Gone,     // nothing there
    Theirs,   // something there that is not the program's
    Own,      // the folder with its mark
    HalfMade, // the folder made and killed before its mark was whole: nothing else in it
};

Ownership ownershipOf(const QString &folder, const QByteArray &token)
{
    const QFileInfo info(folder);
    if (!present(folder))
        return Ownership::Gone;
    if (!info.isDir() || info.isSymLink())
        return Ownership::Theirs;
    const QString mark = folder + QLatin1Char('/') + WorkingFolder::MarkName;
    const QFileInfo markInfo(mark);
    QByteArray held;
    if (present(mark)) {
        if (!markInfo.isFile() || markInfo.isSymLink())
            return Ownership::Theirs;
        QFile in(mark);
        if (!in.open(QIODevice::ReadOnly))
            return Ownership::Theirs;
        held = in.read(TokenCharacters + 1);
        if (held == token)
            return Ownership::Own;
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool onlyTheMark = entries.isEmpty() || entries == QStringList{WorkingFolder::MarkName};
    return onlyTheMark && token.startsWith(held) ? Ownership::HalfMade : Ownership::Theirs;
}

// A working folder moved to its destination and killed before its mark
// there went: the mark, the mark file itself holding the record's token,
// and nothing else of the folder (the user's work now) goes.
bool removeMarkMovedTo(const QString &destination, const QByteArray &token)
{
    const QString folder = withoutTrailingSlash(destination);
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return true; // nothing of the program's there
    const QString mark = folder + QLatin1Char('/') + WorkingFolder::MarkName;
    const QFileInfo markInfo(mark);
    if (!markInfo.isFile() || markInfo.isSymLink())
        return true;
    QFile in(mark);
    if (!in.open(QIODevice::ReadOnly) || in.read(TokenCharacters + 1) != token)
        return true; // not the mark this record made
    in.close();
    if (!QFile::remove(mark))
        return false;
    SyncFolder(folder);
    return true;
}

// Everything in the folder but its mark first, the mark last: a folder
// that cannot be emptied keeps its mark, so a later run still knows it.
bool removeOwn(const QString &folder, Ownership ownership)
{
    if (ownership == Ownership::Own) {
        const QDir dir(folder);
        bool emptied = true;
        for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (name == WorkingFolder::MarkName)
                continue;
            const QFileInfo entry(dir.filePath(name));
            const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                   : QFile::remove(entry.filePath());
            emptied = emptied && gone;
        }
        if (!emptied)
            return false;
    }
    QFile::remove(folder + QLatin1Char('/') + WorkingFolder::MarkName);
    return QDir().rmdir(folder);
}

QList<WorkingFolder::Leftover> goThrough(const QString &recordsFolder, const QString &prefix, const QString &parent,
                                         bool removing, const QStringList &keep = {})
{
    QList<WorkingFolder::Leftover> found;
    const QDir records(recordsFolder);
    const QString wantedParent = parent.isEmpty() ? QString() : withoutTrailingSlash(parent);
    const QStringList names = records.entryList({QLatin1Char('*') + RecordSuffix},
                                                QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString folderName = name.chopped(RecordSuffix.size());
        if (!WorkingFolder::isNameOf(folderName, prefix))
            continue;
        const QString recordFile = records.filePath(name);
        Record record;
        if (!readRecord(recordFile, &record)) {
            // A record cut short named no folder yet: it is all there is.
            if (removing && isCutShort(recordFile))
                QFile::remove(recordFile);
            continue;
        }
        const QString folder = withoutTrailingSlash(record.folder);
        const QFileInfo info(folder);
        // A record names only the folder it was made for.
        if (info.fileName() != folderName)
            continue;
        const QString lay = info.absolutePath();
        if (!wantedParent.isEmpty() && lay != wantedParent)
            continue;
        const Ownership ownership = ownershipOf(folder, record.token);
        if (ownership == Ownership::Own || ownership == Ownership::HalfMade) {
            WorkingFolder::Leftover leftover{folder, lay, false};
            if (removing && !keep.contains(folder)) {
                leftover.removed = removeOwn(folder, ownership);
                if (leftover.removed)
                    SyncFolder(lay);
            }
            found.append(leftover);
            if (removing && !leftover.removed)
                continue; // tried again next time
        } else if (ownership == Ownership::Theirs) {
            continue; // not the program's to touch, nor what names it
        } else if (removing && !record.destination.isEmpty() && !removeMarkMovedTo(record.destination, record.token)) {
            continue; // its mark is still in the folder it became: tried again
        }
        if (removing)
            QFile::remove(recordFile);
    }
    return found;
}

} // namespace

WorkingFolder::WorkingFolder(WorkingFolder &&other) noexcept
    : m_path(std::exchange(other.m_path, {}))
    , m_record(std::exchange(other.m_record, {}))
{
}

WorkingFolder &WorkingFolder::operator=(WorkingFolder &&other) noexcept
{
    if (this != &other) {
        remove();
        m_path = std::exchange(other.m_path, {});
        m_record = std::exchange(other.m_record, {});
    }
    return *this;
}

WorkingFolder::~WorkingFolder()
{
    remove();
}

bool WorkingFolder::isNameOf(const QString &name, const QString &prefix)
{
    if (name.size() != prefix.size() + NameCharacters || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool WorkingFolder::create(const QString &parent, const QString &prefix, const QString &recordsFolder,
                           QString *error, const std::function<void()> &step, const QString &destination)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const auto stepDone = [&step] {
        if (step)
            step();
    };
    remove();
    const QString base = withoutTrailingSlash(parent);
    const QString recordBase = withoutTrailingSlash(recordsFolder);
    if (!QDir().mkpath(recordBase))
        return fail(QStringLiteral("Não foi possível criar a pasta \"%1\": %2.")
                        .arg(shown(recordBase), SystemErrorText(errno)));
    QString path;
    QString record;
    for (int attempt = 0; attempt < 100 && path.isEmpty(); ++attempt) {
        const QString name = prefix + RandomNameCharacters(NameCharacters);
        const QString candidate = base + QLatin1Char('/') + name;
        const QString candidateRecord = recordBase + QLatin1Char('/') + name + RecordSuffix;
        if (!present(candidate) && !present(candidateRecord)) {
            path = candidate;
            record = candidateRecord;
        }
    }
    if (path.isEmpty())
        return fail(QStringLiteral("Não foi possível escolher um nome para uma pasta temporária em \"%1\".")
                        .arg(shown(base)));

    // The record first: a run killed from here on leaves nothing it cannot
    // find again.
    const QByteArray token = RandomNameCharacters(TokenCharacters).toLatin1();
    QByteArray names = QFile::encodeName(path);
    if (!destination.isEmpty())
        names += '\0' + QFile::encodeName(withoutTrailingSlash(destination));
    if (!writeNewFile(record, RecordHeader + token + '\n' + names, stepDone) || !SyncFolder(recordBase)) {
        const QString reason = SystemErrorText(errno);
        QFile::remove(record);
        return fail(QStringLiteral("Não foi possível gravar \"%1\": %2.").arg(shown(record), reason));
    }
    stepDone();
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        const QString reason = SystemErrorText(errno);
        QFile::remove(record);
        return fail(QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\": %2.")
                        .arg(shown(base), reason));
    }
    m_path = path;
    m_record = record;
    stepDone();
    if (!SyncFolder(base) || !writeNewFile(path + QLatin1Char('/') + MarkName, token) || !SyncFolder(path)) {
        const QString reason = SystemErrorText(errno);
        remove();
        return fail(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.").arg(shown(base), reason));
    }
    stepDone();
    return true;
}

void WorkingFolder::remove()
{
    if (m_path.isEmpty())
        return;
    // One that cannot go whole keeps its mark and its record: a later run
    // removes it.
    if (!present(m_path) || removeOwn(m_path, Ownership::Own))
        QFile::remove(m_record);
    m_path.clear();
    m_record.clear();
}

void WorkingFolder::release(const QString &movedTo)
{
    if (m_path.isEmpty())
        return;
    m_path.clear();
    QFile::remove(withoutTrailingSlash(movedTo) + QLatin1Char('/') + MarkName);
    QFile::remove(std::exchange(m_record, {}));
}

QList<WorkingFolder::Leftover> WorkingFolder::removeLeftovers(const QString &recordsFolder, const QString &prefix,
                                                             const QString &parent, const QStringList &keep)
{
    return goThrough(recordsFolder, prefix, parent, true, keep);
}

QList<WorkingFolder::Leftover> WorkingFolder::findLeftovers(const QString &recordsFolder, const QString &prefix)
{
    return goThrough(recordsFolder, prefix, {}, false);
}
