#pragma once

#include <QString>

#include <functional>

// How the project commands pack and restore the zipped project. Either
// function may be left empty: the headless one of ZippedProjectArchiver()
// takes its place. The main window puts in functions that run the progress
// window; those tell the user about a failure themselves and leave the
// error text empty.
struct ProjectArchiver {
    // Packs the project file with its pictures and sounds; false when the
    // archive was not written whole.
    std::function<bool(const QString &projectFile, QString *error)> pack;
    // Restores a zipped project; the restored project file, or empty text
    // when none could be restored.
    std::function<QString(const QString &archive, QString *error)> unpack;
};

// Packs and restores with ZippedProject directly, without any window.
// tempBase, when given, is where unpacks extract (else the user's temp folder).
ProjectArchiver ZippedProjectArchiver(const QString &tempBase = {});
