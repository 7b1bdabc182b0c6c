#pragma once

class QApplication;
class QIcon;
class QString;

// What the program looks and speaks like before its first window: Qt's own
// texts (file dialogs, standard buttons) in Portuguese, the icon theme of the
// ribbon's pictures and the program's icon on its windows.
void InstallProgramLook(QApplication &app);

// The program's own icon (a touch panel showing a house), in every size it
// is drawn in; the desktop entry of an installation shows the same.
QIcon ProgramIcon();

// Loads Qt's Portuguese translations from the folder; false when none is
// there (Qt's texts then stay in English).
bool InstallQtTranslations(QApplication &app, const QString &folder);
