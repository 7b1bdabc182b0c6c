#pragma once

#include <QLocale>

class QApplication;
class QString;

// The program's language: Portuguese (Brazil).
QLocale ProgramLocale();

// What the program looks and speaks like before its first window: dates and
// numbers in the program's locale, Qt's own texts (file dialogs, standard
// buttons) in Portuguese, the icon theme of the ribbon's pictures and the
// program's icon.
void InstallProgramLook(QApplication &app);

// Loads Qt's Portuguese translations from the folder; false when none is
// there (Qt's texts then stay in English).
bool InstallQtTranslations(QApplication &app, const QString &folder);

class QIcon;

// The program's own icon (a touch panel showing a house), in every size it
// is drawn in; its windows carry it and the desktop entry shows the same.
QIcon ProgramIcon();
