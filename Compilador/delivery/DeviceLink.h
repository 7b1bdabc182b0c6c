#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the Windows CE export asks of a handheld: connect, tell what it is,
// read where the handheld application lives from its registry, and receive
// files and folders. Paths on the device are written the device's way
// ("\Program Files\ZentData\screen.xml").
struct DeviceInformation {
    int majorVersion = 0;
    int minorVersion = 0;
    int processorType = 0;
    int memoryLoad = 0; // percent
    qint64 availablePhysicalMemory = 0;
    qint64 totalPhysicalMemory = 0;
    int batteryLife = 0;       // percent
    int backupBatteryLife = 0; // percent
    int verticalResolution = 0;
    int horizontalResolution = 0;
    int bitsPerPixel = 0;
    bool networkPresent = false;
};

// What tells a file's bytes from others: their count and SHA-256.
struct FileContent {
    qint64 size = -1; // -1: not known (no such file, or it could not be read)
    QByteArray sha256;
    bool isKnown() const { return size >= 0 && sha256.size() == 32; }
    bool operator==(const FileContent &) const = default;
};

// The content of a file of this computer; not known when it cannot be read.
FileContent ContentOfLocalFile(const QString &path);

class DeviceLink {
public:
    virtual ~DeviceLink() = default;

    // Waits at most timeoutMs for the device; false with the reason when
    // there is none. Once connected the link stays connected.
    virtual bool connect(int timeoutMs, QString *error) = 0;
    virtual bool isConnected() const = 0;
    virtual bool readDeviceInformation(DeviceInformation *information, QString *error) = 0;
    // Whether files can be copied into a device folder: it is there, its
    // files can be renamed and removed (not a locked folder), and once
    // whatever it passes through is followed (a link, on a device mounted as
    // a folder) it still lies on the device. False with a message naming the
    // folder, and where it leads or why, when not. Each operation below
    // refuses a path that leads off the device too.
    virtual bool checkDeviceFolder(const QString &devicePath, QString *error) = 0;
    // A string value of a key under HKEY_LOCAL_MACHINE (empty when the value
    // is absent); the key is created when absent. False with the reason when
    // the registry could not be read at all.
    virtual bool readRegistryString(const QString &key, const QString &name, QString *value, QString *error) = 0;
    // Copies a file of this computer to the device as a new file, its bytes
    // durable on the device before it returns; false with the reason (the
    // file that could not be read, a full device, a device folder that is
    // not there) when it failed.
    virtual bool copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error) = 0;
    // Gives a device file another name, taking the place of a file of that
    // name; false with the reason when it failed, the old file then kept.
    virtual bool renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error) = 0;
    // Makes the names made, replaced or removed in a device folder durable;
    // false with the reason when the device could not do it.
    virtual bool syncFolder(const QString &devicePath, QString *error) = 0;
    // The names directly in a device folder, as the device spells them: its
    // files (links among them, never followed) and its folders. True with
    // none when the folder is not there; false with the reason when it is
    // there but could not be read.
    virtual bool listFolder(const QString &deviceFolder, QStringList *files, QStringList *folders, QString *error) = 0;
    // Whether a device file can be renamed and removed: false with a message
    // naming it when the device refuses that (a file locked against change).
    virtual bool checkReplaceable(const QString &devicePath, QString *error) = 0;
    // Whether a device file holds exactly the bytes of a file of this computer.
    virtual bool matchesLocalFile(const QString &localFile, const QString &devicePath) = 0;
    // The bytes of a device file of at most maxBytes; false with the reason
    // when it is not there, cannot be read or is larger.
    virtual bool readFile(const QString &devicePath, qint64 maxBytes, QByteArray *bytes, QString *error) = 0;
    // The content of a device file; not known when it is not a file there
    // (a link is neither followed nor read) or cannot be read.
    virtual FileContent fileContent(const QString &devicePath) = 0;
    // Whether a device path names a folder (a link is not followed).
    virtual bool isFolder(const QString &devicePath) = 0;
    // Removes a device file; true when it is not there (any more).
    virtual bool removeFile(const QString &devicePath) = 0;
    // False when the folder could not be made (it exists already, say).
    virtual bool createFolder(const QString &devicePath) = 0;
};

// The parts of a device path, or nothing (and false) when a part is ".." or
// "." : the export never writes outside the folders it names.
bool SplitDevicePath(const QString &devicePath, QStringList *parts);
// The device folder a device path lies in ("\" for the root).
QString DeviceFolderOf(const QString &devicePath);
