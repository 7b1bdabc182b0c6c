/*
 * Declares the new-project dialog, whose widgets are created lazily: each accessor calls
 * EnsureContent, so asking for any component first builds the whole content. Messages and file
 * choosers are shared services that callers can replace. The main window is held weakly and
 * reached as a NewProjectHost.
 */
#pragma once

#include "app/NewProjectHost.h"
#include "core/newproject/ResolutionPresets.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/LazyWindow.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TFrameProjeto;
class TNetGradient;

// "Definições do Projeto": name, folder, description, base module
// configuration and device screen of a new project, which it then creates
// and hands to the main window. Nothing of the open project changes unless
// the new project was written.
class TFormProjeto : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    // Sets the black scheme at once, but builds no widgets.
    explicit TFormProjeto(QWidget *parent = nullptr);

    // An unknown code becomes SchemeBlack.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    // The platform shown: 1 Windows Mobile, 3 Apple Devices, 4 Android,
    // 6 Custom; 0 before the first choice.
    int Mode() const { EnsureContent(); return m_mode; }

    // The main window; it implements NewProjectHost.
    void SetMainForm(QWidget *form) { m_main = form; }
    // The dialog makes its own services in the constructor; these calls replace them.
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);

    // Where the resolution presets are read from (the program's shipped
    // file unless set); setting it reads them again.
    QString PresetsFile() const { EnsureContent(); return m_presetsFile; }
    // Builds the content first, then replaces the presets and the read error.
    void SetPresetsFile(const QString &file);
    // The presets read from PresetsFile; empty when the file could not be read.
    const TRsListArray &Presets() const { EnsureContent(); return m_presets; }

    // ---- components
    QLineEdit *Edit1() const { EnsureContent(); return m_edit1; }
    QPlainTextEdit *Memo1() const { EnsureContent(); return m_memo1; }
    QLineEdit *Edit2() const { EnsureContent(); return m_edit2; }
    QLineEdit *Edit3() const { EnsureContent(); return m_edit3; }
    QPushButton *BuscaOrigemButton() const { EnsureContent(); return m_buscaOrigem; }
    QToolButton *WindowsMobileButton() const { EnsureContent(); return m_platformButtons[0]; }
    QToolButton *AppleButton() const { EnsureContent(); return m_platformButtons[1]; }
    QToolButton *AndroidButton() const { EnsureContent(); return m_platformButtons[2]; }
    QToolButton *CustomButton() const { EnsureContent(); return m_platformButtons[3]; }
    TFrameProjeto *FrameProjeto1() const { EnsureContent(); return m_frameProjeto1; }
    QFrame *Panel3() const { EnsureContent(); return m_panel3; }
    QFrame *Panel4() const { EnsureContent(); return m_panel4; }
    QSpinBox *suiSpinEditLargura() const { EnsureContent(); return m_largura; }
    QSpinBox *suiSpinEditAltura() const { EnsureContent(); return m_altura; }
    QCheckBox *CheckAcelerometro() const { EnsureContent(); return m_checkAcelerometro; }
    QCheckBox *CheckNuncaDesligar() const { EnsureContent(); return m_checkNuncaDesligar; }
    QCheckBox *CheckUsarShake() const { EnsureContent(); return m_checkUsarShake; }
    QCheckBox *CheckBarraDeslizante() const { EnsureContent(); return m_checkBarraDeslizante; }
    QPushButton *SalvarProjetoButton() const { EnsureContent(); return m_salvar; }
    QPushButton *CancelarButton() const { EnsureContent(); return m_cancelar; }
    TNetGradient *Banner() const { EnsureContent(); return m_banner; }
    // These return references, so callers can change a dialog's filter or initialDir before it is
    // used.
    FileDialogSetup &OpenDialog1() { EnsureContent(); return m_openDialog1; }
    FileDialogSetup &LMDBrowseDlg1() { EnsureContent(); return m_browseDlg; }

public slots:
    // Each time the dialog is shown: free size 480 x 320, the base folder
    // from the settings, "Custom" chosen.
    void FormActivate();
    void WindowsMobileClick();
    void AppleClick();
    void AndroidClick();
    void CustomClick();
    void Edit1Change();
    void Edit2DblClick();
    void BuscaOrigemClick();
    void SalvarProjetoClick();
    void CancelarClick();

protected:
    // Creates every widget, connects the slots, sets the dialog start folders and chooses the
    // first platform.
    void BuildContent() override;
    // Calls FormActivate only on shows the program asks for.
    void showEvent(QShowEvent *event) override;
    // Turns a double-click on Edit2 into Edit2DblClick.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColorScheme();
    // byUser decides whether a preset read error is reported.
    void choosePlatform(int mode, bool byUser);
    void showPlatformButtons(int mode);
    void tell(const QString &caption, const QString &text, MessageService::Icon icon);
    bool hasBaseConfiguration() const;
    // Null when the main window is gone or does not implement NewProjectHost.
    NewProjectHost *host() const { return qobject_cast<NewProjectHost *>(m_main.data()); }

    // A QPointer becomes null when the widget is destroyed, so the dialog never reaches a deleted
    // main window.
    QPointer<QWidget> m_main;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    QString m_presetsFile;
    TRsListArray m_presets;
    // Empty when the presets were read without trouble.
    QString m_presetsError;
    int m_mode = 0;
    int m_colorScheme = 0;
    // Folder from the screen settings, with a trailing '/'; the base for a relative folder in
    // Edit2.
    QString m_baseFolder;
    QString m_lastChosenBase; // last file picked in OpenDialog1
    // Its initialDir is also the fallback base folder when m_baseFolder is not a directory.
    FileDialogSetup m_openDialog1;
    FileDialogSetup m_browseDlg;

    TNetGradient *m_banner = nullptr;
    // Collected by BuildContent so that applyColorScheme can recolour each group and caption.
    QList<QGroupBox *> m_groups;
    QList<QLabel *> m_labels;
    QLineEdit *m_edit1 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QLineEdit *m_edit3 = nullptr;
    QPushButton *m_buscaOrigem = nullptr;
    QFrame *m_bar = nullptr;
    // Indexed as buttonOfMode counts: Windows Mobile, Apple Devices, Android, Custom.
    QToolButton *m_platformButtons[4] = {};
    QFrame *m_panel3 = nullptr;
    TFrameProjeto *m_frameProjeto1 = nullptr;
    QFrame *m_panel4 = nullptr;
    QSpinBox *m_largura = nullptr;
    QSpinBox *m_altura = nullptr;
    QCheckBox *m_checkAcelerometro = nullptr;
    QCheckBox *m_checkNuncaDesligar = nullptr;
    QCheckBox *m_checkUsarShake = nullptr;
    QCheckBox *m_checkBarraDeslizante = nullptr;
    QPushButton *m_salvar = nullptr;
    QPushButton *m_cancelar = nullptr;
};
