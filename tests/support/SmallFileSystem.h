#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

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
