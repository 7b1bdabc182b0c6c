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
    ProjectSession &Session() const { return m_session; }
    ProjectModel &Project() const;
    TMenu_Geral &MenuW() const { return Project().menus; }
    const ProjectFolders &Folders() const;
    void MarkProjectModified();
    // The pick lists of the open project, rebuilt with it.
    const ProjectPickLists &PickLists() const { return m_pickLists.Lists(); }

    // ---- seams
    MessageService &Messages() const { return *m_messages; }
    std::shared_ptr<MessageService> SharedMessages() const { return m_messages; }
    void SetMessageService(std::shared_ptr<MessageService> service);
    FileChooser &Files() const { return *m_files; }
    void SetFileChooser(std::shared_ptr<FileChooser> chooser);
    // The three-button question under "ZentVantix Screen": 6, 7 or 2 for the
    // button pressed, 0 for anything else. The box always shows its three
    // buttons, also for a yes/no question.
    int AskUser(const QString &text);
    // Set while a command saves every editor without asking.
    bool NoPrompt() const { return m_noPrompt; }
    void SetNoPrompt(bool on) { m_noPrompt = on; }

    // ---- the editors
    double ZoomFactor() const { return m_zoomFactor; }
    void SetZoomFactor(double factor) { m_zoomFactor = factor; }
    // The area the alignment commands align within (a stage's displayed size).
    QSize AlignArea() const { return m_alignArea; }
    void SetAlignArea(QSize area) { m_alignArea = area; }
    // The one design register that is switched on, whichever window owns it.
    QPointer<TDsnRegister> &ActiveRegister() { return m_activeRegister; }
    QList<TFormPocket *> &OpenScreens() { return m_openScreens; }
    const QList<TFormPocket *> &OpenScreens() const { return m_openScreens; }
    // The part of the screen where an editor opens when it fits there (the
    // work area below the main window's ribbon); empty when none is given.
    using AreaRoutine = std::function<QRect()>;
    void SetEditorArea(AreaRoutine area) { m_editorArea = std::move(area); }
    QRect EditorArea() const { return m_editorArea ? m_editorArea() : QRect(); }
    // The single inspector and component palette that every editor's
    // register links to; null until the main window has made them.
    TDsnInspector *Inspector() const { return m_inspector; }
    TCustomCmpPlt *Palette() const { return m_palette; }
    QAbstractButton *PaletteArrow() const { return m_paletteArrow; }
    void SetDesignTools(TDsnInspector *inspector, TCustomCmpPlt *palette, QAbstractButton *arrow);
    // Set by the dispatcher's "ValidaPaste", taken by the editor after its paste.
    bool PasteValidated() const { return m_pasteValidated; }
    void SetPasteValidated(bool validated) { m_pasteValidated = validated; }

signals:
    // An editor's "Selecionar imagem para esse menu" and "Selecionar imagem
    // para todo o projeto": the main window gives every screen the picture.
    void BackgroundForMenuAsked(int menuIndex, int screenIndex, int screenId);
    void BackgroundForProjectAsked(int menuIndex);

public:
    // ---- the menu tree
    // Opens (or raises) the editor of the screen at that place with that id;
    // the main window gives the routine, so the tree never reaches it.
    using ScreenEditorOpener = std::function<TFormPocket *(int menuIndex, int screenIndex, int screenId)>;
    void SetScreenEditorOpener(ScreenEditorOpener opener) { m_openScreenEditor = std::move(opener); }
    // The editor, or null when there is none to open (or no opener).
    TFormPocket *OpenScreenEditor(int menuIndex, int screenIndex, int screenId);
    // The template library window the editors' "Templates" command shows;
    // null until the main window has made it.
    TFormTemplate *TemplateWindow() const;
    void SetTemplateWindow(TFormTemplate *window);
    // Shows a dialog modally through the main window's runner (tests drive
    // it); a plain exec when none is given.
    using ModalRunner = std::function<int(QDialog &)>;
    void SetModalRunner(ModalRunner runner) { m_modalRunner = std::move(runner); }
    int RunModal(QDialog &dialog);
    // The menus were added, renamed or removed: the menu pick list is filled again.
    void FillMenuPickList() { m_pickLists.FillMenuPickList(); }
    // The sound library was stored: the sound pick list is filled again.
    void FillSoundPickList() { m_pickLists.FillSoundPickList(); }

private:
    ProjectSession &m_session;
    SessionPickLists m_pickLists;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<FileChooser> m_files;
    bool m_noPrompt = false;
    double m_zoomFactor = 1.0;
    QSize m_alignArea;
    QPointer<TDsnRegister> m_activeRegister;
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
