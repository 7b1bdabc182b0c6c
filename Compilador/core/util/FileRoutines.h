#pragma once

#include <QString>

// True when the folder exists or could be created (one level: the parent must
// exist).
bool EnsureDirectory(const QString &path);
