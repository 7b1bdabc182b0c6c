#pragma once

#include <QString>

// Where writes really land. A path is only text: a link on its way (a folder
// or the file itself) may lead anywhere, and ".." after a link climbs from
// where the link leads, not from where it lies. These follow the links the
// way the system does before anything is read, written or deleted.

// The real place a path names: every part that exists is followed (links
// included, one after another as the system does), and the parts that do not
// exist yet are added to that. Empty when the path is empty or a link on the
// way leads nowhere or loops: where a write through it lands cannot be told.
QString ResolvedPath(const QString &path);

// Whether path lies below folder, both real places already (no link, no
// "." or ".." parts): below, never the folder itself.
bool IsBelowFolder(const QString &path, const QString &folder);

// Whether path, followed as ResolvedPath follows it, lies inside folder's
// real place (the folder itself does not count). False when either cannot
// be resolved.
bool IsInsideFolder(const QString &path, const QString &folder);

// Whether path is folder itself or lies inside it, both followed as above.
bool IsFolderOrInside(const QString &path, const QString &folder);
