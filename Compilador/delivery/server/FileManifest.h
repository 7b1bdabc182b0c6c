#pragma once

#include "core/model/Types_Zent.h"
#include "delivery/server/ServerAddress.h"

#include <QString>
#include <QStringList>

// The file manifest "arquivos.xml" that tells the phone applications which
// files make up a compiled project and where to fetch each one.
inline const QString FileManifestName = QStringLiteral("arquivos.xml");

// Adds name to the list unless an equal name (exact, case-sensitive) is
// there already; true when it was there.
bool AddUniqueName(QStringList &list, const QString &name);

// The distinct picture and sound names of a device model, each in order of
// first occurrence. Per screen: the background, then each push button's
// picture and the sounds of its actions, each slider's thumb, each feedback
// button's on and off pictures and the sounds of its actions. Empty names
// are left out.
struct ManifestNames {
    QStringList pictures;
    QStringList sounds;
};
ManifestNames CollectManifestNames(const TMenu_Geral &menus);

// Writes the manifest to path, whole or not at all, replacing any old file
// or link of that name (a link is not followed): "screen.xml", the pictures
// below urls.ImagesUrl and the sounds below urls.SoundsUrl. False with a
// message when the file cannot be written.
bool WriteFileList(const TMenu_Geral &menus, const ServerUrls &urls, const QString &path, QString *error = nullptr);

// What a server start does before it listens, the part that grows with the
// project: reads the device file into menus (emptied first) and writes the
// manifest beside it, "arquivos.xml" in the device file's folder. Touches
// nothing else, so it may run on any thread. False with the message of the
// step that failed; the manifest is not written when the device file cannot
// be read.
bool PrepareServedFolder(const QString &deviceFile, const ServerUrls &urls, TMenu_Geral &menus,
                         QString *error = nullptr);
