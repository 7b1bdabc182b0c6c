#pragma once

// The program's settings store as the tests see it: always the one in the
// isolated user folders. Widget-free, for the model's tests too.

#include "core/settings/RegZentavo.h"
#include "platform/registry/RegistryRoutines.h"

#include <QCoreApplication>
#include <QFile>

namespace zenttest {

// The program's own settings, in the isolated user folders.
inline TRegZentavo ProgramSettings()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

// No settings at all, as before the program's first start, kept in their
// file (also after a test that started on an unreadable one).
inline void NoProgramSettings()
{
    QFile::remove(qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
    RegistryOpenForRun();
}

// The settings as the program's first start leaves them.
inline void FreshProgramSettings()
{
    NoProgramSettings();
    ProgramSettings().InitProductKeys(ProductZentScreen);
}

} // namespace zenttest
