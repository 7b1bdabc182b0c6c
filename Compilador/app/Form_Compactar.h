#pragma once

#include "core/files/ZippedProject.h"

#include <QString>
#include <QPointer>
#include <QWidget>

#include <memory>

class ElidedLabel;
class MessageService;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of packing and unpacking a zipped project: a bar per
// entry, one for the whole archive and, while an unpack puts the files in
// place, one for the restore. Created once at start and reused; the callers
// prepare it (mode, file, scheme, buttons hidden), show it and run it.
class TFormCompactar : public QWidget {
    Q_OBJECT
public:
    enum ModeValue { ModePack = 0, ModeUnpack = 1 };

    explicit TFormCompactar(QWidget *parent = nullptr);
    ~TFormCompactar() override;

    int Mode() const { return m_mode; }
    // Only a mode that differs from the current one changes the caption.
    void SetMode(int mode);
    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &file) { m_fileName = file; }

    // Known codes take their scheme; any other code takes the Blue look.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    QString RibbonScheme() const { return m_ribbonScheme; }

    // 1 hides the button panel, 0 shows it.
    void SetButtonsHidden(int hidden);
    // The window the progress shows over (the main window).
    void SetOwnerWindow(QWidget *owner) { m_ownerWindow = owner; }

    // Packs (mode 0) or unpacks (mode 1) FileName; with no file name shows
    // the warning box. True only when the whole job was done.
    bool Run();
    // Reset, set mode and file, do the work when the name is not empty and
    // close the window if it is showing. True only when the work was done.
    // With `error` given, a failed pack is not shown here but told through
    // it, for a caller that reports it with its own message. recordedFolder:
    // where the project will lie, when it is packed before it is moved there.
    bool PackProject(const QString &file, QString *error = nullptr, const QString &recordedFolder = {});
    bool UnpackProject(const QString &file);

    // What the last pack or unpack did (for an unpack, where the project file
    // was restored).
    const ZippedProjectResult &LastResult() const { return m_lastResult; }
    // The closing message of a whole restore: the folder the project was
    // restored into and where the files it replaced were kept.
    static QString UnpackOutcomeText(const ZippedProjectResult &result);
    // What a pack tells when the file of the archive's name was not the
    // archive it packed last: where that file was kept.
    static QString KeptArchiveText(const ZippedProjectResult &result);

    // ---- seams
    ZippedProject &Zip() const { return *m_zip; }
    MessageService &Messages() const { return *m_messages; }
    void SetMessageService(std::shared_ptr<MessageService> service);

    // ---- components
    QFrame *Panel() const { return m_panel; }
    QFrame *ButtonPanel() const { return m_buttonPanel; }
    QPushButton *ExecutarButton() const { return m_executar; }
    QLabel *LabelParte() const { return m_labelParte; }
    QLabel *LabelTodo() const { return m_labelTodo; }
    // The file being put in place, cut in the middle when too long, so its
    // name shows.
    ElidedLabel *LabelIntegridade() const { return m_labelIntegridade; }
    QProgressBar *suiProgressBarParte() const { return m_barParte; }
    QProgressBar *suiProgressBarTodo() const { return m_barTodo; }
    QProgressBar *suiProgressBarIntegridade() const { return m_barIntegridade; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ResetDisplay();
    bool WorkAndClose(int mode, const QString &file);
    bool DoPack();
    bool DoUnpack();
    void putOnScreen();
    void Refresh();

    void onPackProgress(const QString &entry, int entryPercent, int totalPercent);
    void onUnpackProgress(const QString &entry, int entryPercent, int totalPercent);
    void ShowEntryProgress(const QString &entryText, const QString &totalText, int entryPercent,
                           int totalPercent);
    void onRestoreStarted(int files);
    void onFileRestored(const QString &path);

    int m_mode = ModePack;
    QString m_fileName;
    int m_colorScheme = 0;
    QString m_ribbonScheme;
    ZippedProjectResult m_lastResult;
    QString *m_packFailure = nullptr;
    QString m_packFolder;
    // A window (a question) took the activation since the display was reset.
    bool m_lostActivation = false;

    ZippedProject *m_zip;
    std::shared_ptr<MessageService> m_messages;
    QFrame *m_panel;
    QLabel *m_labelParte;
    QProgressBar *m_barParte;
    QLabel *m_labelTodo;
    QProgressBar *m_barTodo;
    ElidedLabel *m_labelIntegridade;
    QProgressBar *m_barIntegridade;
    QFrame *m_buttonPanel;
    QPushButton *m_executar;
    QPointer<QWidget> m_ownerWindow;
};
