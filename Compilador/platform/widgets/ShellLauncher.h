#pragma once

#include <QString>

// Hands a folder, file or web address to the desktop to open, as a user's
// double-click would. Tests put in one that records instead.
class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    // Returns the desktop's answer; callers may ignore it.
    virtual bool open(const QString &target) = 0;
};

class DesktopShellLauncher : public ShellLauncher {
public:
    bool open(const QString &target) override;
};
