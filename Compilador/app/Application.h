#pragma once

#include <QString>

// Colour-scheme code used when none is stored ("Blue").
constexpr int DefaultColorScheme = 15647140;

// Decides where the run's settings live (the settings file, or memory when
// the file cannot be read), makes sure the program's settings tree exists
// and reads the colour-scheme code from it; a stored value that is not an
// integer gives the default.
int ReadStartupColorScheme(const QString &programPath);

// Program entry: settings tree, colour scheme, windows in their order,
// message loop.
int RunZentScreen(int argc, char *argv[]);
