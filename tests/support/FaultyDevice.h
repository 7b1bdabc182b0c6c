#pragma once

#include "delivery/FolderDeviceLink.h"

namespace zenttest {

// A device that refuses one kind of operation from its n-th call on (or
// only at the n-th): a full card, a file that cannot be replaced or
// removed, a folder that cannot be made durable.
class FaultyDevice : public FolderDeviceLink {
public:
    enum class Fault { Copy, Rename, Sync, Remove };

    FaultyDevice(const QString &root, Fault fault, int at, bool onward)
        : FolderDeviceLink(root), m_fault(fault), m_at(at), m_onward(onward)
    {
    }
    bool failed() const { return m_failed; }

    bool copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error) override
    {
        if (refuses(Fault::Copy))
            return refused(error, QStringLiteral("não há espaço livre no disco"));
        return FolderDeviceLink::copyFileToDevice(localFile, devicePath, error);
    }
    bool renameFile(const QString &from, const QString &to, QString *error) override
    {
        if (refuses(Fault::Rename))
            return refused(error, QStringLiteral("renomear recusado"));
        return FolderDeviceLink::renameFile(from, to, error);
    }
    bool syncFolder(const QString &devicePath, QString *error) override
    {
        if (refuses(Fault::Sync))
            return refused(error, QStringLiteral("sincronizar recusado"));
        return FolderDeviceLink::syncFolder(devicePath, error);
    }
    bool removeFile(const QString &devicePath) override
    {
        if (refuses(Fault::Remove))
            return false;
        return FolderDeviceLink::removeFile(devicePath);
    }

private:
    bool refuses(Fault kind)
    {
        if (kind != m_fault)
            return false;
        ++m_calls;
        const bool refuse = m_onward ? m_calls >= m_at : m_calls == m_at;
        m_failed = m_failed || refuse;
        return refuse;
    }
    static bool refused(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return false;
    }

    Fault m_fault;
    int m_at;
    bool m_onward;
    int m_calls = 0;
    bool m_failed = false;
};

} // namespace zenttest
