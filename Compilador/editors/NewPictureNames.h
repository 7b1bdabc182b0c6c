#pragma once

#include "core/model/Types_Zent.h"
#include "core/util/NewFiles.h"

#include <QSet>
#include <QString>

// Names for the pictures the editing commands add to a project's "Images"
// folder. They keep their usual forms; only the number is chosen so that
// the name is free (FreeFileNames): the file of another screen, of the
// project file's other versions on disk or of a backup is never taken, so
// a new picture for one screen changes no other, and the counters go on
// past the names an older version (brought back by "Reverter Backup") did
// not know of.
namespace NewPictureNames {

// Every picture name the screens hold: backgrounds and the controls'
// pictures.
QSet<QString> PictureNamesOf(const TMenu_Geral &menus);

// The names taken in imagesFolder: its entries and the pictures of menus.
FreeFileNames TakenNames(const QString &imagesFolder, const TMenu_Geral &menus);

// "T_" + screen id + ".png" when free, otherwise "T_" + screen id + "_" + n
// + ".png" with the first n from 1 that is.
QString BackgroundPictureName(const FreeFileNames &names, int screenId);

// The first seed from `seed` on whose control picture name (prefix +
// screen id + "_" + object id + "_" + seed + ".png") is free.
int ControlPictureSeed(const FreeFileNames &names, const QString &prefix, int screenId, int objectId, int seed);

} // namespace NewPictureNames
