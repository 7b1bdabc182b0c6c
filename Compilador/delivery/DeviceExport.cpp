#include "delivery/DeviceExport.h"

#include "delivery/DeviceLink.h"

using namespace Qt::StringLiterals;

const QString DeviceExport::TemporarySuffix = u".zent-tmp"_s;

namespace {

QString temporaryOf(const QString &devicePath)
{
    return devicePath + DeviceExport::TemporarySuffix;
}

// One spelling of a device path, however its levels were split.
QString normalized(const QString &devicePath)
{
    QStringList parts;
    SplitDevicePath(devicePath, &parts);
    return parts.join(u'\\');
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

} // namespace

DeviceExport::DeviceExport(DeviceLink &link, QString deviceFile, QObject *parent)
    : QObject(parent), m_link(link), m_deviceFile(std::move(deviceFile))
{
}

DeviceExport::~DeviceExport()
{
    if (m_committed)
        return;
    // What did not reach its place goes: the device keeps no half export.
    for (qsizetype i = m_moved; i < m_staged.size(); ++i)
        m_link.removeFile(temporaryOf(m_staged[i]));
    if (!m_deviceSource.isEmpty())
        m_link.removeFile(temporaryOf(m_deviceFile));
    syncFolders(stagedFolders(), nullptr);
}

void DeviceExport::removeLeftovers(const QStringList &deviceFolders)
{
    for (const QString &folder : deviceFolders) {
        bool removed = false;
        for (const QString &name : m_link.fileNames(folder)) {
            if (!name.endsWith(TemporarySuffix))
                continue;
            m_link.removeFile(folder + u'\\' + name);
            removed = true;
            emit deviceChanged();
        }
        if (removed)
            m_link.syncFolder(folder, nullptr);
    }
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

bool DeviceExport::commit(const QStringList &ownFolders, QString *error)
{
    if (m_deviceSource.isEmpty())
        return fail(error, u"O arquivo \"%1\" não foi copiado para o dispositivo."_s.arg(m_deviceFile));
    // Every copy whole and its name durable before anything of the previous
    // export goes.
    if (!syncFolders(stagedFolders(), error))
        return false;
    if (!m_link.matchesLocalFile(m_deviceSource, temporaryOf(m_deviceFile)))
        return fail(error, notWhole(m_deviceFile));

    // The old device file goes first, for good: until the new one comes the
    // device holds none, never the old one beside files of this export.
    const QString deviceFolder = DeviceFolderOf(m_deviceFile);
    if (!m_link.removeFile(m_deviceFile))
        return fail(error, u"Não foi possível apagar \"%1\" do dispositivo."_s.arg(m_deviceFile));
    emit deviceChanged();
    if (!m_link.syncFolder(deviceFolder, error))
        return false;

    for (; m_moved < m_staged.size(); ++m_moved) {
        if (!m_link.renameFile(temporaryOf(m_staged[m_moved]), m_staged[m_moved], error))
            return false;
        emit deviceChanged();
    }
    // The files of the previous export that this one does not bring.
    QSet<QString> changed = stagedFolders();
    for (const QString &folder : ownFolders) {
        for (const QString &name : m_link.fileNames(folder)) {
            const QString path = folder + u'\\' + name;
            if (m_stagedPaths.contains(normalized(path)))
                continue;
            if (!m_link.removeFile(path))
                return fail(error, u"Não foi possível apagar \"%1\" do dispositivo."_s.arg(path));
            changed.insert(folder);
            emit deviceChanged();
        }
    }
    if (!syncFolders(changed, error))
        return false;

    // The device file last, checked where it landed.
    if (!m_link.renameFile(temporaryOf(m_deviceFile), m_deviceFile, error))
        return false;
    emit deviceChanged();
    if (!m_link.syncFolder(deviceFolder, error))
        return false;
    if (!m_link.matchesLocalFile(m_deviceSource, m_deviceFile)) {
        m_link.removeFile(m_deviceFile);
        m_link.syncFolder(deviceFolder, nullptr);
        emit deviceChanged();
        return fail(error, notWhole(m_deviceFile));
    }
    m_committed = true;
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

QSet<QString> DeviceExport::stagedFolders() const
{
    QSet<QString> folders;
    for (const QString &devicePath : m_staged)
        folders.insert(DeviceFolderOf(devicePath));
    if (!m_deviceSource.isEmpty())
        folders.insert(DeviceFolderOf(m_deviceFile));
    return folders;
}
