#pragma once

#include "core/model/ProjectModel.h"
#include "delivery/CompileProblems.h"

#include <QString>
#include <QStringList>

#include <functional>

struct CompileOptions {
    // Set when the main window's "Usar Compactação" is down: packs the
    // written device file as a saved project file is packed. Returns false
    // with a message when the pack failed.
    std::function<bool(const QString &deviceFile, QString *error)> packDeviceFile;
    // Set when the output folder was emptied just before this write
    // (PrepareOutputFolder): no picture or sound is compared with a copy
    // that cannot be there (ScreenXmlWriter::setOutputEmptied).
    // CompileProject sets it itself.
    bool outputEmptied = false;
};

struct CompileResult {
    bool ok = false;
    QString error;            // why the run stopped, when it did
    bool deviceFileWritten = false; // the device file was written (a later pack may still fail)
    TMenu_Geral menus;        // the device model: what the simulator runs
    QStringList compiledImageNames; // pictures and sounds copied, in writing order
};

// The project's menus named and with their predefined commands and
// monitoring items expanded: what the verification window compiles, and
// what every delivery resolves and writes.
TMenu_Geral ExpandedProjectMenus(const ProjectModel &model);

// Resolves the references of an expanded copy against the project's scenes
// and sounds (a sound action names the file its sound plays, see
// LibrarySoundFile) and writes the device file (folders.ScreenXmlFile) with its
// pictures and sounds, then packs it when asked. Problems go to the sink,
// which may be null. The result carries the device model even when the
// write failed.
CompileResult WriteDeviceModel(const ProjectModel &model, const TMenu_Geral &expanded, const ProjectFolders &folders,
                               const TModulosFeedBackGeral &feedbackTable, const CompileOptions &options,
                               ProblemSink *sink);

// Compile only: name, expand and resolve a copy of the project's menus,
// empty the output folder and write the device file. Asks nothing, closes
// nothing and never changes the model.
CompileResult CompileProject(const ProjectModel &model, const ProjectFolders &folders,
                             const TModulosFeedBackGeral &feedbackTable, const CompileOptions &options,
                             ProblemSink *sink);
