#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// What a file dialog starts with: its title, folder, filter and file name.
struct FileDialogSetup {
    QString title;
    QString initialDir;
    // "Description|pattern|Description|pattern"; filterIndex picks the
    // pair shown first, counting from 1.
    QString filter;
    int filterIndex = 1;
    QString defaultSuffix;
    QString fileName;
};

// The "Description|pattern|..." pairs of a filter as the name filters of
// a Qt file dialog ("Description (*.a *.b)").
QStringList NameFiltersFromPairs(const QString &filter);

// Picks files for a window. Tests put in a chooser that answers at once.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's path, or empty text when the user cancelled.
    virtual QString chooseOpenFile(const FileDialogSetup &setup) = 0;
    virtual QString chooseSaveFile(const FileDialogSetup &setup) = 0;
    // The chosen folder (setup.initialDir is where the dialog starts), or
    // empty text when the user cancelled.
    virtual QString chooseFolder(const FileDialogSetup &setup) = 0;
};

// The platform's own file dialogs, modal on top of the window that asks (see
// InvokingWindow; the chooser's own window when none is active).
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget *parent = nullptr);
    QString chooseOpenFile(const FileDialogSetup &setup) override;
    QString chooseSaveFile(const FileDialogSetup &setup) override;
    QString chooseFolder(const FileDialogSetup &setup) override;

private:
    QPointer<QWidget> m_parent;
};
