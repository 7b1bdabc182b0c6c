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
const QByteArray RecordHeading = "ZentScreen: arquivos gravados no dispositivo pela exportação";
constexpr qint64 MaxRecordBytes = 16 * 1024 * 1024;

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

QJsonObject entryObject(const QString &path, const QString &kept)
{
    return QJsonObject{{u"path"_s, path}, {u"kept"_s, kept}};
}

} // namespace

// The names in each device folder, listed once: which files are there, and
// free names for the old files kept aside.
class DeviceExport::Listing {
public:
    explicit Listing(DeviceLink &link) : m_link(link) {}

    // Whether a file of exactly this name is there.
    bool has(const QString &devicePath) { return folder(devicePath).exact.contains(nameOf(devicePath)); }
    // The device path of the file there of this name, case aside: the exact
    // one when it is there; empty when there is none, or several.
    QString match(const QString &devicePath)
    {
        const Folder &names = folder(devicePath);
        const QString name = nameOf(devicePath);
        if (names.exact.contains(name))
            return devicePath;
        const QStringList found = names.folded.value(name.toCaseFolded());
        return found.size() == 1 ? joined(DeviceFolderOf(devicePath), found.first()) : QString();
    }
    // A name for the old file at this path, kept aside, that no file of its
    // folder has (case aside).
    QString keptName(const QString &devicePath)
    {
        Folder &names = folder(devicePath);
        for (int n = 1;; ++n) {
            const QString kept = devicePath + KeptSuffix + (n == 1 ? QString() : QString::number(n));
            const QString key = nameOf(kept).toCaseFolded();
            if (!names.folded.contains(key)) {
                names.folded[key] << nameOf(kept);
                return kept;
            }
        }
    }

private:
    struct Folder {
        QSet<QString> exact;
        QHash<QString, QStringList> folded;
    };
    Folder &folder(const QString &devicePath)
    {
        const QString deviceFolder = DeviceFolderOf(devicePath);
        const QString key = caseless(deviceFolder);
        auto it = m_folders.find(key);
        if (it == m_folders.end()) {
            Folder names;
            for (const QString &name : m_link.fileNames(deviceFolder)) {
                names.exact.insert(name);
                names.folded[name.toCaseFolded()] << name;
            }
            it = m_folders.insert(key, names);
        }
        return *it;
    }

    DeviceLink &m_link;
    QHash<QString, Folder> m_folders;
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
    Listing listing(m_link);
    const QString journalFile = m_deviceFile + JournalSuffix;
    const QString doneMark = m_deviceFile + DoneSuffix;
    if (listing.has(journalFile)) {
        // Killed before its device file was in and checked: the previous
        // export comes back whole.
        Journal journal;
        if (!readJournal(journalFile, &journal, error))
            return false;
        QString why;
        if (!putBack(journal, &why))
            return fail(error, u"O dispositivo está sem telas (sem \"%1\"): uma exportação interrompida não pôde ser "
                               u"desfeita. %2"_s.arg(m_deviceFile, why));
    }
    if (listing.has(doneMark)) {
        // Killed after its device file was in: what it no longer needs goes.
        Journal journal;
        if (readJournal(doneMark, &journal, nullptr))
            finish(journal, doneMark);
        else
            remove(doneMark);
    }
    for (const QString &folder : deviceFolders) {
        bool removed = false;
        for (const QString &name : m_link.fileNames(folder)) {
            if (!name.endsWith(TemporarySuffix))
                continue;
            m_link.removeFile(joined(folder, name));
            removed = true;
            emit deviceChanged();
        }
        if (removed)
            m_link.syncFolder(folder, nullptr);
    }
    return true;
}

bool DeviceExport::stage(const QString &localFile, const QString &devicePath, QString *error)
{
    if (!m_link.copyFileToDevice(localFile, temporaryOf(devicePath), error)) {
        m_link.removeFile(temporaryOf(devicePath));
        return false;
    }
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
    if (!putBack(journal, &putBackWhy))
        return fail(error, u"%1\nO dispositivo está sem telas (sem \"%2\"): a exportação anterior não pôde ser "
                           u"devolvida. %3 A próxima exportação termina de devolvê-la."_s
                               .arg(why, m_deviceFile, putBackWhy));
    return fail(error, why + u"\nO dispositivo ficou com a exportação anterior."_s);
}

bool DeviceExport::prepare(Journal *journal, QString *error)
{
    QStringList recorded;
    if (!readRecord(&recorded, error))
        return false;
    Listing listing(m_link);

    // What this export brings, the record among it.
    const QString record = m_deviceFile + RecordSuffix;
    QSet<QString> brought{caseless(m_deviceFile), caseless(record)};
    for (const QString &path : std::as_const(m_staged))
        brought.insert(caseless(path));
    // Files an earlier export wrote that this one does not bring, as the
    // device names them now.
    for (const QString &name : std::as_const(recorded)) {
        const QString path = joined(m_folder, name);
        if (brought.contains(caseless(path)))
            continue;
        const QString there = listing.match(path);
        if (!there.isEmpty() && !m_link.isFolder(there))
            journal->stale << there;
    }
    journal->stale.removeDuplicates();
    if (!stageRecord(*journal, error))
        return false;

    // Every place takes a file: none is a folder; an old file there is kept
    // aside under a name of its own.
    const auto entryFor = [&](const QString &path, Entry *entry) {
        if (m_link.isFolder(path))
            return fail(error, u"Há uma pasta no lugar do arquivo \"%1\" no dispositivo."_s.arg(path));
        entry->path = path;
        entry->kept = listing.has(path) ? listing.keptName(path) : QString();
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
    return true;
}

bool DeviceExport::readRecord(QStringList *names, QString *error)
{
    const QString record = m_deviceFile + RecordSuffix;
    Listing listing(m_link);
    if (!listing.has(record))
        return true; // no earlier export recorded anything: nothing is removed
    QByteArray bytes;
    if (!m_link.readFile(record, MaxRecordBytes, &bytes, error))
        return false;
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.takeFirst().trimmed() != RecordHeading)
        return true; // not a record of ours
    for (const QByteArray &line : std::as_const(lines)) {
        const QString name = QString::fromUtf8(line).trimmed();
        QStringList parts;
        if (!name.isEmpty() && SplitDevicePath(name, &parts) && !parts.isEmpty())
            *names << parts.join(u'\\');
    }
    return true;
}

bool DeviceExport::stageRecord(const Journal &journal, QString *error)
{
    // Every file this export brings, and those of earlier exports still
    // there until it removed them (one it cannot remove stays its own).
    QStringList names{relativeName(m_deviceFile)};
    for (const QString &path : std::as_const(m_staged))
        names << relativeName(path);
    for (const QString &path : journal.stale)
        names << relativeName(path);
    QByteArray bytes = RecordHeading + "\r\n";
    for (const QString &name : std::as_const(names))
        bytes += name.toUtf8() + "\r\n";
    QTemporaryFile local;
    if (!local.open() || local.write(bytes) != bytes.size() || !local.flush())
        return fail(error, u"Não foi possível preparar a lista dos arquivos exportados."_s);
    return stage(local.fileName(), m_deviceFile + RecordSuffix, error);
}

bool DeviceExport::writeJournal(const Journal &journal, QString *error)
{
    QJsonArray files;
    for (const Entry &entry : journal.files)
        files.append(entryObject(entry.path, entry.kept));
    const QJsonObject root{{u"device"_s, entryObject(journal.device.path, journal.device.kept)},
                           {u"files"_s, files},
                           {u"stale"_s, QJsonArray::fromStringList(journal.stale)}};
    const QByteArray bytes = QJsonDocument(root).toJson();
    QTemporaryFile local;
    if (!local.open() || local.write(bytes) != bytes.size() || !local.flush())
        return fail(error, u"Não foi possível preparar o diário da exportação."_s);
    // Copied whole beside its place, then named: a journal is never half there.
    const QString journalFile = m_deviceFile + JournalSuffix;
    if (!m_link.copyFileToDevice(local.fileName(), temporaryOf(journalFile), error)) {
        m_link.removeFile(temporaryOf(journalFile));
        return false;
    }
    emit deviceChanged();
    if (!rename(temporaryOf(journalFile), journalFile, error)) {
        m_link.removeFile(temporaryOf(journalFile));
        return false;
    }
    if (!m_link.syncFolder(m_folder, error)) {
        remove(journalFile);
        m_link.syncFolder(m_folder, nullptr);
        return false;
    }
    return true;
}

bool DeviceExport::readJournal(const QString &devicePath, Journal *journal, QString *error)
{
    const QString damaged = u"O diário de exportação \"%1\" no dispositivo está danificado; apague-o se o "
                            u"dispositivo tiver as telas certas."_s.arg(devicePath);
    QByteArray bytes;
    if (!m_link.readFile(devicePath, MaxRecordBytes, &bytes, error))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // Only names of this export's own folder, and kept names of its own making.
    const auto entryOf = [this](const QJsonValue &value, Entry *entry) {
        const QJsonObject object = value.toObject();
        entry->path = object.value(u"path"_s).toString();
        entry->kept = object.value(u"kept"_s).toString();
        if (!insideFolder(entry->path))
            return false;
        if (entry->kept.isEmpty())
            return true;
        const QString base = entry->path + KeptSuffix;
        bool number = true;
        if (entry->kept.size() > base.size())
            entry->kept.mid(base.size()).toInt(&number);
        return entry->kept.startsWith(base) && number;
    };
    if (!entryOf(root.value(u"device"_s), &journal->device) || caseless(journal->device.path) != caseless(m_deviceFile))
        return fail(error, damaged);
    for (const QJsonValue &value : root.value(u"files"_s).toArray()) {
        Entry entry;
        if (!entryOf(value, &entry))
            return fail(error, damaged);
        journal->files << entry;
    }
    for (const QJsonValue &value : root.value(u"stale"_s).toArray()) {
        if (!insideFolder(value.toString()))
            return fail(error, damaged);
        journal->stale << value.toString();
    }
    return true;
}

bool DeviceExport::swapIn(const Journal &journal, QString *error)
{
    // The old device file goes aside first: until the new one comes the
    // device holds none, never the old one beside files of this export.
    if (!journal.device.kept.isEmpty()) {
        if (!rename(m_deviceFile, journal.device.kept, error) || !m_link.syncFolder(m_folder, error))
            return false;
    }
    for (const Entry &entry : journal.files) {
        if (!entry.kept.isEmpty() && !rename(entry.path, entry.kept, error))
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

bool DeviceExport::putBack(const Journal &journal, QString *error)
{
    Listing listing(m_link);
    const Entry &device = journal.device;
    // The new device file leaves first (renamed to its copy's name: nothing
    // needs removing to put back).
    const bool newDeviceFile = device.kept.isEmpty() ? !listing.has(temporaryOf(m_deviceFile))
                                                     : listing.has(device.kept);
    if (newDeviceFile && listing.has(m_deviceFile)) {
        // The old one is safe aside: the new one may go, if not by a rename.
        if (!rename(m_deviceFile, temporaryOf(m_deviceFile), error) && !remove(m_deviceFile))
            return false;
        if (!m_link.syncFolder(m_folder, error))
            return false;
    }
    for (auto it = journal.files.crbegin(); it != journal.files.crend(); ++it) {
        if (!it->kept.isEmpty()) {
            if (listing.has(it->kept) && !rename(it->kept, it->path, error))
                return false;
        } else if (listing.has(it->path) && !listing.has(temporaryOf(it->path))) {
            if (!rename(it->path, temporaryOf(it->path), error))
                return false;
        }
    }
    if (!syncFolders(foldersOf(journal), error))
        return false;
    // The old device file last.
    if (!device.kept.isEmpty() && listing.has(device.kept)) {
        if (!rename(device.kept, m_deviceFile, error) || !m_link.syncFolder(m_folder, error))
            return false;
    }
    // Only copies are left to tidy; one that stays goes with the next export.
    for (const Entry &entry : journal.files)
        remove(temporaryOf(entry.path));
    remove(temporaryOf(m_deviceFile));
    remove(m_deviceFile + JournalSuffix);
    syncFolders(foldersOf(journal), nullptr);
    return true;
}

void DeviceExport::finish(const Journal &journal, const QString &mark)
{
    Listing listing(m_link);
    QStringList gone;
    for (const Entry &entry : journal.files + QList<Entry>{journal.device}) {
        if (!entry.kept.isEmpty())
            gone << entry.kept;
    }
    gone += journal.stale;
    bool whole = true;
    for (const QString &path : std::as_const(gone)) {
        if (!listing.has(path))
            continue;
        if (!remove(path)) {
            m_leftBehind << path;
            whole = false;
        }
    }
    syncFolders(foldersOf(journal), nullptr);
    // The mark stays while something is left, so the next export tries again.
    if (whole && remove(mark))
        m_link.syncFolder(m_folder, nullptr);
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
    for (const QString &path : journal.stale)
        folders.insert(DeviceFolderOf(path));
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
