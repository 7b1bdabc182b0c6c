// "Salvar Como...": this window chooses the new place and tells what went
// wrong; the project controller copies and writes.

#include "app/Form_Main.h"

#include "core/project/ProjectSaveAs.h"
#include "delivery/CompilePasses.h"
#include "delivery/forms/Form_LogErros.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>

const QString TForm1::SaveAsDialogFilter = QStringLiteral("Interface Zentavo (*.zif)|*.zif");

void TForm1::dxBarLargeButtonSalvarComoClick()
{
    if (!m_session.hasProjectFile()) {
        m_context.messages().notify(QStringLiteral("suiDialog"),
                                    QStringLiteral("Não há nenhum projeto aberto para salvar."));
        return;
    }
    FileDialogSetup setup;
    setup.filter = SaveAsDialogFilter;
    setup.initialDir = Folders().ProjectFolder;
    const QString target = SaveAsTarget(m_context.files().chooseSaveFile(setup));
    if (target.isEmpty())
        return;

    QString error;
    QString packFailure;
    bool saved = false;
    TMenu_Geral resolved;
    SaveAsReplacement replacement;
    {
        const BusyCursor busy;
        SalvaJanelas();
        // The references are written resolved; what cannot be resolved goes
        // to the verification window's list.
        resolved = ResolveReferences(Project().scenes, Project().sounds, MenuR(), m_peers.LogErros.data());
        replacement = m_controller.saveAsReplacement(resolved, target);
    }
    // The file chooser asked only about the name chosen, not about the
    // folder the project goes into: another project living there, or its
    // files, are not written over unasked.
    if (replacement.asks() && !confirmSaveAsReplacing(replacement))
        return;
    {
        // Copying a large project's pictures takes a while: the busy
        // pointer shows until it is done; what went wrong is told after.
        const BusyCursor busy;
        saved = m_controller.saveProjectAs(resolved, target, m_items.dxBarLargeButtonCompactarProjetos->isChecked(),
                                           &error, &packFailure);
    }
    if (!saved) {
        if (!error.isEmpty())
            m_context.messages().notify(QStringLiteral("suiDialog"), error);
        return;
    }
    // The editors stay open on the same screens, now of the new project,
    // also when its archive could not be written.
    for (TFormPocket *editor : m_context.openScreens())
        editor->SetImagesFolder(Folders().ImagesFolder);
    if (!packFailure.isEmpty())
        m_context.messages().notify(QStringLiteral("suiDialog"), packFailure, MessageService::Icon::Warning);
}

bool TForm1::confirmSaveAsReplacing(const SaveAsReplacement &replacement)
{
    const QString folder = QDir::toNativeSeparators(replacement.folder);
    QStringList lines;
    if (!replacement.otherProjects.isEmpty())
        lines << otherProjectsLine(folder, replacement.otherProjects);
    if (replacement.replacedFiles == 1)
        lines << QStringLiteral("Salvar o projeto em \"%1\" substituirá 1 arquivo dessa pasta por outro conteúdo.")
                     .arg(folder);
    else if (replacement.replacedFiles > 1)
        lines << QStringLiteral("Salvar o projeto em \"%1\" substituirá %2 arquivos dessa pasta por outro conteúdo.")
                     .arg(folder)
                     .arg(replacement.replacedFiles);
    else
        lines << QStringLiteral("Nenhum arquivo dessa pasta será substituído.");
    lines << QStringLiteral("Você deseja salvar o projeto nessa pasta mesmo assim?");
    return m_context.askUser(lines.join(QLatin1Char('\n'))) == MessageService::Yes;
}
