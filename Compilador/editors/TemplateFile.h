#pragma once

#include "editors/TemplateScreen.h"

#include <QString>

// Where a template file keeps its pictures: beside the file, in the folder
// "Images_" + the file's base name, one subfolder per resolution key and
// below it one per template name. Names taken from a file never leave that
// folder: a name that is not one plain path piece gets no folder.
namespace TemplatePictures {

// Folder of the library file + "Images_" + its base name (the first
// non-empty piece of the file name split at ".") + "/".
QString PictureRoot(const QString &libraryPath);

// True when name can stand as one file or folder name below the picture
// root: not empty, not "." or "..", no separator, no drive or NUL.
bool IsPlainName(const QString &name);

// Picture root + key + "/" + nome + "/"; empty when key or nome is no plain
// name.
QString TemplateFolder(const QString &libraryPath, const QString &key, const QString &nome);

} // namespace TemplatePictures

// Reading and writing the template file. Both return an empty text on
// success, else a Portuguese sentence saying what went wrong (without the
// file's name).
namespace TemplateFile {

// Builds the whole document first and replaces the file in one step at the
// end; creates the picture folders and writes the pictures of the library's
// current template on the way.
QString Write(const TipoTemplate &library, const QString &path);

// Fills resolutions (which must be empty) from the file; on failure it holds
// a partial result that the caller drops.
QString Read(const QString &path, TResolucaoList &resolutions);

} // namespace TemplateFile
