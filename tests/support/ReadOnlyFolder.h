#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zenttest {

// A folder nothing may be written in: while it lives, the folder is
// read-only, and so it is for this thread even when the tests run as the
// administrator (who writes anywhere otherwise): the thread sets aside its
// right to pass over permissions, and takes it back at the end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
        , m_saved(QFile::permissions(folder))
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        if (::geteuid() == 0 && ::syscall(SYS_capget, &m_header, m_caps) == 0) {
            __user_cap_data_struct limited[2] = {m_caps[0], m_caps[1]};
            for (const int cap : {CAP_DAC_OVERRIDE, CAP_FOWNER})
                limited[cap / 32].effective &= ~(1u << (cap % 32));
            m_limited = ::syscall(SYS_capset, &m_header, limited) == 0;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_limited)
            ::syscall(SYS_capset, &m_header, m_caps);
        QFile::setPermissions(m_folder, m_saved);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // Whether writing in the folder is really refused on this machine.
    bool holds() const
    {
        QFile probe(m_folder + QStringLiteral("/.probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString m_folder;
    QFileDevice::Permissions m_saved;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[2]{};
    bool m_limited = false;
};

} // namespace zenttest
