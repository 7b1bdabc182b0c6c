// "Salvar Como...": this window chooses the new place and tells what went
// wrong; the project controller copies and writes.

#include "app/Form_Main.h"

#include "core/project/ProjectSaveAs.h"
#include "delivery/CompilePasses.h"
#include "delivery/forms/Form_LogErros.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/RibbonAction.h"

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
    {
        // Copying a large project's pictures takes a while: the busy
        // pointer shows until it is done; what went wrong is told after.
        const BusyCursor busy;
        SalvaJanelas();
        // The references are written resolved; what cannot be resolved goes
        // to the verification window's list.
        const TMenu_Geral resolved =
            ResolveReferences(Project().scenes, Project().sounds, MenuR(), m_peers.LogErros.data());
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
