/*
 * Holds what the screen editors share: the project session, the message and file seams, the active
 * and home registers, the open screen editors, the design tools and hooks for opening editors and
 * running dialogs. Project access and modification go straight through the session.
 * setActiveRegister switches registers and emits activeRegisterChanged, and releaseActiveRegister
 * falls back to the home register. addEditor and removeEditor keep the list of open editors and
 * emit editorOpened and editorClosed for each actual change.
 */
#include "editors/forms/EditingContext.h"

#include "core/project/ProjectSession.h"
#include "core/util/ReplaceSeam.h"
#include "designer/forms/DsnInspector.h"
#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnMlRegister.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/forms/Form_Template.h"
#include "platform/widgets/FileChooser.h"

const QString EditingContext::QuestionCaption = QStringLiteral("ZentVantix Screen");

// Messages are wrapped with WithQuestionMark here and again in setMessageService, so both paths
// give the same behaviour.
EditingContext::EditingContext(ProjectSession &session, std::shared_ptr<MessageService> messages,
                               std::shared_ptr<FileChooser> files, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_pickLists(&session)
    , m_messages(WithQuestionMark(std::move(messages)))
    , m_files(std::move(files))
{
}

ProjectModel &EditingContext::project() const
{
    return m_session.model();
}

const ProjectFolders &EditingContext::folders() const
{
    return m_session.folders();
}

void EditingContext::markProjectModified()
{
    m_session.markProjectModified();
}

void EditingContext::setMessageService(std::shared_ptr<MessageService> service)
{
    // Whatever answers, the program counts a question as open until it has.
    ReplaceSeam(m_messages, WithQuestionMark(std::move(service)));
}

void EditingContext::setFileChooser(std::shared_ptr<FileChooser> chooser)
{
    ReplaceSeam(m_files, std::move(chooser));
}

MessageService::Result EditingContext::askUser(const QString &text)
{
    // Any answer other than Yes, No or Cancel comes back as NoResult.
    const int answer = m_messages->ask(QuestionCaption, text, MessageService::Buttons::YesNoCancel,
                                       MessageService::Icon::Information);
    switch (answer) {
    case MessageService::Yes:
    case MessageService::No:
    case MessageService::Cancel:
        return MessageService::Result(answer);
    default:
        return MessageService::NoResult;
    }
}

TDsnRegister *EditingContext::activeRegister() const
{
    return m_activeRegister;
}

void EditingContext::setActiveRegister(TDsnRegister *next)
{
    if (next == m_activeRegister) {
        // Switched on again only when something switched it off; an active
        // register is left alone, so nothing on its stage repaints.
        if (next && !next->Active())
            next->SetActive(true);
        return;
    }
    // The switch is made only for a different register, and the signal carries the new one.
    TDsnRegister::SwitchActive(m_activeRegister, next);
    emit activeRegisterChanged(next);
}

void EditingContext::setHomeRegister(TDsnRegister *reg)
{
    m_homeRegister = reg;
}

void EditingContext::releaseActiveRegister(TDsnRegister *reg)
{
    // Only the active register can be released; releasing the home register itself leaves no
    // register active instead of reactivating it.
    if (reg && m_activeRegister == reg)
        setActiveRegister(m_homeRegister != reg ? m_homeRegister.data() : nullptr);
}

TFormPocket *EditingContext::screenEditor(int screenId) const
{
    for (TFormPocket *editor : m_openScreens) {
        if (editor->ScreenId() == screenId)
            return editor;
    }
    return nullptr;
}

void EditingContext::addEditor(TFormPocket *editor)
{
    // Null and already-listed editors are ignored, so each editor is opened once.
    if (!editor || m_openScreens.contains(editor))
        return;
    m_openScreens.append(editor);
    emit editorOpened(editor);
}

void EditingContext::removeEditor(TFormPocket *editor)
{
    if (m_openScreens.removeAll(editor) > 0)
        emit editorClosed(editor);
}

void EditingContext::removeAllEditors()
{
    // Editors are closed last to first, one editorClosed signal each.
    while (!m_openScreens.isEmpty())
        emit editorClosed(m_openScreens.takeLast());
}

void EditingContext::activateEditor(TFormPocket *editor)
{
    if (editor)
        setActiveRegister(editor->Register());
}

TFormPocket *EditingContext::openScreenEditor(int menuIndex, int screenIndex, int screenId)
{
    // Gives null when no opener hook is set.
    return m_openScreenEditor ? m_openScreenEditor(menuIndex, screenIndex, screenId) : nullptr;
}

void EditingContext::setDesignTools(TDsnInspector *inspector, TCustomCmpPlt *palette, QAbstractButton *arrow)
{
    m_inspector = inspector;
    m_palette = palette;
    m_paletteArrow = arrow;
}

TFormTemplate *EditingContext::templateWindow() const
{
    return m_templateWindow;
}

void EditingContext::setTemplateWindow(TFormTemplate *window)
{
    m_templateWindow = window;
}

int EditingContext::runModal(QDialog &dialog)
{
    // A modal-runner hook, when set, replaces exec.
    return m_modalRunner ? m_modalRunner(dialog) : dialog.exec();
}
