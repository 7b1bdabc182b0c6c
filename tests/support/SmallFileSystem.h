#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zenttest {

// A small file system of its own, a tmpfs of the given size mounted at a
// folder while this lives, so a test sees a disk really fill (a limit on a
// file's size shows one file stopped, not a disk the program and every other
// one share). The mount is made in a mount namespace of this test process's
// own, entered on first use: nothing of it is seen outside, and it goes with
// the process even when the test dies. The thread that makes it (the test's
// main thread) and the threads it starts afterwards see it. mounted() is false
// where the process may not make mounts (not root); the test then skips.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, qint64 bytes)
        : m_root(QDir::cleanPath(folder))
    {
        if (!privateMounts() || !QDir().mkpath(m_root))
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = ::mount("zenttest", QFile::encodeName(m_root).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData())
                    == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_root).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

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
    // Enters a mount namespace of the process's own once, its mounts no
    // longer shared with the system's.
    static bool privateMounts()
    {
        static const bool entered = ::unshare(CLONE_NEWNS) == 0
                                    && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return entered;
    }

    QString m_root;
    bool m_mounted = false;
};

} // namespace zenttest
