#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

class QIODevice;

// Reads a device file "screen.xml" back into menus: each "MENU" under
// "MENUS" appends a menu, each "JANELA" in it a screen, each object element
// an object of its kind with the fields the device file carries (a colour
// joined again from its three attributes), and each "ACOES" of a push button
// or feedback button an action. Unknown elements are skipped.
//
// The menus are emptied first. False with a Portuguese message when the file
// cannot be opened, is not well-formed XML or holds a malformed number; the
// menus are then partly filled.
bool ReadScreenXml(const QString &path, TMenu_Geral &menus, QString *error = nullptr);
bool ReadScreenXml(QIODevice *device, TMenu_Geral &menus, QString *error = nullptr);
