#pragma once

#include "delivery/DeviceLink.h"

// A handheld, or its storage card, mounted as a folder of this computer: the
// device's root folder is that folder. Its registry and what it tells about
// itself are kept in the file "ZentDevice.ini" in that folder, written the
// Windows way: [HKEY_LOCAL_MACHINE\Software\Zentavo] with zentdir=\Program
// Files\ZentData (or [HKEY_LOCAL_MACHINE] with Software\Zentavo\zentdir=...),
// and [Dispositivo] with the information values. In a value a single "\" is
// a path separator and a doubled one stands for one; quotes around a value
// are dropped; key names are compared without regard to case. A value that
// is not there reads as 0, and the memory values are those of the folder's
// disk. Nothing is written through a link that leads out of the folder.
// A line of the file is kept up to MaxLineLength bytes and the file read up
// to MaxInformationFileBytes; a line cut either way is not used, and a cut
// section header ends the section before it. A file that is not text
// (UTF-16, binary) is not read: the link says so instead.
class FolderDeviceLink : public DeviceLink {
public:
    static const QString InformationFileName;
    static constexpr qsizetype MaxLineLength = 4096;
    static constexpr qint64 MaxInformationFileBytes = 64 * 1024 * 1024;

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
    QStringList fileNames(const QString &deviceFolder) override;
    bool matchesLocalFile(const QString &localFile, const QString &devicePath) override;
    bool readFile(const QString &devicePath, qint64 maxBytes, QByteArray *bytes, QString *error) override;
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

    QString m_root;
    bool m_connected = false;
};
