#pragma once

#include "core/util/FileRoutines.h" // CopyProjectFile

#include <QString>
#include <QStringList>

// Where "Salvar Como..." puts the project for the name the user chose: the
// name gets ".zif" unless it has it (in any case), and a folder named like
// the file without its extension goes between, so D:/Obras/Casa becomes
// D:/Obras/Casa/Casa.zif and D:/Obras/Casa.ZIF becomes D:/Obras/Casa/Casa.ZIF.
QString SaveAsTarget(const QString &chosen);

// What "Salvar Como..." into a place would write over: asked before, since
// the folder may hold another project.
struct SaveAsReplacement {
    QString folder;            // the new project's folder, with its trailing '/'
    QStringList otherProjects; // project files there (file names) other than the open project's own
    int replacedFiles = 0;     // files there it would write over, holding other content than it writes

    bool asks() const { return !otherProjects.isEmpty() || replacedFiles > 0; }
};
