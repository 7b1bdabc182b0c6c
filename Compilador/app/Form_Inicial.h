#pragma once

#include "app/ProjectDialogPictures.h"
#include "app/StartDialogHost.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/LazyWindow.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class TFormProjeto;
class TPngExtButton;

// The start dialog: new project, open the last project, open a project, or
// leave the program. It opens or creates the project itself through the
// main window's StartDialogHost calls; leaving (also by the close box)
// closes the main window.
class TFormInicial : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    static const QString NoLastProjectText;

    explicit TFormInicial(QWidget *parent = nullptr);

    // Kept for the dialogs it opens; its own look stays.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    // The main window; it implements StartDialogHost.
    void SetMainForm(QWidget *form) { m_main = form; }
    void SetFormProjeto(TFormProjeto *dialog) { m_formProjeto = dialog; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);

    QLabel *LabelVersao() const { EnsureContent(); return m_labelVersao; }
    TPngExtButton *NovoProjetoButton() const { EnsureContent(); return m_novo; }
    TPngExtButton *AbrirProjetoButton() const { EnsureContent(); return m_abrir; }
    TPngExtButton *AbrirUltimoProjetoButton() const { EnsureContent(); return m_ultimo; }
    TPngExtButton *SairButton() const { EnsureContent(); return m_sair; }
    FileDialogSetup &ZentOpenDialog() { EnsureContent(); return m_zentOpenDialog; }

public slots:
    void NovoProjetoClick();
    void AbrirProjetoClick();
    void AbrirUltimoProjetoClick();
    void SairClick();
    // Closing the dialog in any other way leaves the program too.
    void reject() override;

protected:
    void BuildContent() override;
    void showEvent(QShowEvent *event) override;

private:
    TPngExtButton *addCommand(int left, int top, const QString &caption, int picture);
    QString unpackedProjectFile(const QString &file);
    bool openProject(const QString &projectFile);
    StartDialogHost *host() const { return qobject_cast<StartDialogHost *>(m_main.data()); }

    QPointer<QWidget> m_main;
    QPointer<TFormProjeto> m_formProjeto;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    FileDialogSetup m_zentOpenDialog;
    int m_colorScheme = 0;

    QWidget *m_background = nullptr;
    QLabel *m_labelVersao = nullptr;
    TPngExtButton *m_novo = nullptr;
    TPngExtButton *m_abrir = nullptr;
    TPngExtButton *m_ultimo = nullptr;
    TPngExtButton *m_sair = nullptr;
    struct CommandPicture {
        TPngExtButton *button;
        StartCommand command;
    };
    QList<CommandPicture> m_commandPictures; // still to draw

};
