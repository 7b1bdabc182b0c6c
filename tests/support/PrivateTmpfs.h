#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zenttest {

// A small real file system that fills up as a user's disk does: a tmpfs of
// the bytes given, mounted at a folder while this lives. The mount is made
// in a mount namespace of the test's own (its main thread, where the
// program's files are written), so no other process sees it and a test
// that dies leaves no mount behind. mounted() is false where the system
// refuses (no root, no namespaces): the test then skips. A file-size limit
// (FileSizeLimit) stops one file; this stops every file, as a full disk
// does, also the temporary files written beside.
class PrivateTmpfs {
public:
    PrivateTmpfs(const QString &folder, qint64 bytes) : m_root(folder)
    {
        if (!QDir().mkpath(folder) || !enterPrivateNamespace())
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData())
                    == 0;
    }
    ~PrivateTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_root).constData(), MNT_DETACH);
    }
    PrivateTmpfs(const PrivateTmpfs &) = delete;
    PrivateTmpfs &operator=(const PrivateTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    QString root() const { return m_root; }

    // The bytes a new file may still take.
    qint64 freeBytes() const
    {
        struct statvfs info {};
        if (::statvfs(QFile::encodeName(m_root).constData(), &info) != 0)
            return -1;
        return qint64(info.f_bavail) * qint64(info.f_frsize);
    }

    // Fills the disk with a file of its own (".filler" in the root) until no
    // more than `left` bytes are free; false when it could not.
    bool fillLeaving(qint64 left)
    {
        const int fd = ::open(QFile::encodeName(m_root + QStringLiteral("/.filler")).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        bool written = true;
        while (written && freeBytes() > left)
            written = ::write(fd, block.constData(), size_t(block.size())) == block.size();
        ::close(fd);
        return freeBytes() <= left;
    }

    // Gives back the room the filler took.
    void removeFiller() { QFile::remove(m_root + QStringLiteral("/.filler")); }

private:
    // Once per process: the test's main thread leaves the system's mount
    // namespace for one of its own, where mounts are not passed on.
    static bool enterPrivateNamespace()
    {
        static const bool entered = ::unshare(CLONE_NEWNS) == 0
                                    && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return entered;
    }

    QString m_root;
    bool m_mounted = false;
};

} // namespace zenttest
