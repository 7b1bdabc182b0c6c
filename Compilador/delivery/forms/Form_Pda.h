#pragma once

#include "core/model/ProjectModel.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class DeviceExport;
class QDateTime;
class DeviceLink;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// What the export needs of the open project; the main window fills it in.
struct PdaProject {
    std::function<bool()> modified;
    // The main window's save command; false when nothing was saved.
    std::function<bool()> save;
    // Compile only: a fresh device file; the names of the pictures and
    // sounds it copied, in writing order. False with the reason on failure.
    std::function<bool(QStringList *compiledNames, QString *error)> compile;
    std::function<ProjectFolders()> folders;
};

// "Exportando Screen para Windows Mobile, CE e Pocket PC": finds the
// handheld, reads where its application lives and copies the compiled
// project there. The handheld is reached through a DeviceLink; the one this
// system has is a folder that plays the device, chosen in the window and
// kept in the setting DeviceFolderSetting.
class TFormPda : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    static const QString DeviceFolderSetting;
    static constexpr int DeviceTimeoutMs = 5000;

    explicit TFormPda(QWidget *parent = nullptr);
    ~TFormPda() override;

    void SetProject(PdaProject project) { m_project = std::move(project); }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);
    // How the device is reached, given the folder chosen to play it (a
    // folder link unless set).
    void SetDeviceLinkFactory(std::function<std::unique_ptr<DeviceLink>(const QString &folder)> factory);
    // Another project is open: the lines of the last one's export go.
    void ForgetProject();

    // "Detectar Dispositivo". False when no device answered, or when what
    // it tells could not be read (the reason is then in the list).
    bool suiButton1Click();
    // "Sincronizar Telas". True when the whole export reached the device:
    // everything is copied beside its place first, and only then does it
    // take the place of the previous export, the device file "screen.xml"
    // last; a failure puts the previous export back whole. Files of earlier
    // exports that this one does not bring go; no other file. The busy
    // pointer shows throughout and the list shows each file as it is copied.
    bool suiButton2Click();
    // "Fechar".
    void suiButton3Click();
    void CEDeviceInfo1ConnectError();
    // "Escolher Dispositivo...": the folder that plays the device.
    void ChooseDeviceFolder();

    // Copy the files directly in the local folder, by name and the device
    // file last (the device file always, the others when newer than since),
    // or the files named, into an export (beside their places on the
    // device); false with the reason at the first that fails.
    bool CopyFolderToDevice(DeviceExport &delivery, const QString &localFolder, const QString &deviceFolder,
                            const QDateTime &since, QString *error);
    bool CopyImagesToDevice(DeviceExport &delivery, const QString &localFolder, const QString &deviceFolder,
                            const QStringList &names, QString *error);

    QString InstallFolder() const { return m_installFolder; }
    QStringList InfoLines() const;
    QListWidget *InfoList() const { EnsureContent(); return m_infoList; }

    // Closing the window is refused while it synchronises.
    void reject() override;

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    DeviceLink &link();
    void addLine(const QString &line);
    bool connectDevice();
    void showNoDevice();
    void showDeviceFolder();
    void failDetection(const QString &reason);
    void failCopy(const QString &reason);
    bool deliver(const QStringList &compiledNames, QString *error);
    bool stageFile(DeviceExport &delivery, const QString &localFile, const QString &devicePath, QString *error);
    void setSynchronising(bool on);
    void showProgress();

    PdaProject m_project;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    std::function<std::unique_ptr<DeviceLink>(const QString &folder)> m_linkFactory;
    std::unique_ptr<DeviceLink> m_link;
    QString m_installFolder;
    QString m_connectError;
    QString m_detectionError; // what the device answered could not be read
    bool m_synchronising = false;

    QFrame *m_panel = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_deviceLabel = nullptr;
    QListWidget *m_infoList = nullptr;
    QPushButton *m_detectar = nullptr;
    QPushButton *m_sincronizar = nullptr;
    QPushButton *m_fechar = nullptr;
    QPushButton *m_escolher = nullptr;
};
