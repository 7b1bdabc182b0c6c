#pragma once

#include "bindings/SessionPickLists.h"
#include "core/model/ProjectModel.h"
#include "designer/forms/DsnInspector.h"
#include "designer/widgets/DsnLinks.h"
#include "platform/widgets/MessageService.h"

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class FileChooser;
class ProjectSession;
class TDsnRegister;
class QDialog;
class TFormPocket;
class TFormTemplate;

// What the screen editors and the windows that work with them share: the
// open project, the question routine and file chooser, the zoom and the
// alignment area, the active design register and the list of open editors.
// The main window owns it; editors and tool windows take it instead of
// reaching into the main window.
class EditingContext : public QObject {
    Q_OBJECT
public:
    static const QString QuestionCaption; // "ZentVantix Screen"

    EditingContext(ProjectSession &session, std::shared_ptr<MessageService> messages,
                   std::shared_ptr<FileChooser> files, QObject *parent = nullptr);

    // ---- the open project
    ProjectSession &session() const { return m_session; }
    ProjectModel &project() const;
    TMenu_Geral &menuW() const { return project().menus; }
    const ProjectFolders &folders() const;
    void markProjectModified();
    // The pick lists of the open project, rebuilt with it.
    const ProjectPickLists &pickLists() const { return m_pickLists.lists(); }

    // ---- seams
    // The questions and notices; while one is asked the program counts a
    // question as open (ProgramActivity), whoever answers it.
    MessageService &messages() const { return *m_messages; }
    std::shared_ptr<MessageService> sharedMessages() const { return m_messages; }
    void setMessageService(std::shared_ptr<MessageService> service);
    FileChooser &files() const { return *m_files; }
    void setFileChooser(std::shared_ptr<FileChooser> chooser);
    // The three-button question under "ZentVantix Screen": Yes, No or Cancel
    // for the button pressed, NoResult for anything else. The box always
    // shows its three buttons, also for a yes/no question.
    MessageService::Result askUser(const QString &text);
    // Set while a command saves every editor without asking.
    bool noPrompt() const { return m_noPrompt; }
    void setNoPrompt(bool on) { m_noPrompt = on; }

    // ---- the editors
    double zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(double factor) { m_zoomFactor = factor; }
    // The area the alignment commands align within (a stage's displayed size).
    QSize alignArea() const { return m_alignArea; }
    void setAlignArea(QSize area) { m_alignArea = area; }
    // The one design register that is switched on, whichever window owns it;
    // null when none is.
    TDsnRegister *activeRegister() const;
    // Switches the active register off and next on (null: none on), the
    // way the windows hand the design focus over.
    void setActiveRegister(TDsnRegister *next);
    // When the register is the active one, hands the design focus back to
    // the home register (or to none); nothing otherwise.
    void releaseActiveRegister(TDsnRegister *reg);
    // The main window's register: it keeps the palette and the inspector
    // live while no editor holds the design focus, as it does at start.
    void setHomeRegister(TDsnRegister *reg);

    // The open screen editors, in the order they were opened.
    const QList<TFormPocket *> &openScreens() const { return m_openScreens; }
    // The first open editor of the screen, or null.
    TFormPocket *screenEditor(int screenId) const;
    // Lists the editor as open; nothing when it is listed already.
    void addEditor(TFormPocket *editor);
    // Takes the editor off the list; nothing when it is not listed.
    void removeEditor(TFormPocket *editor);
    // Takes every editor off the list, last to first.
    void removeAllEditors();
    // Makes the editor's register the active one.
    void activateEditor(TFormPocket *editor);
    // The part of the screen where an editor opens when it fits there (the
    // work area below the main window's ribbon); empty when none is given.
    using AreaRoutine = std::function<QRect()>;
    void setEditorArea(AreaRoutine area) { m_editorArea = std::move(area); }
    QRect editorArea() const { return m_editorArea ? m_editorArea() : QRect(); }
    // The single inspector and component palette that every editor's
    // register links to; null until the main window has made them.
    TDsnInspector *inspector() const { return m_inspector; }
    TCustomCmpPlt *palette() const { return m_palette; }
    QAbstractButton *paletteArrow() const { return m_paletteArrow; }
    void setDesignTools(TDsnInspector *inspector, TCustomCmpPlt *palette, QAbstractButton *arrow);
    // Set by the dispatcher's "ValidaPaste", taken by the editor after its paste.
    bool pasteValidated() const { return m_pasteValidated; }
    void setPasteValidated(bool validated) { m_pasteValidated = validated; }

signals:
    // An editor's "Selecionar imagem para esse menu" and "Selecionar imagem
    // para todo o projeto": the main window gives every screen the picture.
    void backgroundForMenuAsked(int menuIndex, int screenIndex, int screenId);
    void backgroundForProjectAsked(int menuIndex);
    // Another register (or none) became the active one.
    void activeRegisterChanged(TDsnRegister *active);
    // An editor was listed as open, or taken off the list.
    void editorOpened(TFormPocket *editor);
    void editorClosed(TFormPocket *editor);

public:
    // ---- the menu tree
    // Opens (or raises) the editor of the screen at that place with that id;
    // the main window gives the routine, so the tree never reaches it.
    using ScreenEditorOpener = std::function<TFormPocket *(int menuIndex, int screenIndex, int screenId)>;
    void setScreenEditorOpener(ScreenEditorOpener opener) { m_openScreenEditor = std::move(opener); }
    // The editor, or null when there is none to open (or no opener).
    TFormPocket *openScreenEditor(int menuIndex, int screenIndex, int screenId);
    // The template library window the editors' "Templates" command shows;
    // null until the main window has made it.
    TFormTemplate *templateWindow() const;
    void setTemplateWindow(TFormTemplate *window);
    // Shows a dialog modally through the main window's runner (tests drive
    // it); a plain exec when none is given.
    using ModalRunner = std::function<int(QDialog &)>;
    void setModalRunner(ModalRunner runner) { m_modalRunner = std::move(runner); }
    int runModal(QDialog &dialog);
    // The menus were added, renamed or removed: the menu pick list is filled again.
    void fillMenuPickList() { m_pickLists.fillMenuPickList(); }
    // The sound library was stored: the sound pick list is filled again.
    void fillSoundPickList() { m_pickLists.fillSoundPickList(); }

private:
    ProjectSession &m_session;
    SessionPickLists m_pickLists;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    bool m_noPrompt = false;
    double m_zoomFactor = 1.0;
    QSize m_alignArea;
    QPointer<TDsnRegister> m_activeRegister;
    QPointer<TDsnRegister> m_homeRegister;
    QList<TFormPocket *> m_openScreens;
    AreaRoutine m_editorArea;
    ScreenEditorOpener m_openScreenEditor;
    QPointer<TDsnInspector> m_inspector;
    QPointer<TCustomCmpPlt> m_palette;
    QPointer<QAbstractButton> m_paletteArrow;
    bool m_pasteValidated = false;
    QPointer<TFormTemplate> m_templateWindow;
    ModalRunner m_modalRunner;
};
