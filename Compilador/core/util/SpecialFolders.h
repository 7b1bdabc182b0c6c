#pragma once

#include <QString>

// Identifiers of the special folders the program asks for (the numbers the
// Windows shell gives them).
enum SpecialFolderId {
    CsidlPersonal = 5,         // the user's documents
    CsidlAppData = 26,         // the user's application data
    CsidlCommonDocuments = 46, // documents shared by the users: the program's data folders
};

// The special folder with that identifier, with a trailing '/'; created when
// create is true and it is missing. Empty for an identifier not known here or
// when the system gives no such folder.
QString SpecialFolderPath(int csidl, bool create);

QString MyDocumentsFolder();
QString AppDataFolder();
// Base of the program's data folders (Projetos, Imagens, Sounds...). On this
// system the user's documents folder stands for the common one.
QString CommonDocumentsFolder();
