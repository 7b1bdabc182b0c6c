#pragma once

#include <QObject>
#include <QString>

class QDialog;

// What the start dialog asks of the window that opens it: the dialog opens
// or creates the project through these calls and knows nothing more of the
// main window (it reaches them with qobject_cast).
class StartDialogHost {
public:
    // The chooser filter of "Abrir Projeto": project files, zipped ones, or both.
    static const QString OpenDialogFilter;

    virtual ~StartDialogHost() = default;

    // Shows a dialog modally through the host's runner (tests drive it).
    virtual int RunModal(QDialog &dialog) = 0;
    // Reads the project file and makes it the open project; on a refused
    // file the user is told why and the open project stays.
    virtual bool OpenProject(const QString &path) = 0;
    // Restores a zipped project; the restored project file, or empty text.
    virtual QString UnpackZippedProject(const QString &archive) = 0;
    virtual void SetProjectFolders(const QString &path) = 0;
    // Whether "Usar Compactação" is down: the chooser then offers zipped projects first.
    virtual bool ZippedProjectsChosen() const = 0;
};

#define StartDialogHost_iid "br.com.zentavo.ZentScreen.StartDialogHost"
Q_DECLARE_INTERFACE(StartDialogHost, StartDialogHost_iid)
