/*
 * Derives every path of a project from its file's folder, and empties or resets a project model.
 * ResetProjectModel clears the content through ClearProjectContent first, then restarts the screen
 * seed and adds the starting menu and screen.
 */
#include "core/model/ProjectModel.h"

#include <QDir>
#include <QFileInfo>

ProjectFolders ProjectFolders::forProjectFile(const QString &projectFile)
{
    ProjectFolders f;
    f.ProjectFile = projectFile;
    QString folder = QFileInfo(projectFile).absolutePath();
    // The check adds a separator only when one is missing, so a path already ending in one gets no
    // doubled slash; every folder below is plain concatenation onto this text.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    f.ProjectFolder = folder;
    f.ImagesFolder = folder + QStringLiteral("Images/");
    f.SoundsFolder = folder + QStringLiteral("Sounds/");
    f.OutputFolder = folder + QStringLiteral("output/");
    f.OutputImagesFolder = f.OutputFolder + QStringLiteral("Images/");
    f.OutputSoundsFolder = f.OutputFolder + QStringLiteral("Sounds/");
    f.ScreenXmlFile = f.OutputFolder + QStringLiteral("screen.xml");
    return f;
}

void ClearProjectContent(ProjectModel &model)
{
    model.ProjectName.clear();
    model.ProjectDescription.clear();
    model.menus.clear();
    model.irModules.clear();
    model.modules.clear();
    model.rtcModules.clear();
    model.scenes.clear();
    model.sounds.clear();
    model.commandClasses.clear();
    model.monitorGroups.clear();
}

void ResetProjectModel(ProjectModel &model)
{
    ClearProjectContent(model);
    // The screen seed restarts at 0, the id the default-constructed screen below carries;
    // ObjectSeed is left as it was.
    model.ScreenSeed = 0;

    TMyMenu menu;
    menu.nome = QStringLiteral("Principal");
    TJanelas screen;
    screen.nome = QStringLiteral("Tela 1");
    screen.cor = clWhite;
    menu.janelas.append(screen);
    model.menus.append(menu);
}
