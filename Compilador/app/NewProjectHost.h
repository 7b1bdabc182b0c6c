#pragma once

#include "core/model/ProjectModel.h"

#include <QObject>
#include <QString>

// What the new-project dialog asks of the window that opens it: the dialog
// builds the project and hands it over through these calls, and knows
// nothing more of the main window (it reaches them with qobject_cast).
class NewProjectHost {
public:
    virtual ~NewProjectHost() = default;

    // The open project, whose settings a new one may start from.
    virtual const ProjectModel &Project() const = 0;
    // Makes the project just created at projectFile the open one; the
    // editors of the old project close first.
    virtual void TakeNewProject(const QString &projectFile, ProjectModel model) = 0;
    // Saves the open project; false when nothing was saved.
    virtual bool SaveProject(const QString &path) = 0;
};

#define NewProjectHost_iid "br.com.zentavo.ZentScreen.NewProjectHost"
Q_DECLARE_INTERFACE(NewProjectHost, NewProjectHost_iid)
