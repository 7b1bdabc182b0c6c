#include "platform/layout/ProgramLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString fromProgram(const QString &path)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + path);
}

} // namespace

QStringList ProgramModuleFolders()
{
    return {QCoreApplication::applicationDirPath(), fromProgram(QStringLiteral(ZENT_MODULE_DIR_FROM_PROGRAM))};
}

QString ProgramDataFile(const QString &name)
{
    const QString beside = fromProgram(name);
    if (QFileInfo::exists(beside))
        return beside;
    return fromProgram(QStringLiteral(ZENT_DATA_DIR_FROM_PROGRAM) + QLatin1Char('/') + name);
}
