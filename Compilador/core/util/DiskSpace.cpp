/*
 * Measures the disk a folder lies on with statvfs and stat, then derives how much to keep free,
 * how much a file really takes and a size text for the user. MeasureDiskSpace fills the DiskSpace
 * that KeptFreeSpace and SpaceTaken read.
 */
#include "core/util/DiskSpace.h"

#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <sys/statvfs.h>

bool MeasureDiskSpace(const QString &path, DiskSpace *space, QString *error)
{
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A folder not made yet will lie on the disk of the nearest one that is.
    while (!QFileInfo(folder).isDir() && folder != QLatin1String("/"))
        folder = QFileInfo(folder).absolutePath();
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs disk {};
    struct stat info {};
    // stat supplies the device number that tells two disks apart; either call failing leaves space
    // untouched.
    if (::statvfs(name.constData(), &disk) != 0 || ::stat(name.constData(), &info) != 0) {
        if (error)
            *error = QStringLiteral("Não foi possível saber o espaço livre em \"%1\": %2.")
                         .arg(QDir::toNativeSeparators(folder), SystemErrorText(errno));
        return false;
    }
    // f_frsize is the unit of the block counts, and f_bsize is used only when it is zero.
    const qint64 block = disk.f_frsize ? qint64(disk.f_frsize) : qint64(disk.f_bsize);
    space->folder = folder;
    space->device = quint64(info.st_dev);
    // The blocks kept for the system's administrator are not counted: the
    // user's other programs cannot write into them.
    space->available = qint64(disk.f_bavail) * block;
    space->size = qint64(disk.f_blocks) * block;
    // The 4096 fallback keeps SpaceTaken from dividing by zero.
    space->blockSize = block > 0 ? block : 4096;
    return true;
}

qint64 KeptFreeSpace(const DiskSpace &space)
{
    constexpr qint64 Fixed = 32LL * 1024 * 1024;
    constexpr qint64 MostInProportion = 2LL * 1024 * 1024 * 1024;
    // A 100 GiB disk keeps 32 MiB plus 2 GiB, and a 10 GiB disk keeps 32 MiB plus about 205 MiB.
    return Fixed + std::min(space.size / 50, MostInProportion);
}

qint64 SpaceTaken(const DiskSpace &space, qint64 fileSize)
{
    const qint64 block = space.blockSize;
    // With 4096-byte blocks, 5000 bytes take 8192; 0 bytes, or a negative size, take 4096.
    return std::max<qint64>(1, (std::max<qint64>(0, fileSize) + block - 1) / block) * block;
}

QString DiskSizeText(qint64 bytes)
{
    // One decimal, counted in steps of 1024 with the KB, MB and GB names.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
