#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class DeviceLink;

// One export onto a handheld, all or nothing. Every file is first copied
// beside its place under a temporary name, durably; the device keeps what it
// had meanwhile. Only when every copy is whole does the commit begin: the
// old device file goes (for good), the other files take their places, files
// of the export's own folders that it does not bring go, and the device file
// comes last, checked against its source. So a device file on the device
// always means a whole export; an export that fails before its commit
// leaves the previous one untouched, and one that fails during it leaves no
// device file. An export dropped without a commit takes its temporaries
// away; those of an interrupted one go at the next (removeLeftovers).
class DeviceExport : public QObject {
    Q_OBJECT
public:
    static const QString TemporarySuffix;

    // deviceFile: the device path of the file that means a whole export.
    DeviceExport(DeviceLink &link, QString deviceFile, QObject *parent = nullptr);
    ~DeviceExport() override;

    // Removes what an interrupted export left in these device folders.
    void removeLeftovers(const QStringList &deviceFolders);
    // Copies a file of this computer to its device path's temporary name.
    // False with the reason when it failed; nothing of the device's own
    // files was touched.
    bool stage(const QString &localFile, const QString &devicePath, QString *error);
    // Puts every staged file in its place, the device file last (it must
    // have been staged). ownFolders are the device folders whose files are
    // all the export's. False with the reason when it failed.
    bool commit(const QStringList &ownFolders, QString *error);

signals:
    // The device changed: a file was staged, moved or removed.
    void deviceChanged();

private:
    bool syncFolders(const QSet<QString> &folders, QString *error);
    QSet<QString> stagedFolders() const;

    DeviceLink &m_link;
    QString m_deviceFile;
    QStringList m_staged; // the device paths of every staged file but the device file
    QSet<QString> m_stagedPaths; // their device paths, one spelling
    QString m_deviceSource; // the device file's own file; empty until staged
    qsizetype m_moved = 0; // staged files already in their places
    bool m_committed = false;
};
