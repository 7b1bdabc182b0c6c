#pragma once

#include "core/util/FileRoutines.h" // CopyProjectFile

#include <QString>

// Where "Salvar Como..." puts the project for the name the user chose: the
// name gets ".zif" unless it has it (in any case), and a folder named like
// the file without its extension goes between, so D:/Obras/Casa becomes
// D:/Obras/Casa/Casa.zif and D:/Obras/Casa.ZIF becomes D:/Obras/Casa/Casa.ZIF.
QString SaveAsTarget(const QString &chosen);
