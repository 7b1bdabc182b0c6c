#include "core/util/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

QString SpecialFolderPath(int csidl, bool create)
{
    QStandardPaths::StandardLocation location;
    switch (csidl) {
    case CsidlPersonal:
    case CsidlCommonDocuments:
        location = QStandardPaths::DocumentsLocation;
        break;
    case CsidlAppData:
        location = QStandardPaths::GenericDataLocation;
        break;
    default:
        return QString();
    }
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return QString();
    if (create && !QDir().mkpath(path))
        return QString();
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString MyDocumentsFolder()
{
    return SpecialFolderPath(CsidlPersonal, false);
}

QString AppDataFolder()
{
    return SpecialFolderPath(CsidlAppData, false);
}

QString CommonDocumentsFolder()
{
    return SpecialFolderPath(CsidlCommonDocuments, false);
}
