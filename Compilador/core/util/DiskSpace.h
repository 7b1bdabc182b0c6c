#pragma once

#include <QString>
#include <QtGlobal>

// What a disk holds and how much of it the program may still fill.
struct DiskSpace {
    QString folder;      // the folder measured: the given one or the nearest that exists above it
    quint64 device = 0;  // tells two disks apart
    qint64 available = 0; // bytes an ordinary program may still write
    qint64 size = 0;      // the whole disk
    qint64 blockSize = 4096;
};

// Measures the disk a folder (or a file not made yet) lies on: the nearest
// existing folder on its way is asked. False, with the system's reason in
// Portuguese, when it cannot be measured.
bool MeasureDiskSpace(const QString &path, DiskSpace *space, QString *error);

// What a job that writes many files leaves free on a disk so that the disk
// stays usable afterwards, for this program's next save and every other
// program's: a fixed 32 MiB, that a small card or a nearly full system disk
// still needs for its own bookkeeping, plus 2% of the disk (at most 2 GiB),
// as a large disk's other users write in proportion to it.
qint64 KeptFreeSpace(const DiskSpace &space);

// Bytes a file of that size takes on the disk: rounded up to whole blocks,
// and a block for an empty one (its entry in the folder).
qint64 SpaceTaken(const DiskSpace &space, qint64 fileSize);

// A size for the user, in Portuguese units ("2,0 GB", "512 KB").
QString DiskSizeText(qint64 bytes);
