#pragma once

#include "core/project/ProjectArchiver.h"
#include "core/model/Types_Zent.h"
#include "core/project/ProjectBackup.h"
#include "core/project/ProjectSaveAs.h"

#include <QString>

#include <functional>

class ProjectSession;

// The steps of the project commands (open, save, revert, pack) on the open
// project, without any window: the main window asks its questions, then
// calls these and shows what they report.
//
// Every command returns false with a reason in *error when it stopped. An
// empty reason means there is nothing more to tell: an editor's own question
// was cancelled, or the archiver's window has told the user already.
// A command that stops leaves the open project as it was.
class ProjectController {
public:
    // What the open editors do at the steps of a command. Either may be empty.
    struct EditorHooks {
        // Stores every open editor into the model before a save.
        std::function<void()> store;
        // Closes the editors before another model is taken over; false when
        // one of them must stay open, which stops the command.
        std::function<bool()> release;
    };

    explicit ProjectController(ProjectSession &session);

    ProjectSession &session() const { return m_session; }

    // ---- seams
    void setClock(ClockFunction clock);
    const ClockFunction &clock() const { return m_clock; }
    // Empty functions keep the headless ones.
    void setArchiver(ProjectArchiver archiver);
    void setEditorHooks(EditorHooks hooks) { m_editors = std::move(hooks); }
    // The last step of every open, once the model is taken over (the window
    // chooses the zoom for the device's screen height there).
    void setAfterOpen(std::function<void()> afterOpen) { m_afterOpen = std::move(afterOpen); }

    // ---- single steps
    // Dated copy of path in the "backup" folder beside it; never overwrites.
    bool backUp(const QString &path) const;
    // The same dated copy of path, from the file its earlier content went to.
    bool backUpContentOf(const QString &path, const QString &content) const;
    // The folder the backups of the open project go to (no trailing '/').
    QString backupFolder() const;
    // The setting "ultimo": the project the start dialog offers next time.
    static void recordLastProject(const QString &projectFile);
    bool packProject(const QString &projectFile, QString *error) const;
    QString unpackProject(const QString &archive, QString *error) const;

    // ---- commands
    // Reads the project file into a new model; only when that succeeded and
    // the editors closed is it taken over, the project marked saved and the
    // after-open step run. The project file and its folders stay as they
    // were.
    bool openProject(const QString &path, QString *error);
    // Open with a file the user chose: a zipped project is restored first;
    // then the project file is opened, becomes the project's own file and
    // the last project.
    bool openChosenFile(const QString &file, QString *error);
    // Writes the model as the project file at path; on failure the file on
    // disk is as it was.
    bool saveProject(const QString &path, QString *error);
    // The save command: store the editors, back up the project file as it
    // is, write it, pack it when pack is set, record it as the last project
    // and mark the project saved. A failed step ends the command there, so
    // the project stays marked modified.
    bool saveCurrentProject(bool pack, QString *error);
    // "Salvar Como...": makes the folders of the project file path (with
    // the missing folders above it), copies the pictures and sounds the
    // project uses into them, writes resolvedMenus (the menus with their
    // references resolved) with the rest of the model as the project file
    // laid out as Save As lays it out, and only then makes it the open
    // project, recorded as the last project and marked saved, and packs it
    // when pack is set. The editors are stored by the caller before it
    // resolves the menus. A failure before the move leaves the old project
    // the open one and returns false; a pack that fails after it does not
    // undo the move: true is returned and packFailure gets the reason (empty
    // when the archiver has told the user itself). ProjectSaveAs.cpp.
    // An existing project file at path is backed up first, as a save does.
    bool saveProjectAs(const TMenu_Geral &resolvedMenus, const QString &path, bool pack, QString *error,
                       QString *packFailure = nullptr);
    // What saveProjectAs(resolvedMenus, path) would write over in path's
    // folder: other projects' files there, and the project file, pictures
    // and sounds of other content than it would write. The open project's
    // own files are none of them. Reads only.
    SaveAsReplacement saveAsReplacement(const TMenu_Geral &resolvedMenus, const QString &path) const;
    // Takes over the content of a backup file while the project keeps its
    // own file and folders; the project is then marked modified, since its
    // file still holds what it held before. step runs after each of the
    // three steps (folders, load, last project).
    bool revertToBackup(const QString &file, const std::function<void()> &step, QString *error);

private:
    ProjectSession &m_session;
    ClockFunction m_clock = [] { return QDateTime::currentDateTime(); };
    ProjectArchiver m_archiver;
    EditorHooks m_editors;
    std::function<void()> m_afterOpen;
};
