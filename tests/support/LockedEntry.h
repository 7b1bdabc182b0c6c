#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zenttest {

// A file or folder the file system locks against change while this lives,
// as chattr sets it: immutable (+i: neither renamed, removed nor written) or
// append-only (+a: a folder takes new entries, and none is renamed or
// removed). Setting the mark takes the administrator; where it cannot be set
// (another user, a file system without such marks) locked() is false and the
// test skips. The mark comes off when this ends, also when the test failed.
class LockedEntry {
public:
    enum class Lock { Immutable, AppendOnly };

    LockedEntry(const QString &path, Lock lock)
        : m_path(path), m_flag(lock == Lock::Immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL)
    {
        m_locked = change(true);
    }
    ~LockedEntry() { unlock(); }
    LockedEntry(const LockedEntry &) = delete;
    LockedEntry &operator=(const LockedEntry &) = delete;

    bool locked() const { return m_locked; }
    void unlock()
    {
        if (m_locked)
            change(false);
        m_locked = false;
    }

private:
    bool change(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | m_flag) : (flags & ~m_flag);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    int m_flag;
    bool m_locked = false;
};

} // namespace zenttest
