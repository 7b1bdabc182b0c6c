#pragma once

#include <QString>

// Whether the settings file can be read. When it cannot, *message tells the
// user which file, why, and what to do; the program then runs on defaults
// and never writes over that file.
bool SettingsFileReadable(QString *message, const QString &path = QString());
