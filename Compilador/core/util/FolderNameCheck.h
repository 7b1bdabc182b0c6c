#pragma once

#include <QString>

// Names the user types that become folder names (a project is a folder of
// that name). Returns empty text when the name can be used, else a message
// saying why not. Windows' reserved characters are refused too, so a
// project folder can be carried to a Windows machine. An empty name is left
// to the caller, which has its own rule for it.
QString FolderNameProblem(const QString &name);
