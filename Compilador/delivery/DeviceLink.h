#pragma once

#include <QString>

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

class DeviceLink {
public:
    virtual ~DeviceLink() = default;

    // Waits at most timeoutMs for the device; false with the reason when
    // there is none. Once connected the link stays connected.
    virtual bool connect(int timeoutMs, QString *error) = 0;
    virtual bool isConnected() const = 0;
    virtual bool readDeviceInformation(DeviceInformation *information, QString *error) = 0;
    // Whether files can be copied into a device folder: it is there, and
    // once whatever it passes through is followed (a link, on a device
    // mounted as a folder) it still lies on the device. False with a message
    // naming the folder, and where it leads, when not. Each operation below
    // refuses a path that leads off the device too.
    virtual bool checkDeviceFolder(const QString &devicePath, QString *error) = 0;
    // A string value of a key under HKEY_LOCAL_MACHINE; the key is created
    // when absent. Empty when the value is absent.
    virtual QString readRegistryString(const QString &key, const QString &name) = 0;
    // Copies a file of this computer to the device; false with the reason
    // (naming a device folder that is not there) when it failed.
    virtual bool copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error) = 0;
    // Gives a device file another name, taking the place of a file of that
    // name; false with the reason when it failed, the old file then kept.
    virtual bool renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error) = 0;
    // Removes a device file; true when it is not there (any more).
    virtual bool removeFile(const QString &devicePath) = 0;
    // False when the folder could not be made (it exists already, say).
    virtual bool createFolder(const QString &devicePath) = 0;
    // Removes an empty folder; false when it is not empty or not there.
    virtual bool removeFolder(const QString &devicePath) = 0;
};

// The parts of a device path, or nothing (and false) when a part is ".." or
// "." : the export never writes outside the folders it names.
bool SplitDevicePath(const QString &devicePath, QStringList *parts);
