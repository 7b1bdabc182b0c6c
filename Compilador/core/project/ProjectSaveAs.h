#pragma once

#include <QString>

// Where "Salvar Como..." puts the project for the name the user chose: the
// name gets ".zif" unless it has it (in any case), and a folder named like
// the file without its extension goes between, so D:/Obras/Casa becomes
// D:/Obras/Casa/Casa.zif and D:/Obras/Casa.ZIF becomes D:/Obras/Casa/Casa.ZIF.
QString SaveAsTarget(const QString &chosen);

// Copies source to target, replacing target in one step so a failed copy
// never leaves a half file. Nothing is copied, and true returned, when both
// name the same file. False with a message naming the file otherwise.
bool CopyProjectFile(const QString &source, const QString &target, QString *error);
