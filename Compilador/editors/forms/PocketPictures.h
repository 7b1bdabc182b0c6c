#pragma once

#include <QString>

// The picture index of a command of the screen editor's ribbon, by its
// path of captions ("Organizar/Controle/Trazer para Frente"); -1 for none.
int PocketCommandPicture(const QString &path);
