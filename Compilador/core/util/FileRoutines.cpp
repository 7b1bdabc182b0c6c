#include "core/util/FileRoutines.h"

#include <QDir>
#include <QFileInfo>

bool EnsureDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkdir(path);
}
