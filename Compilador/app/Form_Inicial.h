#pragma once

#include "app/ProjectDialogPictures.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class TForm1;
class TFormProjeto;
class TPngExtButton;

// The start dialog: new project, open the last project, open a project, or
// leave the program. It opens or creates the project itself; leaving (also
// by the close box) closes the main window.
class TFormInicial : public QDialog {
    Q_OBJECT
public:
    static const QString NoLastProjectText;

    explicit TFormInicial(QWidget *parent = nullptr);

    // Kept for the dialogs it opens; its own look stays.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    void SetMainForm(TForm1 *form) { m_main = form; }
    void SetFormProjeto(TFormProjeto *dialog) { m_formProjeto = dialog; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);

    QLabel *LabelVersao() const { return m_labelVersao; }
    TPngExtButton *NovoProjetoButton() const { return m_novo; }
    TPngExtButton *AbrirProjetoButton() const { return m_abrir; }
    TPngExtButton *AbrirUltimoProjetoButton() const { return m_ultimo; }
    TPngExtButton *SairButton() const { return m_sair; }
    FileDialogSetup &ZentOpenDialog() { return m_zentOpenDialog; }

public slots:
    void NovoProjetoClick();
    void AbrirProjetoClick();
    void AbrirUltimoProjetoClick();
    void SairClick();
    // Closing the dialog in any other way leaves the program too.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TPngExtButton *addCommand(int left, int top, const QString &caption, int picture);
    QString unpackedProjectFile(const QString &file);
    bool openProject(const QString &projectFile);

    QPointer<TForm1> m_main;
    QPointer<TFormProjeto> m_formProjeto;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    FileDialogSetup m_zentOpenDialog;
    int m_colorScheme = 0;

    QLabel *m_background;
    QLabel *m_labelVersao;
    TPngExtButton *m_novo;
    TPngExtButton *m_abrir;
    TPngExtButton *m_ultimo;
    TPngExtButton *m_sair;
    struct CommandPicture {
        TPngExtButton *button;
        StartCommand command;
    };
    QList<CommandPicture> m_commandPictures; // still to draw

};
