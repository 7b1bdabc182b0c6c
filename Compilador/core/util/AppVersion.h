#pragma once

#include <QString>

// The four numbers of a program version.
struct FileVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

// The version of this program, as the build gives it.
FileVersion ProgramVersion();

// Mode 1 gives "major.minor.release", 2 all four numbers, any other mode
// "major.minor"; beta appends "Beta" directly.
QString FormatVersionText(const FileVersion &version, int mode, bool beta);
QString AppVersionText(int mode, bool beta);
