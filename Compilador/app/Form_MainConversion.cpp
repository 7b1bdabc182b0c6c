// The main window's commands on the project as a whole: its definitions and
// the converter to another screen size.
#include "app/Form_Main.h"

#include "editors/forms/Form_ImageEditor.h"
#include "editors/forms/Form_Propriedades.h"
#include "platform/widgets/RibbonAction.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void TForm1::Propriedades1Click()
{
    TFormPropriedades *dialog = m_peers.FormPropriedades;
    if (!dialog)
        return;
    const ProjectModel &project = Project();
    dialog->EditNomeProjeto()->setText(project.ProjectName);
    dialog->EditComprimento()->setText(QString::number(project.ScreenWidth));
    dialog->EditLargura()->setText(QString::number(project.ScreenHeight));
    dialog->Memo1()->setPlainText(project.ProjectDescription);
    dialog->SetColorScheme(m_colorScheme);
    if (RunModal(*dialog) == QDialog::Accepted)
        ShowProjectName();
}

void TForm1::ConversordeProjetos1Click()
{
    if (ProjectModified()) {
        switch (m_context.askUser(SaveQuestionText)) {
        case MessageService::Yes:
            if (SaveCurrentProject())
                CloseAllScreens();
            break;
        case MessageService::No:
            CloseAllScreens();
            MarkProjectModified();
            break;
        default:
            break;
        }
    }
    // A new converter each time; it frees itself when it closes.
    auto *converter = new TForm_ImageEditor(this);
    converter->SetContext(&m_context);
    converter->SetProjectsFolder(m_dirProjetos);
    converter->SetPacker([this](const QString &projectFile, const QString &projectFolder, QString *error) {
        if (!m_items.dxBarLargeButtonCompactarProjetos->isChecked())
            return true;
        return PackZippedProject(projectFile, error, projectFolder);
    });
    converter->SetColorScheme(m_colorScheme);
    converter->SetOriginalWidth(Project().ScreenWidth);
    converter->SetOriginalHeight(Project().ScreenHeight);
    converter->show();
}
