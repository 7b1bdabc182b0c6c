#pragma once

#include <QString>

// Names the user types that become folder names (a project is a folder of
// that name). Returns empty text when the name can be used, else a message
// saying why not. Windows' reserved characters are refused too, so a
// project folder can be carried to a Windows machine. An empty name is left
// to the caller, which has its own rule for it.
QString FolderNameProblem(const QString &name);

// Whether a stored file name (a picture or sound of a project) is a plain
// file name that stays inside its folder: not empty, no folder separator,
// not "." or "..", no NUL. Nothing is read or written under any other name.
bool IsPlainFileName(const QString &name);
