#pragma once

#include "platform/widgets/FileChooser.h"

#include <QList>
#include <QStringList>

// Returns scripted paths instead of showing a dialog, and keeps each setup
// it was given. Beyond the script it answers as a cancelled dialog.
class ScriptedFileChooser : public FileChooser {
public:
    QStringList answers;
    QList<FileDialogSetup> setups;

    QString chooseOpenFile(const FileDialogSetup &setup) override { return next(setup); }
    QString chooseSaveFile(const FileDialogSetup &setup) override { return next(setup); }
    QString chooseFolder(const FileDialogSetup &setup) override { return next(setup); }

private:
    QString next(const FileDialogSetup &setup)
    {
        setups.append(setup);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
