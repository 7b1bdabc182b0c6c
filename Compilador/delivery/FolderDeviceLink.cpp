#include "delivery/FolderDeviceLink.h"

#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

const QString FolderDeviceLink::InformationFileName = QStringLiteral("ZentDevice.ini");

namespace {

const QString NoDevice = QStringLiteral("Não foi localizado nenhum dispositivo conectado ao computador.");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

const QRegularExpression &separators()
{
    static const QRegularExpression both(QStringLiteral("[\\\\/]"));
    return both;
}

// The lines of a text file, read a piece at a time. A line is kept up to
// FolderDeviceLink::MaxLineLength bytes and the rest of a longer one is
// skipped, and reading stops after MaxFileBytes: a file of one huge line
// costs no more memory than a short one. Lines end with CR LF, LF or CR.
class BoundedLines {
public:
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    explicit BoundedLines(QIODevice &device) : m_device(device) {}

    // The next line (without its end); false at the end of the file.
    bool next(QByteArray *line)
    {
        line->clear();
        bool any = false;
        for (;;) {
            if (m_pos >= m_chunk.size() && !refill())
                return any;
            any = true;
            if (m_afterCr) {
                // The LF of a CR LF ends the line the CR ended.
                m_afterCr = false;
                if (m_chunk.at(m_pos) == '\n') {
                    ++m_pos;
                    continue;
                }
            }
            const char *begin = m_chunk.constData() + m_pos;
            const char *end = m_chunk.constData() + m_chunk.size();
            const char *stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            const qsizetype room = std::max<qsizetype>(FolderDeviceLink::MaxLineLength - line->size(), 0);
            line->append(begin, std::min<qsizetype>(stop - begin, room));
            m_pos += stop - begin;
            if (stop != end) {
                m_afterCr = *stop == '\r';
                ++m_pos;
                return true;
            }
        }
    }

private:
    bool refill()
    {
        constexpr qint64 ChunkBytes = 64 * 1024;
        m_pos = 0;
        m_chunk.clear();
        if (m_read >= MaxFileBytes)
            return false;
        m_chunk = m_device.read(std::min(ChunkBytes, MaxFileBytes - m_read));
        m_read += m_chunk.size();
        return !m_chunk.isEmpty();
    }

    QIODevice &m_device;
    QByteArray m_chunk;
    qsizetype m_pos = 0;
    qint64 m_read = 0;
    bool m_afterCr = false;
};

// "ZentDevice.ini" as it is written on Windows, where "\" separates the
// levels of a registry key and of a path: nothing in it is an escape but a
// doubled "\" (what a program that escapes writes). Sections may name a key
// path below their root ("[HKEY_LOCAL_MACHINE\Software\Zentavo]"), and so
// may keys ("Software\Zentavo\zentdir="). Read line by line with bounded
// lines, and at most MaxValues names kept, so whatever the file holds the
// memory it takes stays small.
class DeviceIni {
public:
    static constexpr qsizetype MaxValues = 10000;

    explicit DeviceIni(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        BoundedLines lines(file);
        QString section;
        QByteArray bytes;
        while (lines.next(&bytes)) {
            QString line = QString::fromUtf8(bytes).trimmed();
            if (line.startsWith(QChar(0xFEFF)))
                line = line.mid(1).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).trimmed();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals <= 0)
                continue;
            const QString key = keyOf(section, unquoted(line.left(equals)));
            if (m_values.size() < MaxValues || m_values.contains(key))
                m_values.insert(key, valueOf(line.mid(equals + 1)));
        }
    }

    // The value of a key path (levels split by "\" or "/") of a section; null
    // when the file does not have it.
    QString value(const QString &section, const QString &key) const { return m_values.value(keyOf(section, key)); }

private:
    static QString unquoted(QString text)
    {
        text = text.trimmed();
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        return text;
    }
    static QString valueOf(const QString &text)
    {
        QString value = unquoted(text);
        return value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    static QString keyOf(const QString &section, const QString &key)
    {
        QStringList levels = section.split(separators(), Qt::SkipEmptyParts);
        levels += key.split(separators(), Qt::SkipEmptyParts);
        for (QString &level : levels)
            level = level.trimmed().toCaseFolded();
        return levels.join(QLatin1Char('\\'));
    }

    QHash<QString, QString> m_values;
};

// The device folder a device path lies in ("\" for the root).
QString deviceFolderOf(const QString &devicePath)
{
    const qsizetype cut = devicePath.lastIndexOf(separators());
    return cut > 0 ? devicePath.left(cut) : QStringLiteral("\\");
}

// The message for a device path that a link leads out of the device folder.
QString leadsOutside(const QString &devicePath, const QString &local, const QString &root)
{
    const QString real = ResolvedPath(local);
    return QStringLiteral("O caminho \"%1\" leva para fora da pasta do dispositivo \"%2\" (por um link, para "
                          "\"%3\"). Nada foi gravado ali.")
        .arg(devicePath, QDir::toNativeSeparators(root),
             real.isEmpty() ? QStringLiteral("um lugar que não existe") : QDir::toNativeSeparators(real));
}

} // namespace

bool SplitDevicePath(const QString &devicePath, QStringList *parts)
{
    QStringList result = devicePath.split(separators(), Qt::SkipEmptyParts);
    for (const QString &part : result) {
        if (part == QStringLiteral("..") || part == QStringLiteral(".") || part.contains(QLatin1Char(':'))) {
            if (parts)
                parts->clear();
            return false;
        }
    }
    if (parts)
        *parts = result;
    return true;
}

FolderDeviceLink::FolderDeviceLink(QString root) : m_root(std::move(root)) {}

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
    return true;
}

bool FolderDeviceLink::readDeviceInformation(DeviceInformation *information, QString *error)
{
    if (!m_connected) {
        setError(error, NoDevice);
        return false;
    }
    const DeviceIni ini(QDir(m_root).filePath(InformationFileName));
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
    const QString network = ini.value(QStringLiteral("Dispositivo"), QStringLiteral("Rede")).toCaseFolded();
    info.networkPresent = network == QStringLiteral("true") || network == QStringLiteral("sim")
                          || network == QStringLiteral("1");
    const QStorageInfo disk(m_root);
    if (disk.isValid() && disk.bytesTotal() > 0) {
        info.totalPhysicalMemory = disk.bytesTotal();
        info.availablePhysicalMemory = disk.bytesAvailable();
        info.memoryLoad = int(100 - (disk.bytesAvailable() * 100) / disk.bytesTotal());
    }
    *information = info;
    return true;
}

QString FolderDeviceLink::readRegistryString(const QString &key, const QString &name)
{
    if (!m_connected || !SplitDevicePath(key, nullptr))
        return {};
    const DeviceIni ini(QDir(m_root).filePath(InformationFileName));
    return ini.value(QStringLiteral("HKEY_LOCAL_MACHINE"), key + QLatin1Char('\\') + name);
}

QString FolderDeviceLink::localPath(const QString &devicePath) const
{
    QStringList parts;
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
    if (!IsFolderOrInside(local, m_root)) {
        setError(error, leadsOutside(devicePath, local, m_root));
        return false;
    }
    if (!QFileInfo(local).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(devicePath));
        return false;
    }
    return true;
}

QString FolderDeviceLink::entryOnDevice(const QString &devicePath, QString *error) const
{
    const QString local = localPath(devicePath);
    if (!m_connected || local.isEmpty() || QFileInfo(local) == QFileInfo(m_root)) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return {};
    }
    if (!IsFolderOrInside(QFileInfo(local).path(), m_root)) {
        setError(error, leadsOutside(deviceFolderOf(devicePath), QFileInfo(local).path(), m_root));
        return {};
    }
    return local;
}

bool FolderDeviceLink::copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error)
{
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(deviceFolderOf(devicePath)));
        return false;
    }
    // Whatever is there goes first, a link included: the copy is a new file
    // of the device folder, never written where a link leads.
    QFile::remove(target);
    if (!QFile::copy(localFile, target)) {
        setError(error, QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".")
                            .arg(QDir::toNativeSeparators(localFile), devicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error)
{
    const QString from = entryOnDevice(fromDevicePath, error);
    const QString to = from.isEmpty() ? QString() : entryOnDevice(toDevicePath, error);
    if (to.isEmpty())
        return false;
    // One step: the old file is there until the new one takes its place.
    if (!ReplaceFile(from, to)) {
        setError(error, QStringLiteral("Não foi possível renomear \"%1\" para \"%2\" no dispositivo.")
                            .arg(fromDevicePath, toDevicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::removeFile(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    return !target.isEmpty() && DeleteFileIfExists(target);
}

bool FolderDeviceLink::createFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    if (target.isEmpty() || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    return QDir().mkdir(target);
}

bool FolderDeviceLink::removeFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    return !target.isEmpty() && QDir().rmdir(target);
}
