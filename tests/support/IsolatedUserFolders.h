#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zenttest {

// Points HOME, the XDG folders and the settings file at a fresh temporary
// folder for as long as it lives, and leaves out the desktop session's
// settings for Qt programs (scaling, font resolution, style), so no test
// reads or writes the real user's settings or documents.
class IsolatedUserFolders {
public:
    IsolatedUserFolders();
    ~IsolatedUserFolders();
    IsolatedUserFolders(const IsolatedUserFolders &) = delete;
    IsolatedUserFolders &operator=(const IsolatedUserFolders &) = delete;

    QString home() const { return m_dir.path(); }
    QString documents() const;
    QString registryFile() const;

private:
    QTemporaryDir m_dir;
};

} // namespace zenttest
