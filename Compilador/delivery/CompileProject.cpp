/*
 * Turns a project into the device model and writes it out: menus are named and expanded, their
 * references resolved against the project's scenes and sounds (problems go to the sink), then
 * ScreenXmlWriter writes the device file with its pictures and sounds, and an optional pack step
 * follows. CompileProject empties the output folder before writing; WriteDeviceModel writes over
 * whatever the folder holds.
 */
#include "delivery/CompileProject.h"

#include "core/files/ProjectSoundCopies.h"
#include "delivery/CompilePasses.h"
#include "delivery/OutputFolder.h"
#include "delivery/ScreenXmlWriter.h"

TMenu_Geral ExpandedProjectMenus(const ProjectModel &model)
{
    // The named copy of the menus is what ExpandClasses expands with the command classes and
    // monitor groups.
    return ExpandClasses(model.commandClasses, model.monitorGroups, NameComponents(model.menus));
}

namespace {

// A sound action of the device model names the file its sound plays, the
// file the device receives beside it; the library's name is only a label.
TMenu_Geral resolveForDevice(const ProjectModel &model, const TMenu_Geral &expanded, const ProjectFolders &folders,
                             ProblemSink *sink)
{
    return ResolveReferences(model.scenes, SoundsByFile(model.sounds, folders.SoundsFolder), expanded, sink);
}

CompileResult writeResolved(const ProjectModel &model, TMenu_Geral resolved, const ProjectFolders &folders,
                            const TModulosFeedBackGeral &feedbackTable, const CompileOptions &options,
                            ProblemSink *sink)
{
    CompileResult result;
    result.menus = std::move(resolved);
    ScreenXmlWriter writer(folders, sink);
    writer.setOutputEmptied(options.outputEmptied);
    const bool written = writer.write(result.menus, feedbackTable, model.ScreenWidth, model.ScreenHeight,
                                      folders.ScreenXmlFile);
    result.compiledImageNames = writer.compiledImageNames();
    // A failed write still returns the resolved menus and the image names the writer gathered,
    // with ok false.
    if (!written) {
        result.error = writer.errorString();
        return result;
    }
    result.deviceFileWritten = true;
    // A failed pack leaves deviceFileWritten true and ok false, the pack's message in error.
    if (options.packDeviceFile && !options.packDeviceFile(folders.ScreenXmlFile, &result.error))
        return result;
    result.ok = true;
    return result;
}

} // namespace

CompileResult WriteDeviceModel(const ProjectModel &model, const TMenu_Geral &expanded, const ProjectFolders &folders,
                               const TModulosFeedBackGeral &feedbackTable, const CompileOptions &options,
                               ProblemSink *sink)
{
    return writeResolved(model, resolveForDevice(model, expanded, folders, sink), folders, feedbackTable, options,
                         sink);
}

CompileResult CompileProject(const ProjectModel &model, const ProjectFolders &folders,
                             const TModulosFeedBackGeral &feedbackTable, const CompileOptions &options,
                             ProblemSink *sink)
{
    TMenu_Geral resolved = resolveForDevice(model, ExpandedProjectMenus(model), folders, sink);
    CompileResult result;
    // When the folder cannot be prepared nothing is written, yet the resolved menus still go back
    // with the error.
    if (!PrepareOutputFolder(folders, &result.error)) {
        result.menus = std::move(resolved);
        return result;
    }
    // A copy keeps the caller's options unchanged; the folder was just emptied, so the writer
    // compares nothing with old copies.
    CompileOptions intoEmptied = options;
    intoEmptied.outputEmptied = true;
    return writeResolved(model, std::move(resolved), folders, feedbackTable, intoEmptied, sink);
}
