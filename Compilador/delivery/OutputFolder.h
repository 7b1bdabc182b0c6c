#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

// The compile empties the project's output folder and writes into it, so it
// first makes sure the folders it was given really are the project's own:
// "output/" inside an absolute project folder that is not the file system's
// root, with "Images/", "Sounds/" and "screen.xml" inside it, none of them a
// link to somewhere else. Returns empty text when they are, else why not.
QString OutputFolderProblem(const ProjectFolders &folders);

// Empties the output folder before a compile. The device file "screen.xml"
// goes first of all, whatever else is there (nothing else goes when it
// cannot). Then, when the "Images" folder exists, every other file below the
// output folder goes, subfolders included, and the folders stay; otherwise
// the "Images" folder is created (and nothing else deleted). False with a
// message when the folders are refused, a file could not be deleted or the
// folder could not be created.
bool PrepareOutputFolder(const ProjectFolders &folders, QString *error = nullptr);
