/*
 * Helpers shared by the device links. SplitDevicePath breaks a device path into parts and refuses
 * any part that could lead outside the folders it names. DeviceFolderOf gives the folder that
 * holds a path. ContentOfLocalFile measures a file of this computer by its size and SHA-256.
 */
#include "delivery/DeviceLink.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace {

const QRegularExpression &separators()
{
    static const QRegularExpression both(QStringLiteral("[\\\\/]"));
    return both;
}

} // namespace

bool SplitDevicePath(const QString &devicePath, QStringList *parts)
{
    // Both separators split the path, and empty parts are dropped, so "\a\\b/" gives "a" and "b".
    QStringList result = devicePath.split(separators(), Qt::SkipEmptyParts);
    for (const QString &part : result) {
        // A part holding a colon is refused along with "." and "..". The caller's list is then
        // emptied, so it never keeps parts from an earlier call.
        if (part == QStringLiteral("..") || part == QStringLiteral(".") || part.contains(QLatin1Char(':'))) {
            if (parts)
                parts->clear();
            return false;
        }
    }
    if (parts)
        *parts = result;
    return true;
}

QString DeviceFolderOf(const QString &devicePath)
{
    const qsizetype cut = devicePath.lastIndexOf(separators());
    // "\Program Files\x" is cut at the last "\" and gives "\Program Files". "\screen.xml" (cut 0)
    // and "screen.xml" (cut -1) both give "\".
    return cut > 0 ? devicePath.left(cut) : QStringLiteral("\\");
}

FileContent ContentOfLocalFile(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A failed open, a failed read or an error left on the file gives the default content, size
    // -1, which is not known.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file) || file.error() != QFileDevice::NoError)
        return {};
    return {file.size(), hash.result()};
}
