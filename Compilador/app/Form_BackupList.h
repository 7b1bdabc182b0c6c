#pragma once

#include "core/files/BackupListing.h"

#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class MessageService;
class QProgressBar;
class QTableWidget;
class RibbonAction;
class RibbonBar;

// "Carregar Backup": lists the dated backups of the current project, newest
// first, and hands the one the user picks to the main window's revert,
// whose steps advance the progress bar.
class TFormBackupList : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
    Q_PROPERTY(QString PastaDeBackUps READ PastaDeBackUps WRITE SetPastaDeBackUps)
    Q_PROPERTY(QString ArquivoDeBackup READ ArquivoDeBackup)
    Q_PROPERTY(TBackupTest InTest READ InTest WRITE SetInTest)
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps)
    Q_PROPERTY(bool CloseIfLoad READ CloseIfLoad WRITE SetCloseIfLoad)

public:
    // bTestOFF is the program's use: "Listar Pasta" is hidden.
    enum TBackupTest { bTestON, bTestOFF, bTestNone };
    Q_ENUM(TBackupTest)

    // Performs the revert to the chosen file; returns whether it was done
    // (when not, it has told the user why). A raised error counts as not done.
    using SelectedBackupFileEvent = std::function<bool(QObject *sender, const QString &file)>;
    // The pause after each step, so the user sees the bar move.
    using StepWait = std::function<void()>;

    static constexpr int StepPauseMs = 100;

    explicit TFormBackupList(QWidget *parent = nullptr);
    ~TFormBackupList() override;

    // ColorScheme: known codes take their scheme; any other value is taken
    // as Blue.
    QString RibbonScheme() const;

    // Setting a different folder lists it again.
    QString PastaDeBackUps() const { return m_pastaDeBackUps; }
    void SetPastaDeBackUps(const QString &folder);
    QString ArquivoDeBackup() const { return m_arquivoDeBackup; }
    TBackupTest InTest() const { return m_inTest; }
    void SetInTest(TBackupTest mode);
    // Setting it resets the progress bar to 0..Steps at 0.
    int Steps() const { return m_steps; }
    void SetSteps(int steps);
    bool CloseIfLoad() const { return m_closeIfLoad; }
    void SetCloseIfLoad(bool close) { m_closeIfLoad = close; }
    const SelectedBackupFileEvent &OnSelectedBackupFile() const { return m_onSelectedBackupFile; }
    void SetOnSelectedBackupFile(SelectedBackupFileEvent handler);

    // One step of a load: the bar advances by one, never beyond Steps.
    void Step();

    // The text the message box shows on "Reverter Para".
    QString MessageText() const { return m_messageText; }
    const QList<BackupListEntry> &Backups() const { return m_backups; }

    // ---- seams
    MessageService &Messages() const { return *m_messages; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetStepWait(StepWait wait);

    // ---- components
    RibbonBar *Ribbon() const { EnsureContent(); return m_ribbon; }
    RibbonAction *ReverterPara() const { EnsureContent(); return m_reverterPara; }
    RibbonAction *Sair() const { EnsureContent(); return m_sair; }
    RibbonAction *ListarPasta() const { EnsureContent(); return m_listarPasta; }
    QTableWidget *Grid() const { EnsureContent(); return m_grid; }
    QProgressBar *ProgressBar() const { EnsureContent(); return m_progress; }

public slots:
    void ReverterParaClick();
    void SairClick();
    void ListarPastaClick();

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void ListFolder();
    void SelectRow(int row);
    void ForgetListing();

    QString m_pastaDeBackUps;
    QString m_arquivoDeBackup;
    TBackupTest m_inTest = bTestON;
    int m_steps = 7;
    bool m_closeIfLoad = false;
    SelectedBackupFileEvent m_onSelectedBackupFile;
    QString m_messageText = QStringLiteral("?");
    QList<BackupListEntry> m_backups;

    std::shared_ptr<MessageService> m_messages;
    StepWait m_stepWait;
    RibbonBar *m_ribbon = nullptr;
    RibbonAction *m_reverterPara = nullptr;
    RibbonAction *m_sair = nullptr;
    RibbonAction *m_listarPasta = nullptr;
    QTableWidget *m_grid = nullptr;
    QProgressBar *m_progress = nullptr;
};
