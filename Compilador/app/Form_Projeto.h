#pragma once

#include "core/newproject/ResolutionPresets.h"
#include "platform/widgets/FileChooser.h"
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
class TForm1;
class TFrameProjeto;
class TNetGradient;

// "Definições do Projeto": name, folder, description, base module
// configuration and device screen of a new project, which it then creates
// and hands to the main window. Nothing of the open project changes unless
// the new project was written.
class TFormProjeto : public QDialog {
    Q_OBJECT
public:
    explicit TFormProjeto(QWidget *parent = nullptr);

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    // The platform shown: 1 Windows Mobile, 3 Apple Devices, 4 Android,
    // 6 Custom; 0 before the first choice.
    int Mode() const { return m_mode; }

    void SetMainForm(TForm1 *form) { m_main = form; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);

    // Where the resolution presets are read from (beside the program unless
    // set); setting it reads them again.
    QString PresetsFile() const { return m_presetsFile; }
    void SetPresetsFile(const QString &file);
    const TRsListArray &Presets() const { return m_presets; }

    // ---- components
    QLineEdit *Edit1() const { return m_edit1; }
    QPlainTextEdit *Memo1() const { return m_memo1; }
    QLineEdit *Edit2() const { return m_edit2; }
    QLineEdit *Edit3() const { return m_edit3; }
    QPushButton *BuscaOrigemButton() const { return m_buscaOrigem; }
    QToolButton *WindowsMobileButton() const { return m_platformButtons[0]; }
    QToolButton *AppleButton() const { return m_platformButtons[1]; }
    QToolButton *AndroidButton() const { return m_platformButtons[2]; }
    QToolButton *CustomButton() const { return m_platformButtons[3]; }
    TFrameProjeto *FrameProjeto1() const { return m_frameProjeto1; }
    QFrame *Panel3() const { return m_panel3; }
    QFrame *Panel4() const { return m_panel4; }
    QSpinBox *suiSpinEditLargura() const { return m_largura; }
    QSpinBox *suiSpinEditAltura() const { return m_altura; }
    QCheckBox *CheckAcelerometro() const { return m_checkAcelerometro; }
    QCheckBox *CheckNuncaDesligar() const { return m_checkNuncaDesligar; }
    QCheckBox *CheckUsarShake() const { return m_checkUsarShake; }
    QCheckBox *CheckBarraDeslizante() const { return m_checkBarraDeslizante; }
    QPushButton *SalvarProjetoButton() const { return m_salvar; }
    QPushButton *CancelarButton() const { return m_cancelar; }
    TNetGradient *Banner() const { return m_banner; }
    FileDialogSetup &OpenDialog1() { return m_openDialog1; }
    FileDialogSetup &LMDBrowseDlg1() { return m_browseDlg; }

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
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choosePlatform(int mode, bool byUser);
    void showPlatformButtons(int mode);
    void tell(const QString &caption, const QString &text, MessageService::Icon icon);
    bool hasBaseConfiguration() const;

    QPointer<TForm1> m_main;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    QString m_presetsFile;
    TRsListArray m_presets;
    QString m_presetsError;
    int m_mode = 0;
    int m_colorScheme = 0;
    QString m_baseFolder;
    QString m_lastChosenBase; // last file picked in OpenDialog1
    FileDialogSetup m_openDialog1;
    FileDialogSetup m_browseDlg;

    TNetGradient *m_banner;
    QList<QGroupBox *> m_groups;
    QList<QLabel *> m_labels;
    QLineEdit *m_edit1;
    QPlainTextEdit *m_memo1;
    QLineEdit *m_edit2;
    QLineEdit *m_edit3;
    QPushButton *m_buscaOrigem;
    QFrame *m_bar;
    QToolButton *m_platformButtons[4];
    QFrame *m_panel3;
    TFrameProjeto *m_frameProjeto1;
    QFrame *m_panel4;
    QSpinBox *m_largura;
    QSpinBox *m_altura;
    QCheckBox *m_checkAcelerometro;
    QCheckBox *m_checkNuncaDesligar;
    QCheckBox *m_checkUsarShake;
    QCheckBox *m_checkBarraDeslizante;
    QPushButton *m_salvar;
    QPushButton *m_cancelar;
};
