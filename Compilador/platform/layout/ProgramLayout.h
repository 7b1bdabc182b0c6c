#pragma once

#include <QString>
#include <QStringList>

// Where the program's own files are, found from the folder of the running
// program and never through a folder compiled in: beside the program in the
// build tree; once installed, in the library and data folders of the
// installation (bin/ZentScreen beside lib/.../zentscreen and
// share/zentscreen), wherever it was installed or moved to.

// The folders a module of the program is looked for in, in order: beside
// the program, then the installation's module folder.
QStringList ProgramModuleFolders();

// A file shipped with the program: beside the program when it is there,
// else in the installation's data folder (that path even when the file is
// missing there too, so a message names where it was looked for).
QString ProgramDataFile(const QString &name);
