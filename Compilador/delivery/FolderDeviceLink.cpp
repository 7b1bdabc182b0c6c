/*
 * Stands a folder of this computer in for a handheld. Device paths map below m_root, and the
 * device facts and registry come from ZentDevice.ini in that root, read once after each connect.
 * Each path operation first maps the device path through localPath, which refuses ".", ".." and
 * colons. It then checks with IsFolderOrInside that the folder reached lies inside the root, so a
 * link cannot carry a write elsewhere. Files are copied as new files made durable, ReplaceFile
 * puts a file in another's place, and syncFolder makes the names durable. connect must succeed
 * before the readers and before the operations that go through entryOnDevice.
 */
#include "delivery/FolderDeviceLink.h"

#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

const QString FolderDeviceLink::InformationFileName = QStringLiteral("ZentDevice.ini");

namespace {

// Reported when there is no root, or before a successful connect.
const QString NoDevice = QStringLiteral("Não foi localizado nenhum dispositivo conectado ao computador.");

// Every error pointer may be null; callers that only need the answer pass nullptr.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The message for a device path that a link leads out of the device folder.
QString leadsOutside(const QString &devicePath, const QString &local, const QString &root)
{
    // An empty resolution is worded in the message as a place that does not exist.
    const QString real = ResolvedPath(local);
    return QStringLiteral("O caminho \"%1\" leva para fora da pasta do dispositivo \"%2\" (por um link, para "
                          "\"%3\"). Nada foi gravado ali.")
        .arg(devicePath, QDir::toNativeSeparators(root),
             real.isEmpty() ? QStringLiteral("um lugar que não existe") : QDir::toNativeSeparators(real));
}

// Copies a file of this computer to a new file (never through a link: one
// left in its place makes the copy fail) and makes its bytes durable. False
// with the reason, the partial file removed, when it failed.
bool copyDurably(const QString &localFile, const QString &target, const QString &devicePath, QString *error)
{
    QFile input(localFile);
    if (!input.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(localFile)));
        return false;
    }
    QFile output(target);
    // NewOnly fails when anything, a link included, already has the name, so the copy never writes
    // through a link.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        setError(error, QStringLiteral("Não foi possível criar \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    // Chunks of 64 KiB keep memory flat for a file of any size.
    constexpr qint64 ChunkBytes = 1 << 16;
    bool written = true;
    while (written && !input.atEnd()) {
        const QByteArray chunk = input.read(ChunkBytes);
        // An empty read before atEnd is a failed read, not the end of the file.
        if (chunk.isEmpty()) {
            setError(error, QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(localFile)));
            written = false;
        } else if (output.write(chunk) != chunk.size()) {
            setError(error, QStringLiteral("Não foi possível gravar \"%1\" no dispositivo: falta espaço nele ou ele "
                                           "recusou a gravação.")
                                .arg(devicePath));
            written = false;
        }
    }
    // The handle is closed before SyncFile is asked to make the file durable by its path.
    output.close();
    if (written && !SyncFile(target)) {
        setError(error, QStringLiteral("Não foi possível concluir a gravação de \"%1\" no dispositivo.").arg(devicePath));
        written = false;
    }
    // Any failure removes the partial file, so the device never keeps a truncated copy and a later
    // NewOnly open can create it again.
    if (!written)
        QFile::remove(target);
    return written;
}

} // namespace

FolderDeviceLink::FolderDeviceLink(QString root) : m_root(std::move(root)) {}

// The timeout is not used: the root folder either exists or it does not.
bool FolderDeviceLink::connect(int, QString *error)
{
    // A folder is there or not: nothing to wait for.
    if (m_root.isEmpty()) {
        setError(error, NoDevice);
        return false;
    }
    if (!QFileInfo(m_root).isDir()) {
        setError(error, QStringLiteral("A pasta do dispositivo não foi encontrada: %1").arg(QDir::toNativeSeparators(m_root)));
        return false;
    }
    m_connected = true;
    // Each detection connects first: what the device tells is read anew.
    m_informationFile.reset();
    return true;
}

const DeviceInformationFile &FolderDeviceLink::informationFile()
{
    // Read once for both the information and the registry.
    if (!m_informationFile) {
        m_informationFile.emplace();
        // The result of read is not checked here. Callers look at errorString, which is empty both
        // after a whole read and when the file is missing.
        m_informationFile->read(QDir(m_root).filePath(InformationFileName));
    }
    return *m_informationFile;
}

bool FolderDeviceLink::readDeviceInformation(DeviceInformation *information, QString *error)
{
    if (!m_connected) {
        setError(error, NoDevice);
        return false;
    }
    const DeviceInformationFile &ini = informationFile();
    if (!ini.errorString().isEmpty()) {
        setError(error, ini.errorString());
        return false;
    }
    // A missing or non-numeric value gives 0, through toInt.
    const auto number = [&ini](const char *key) {
        return ini.value(QStringLiteral("Dispositivo"), QLatin1String(key)).toInt();
    };
    DeviceInformation info;
    info.majorVersion = number("VersaoMaior");
    info.minorVersion = number("VersaoMenor");
    info.processorType = number("Processador");
    info.batteryLife = number("Bateria");
    info.backupBatteryLife = number("BateriaReserva");
    info.verticalResolution = number("ResolucaoVertical");
    info.horizontalResolution = number("ResolucaoHorizontal");
    info.bitsPerPixel = number("BitsPorPixel");
    // The value is case-folded, so "Sim" and "TRUE" count. Anything else, or an absent value,
    // means no network.
    const QString network = ini.value(QStringLiteral("Dispositivo"), QStringLiteral("Rede")).toCaseFolded();
    info.networkPresent = network == QStringLiteral("true") || network == QStringLiteral("sim")
                          || network == QStringLiteral("1");
    // The memory figures are those of the disk that holds the root. For example, 1000 bytes in
    // total with 250 available gives memoryLoad 100 - 25 = 75. The figures stay 0 when the storage
    // is invalid or reports 0 in total, and that check also keeps the division off zero.
    const QStorageInfo disk(m_root);
    if (disk.isValid() && disk.bytesTotal() > 0) {
        info.totalPhysicalMemory = disk.bytesTotal();
        info.availablePhysicalMemory = disk.bytesAvailable();
        info.memoryLoad = int(100 - (disk.bytesAvailable() * 100) / disk.bytesTotal());
    }
    *information = info;
    return true;
}

bool FolderDeviceLink::readRegistryString(const QString &key, const QString &name, QString *value, QString *error)
{
    // Cleared first, so every return leaves it empty unless the value was found.
    value->clear();
    if (!m_connected) {
        setError(error, NoDevice);
        return false;
    }
    // A key holding ".", ".." or a colon is answered as an absent key: true with an empty value,
    // and the file is not read.
    if (!SplitDevicePath(key, nullptr))
        return true; // no such key
    const DeviceInformationFile &ini = informationFile();
    if (!ini.errorString().isEmpty()) {
        setError(error, ini.errorString());
        return false;
    }
    *value = ini.value(QStringLiteral("HKEY_LOCAL_MACHINE"), key + QLatin1Char('\\') + name);
    return true;
}

QString FolderDeviceLink::localPath(const QString &devicePath) const
{
    QStringList parts;
    // Empty when there is no root or the path is refused. Otherwise the parts are joined with "/"
    // below the root, and links are not resolved here.
    if (m_root.isEmpty() || !SplitDevicePath(devicePath, &parts))
        return {};
    return QDir(m_root).filePath(parts.join(QLatin1Char('/')));
}

bool FolderDeviceLink::checkDeviceFolder(const QString &devicePath, QString *error)
{
    const QString local = localPath(devicePath);
    if (local.isEmpty()) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return false;
    }
    // The folder itself is checked for containment, so a link along the way that leads out is
    // caught before anything is written there.
    if (!IsFolderOrInside(local, m_root)) {
        setError(error, leadsOutside(devicePath, local, m_root));
        return false;
    }
    if (!QFileInfo(local).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(devicePath));
        return false;
    }
    // A file copied into a locked folder could never take its place nor go
    // again: nothing is written there.
    if (IsLockedAgainstChange(local)) {
        setError(error, QStringLiteral("A pasta \"%1\" do dispositivo está protegida: nela não se pode renomear nem "
                                       "apagar arquivos. Nada foi gravado no dispositivo; tire a proteção e "
                                       "exporte de novo.")
                            .arg(devicePath));
        return false;
    }
    return true;
}

QString FolderDeviceLink::entryOnDevice(const QString &devicePath, QString *error) const
{
    const QString local = localPath(devicePath);
    // Refuses before connect, refuses a path localPath rejects, and refuses the root itself, which
    // is no entry that can be copied, renamed or removed.
    if (!m_connected || local.isEmpty() || QFileInfo(local) == QFileInfo(m_root)) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return {};
    }
    // Only the parent folder is checked for containment. The entry may itself be a link, and each
    // caller removes it, replaces it or declines to follow it on its own.
    if (!IsFolderOrInside(QFileInfo(local).path(), m_root)) {
        setError(error, leadsOutside(DeviceFolderOf(devicePath), QFileInfo(local).path(), m_root));
        return {};
    }
    return local;
}

bool FolderDeviceLink::copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error)
{
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    // The folder must already exist: a copy never creates folders.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(DeviceFolderOf(devicePath)));
        return false;
    }
    // Whatever is there goes first, a link included: the copy is a new file
    // of the device folder, never written where a link leads.
    QFile::remove(target);
    return copyDurably(localFile, target, devicePath, error);
}

bool FolderDeviceLink::renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error)
{
    const QString from = entryOnDevice(fromDevicePath, error);
    // The second mapping runs only when the first succeeded, so error keeps the first refusal.
    const QString to = from.isEmpty() ? QString() : entryOnDevice(toDevicePath, error);
    if (to.isEmpty())
        return false;
    // One step: the old file is there until the new one takes its place.
    if (!ReplaceFile(from, to)) {
        // The errno left by ReplaceFile is saved before building the message can overwrite it.
        const int reason = errno;
        setError(error, QStringLiteral("Não foi possível renomear \"%1\" para \"%2\" no dispositivo: %3.")
                            .arg(fromDevicePath, toDevicePath, SystemErrorText(reason)));
        return false;
    }
    return true;
}

bool FolderDeviceLink::syncFolder(const QString &devicePath, QString *error)
{
    const QString local = localPath(devicePath);
    // A refused path and a failed sync give the same message.
    if (!m_connected || local.isEmpty() || !IsFolderOrInside(local, m_root) || !SyncFolder(local)) {
        setError(error, QStringLiteral("Não foi possível concluir a gravação na pasta \"%1\" do dispositivo.")
                            .arg(devicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::listFolder(const QString &deviceFolder, QStringList *files, QStringList *folders,
                                  QString *error)
{
    files->clear();
    folders->clear();
    const QString local = localPath(deviceFolder);
    // Before connect, or for a refused folder or one outside the root, this reads as a folder that
    // is not there: true, with both lists empty.
    if (!m_connected || local.isEmpty() || !IsFolderOrInside(local, m_root))
        return true; // nothing of the device there
    // Both lists are cleared again, so a listing that fails midway never hands back part of the
    // names.
    const auto unreadable = [&](int reason) {
        files->clear();
        folders->clear();
        setError(error, QStringLiteral("Não foi possível ler a pasta \"%1\" do dispositivo: %2.")
                            .arg(deviceFolder, SystemErrorText(reason)));
        return false;
    };
    // Read with the system's own calls: a listing that fails midway (a card
    // that fails) is told from a folder that holds nothing.
    DIR *folder = ::opendir(QFile::encodeName(local).constData());
    // Saved at once, before any other call can change errno.
    int reason = errno;
    if (!folder)
        return reason == ENOENT || reason == ENOTDIR || unreadable(reason);
    reason = 0;
    for (;;) {
        // errno is reset before each readdir. A null entry with errno still 0 is the end of the
        // folder, and one with errno set is a failure.
        errno = 0;
        const dirent *entry = ::readdir(folder);
        if (!entry) {
            reason = errno;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // With AT_SYMLINK_NOFOLLOW an entry is sorted by what it is itself, so a link to a folder
        // goes among the files and is never followed. An entry that vanished between readdir and
        // fstatat is skipped.
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            reason = errno;
            break;
        }
        (S_ISDIR(info.st_mode) ? folders : files)->append(QFile::decodeName(name));
    }
    ::closedir(folder);
    // The folder is closed before a failure is reported, so no handle stays open.
    if (reason != 0)
        return unreadable(reason);
    // Sorted, so listings come in the same order whatever order the system gives.
    files->sort();
    folders->sort();
    return true;
}

bool FolderDeviceLink::checkReplaceable(const QString &devicePath, QString *error)
{
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    // The entry itself is checked, past the parent check done by entryOnDevice.
    if (IsLockedAgainstChange(target)) {
        setError(error, QStringLiteral("O arquivo \"%1\" do dispositivo está protegido: não se pode renomeá-lo nem "
                                       "apagá-lo. Nada foi mudado no dispositivo; tire a proteção e exporte de novo.")
                            .arg(devicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::matchesLocalFile(const QString &localFile, const QString &devicePath)
{
    // Without an error pointer, a refused path simply does not match.
    const QString target = entryOnDevice(devicePath, nullptr);
    return !target.isEmpty() && SameFileContent(localFile, target);
}

bool FolderDeviceLink::readFile(const QString &devicePath, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    bytes->clear();
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    QFile file(target);
    // A link is refused rather than read through.
    if (QFileInfo(target).isSymLink() || !file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Não foi possível ler \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    *bytes = file.read(maxBytes + 1);
    if (bytes->size() > maxBytes || file.error() != QFileDevice::NoError) {
        bytes->clear();
        setError(error, QStringLiteral("Não foi possível ler \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    return true;
}

FileContent FolderDeviceLink::fileContent(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    const QFileInfo info(target);
    // A refused path, a link, or anything that is not a regular file gives content that is not
    // known (size -1).
    if (target.isEmpty() || info.isSymLink() || !info.isFile())
        return {};
    return ContentOfLocalFile(target);
}

bool FolderDeviceLink::isFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    const QFileInfo info(target);
    // A link to a folder is not a folder here.
    return !target.isEmpty() && info.isDir() && !info.isSymLink();
}

bool FolderDeviceLink::removeFile(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    // A refused path gives false. Otherwise DeleteFileIfExists decides.
    return !target.isEmpty() && DeleteFileIfExists(target);
}

bool FolderDeviceLink::createFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    // Anything already there refuses, including a dangling link that exists() does not see, so
    // mkdir never acts through a link.
    if (target.isEmpty() || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    // mkdir makes only the last level, so its parent folder must already exist.
    return QDir().mkdir(target);
}
