#pragma once

#include <QString>

// Whether this run keeps its settings in the settings file. False when the
// file could not be read at start-up: the run then keeps the settings a
// first start makes in memory and never writes over that file, and *message
// tells the user which file, why, and what to do.
bool SettingsFileReadable(QString *message);
