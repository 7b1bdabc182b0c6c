#include "delivery/FolderDeviceLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStorageInfo>

const QString FolderDeviceLink::InformationFileName = QStringLiteral("ZentDevice.ini");

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool SplitDevicePath(const QString &devicePath, QStringList *parts)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList result = devicePath.split(separators, Qt::SkipEmptyParts);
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

bool FolderDeviceLink::Connect(int, QString *error)
{
    // A folder is there or not: nothing to wait for.
    if (m_root.isEmpty() || !QFileInfo(m_root).isDir()) {
        setError(error, QStringLiteral("Não foi localizado nenhum dispositivo conectado ao computador."));
        return false;
    }
    m_connected = true;
    return true;
}

bool FolderDeviceLink::ReadDeviceInformation(DeviceInformation *information, QString *error)
{
    if (!m_connected) {
        setError(error, QStringLiteral("Não foi localizado nenhum dispositivo conectado ao computador."));
        return false;
    }
    QSettings ini(QDir(m_root).filePath(InformationFileName), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Dispositivo"));
    const auto number = [&ini](const char *key) { return ini.value(QLatin1String(key)).toInt(); };
    DeviceInformation info;
    info.majorVersion = number("VersaoMaior");
    info.minorVersion = number("VersaoMenor");
    info.processorType = number("Processador");
    info.batteryLife = number("Bateria");
    info.backupBatteryLife = number("BateriaReserva");
    info.verticalResolution = number("ResolucaoVertical");
    info.horizontalResolution = number("ResolucaoHorizontal");
    info.bitsPerPixel = number("BitsPorPixel");
    info.networkPresent = ini.value(QStringLiteral("Rede")).toBool();
    const QStorageInfo disk(m_root);
    if (disk.isValid() && disk.bytesTotal() > 0) {
        info.totalPhysicalMemory = disk.bytesTotal();
        info.availablePhysicalMemory = disk.bytesAvailable();
        info.memoryLoad = int(100 - (disk.bytesAvailable() * 100) / disk.bytesTotal());
    }
    *information = info;
    return true;
}

QString FolderDeviceLink::ReadRegistryString(const QString &key, const QString &name)
{
    if (!m_connected)
        return {};
    QStringList parts;
    if (!SplitDevicePath(key, &parts))
        return {};
    QSettings ini(QDir(m_root).filePath(InformationFileName), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("HKEY_LOCAL_MACHINE"));
    // QSettings reads "\" in a key as a level, as the registry does.
    const QVariant value = ini.value((parts + QStringList{name}).join(QLatin1Char('/')));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString FolderDeviceLink::LocalPath(const QString &devicePath) const
{
    QStringList parts;
    if (m_root.isEmpty() || !SplitDevicePath(devicePath, &parts))
        return {};
    return QDir(m_root).filePath(parts.join(QLatin1Char('/')));
}

bool FolderDeviceLink::CopyFileToDevice(const QString &localFile, const QString &devicePath, QString *error)
{
    const QString target = LocalPath(devicePath);
    if (!m_connected || target.isEmpty() || QFileInfo(target) == QFileInfo(m_root)) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return false;
    }
    QFile::remove(target);
    if (!QFile::copy(localFile, target)) {
        setError(error, QStringLiteral("Não foi possível copiar \"%1\" para \"%2\".")
                            .arg(QDir::toNativeSeparators(localFile), devicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::CreateFolder(const QString &devicePath)
{
    const QString target = LocalPath(devicePath);
    if (!m_connected || target.isEmpty() || QFileInfo::exists(target))
        return false;
    return QDir().mkdir(target);
}

bool FolderDeviceLink::RemoveFolder(const QString &devicePath)
{
    const QString target = LocalPath(devicePath);
    if (!m_connected || target.isEmpty() || QFileInfo(target) == QFileInfo(m_root))
        return false;
    return QDir().rmdir(target);
}
