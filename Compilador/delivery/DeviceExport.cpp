#include "delivery/DeviceExport.h"

#include "delivery/DeviceLink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <algorithm>

using namespace Qt::StringLiterals;

const QString DeviceExport::TemporarySuffix = u".zent-tmp"_s;
const QString DeviceExport::KeptSuffix = u".zent-old"_s;
const QString DeviceExport::RecordSuffix = u".zent-files"_s;
const QString DeviceExport::JournalSuffix = u".zent-journal"_s;
const QString DeviceExport::DoneSuffix = u".zent-done"_s;

namespace {

// The first line of the record: a file of that name without it is not ours.
// Each line after it: the size, the SHA-256 and the name of a file, split
// by tabs. A record of the first kind, names alone, says nothing of what
// its files hold, so nothing is removed by it.
const QByteArray RecordHeading = "ZentScreen: arquivos gravados no dispositivo pela exportação (tamanho, SHA-256)";
const QByteArray NamesOnlyHeading = "ZentScreen: arquivos gravados no dispositivo pela exportação";
constexpr qint64 MaxRecordBytes = 16 * 1024 * 1024;
// The device's own description, never the export's to remove.
const QString InformationFileName = u"ZentDevice.ini"_s;
// The folders in the install folder the export writes, as it spells them.
const QStringList ExportsFolders{u"Images"_s, u"Sounds"_s};

QString temporaryOf(const QString &devicePath)
{
    return devicePath + DeviceExport::TemporarySuffix;
}

QStringList partsOf(const QString &devicePath)
{
    QStringList parts;
    SplitDevicePath(devicePath, &parts);
    return parts;
}

// One spelling of a device path, however its levels were split.
QString normalized(const QString &devicePath)
{
    return partsOf(devicePath).join(u'\\');
}

// The device compares names without regard to case.
QString caseless(const QString &devicePath)
{
    return normalized(devicePath).toCaseFolded();
}

QString nameOf(const QString &devicePath)
{
    return partsOf(devicePath).value(partsOf(devicePath).size() - 1);
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(u'\\') ? folder + name : folder + u'\\' + name;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString notWhole(const QString &devicePath)
{
    return u"O arquivo \"%1\" não chegou inteiro ao dispositivo."_s.arg(devicePath);
}

QJsonObject contentObject(const FileContent &content)
{
    return QJsonObject{{u"size"_s, double(content.size)}, {u"sha256"_s, QString::fromLatin1(content.sha256.toHex())}};
}

FileContent contentOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const double size = object.value(u"size"_s).toDouble(-1);
    const QByteArray hash = QByteArray::fromHex(object.value(u"sha256"_s).toString().toLatin1());
    if (size < 0 || size != double(qint64(size)) || hash.size() != 32)
        return {};
    return {qint64(size), hash};
}

// A line of the window's list about a file found other than the export's
// bookkeeping says.
QString changedLine(const QString &devicePath)
{
    return u"O arquivo \"%1\" ficou no dispositivo: o registro da exportação o nomeia, mas ele não tem o que a "
           u"exportação gravou."_s.arg(devicePath);
}

} // namespace

// The names in each device folder, listed once, found as the device
// compares them: a name spelled as the device shows it is that entry; else
// the one entry there that differs from it only in case is; where several
// do, the device tells case apart and none is. Below the install folder the
// folders are found the same way, level by level, so a path is always told
// as the device spells it. Free names for the old files kept aside, too.
class DeviceExport::Listing {
public:
    Listing(DeviceLink &link, QString root) : m_link(link), m_root(std::move(root)) {}

    // Whether a file of exactly this name is there.
    bool has(const QString &devicePath)
    {
        const Folder *names = folder(DeviceFolderOf(devicePath));
        return names && names->files.exact.contains(nameOf(devicePath));
    }
    // The device path of the file there of this name, as the device spells
    // it; empty when there is none.
    QString match(const QString &devicePath)
    {
        const Folder *names = folder(DeviceFolderOf(devicePath));
        const QString found = names ? names->files.find(nameOf(devicePath)) : QString();
        return found.isEmpty() ? QString() : joined(names->spelled, found);
    }
    // The device's spelling of a folder; empty when it has none of that name.
    QString folderOf(const QString &deviceFolder)
    {
        const Folder *names = folder(deviceFolder);
        return names ? names->spelled : QString();
    }
    // The files directly in a folder, as the device spells them.
    QStringList filesIn(const QString &deviceFolder)
    {
        const Folder *names = folder(deviceFolder);
        return names ? names->files.exact.values() : QStringList();
    }
    // What tells a device path from another as the device compares them:
    // its folder as the device spells it, and its name case aside.
    QString identity(const QString &devicePath)
    {
        const QString deviceFolder = DeviceFolderOf(devicePath);
        const QString spelled = folderOf(deviceFolder);
        const QString where = spelled.isEmpty() ? u"?"_s + caseless(deviceFolder) : normalized(spelled);
        return where + u'\\' + nameOf(devicePath).toCaseFolded();
    }
    // A name for the old file at this path, kept aside, that no file or
    // folder of its folder has (case aside).
    QString keptName(const QString &devicePath)
    {
        Folder *names = folder(DeviceFolderOf(devicePath));
        for (int n = 1;; ++n) {
            const QString kept = devicePath + KeptSuffix + (n == 1 ? QString() : QString::number(n));
            const QString key = nameOf(kept).toCaseFolded();
            if (!names)
                return kept;
            if (!names->files.folded.contains(key) && !names->folders.folded.contains(key)) {
                names->files.add(nameOf(kept));
                return kept;
            }
        }
    }
    // Why a folder could not be read; empty when every one was.
    QString error() const { return m_error; }

private:
    struct Names {
        QSet<QString> exact;
        QHash<QString, QStringList> folded;
        void add(const QString &name)
        {
            exact.insert(name);
            folded[name.toCaseFolded()] << name;
        }
        QString find(const QString &name) const
        {
            if (exact.contains(name))
                return name;
            const QStringList found = folded.value(name.toCaseFolded());
            return found.size() == 1 ? found.first() : QString();
        }
    };
    struct Folder {
        QString spelled;
        Names files;
        Names folders;
    };
    Folder *folder(const QString &deviceFolder)
    {
        const QString asked = normalized(deviceFolder);
        if (!m_spelling.contains(asked))
            m_spelling.insert(asked, spell(deviceFolder));
        const QString spelled = m_spelling.value(asked);
        if (spelled.isEmpty())
            return nullptr;
        auto it = m_folders.find(normalized(spelled));
        if (it == m_folders.end()) {
            Folder names;
            names.spelled = spelled;
            QStringList files;
            QStringList folders;
            QString why;
            if (!m_link.listFolder(spelled, &files, &folders, &why) && m_error.isEmpty())
                m_error = why;
            for (const QString &name : std::as_const(files))
                names.files.add(name);
            for (const QString &name : std::as_const(folders))
                names.folders.add(name);
            it = m_folders.insert(normalized(spelled), names);
        }
        return &*it;
    }
    // The device's spelling of a folder: the install folder as the export
    // names it, each level below it as the device shows it.
    QString spell(const QString &deviceFolder)
    {
        const QStringList parts = partsOf(deviceFolder);
        const QStringList root = partsOf(m_root);
        if (parts.size() < root.size() || caseless(parts.mid(0, root.size()).join(u'\\')) != caseless(m_root))
            return deviceFolder; // outside it: as asked
        if (parts.size() == root.size())
            return m_root;
        Folder *parent = folder(u"\\"_s + parts.mid(0, parts.size() - 1).join(u'\\'));
        const QString name = parent ? parent->folders.find(parts.last()) : QString();
        return name.isEmpty() ? QString() : joined(parent->spelled, name);
    }

    DeviceLink &m_link;
    QString m_root;
    QHash<QString, QString> m_spelling; // a folder as asked, as the device spells it
    QHash<QString, Folder> m_folders;   // by the device's spelling
    QString m_error;
};

DeviceExport::DeviceExport(DeviceLink &link, QString deviceFile, QObject *parent)
    : QObject(parent), m_link(link), m_deviceFile(std::move(deviceFile)), m_folder(DeviceFolderOf(m_deviceFile))
{
}

DeviceExport::~DeviceExport()
{
    // A commit under way left its journal: it put back, or the next export will.
    if (m_committed || m_journalWritten)
        return;
    // What did not reach its place goes: the device keeps no half export.
    for (const QString &path : std::as_const(m_staged))
        m_link.removeFile(temporaryOf(path));
    if (!m_deviceSource.isEmpty())
        m_link.removeFile(temporaryOf(m_deviceFile));
    syncFolders(stagedFolders(), nullptr);
}

bool DeviceExport::recover(const QStringList &deviceFolders, QString *error)
{
    // Nothing is put back, finished or removed on a device that cannot be
    // read: what it holds would be guessed.
    if (!m_link.checkDeviceFolder(m_folder, error))
        return false;
    Listing listing(m_link, m_folder);
    for (const QString &folder : deviceFolders)
        listing.folderOf(folder);
    if (!listing.error().isEmpty())
        return fail(error, listing.error());

    const QString journalFile = m_deviceFile + JournalSuffix;
    const QString doneMark = m_deviceFile + DoneSuffix;
    const QString record = m_deviceFile + RecordSuffix;
    // The names whose temporary copies are the export's: its bookkeeping's,
    // and those its journal, done mark and records name. Any other file
    // named like a copy is not the export's to remove.
    QStringList ownNames{m_deviceFile, record, journalFile};
    const auto journalNames = [&ownNames](const Journal &journal) {
        for (const Entry &entry : journal.files + QList<Entry>{journal.device})
            ownNames << entry.path;
    };
    if (listing.has(journalFile)) {
        // Killed before its device file was in and checked: the previous
        // export comes back whole, or, when it cannot, this one is written
        // whole over what is there.
        Journal journal;
        QString why;
        if (!readJournal(journalFile, &journal, &why)) {
            m_findings << u"O diário de exportação \"%1\" estava danificado (%2) e não foi seguido; a exportação "
                          u"grava todos os seus arquivos de novo."_s.arg(journalFile, why);
            if (!remove(journalFile))
                m_leftBehind << journalFile;
            carryKeptCopies(deviceFolders);
        } else {
            journalNames(journal);
            if (!putBack(journal, &why)) {
                m_findings << u"Uma exportação interrompida não pôde ser desfeita inteira: %1 A exportação grava "
                              u"todos os seus arquivos de novo."_s.arg(why);
                // What it kept aside and could not put back goes once this
                // export is whole.
                for (const Entry &entry : journal.files + QList<Entry>{journal.device}) {
                    if (!entry.kept.isEmpty() && holds(entry.kept, entry.before))
                        m_carried << Recorded{entry.kept, entry.before};
                }
                if (!remove(journalFile))
                    m_leftBehind << journalFile;
            }
        }
        m_link.syncFolder(m_folder, nullptr);
    }
    if (listing.has(doneMark)) {
        // Killed after its device file was in: what it no longer needs goes.
        Journal journal;
        QString why;
        if (readJournal(doneMark, &journal, &why)) {
            journalNames(journal);
            finish(journal, doneMark);
        } else {
            m_findings << u"A marca de exportação concluída \"%1\" estava danificada (%2) e não foi seguida."_s.arg(
                doneMark, why);
            remove(doneMark);
            carryKeptCopies(deviceFolders);
        }
    }
    for (const QString &kind : {record, record + KeptSuffix}) {
        for (const Recorded &file : readRecord(kind, nullptr)) {
            if (placeOf(file.path) == Place::Writable)
                ownNames << file.path;
        }
    }
    // Copies an interrupted export left of those names go; the device finds
    // them as it finds any name.
    Listing now(m_link, m_folder);
    QSet<QString> seen;
    QSet<QString> folders;
    for (const QString &path : std::as_const(ownNames)) {
        const QString copy = now.match(temporaryOf(path));
        if (copy.isEmpty() || seen.contains(now.identity(copy)))
            continue;
        seen.insert(now.identity(copy));
        if (remove(copy))
            folders.insert(DeviceFolderOf(copy));
    }
    syncFolders(folders, nullptr);
    return true;
}

bool DeviceExport::stage(const QString &localFile, const QString &devicePath, QString *error)
{
    if (!m_link.copyFileToDevice(localFile, temporaryOf(devicePath), error)) {
        m_link.removeFile(temporaryOf(devicePath));
        return false;
    }
    m_contents.insert(caseless(devicePath), ContentOfLocalFile(localFile));
    if (normalized(devicePath) == normalized(m_deviceFile)) {
        m_deviceSource = localFile;
    } else if (!m_stagedPaths.contains(normalized(devicePath))) {
        m_stagedPaths.insert(normalized(devicePath));
        m_staged.append(devicePath);
    }
    emit deviceChanged();
    return true;
}

bool DeviceExport::commit(QString *error)
{
    if (m_deviceSource.isEmpty())
        return fail(error, u"O arquivo \"%1\" não foi copiado para o dispositivo."_s.arg(m_deviceFile));
    // Everything that can be checked is, before anything of the previous
    // export moves: the places, every copy whole and its name durable.
    Journal journal;
    if (!prepare(&journal, error))
        return false;
    if (!syncFolders(stagedFolders(), error))
        return false;
    if (!m_link.matchesLocalFile(m_deviceSource, temporaryOf(m_deviceFile)))
        return fail(error, notWhole(m_deviceFile));
    if (!writeJournal(journal, error))
        return false;
    m_journalWritten = true;

    QString why;
    if (swapIn(journal, &why)) {
        m_committed = true;
        finish(journal, m_deviceFile + DoneSuffix);
        return true;
    }
    QString putBackWhy;
    putBack(journal, &putBackWhy);
    return fail(error, failureOutcome(journal, why, putBackWhy));
}

QString DeviceExport::failureOutcome(const Journal &journal, const QString &why, const QString &putBackWhy)
{
    // Told from what the device holds now, not from what was meant.
    Listing listing(m_link, m_folder);
    const QString there = listing.match(m_deviceFile);
    if (!listing.error().isEmpty())
        return why + u'\n' + listing.error();
    if (!there.isEmpty()) {
        const FileContent now = m_link.fileContent(there);
        if (!journal.device.original.isEmpty() && now == journal.device.before)
            return why + u"\nO dispositivo ficou com a exportação anterior."_s;
        if (now == journal.device.after)
            return why + u"\nO dispositivo ficou com a nova exportação; o que ela não precisa mais ficou lá."_s;
        return why;
    }
    // No device file: said so, why, and what to do.
    const QString state = journal.device.original.isEmpty()
                              ? u"como estava antes desta exportação."_s
                              : u"a exportação anterior não pôde ser devolvida inteira. "_s + putBackWhy;
    return u"%1\nO dispositivo está sem telas (sem \"%2\"): %3 Resolva o problema (um arquivo protegido contra "
           u"mudanças, o cartão cheio ou com defeito) e exporte de novo: a próxima exportação devolve a anterior ou "
           u"grava a nova inteira."_s
        .arg(why, m_deviceFile, state);
}

bool DeviceExport::prepare(Journal *journal, QString *error)
{
    Listing listing(m_link, m_folder);

    // What this export brings, the record among it.
    const QString record = m_deviceFile + RecordSuffix;
    QSet<QString> brought{listing.identity(m_deviceFile), listing.identity(record)};
    for (const QString &path : std::as_const(m_staged))
        brought.insert(listing.identity(path));
    // Files an earlier export wrote that this one does not bring, as the
    // device names them now: only in the folders exports write, and only
    // while they hold what was written.
    QSet<QString> stale;
    const auto outside = [this](const QString &path) {
        m_findings << u"O registro da exportação nomeia \"%1\", fora das pastas que a exportação grava; nada foi "
                      u"feito com esse arquivo."_s.arg(path);
    };
    const auto takeStale = [&](const Recorded &file) {
        if (brought.contains(listing.identity(file.path)))
            return;
        if (placeOf(file.path) != Place::Writable) {
            outside(file.path);
            return;
        }
        // Its folder is the export's as the device finds it: where the
        // device tells case apart, another spelling is another folder.
        const QString folder = DeviceFolderOf(file.path);
        const QString spelled = listing.folderOf(folder);
        if (spelled.isEmpty())
            return; // gone with its folder
        const bool inInstallFolder = partsOf(file.path).size() == partsOf(m_folder).size() + 1;
        if (spelled != listing.folderOf(inInstallFolder ? m_folder : exportsFolderOf(folder))) {
            outside(file.path);
            return;
        }
        const QString there = listing.match(file.path);
        if (there.isEmpty() || stale.contains(listing.identity(there)) || m_link.isFolder(there))
            return;
        if (!holds(there, file.content)) {
            m_findings << changedLine(there);
            return;
        }
        stale.insert(listing.identity(there));
        journal->stale << Recorded{there, file.content};
    };
    for (const Recorded &file : readRecord(record, nullptr))
        takeStale(file);
    for (const Recorded &file : std::as_const(m_carried))
        takeStale(file);
    // Every place takes a file: none is a folder; an old file there, found
    // as the device finds it, is kept aside under a name of its own, and
    // must be free to move before anything does.
    const auto entryFor = [&](const QString &path, Entry *entry) {
        if (m_link.isFolder(path))
            return fail(error, u"Há uma pasta no lugar do arquivo \"%1\" no dispositivo."_s.arg(path));
        entry->path = path;
        entry->after = m_contents.value(caseless(path));
        entry->original = listing.match(path);
        if (entry->original.isEmpty())
            return true;
        if (!m_link.checkReplaceable(entry->original, error))
            return false;
        entry->before = m_link.fileContent(entry->original);
        if (!entry->before.isKnown())
            return fail(error, u"Não foi possível ler \"%1\" no dispositivo, que a exportação guardaria antes de "
                               u"substituí-lo."_s.arg(entry->original));
        entry->kept = listing.keptName(entry->original);
        return true;
    };
    if (!entryFor(m_deviceFile, &journal->device))
        return false;
    for (const QString &path : std::as_const(m_staged)) {
        Entry entry;
        if (!entryFor(path, &entry))
            return false;
        journal->files << entry;
    }
    // The record comes last of the files, naming them all.
    Entry recordEntry;
    if (!entryFor(record, &recordEntry))
        return false;
    // A folder that could not be read hides what would be replaced.
    if (!listing.error().isEmpty())
        return fail(error, listing.error());
    if (!stageRecord(*journal, recordEntry, error))
        return false;
    recordEntry.after = m_contents.value(caseless(record));
    journal->files << recordEntry;
    return true;
}

void DeviceExport::carryKeptCopies(const QStringList &deviceFolders)
{
    // Without the journal, a copy kept aside is known by a record naming its
    // file with the bytes it holds: the record in place, or the one the
    // interrupted export kept aside (itself known by its heading).
    Listing listing(m_link, m_folder);
    const QString record = m_deviceFile + RecordSuffix;
    const QString keptRecord = record + KeptSuffix;
    QList<Recorded> known = readRecord(record, nullptr);
    if (listing.has(keptRecord)) {
        bool ours = false;
        known += readRecord(keptRecord, &ours);
        if (ours)
            m_carried << Recorded{keptRecord, m_link.fileContent(keptRecord)};
    }
    // The files the records name are an export's while they hold what it
    // wrote: those this export does not bring go with the rest.
    m_carried += known;
    for (const QString &deviceFolder : deviceFolders) {
        const QString folder = listing.folderOf(deviceFolder);
        for (const QString &name : listing.filesIn(deviceFolder)) {
            const qsizetype at = name.lastIndexOf(KeptSuffix);
            bool number = true;
            if (at > 0 && at + KeptSuffix.size() < name.size())
                name.mid(at + KeptSuffix.size()).toInt(&number);
            if (at <= 0 || !number)
                continue;
            const QString path = joined(folder, name);
            const QString base = listing.identity(joined(folder, name.left(at)));
            for (const Recorded &file : std::as_const(known)) {
                if (listing.identity(file.path) == base && listing.identity(path) != listing.identity(keptRecord)
                    && holds(path, file.content)) {
                    m_carried << Recorded{path, file.content};
                    break;
                }
            }
        }
    }
}

QList<DeviceExport::Recorded> DeviceExport::readRecord(const QString &record, bool *ours)
{
    Listing listing(m_link, m_folder);
    if (ours)
        *ours = false;
    if (!listing.has(record))
        return {}; // no earlier export recorded anything: nothing is removed
    QByteArray bytes;
    if (!m_link.readFile(record, MaxRecordBytes, &bytes, nullptr)) {
        m_findings << u"O registro \"%1\" não pôde ser lido: nenhum arquivo foi apagado por ele."_s.arg(record);
        return {};
    }
    QList<QByteArray> lines = bytes.split('\n');
    const QByteArray heading = lines.isEmpty() ? QByteArray() : lines.takeFirst().trimmed();
    if (heading == NamesOnlyHeading)
        m_findings << u"O registro \"%1\" não diz o que os arquivos que nomeia tinham (é de uma versão anterior): "
                      u"nenhum deles foi apagado."_s.arg(record);
    if (heading != RecordHeading)
        return {}; // not a record of ours, or one that cannot be checked
    if (ours)
        *ours = true;
    QList<Recorded> files;
    for (const QByteArray &line : std::as_const(lines)) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 3)
            continue;
        bool number = false;
        const qint64 size = fields[0].toLongLong(&number);
        const QByteArray hash = QByteArray::fromHex(fields[1]);
        const QString name = QString::fromUtf8(fields[2]);
        QStringList parts;
        if (!number || size < 0 || hash.size() != 32 || !SplitDevicePath(name, &parts) || parts.isEmpty()) {
            m_findings << u"O registro da exportação nomeia \"%1\", fora das pastas que a exportação grava; nada "
                          u"foi feito com esse arquivo."_s.arg(name);
            continue;
        }
        files << Recorded{joined(m_folder, parts.join(u'\\')), FileContent{size, hash}};
    }
    return files;
}

QByteArray DeviceExport::recordBytes(const QList<Recorded> &files) const
{
    QByteArray bytes = RecordHeading + "\r\n";
    for (const Recorded &file : files)
        bytes += QByteArray::number(file.content.size) + '\t' + file.content.sha256.toHex() + '\t'
                 + relativeName(file.path).toUtf8() + "\r\n";
    return bytes;
}

QList<DeviceExport::Recorded> DeviceExport::writtenFiles(const Journal &journal) const
{
    // The files the export wrote, its own record aside.
    QList<Recorded> files{Recorded{journal.device.path, journal.device.after}};
    const QString record = caseless(m_deviceFile + RecordSuffix);
    for (const Entry &entry : journal.files) {
        if (caseless(entry.path) != record)
            files << Recorded{entry.path, entry.after};
    }
    return files;
}

bool DeviceExport::stageRecord(const Journal &journal, const Entry &recordEntry, QString *error)
{
    // Every file this export brings, those of earlier exports still there
    // until it removed them, and the copies it keeps aside: should the
    // export stop before it tidied, the next one knows them all by what
    // they hold (the done mark's removals rewrite it).
    QList<Recorded> files = writtenFiles(journal);
    files += journal.stale;
    for (const Entry &entry : journal.files + QList<Entry>{journal.device, recordEntry}) {
        if (!entry.kept.isEmpty())
            files << Recorded{entry.kept, entry.before};
    }
    const QByteArray bytes = recordBytes(files);
    QTemporaryFile local;
    if (!local.open() || local.write(bytes) != bytes.size() || !local.flush())
        return fail(error, u"Não foi possível preparar a lista dos arquivos exportados."_s);
    return stage(local.fileName(), m_deviceFile + RecordSuffix, error);
}

bool DeviceExport::placeWhole(const QByteArray &bytes, const QString &devicePath, QString *error)
{
    QTemporaryFile local;
    if (!local.open() || local.write(bytes) != bytes.size() || !local.flush())
        return fail(error, u"Não foi possível preparar \"%1\"."_s.arg(nameOf(devicePath)));
    // Copied whole beside its place, then named: it is never half there.
    if (!m_link.copyFileToDevice(local.fileName(), temporaryOf(devicePath), error)) {
        m_link.removeFile(temporaryOf(devicePath));
        return false;
    }
    emit deviceChanged();
    if (!rename(temporaryOf(devicePath), devicePath, error)) {
        remove(temporaryOf(devicePath));
        return false;
    }
    return true;
}

bool DeviceExport::writeJournal(const Journal &journal, QString *error)
{
    const auto entryObject = [](const Entry &entry) {
        return QJsonObject{{u"path"_s, entry.path},
                           {u"original"_s, entry.original},
                           {u"kept"_s, entry.kept},
                           {u"before"_s, contentObject(entry.before)},
                           {u"after"_s, contentObject(entry.after)}};
    };
    QJsonArray files;
    for (const Entry &entry : journal.files)
        files.append(entryObject(entry));
    QJsonArray stale;
    for (const Recorded &file : journal.stale)
        stale.append(QJsonObject{{u"path"_s, file.path}, {u"content"_s, contentObject(file.content)}});
    const QJsonObject root{{u"device"_s, entryObject(journal.device)}, {u"files"_s, files}, {u"stale"_s, stale}};
    const QString journalFile = m_deviceFile + JournalSuffix;
    if (!placeWhole(QJsonDocument(root).toJson(), journalFile, error))
        return false;
    if (!m_link.syncFolder(m_folder, error)) {
        remove(journalFile);
        m_link.syncFolder(m_folder, nullptr);
        return false;
    }
    return true;
}

bool DeviceExport::readJournal(const QString &devicePath, Journal *journal, QString *why)
{
    QByteArray bytes;
    if (!m_link.readFile(devicePath, MaxRecordBytes, &bytes, why))
        return false;
    QJsonParseError parsed;
    const QJsonObject root = QJsonDocument::fromJson(bytes, &parsed).object();
    if (parsed.error != QJsonParseError::NoError || root.isEmpty())
        return fail(why, u"não é um diário desta exportação"_s);
    // Only places this export writes, kept names of its own making and
    // what each file held: anything else is not followed.
    const QString record = caseless(m_deviceFile + RecordSuffix);
    const auto entryOf = [&](const QJsonValue &value, Entry *entry) {
        const QJsonObject object = value.toObject();
        entry->path = object.value(u"path"_s).toString();
        entry->original = object.value(u"original"_s).toString();
        entry->kept = object.value(u"kept"_s).toString();
        entry->before = contentOf(object.value(u"before"_s));
        entry->after = contentOf(object.value(u"after"_s));
        const Place place = placeOf(entry->path);
        if (place != Place::Writable && place != Place::DeviceFile && caseless(entry->path) != record)
            return fail(why, u"nomeia \"%1\", fora das pastas que a exportação grava"_s.arg(entry->path));
        if (!entry->after.isKnown())
            return fail(why, u"não diz o que \"%1\" tem"_s.arg(entry->path));
        if (entry->original.isEmpty())
            return entry->kept.isEmpty() || fail(why, u"guarda \"%1\" sem dizer de onde"_s.arg(entry->kept));
        const QString base = entry->original + KeptSuffix;
        bool number = true;
        if (entry->kept.size() > base.size())
            entry->kept.mid(base.size()).toInt(&number);
        if (caseless(entry->original) != caseless(entry->path) || !entry->kept.startsWith(base) || !number
            || !entry->before.isKnown())
            return fail(why, u"guarda \"%1\" de um jeito que a exportação não guarda"_s.arg(entry->kept));
        return true;
    };
    if (!entryOf(root.value(u"device"_s), &journal->device))
        return false;
    if (caseless(journal->device.path) != caseless(m_deviceFile))
        return fail(why, u"é de outro arquivo de telas"_s);
    for (const QJsonValue &value : root.value(u"files"_s).toArray()) {
        Entry entry;
        if (!entryOf(value, &entry))
            return false;
        if (placeOf(entry.path) == Place::DeviceFile)
            return fail(why, u"nomeia o arquivo de telas duas vezes"_s);
        journal->files << entry;
    }
    for (const QJsonValue &value : root.value(u"stale"_s).toArray()) {
        const QJsonObject object = value.toObject();
        const Recorded file{object.value(u"path"_s).toString(), contentOf(object.value(u"content"_s))};
        if (placeOf(file.path) != Place::Writable || !file.content.isKnown())
            return fail(why, u"apagaria \"%1\", que não é da exportação"_s.arg(file.path));
        journal->stale << file;
    }
    return true;
}

bool DeviceExport::swapIn(const Journal &journal, QString *error)
{
    // The old device file goes aside first: until the new one comes the
    // device holds none, never the old one beside files of this export.
    if (!journal.device.kept.isEmpty()) {
        if (!rename(journal.device.original, journal.device.kept, error) || !m_link.syncFolder(m_folder, error))
            return false;
    }
    for (const Entry &entry : journal.files) {
        if (!entry.kept.isEmpty() && !rename(entry.original, entry.kept, error))
            return false;
        if (!rename(temporaryOf(entry.path), entry.path, error))
            return false;
    }
    if (!syncFolders(foldersOf(journal), error))
        return false;
    // The device file last, checked where it landed.
    if (!rename(temporaryOf(m_deviceFile), m_deviceFile, error) || !m_link.syncFolder(m_folder, error))
        return false;
    if (!m_link.matchesLocalFile(m_deviceSource, m_deviceFile))
        return fail(error, notWhole(m_deviceFile));
    // Done: from here the next export finishes this one instead of undoing it.
    const QString journalFile = m_deviceFile + JournalSuffix;
    const QString doneMark = m_deviceFile + DoneSuffix;
    if (!rename(journalFile, doneMark, error))
        return false;
    if (!m_link.syncFolder(m_folder, error)) {
        // Whole on the device either way; undone only when the journal is back.
        return !rename(doneMark, journalFile, nullptr);
    }
    return true;
}

bool DeviceExport::putBack(const Journal &journal, QString *why)
{
    Listing listing(m_link, m_folder);
    QStringList reasons;
    const Entry &device = journal.device;
    // The new device file leaves first, when it is there: the old files
    // never lie beside it.
    const QString deviceThere = listing.match(m_deviceFile);
    const bool oldDeviceFileAside = device.original.isEmpty() || listing.has(device.kept);
    if (!deviceThere.isEmpty() && oldDeviceFileAside && holds(deviceThere, device.after)) {
        QString reason;
        if (!rename(deviceThere, temporaryOf(m_deviceFile), &reason) && !remove(deviceThere))
            return fail(why, reason);
        m_link.syncFolder(m_folder, nullptr);
    }
    // Every file it can, whatever failed before it.
    bool whole = true;
    for (auto it = journal.files.crbegin(); it != journal.files.crend(); ++it) {
        const Entry &entry = *it;
        if (entry.original.isEmpty()) {
            // Nothing was there: the new file leaves, when it is this export's.
            if (listing.has(entry.path) && !listing.has(temporaryOf(entry.path)) && holds(entry.path, entry.after)
                && !rename(entry.path, temporaryOf(entry.path), nullptr) && !remove(entry.path))
                m_leftBehind << entry.path;
            continue;
        }
        QString reason;
        if (listing.has(entry.kept)) {
            if (!holds(entry.kept, entry.before)) {
                whole = false;
                reasons << u"\"%1\" não tem mais o que a exportação guardou."_s.arg(entry.kept);
                continue;
            }
            // A new file under another spelling leaves first; one of the
            // same spelling is replaced.
            if (entry.path != entry.original && listing.has(entry.path) && holds(entry.path, entry.after)
                && !rename(entry.path, temporaryOf(entry.path), &reason) && !remove(entry.path)) {
                whole = false;
                reasons << reason;
                continue;
            }
            if (!rename(entry.kept, entry.original, &reason)) {
                whole = false;
                reasons << reason;
            }
            continue;
        }
        // Never left, or back already: in place.
        if (listing.has(entry.original) && holds(entry.original, entry.before))
            continue;
        const QString folder = DeviceFolderOf(entry.original);
        if (caseless(folder) != caseless(m_folder) && !m_link.isFolder(folder)) {
            // The user removed its folder: nothing of it can come back.
            m_findings << u"A pasta \"%1\" não está mais no dispositivo: o que uma exportação interrompida "
                          u"guardou nela não pôde ser devolvido."_s.arg(folder);
            continue;
        }
        whole = false;
        reasons << u"\"%1\" não está mais no dispositivo."_s.arg(entry.original);
    }
    QString reason;
    if (!syncFolders(foldersOf(journal), &reason)) {
        whole = false;
        reasons << reason;
    }
    // The old device file last, once the files of its export are whole.
    bool back = device.original.isEmpty();
    if (whole && !back) {
        if (listing.has(device.kept)) {
            if (!holds(device.kept, device.before))
                reasons << u"\"%1\" não tem mais o que a exportação guardou."_s.arg(device.kept);
            else if (rename(device.kept, device.original, &reason) && m_link.syncFolder(m_folder, &reason))
                back = true;
            else
                reasons << reason;
        } else if (listing.has(device.original) && holds(device.original, device.before)) {
            back = true; // never left
        } else {
            reasons << u"\"%1\" não está mais no dispositivo."_s.arg(device.original);
        }
    }
    // Only copies are left to tidy; one that stays goes with the next export.
    for (const Entry &entry : journal.files)
        remove(temporaryOf(entry.path));
    remove(temporaryOf(m_deviceFile));
    if (back)
        remove(m_deviceFile + JournalSuffix);
    syncFolders(foldersOf(journal), nullptr);
    if (!back)
        return fail(why, reasons.join(u' '));
    return true;
}

void DeviceExport::finish(const Journal &journal, const QString &mark)
{
    Listing listing(m_link, m_folder);
    QList<Recorded> gone;
    for (const Entry &entry : journal.files + QList<Entry>{journal.device}) {
        if (!entry.kept.isEmpty())
            gone << Recorded{entry.kept, entry.before};
    }
    gone += journal.stale;
    // Only what still holds what the export wrote or kept goes; what it
    // cannot remove stays its own, in the record, and the next export tries
    // again.
    QList<Recorded> left;
    for (const Recorded &file : std::as_const(gone)) {
        if (!listing.has(file.path))
            continue;
        if (!holds(file.path, file.content)) {
            m_findings << changedLine(file.path);
            continue;
        }
        if (!remove(file.path)) {
            m_leftBehind << file.path;
            left << file;
        }
    }
    syncFolders(foldersOf(journal), nullptr);
    // The record names only what the export wrote and left.
    bool recorded = true;
    if (!gone.isEmpty())
        recorded = placeWhole(recordBytes(writtenFiles(journal) + left), m_deviceFile + RecordSuffix, nullptr);
    if (recorded && remove(mark))
        m_link.syncFolder(m_folder, nullptr);
}

bool DeviceExport::holds(const QString &devicePath, const FileContent &content)
{
    return content.isKnown() && m_link.fileContent(devicePath) == content;
}

bool DeviceExport::rename(const QString &from, const QString &to, QString *error)
{
    if (!m_link.renameFile(from, to, error))
        return false;
    emit deviceChanged();
    return true;
}

bool DeviceExport::remove(const QString &devicePath)
{
    if (!m_link.removeFile(devicePath))
        return false;
    emit deviceChanged();
    return true;
}

bool DeviceExport::syncFolders(const QSet<QString> &folders, QString *error)
{
    for (const QString &folder : folders) {
        if (!m_link.syncFolder(folder, error))
            return false;
    }
    return true;
}

QSet<QString> DeviceExport::foldersOf(const Journal &journal) const
{
    QSet<QString> folders{m_folder};
    for (const Entry &entry : journal.files)
        folders.insert(DeviceFolderOf(entry.path));
    for (const Recorded &file : journal.stale)
        folders.insert(DeviceFolderOf(file.path));
    return folders;
}

QSet<QString> DeviceExport::stagedFolders() const
{
    QSet<QString> folders;
    for (const QString &devicePath : m_staged)
        folders.insert(DeviceFolderOf(devicePath));
    if (!m_deviceSource.isEmpty())
        folders.insert(m_folder);
    return folders;
}

QString DeviceExport::relativeName(const QString &devicePath) const
{
    return partsOf(devicePath).mid(partsOf(m_folder).size()).join(u'\\');
}

bool DeviceExport::insideFolder(const QString &devicePath) const
{
    QStringList parts;
    if (!SplitDevicePath(devicePath, &parts))
        return false;
    const QStringList folder = partsOf(m_folder);
    if (parts.size() <= folder.size())
        return false;
    for (qsizetype i = 0; i < folder.size(); ++i) {
        if (parts[i].compare(folder[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QString DeviceExport::exportsFolderOf(const QString &deviceFolder) const
{
    const QString name = nameOf(deviceFolder).toCaseFolded();
    for (const QString &folder : ExportsFolders) {
        if (folder.toCaseFolded() == name)
            return joined(m_folder, folder);
    }
    return {};
}

DeviceExport::Place DeviceExport::placeOf(const QString &devicePath) const
{
    if (!insideFolder(devicePath))
        return Place::Outside;
    const QStringList parts = partsOf(devicePath).mid(partsOf(m_folder).size());
    if (parts.size() == 2)
        return exportsFolderOf(joined(m_folder, parts[0])).isEmpty() ? Place::Outside : Place::Writable;
    if (parts.size() != 1)
        return Place::Outside;
    const QString name = parts[0].toCaseFolded();
    const QString deviceFile = nameOf(m_deviceFile).toCaseFolded();
    if (name == deviceFile)
        return Place::DeviceFile;
    for (const QString &suffix : {RecordSuffix, JournalSuffix, DoneSuffix}) {
        const QString own = (deviceFile + suffix).toCaseFolded();
        if (name == own || name == (own + TemporarySuffix).toCaseFolded())
            return Place::Bookkeeping;
    }
    return name == InformationFileName.toCaseFolded() ? Place::Bookkeeping : Place::Writable;
}
