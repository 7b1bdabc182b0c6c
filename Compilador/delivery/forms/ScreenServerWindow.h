#pragma once

#include "core/model/Types_Zent.h"
#include "delivery/server/ServerAddress.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/LazyWindow.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>

#include <memory>

class AddressWatcher;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class ScreenFileService;

// What the Android and Apple server windows share: pick a device file
// "screen.xml", write the file manifest beside it and serve its folder over
// HTTP to the phone applications until the window closes.
class ScreenServerWindow : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    // The log keeps the newest lines, each cut to a length, so that a flood
    // of requests (or of very long paths) costs the window neither memory
    // nor time.
    static constexpr int MaxLogLines = 3000;
    static constexpr int MaxLogLineLength = 256;
    // Shown beside the address when the computer has no network address:
    // the phones cannot reach the address the manifest names.
    static inline const QString NoNetworkAddressText =
        QStringLiteral("Nenhum endereço de rede foi encontrado: conecte o computador à rede e clique em "
                       "\"Iniciar\" novamente.");

    ~ScreenServerWindow() override;

    // Set by the delivery commands: when UsePresetFile is set, "Iniciar"
    // serves PresetFile instead of asking for a file.
    QString PresetFile;
    bool UsePresetFile = false;
    // What the Android and Apple delivery commands do before showing the
    // window: the freshly written device file as preset and as the open
    // dialog's file name.
    void PresetDeviceFile(const QString &path)
    {
        m_dialogFileName = path;
        PresetFile = path;
        UsePresetFile = true;
    }
    // The file name the open dialog starts with.
    void SetOpenDialogFileName(const QString &path) { m_dialogFileName = path; }
    QString OpenDialogFileName() const { return m_dialogFileName; }

    virtual void SetColorScheme(int code) = 0;
    int ColorScheme() const { return m_colorScheme; }

    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);
    // How long closing waits after stopping the server (500 ms).
    void SetCloseDelay(int ms) { m_closeDelayMs = ms; }

    // "Iniciar": serves the chosen device file. False when nothing was
    // chosen or a step failed (the failure is shown and kept in LastError).
    bool suiButton2Click();
    // What "Iniciar" does once the device file is chosen: reads it, writes
    // the manifest beside it and serves its folder. The reading and the
    // manifest run off the window's thread, which keeps turning (the window
    // shows a busy cursor and takes no second start meanwhile). False when
    // a step failed, as above.
    bool StartServing(const QString &deviceFile);
    // "Fechar".
    virtual void suiButton3Click();
    void TabSet1Change(int index);
    // Works out the address from the mode, the PC's address, the port and
    // the host fields.
    void IdIPWatch1StatusChanged();

    // Empties the server's model and reads the device file into it.
    bool LoadScreenXml(const QString &path);
    // Writes "arquivos.xml" from the server's model.
    bool WriteFileList(const QString &path);

    QString RootFolder() const { return m_rootFolder; }
    const TMenu_Geral &Menus() const { return m_menus; }
    AddressMode Mode() const { return m_mode; }
    QString Address() const { EnsureContent(); return m_address; }
    const ServerUrls &Urls() const { EnsureContent(); return m_urls; }
    QString LastError() const { return m_lastError; }
    bool IsActive() const;
    int StateImageIndex() const { EnsureContent(); return m_stateImage; }

    QTabBar *TabSet1() const { EnsureContent(); return m_tabs; }
    QFrame *HostPanel() const { EnsureContent(); return m_hostPanel; }
    QLineEdit *EditHost() const { EnsureContent(); return m_editHost; }
    QLineEdit *EditPort() const { EnsureContent(); return m_editPort; }
    QLabel *StateLabel() const { EnsureContent(); return m_stateLabel; }
    QLabel *AddressLabel() const { EnsureContent(); return m_addressLabel; }
    // NoNetworkAddressText, shown after a start that found no network
    // address.
    QLabel *NoAddressLabel() const { EnsureContent(); return m_noAddressLabel; }
    QPlainTextEdit *Memo1() const { EnsureContent(); return m_log; }
    QPlainTextEdit *Instructions() const { EnsureContent(); return m_instructions; }
    QPushButton *IniciarButton() const { EnsureContent(); return m_iniciar; }
    QPushButton *FecharButton() const { EnsureContent(); return m_fechar; }
    AddressWatcher &IdIPWatch1() const { EnsureContent(); return *m_watcher; }
    ScreenFileService &IdHTTPServer1() const { return *m_service; }

protected:
    ScreenServerWindow(const QString &caption, const QString &instructions, QWidget *parent);
    // The instructions of a phone's window: the steps are the same for every
    // phone but the first (the device that joins the network) and the fifth
    // (how its application imports), followed by a note of its own.
    static QString PhoneInstructions(const QString &device, const QString &importStep, const QString &note);

    // Runs after the server is listening; the Android window starts its
    // beacon here.
    virtual void ServerStarted() {}

    void BuildContent() override;
    // What a window adds to the shared content once it is made.
    virtual void BuildMoreContent() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Puts a scheme's look on the window's panels and texts.
    void ApplyLook(int code, bool unknownAsBlue);
    void AddStateCaption(QLabel *caption);

private:
    bool fail(const QString &message);
    void setState(bool active);
    void log(const QString &line);
    void logLines(const QStringList &lines);
    void applyLook();

    int m_colorScheme = 0;
    QString m_dialogFileName;
    QString m_rootFolder;
    TMenu_Geral m_menus;
    AddressMode m_mode = AddressMode::HostAddress;
    QString m_address;
    ServerUrls m_urls;
    QString m_lastError;
    int m_stateImage = 1;
    int m_closeDelayMs = 500;
    QString m_instructionsText;
    bool m_lookSet = false;
    bool m_unknownAsBlue = false;
    bool m_noNetworkAddress = false; // the address names no network of the PC
    bool m_starting = false;       // a start waits for the device file and the manifest
    bool m_startCancelled = false; // the window closed meanwhile

    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    AddressWatcher *m_watcher;
    ScreenFileService *m_service;

    QFrame *m_panel = nullptr;
    QTabBar *m_tabs = nullptr;
    QFrame *m_hostPanel = nullptr;
    QLabel *m_hostCaption = nullptr;
    QLineEdit *m_editHost = nullptr;
    QLabel *m_portCaption = nullptr;
    QLineEdit *m_editPort = nullptr;
    QFrame *m_statePanel = nullptr;
    QLabel *m_stateCaption = nullptr;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_statePicture = nullptr;
    QLabel *m_addressCaption = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLabel *m_noAddressLabel = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QPlainTextEdit *m_instructions = nullptr;
    QPushButton *m_iniciar = nullptr;
    QPushButton *m_fechar = nullptr;
};
