#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

using ClockFunction = std::function<QDateTime()>;

// Name of the dated copy of a file: the file name up to its first ".", the
// date "_yyyyMMdd", the time "_hhmmss" and always ".zif".
QString DatedBackupName(const QString &fileName, const QDateTime &when);

// Copies path into the "backup" folder beside it under its dated name, never
// overwriting (a second backup within the same second is not made). True when
// a copy was made; failures are silent.
bool BackUpArquivo1(const QString &path, const ClockFunction &clock);

// The same dated copy of path, its content taken from another file (where
// the earlier content of path was moved); path itself need not exist.
bool BackUpContentOf(const QString &path, const QString &content, const ClockFunction &clock);

// Creates, one level at a time, the project folder and its "Images", "Sounds",
// "output", "output/Images" and "output/Sounds"; a folder that cannot be made
// is passed over.
void CreateProjectFolders(const QString &projectFile);
