#pragma once

#include "platform/widgets/ShellLauncher.h"

#include <QStringList>

// Keeps every target it is asked to open instead of opening it.
class RecordingShellLauncher : public ShellLauncher {
public:
    QStringList opened;

    bool open(const QString &target) override
    {
        opened.append(target);
        return true;
    }
};
