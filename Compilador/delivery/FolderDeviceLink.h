#pragma once

#include "delivery/DeviceInformationFile.h"
#include "delivery/DeviceLink.h"

#include <optional>

// A handheld, or its storage card, mounted as a folder of this computer: the
// device's root folder is that folder. Its registry and what it tells about
// itself are kept in the file "ZentDevice.ini" in that folder
// (DeviceInformationFile), read anew after each connect, once for both: a
// value that is not there reads as 0, and the memory values are those of
// the folder's disk. A file that cannot be read whole (a line or the file
// past its bounds, too many names, not text) is not read: the link says so
// instead. Nothing is written through a link that leads out of the folder.
class FolderDeviceLink : public DeviceLink {
public:
    static const QString InformationFileName;

    // An empty root means no device is chosen: nothing connects.
    explicit FolderDeviceLink(QString root);

    QString root() const { return m_root; }
    bool connect(int timeoutMs, QString *error) override;
    bool isConnected() const override { return m_connected; }
    bool readDeviceInformation(DeviceInformation *information, QString *error) override;
    bool checkDeviceFolder(const QString &devicePath, QString *error) override;
    bool readRegistryString(const QString &key, const QString &name, QString *value, QString *error) override;
    bool copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error) override;
    bool renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error) override;
    bool syncFolder(const QString &devicePath, QString *error) override;
    bool listFolder(const QString &deviceFolder, QStringList *files, QStringList *folders, QString *error) override;
    bool checkReplaceable(const QString &devicePath, QString *error) override;
    bool matchesLocalFile(const QString &localFile, const QString &devicePath) override;
    bool readFile(const QString &devicePath, qint64 maxBytes, QByteArray *bytes, QString *error) override;
    FileContent fileContent(const QString &devicePath) override;
    bool isFolder(const QString &devicePath) override;
    bool removeFile(const QString &devicePath) override;
    bool createFolder(const QString &devicePath) override;

    // The local path of a device path; empty when it is refused.
    QString localPath(const QString &devicePath) const;

private:
    // The local path of a device file or folder to make, replace or remove:
    // never the device's root, and the folder it lies in must really be on
    // the device (a link there could lead anywhere; the entry itself is
    // replaced or removed, never followed). Empty, with the reason, when not.
    QString entryOnDevice(const QString &devicePath, QString *error) const;

    // What "ZentDevice.ini" holds, read on first use after connecting.
    const DeviceInformationFile &informationFile();

    QString m_root;
    bool m_connected = false;
    std::optional<DeviceInformationFile> m_informationFile;
};
