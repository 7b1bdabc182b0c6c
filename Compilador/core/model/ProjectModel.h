#pragma once

#include "core/model/Types_Zent.h"

// The handheld a project is made for: its screen size and the device's
// options. The new-project dialog asks for them and the project keeps them.
struct ProjectDeviceOptions {
    int ScreenWidth = 240;
    int ScreenHeight = 320;
    bool UseAccelerometer = false;
    bool UseShake = false;
    bool NeverSleep = false;
    bool UseSliderBar = false;

    bool operator==(const ProjectDeviceOptions &) const = default;
};

// Everything an open project is. The main window owns one for the whole run;
// loading builds a fresh one to the side and swaps it in only on success.
struct ProjectModel : ProjectDeviceOptions {
    TMenu_Geral menus; // published by the main window as MenuR / MenuW
    TCenas_Geral scenes;
    TSom_Geral sounds;
    TCModulosIR_Geral irModules;
    TModulosNome_Geral modules;
    TModuloRTC_Geral rtcModules;
    TRClassComando_Geral commandClasses;
    TRClassMonitor_Geral monitorGroups;

    int ScreenSeed = 0; // last screen id given out ("seedtelas")
    int ObjectSeed = 0; // numbers copied picture files ("seedbotoes")

    QString ProjectName;
    QString ProjectDescription;

    bool operator==(const ProjectModel &) const = default;
};

// Paths of the open project, set together from the project file's path.
// Folder texts end with a separator.
struct ProjectFolders {
    QString ProjectFile;
    QString ProjectFolder;
    QString ImagesFolder;
    QString SoundsFolder;
    QString OutputFolder;
    QString OutputImagesFolder;
    QString OutputSoundsFolder;
    QString ScreenXmlFile;

    static ProjectFolders forProjectFile(const QString &projectFile);
    bool operator==(const ProjectFolders &) const = default;
};

// Empties the project's name, description, menus and automation data
// (modules, scenes, sounds, command classes, monitoring groups); settings,
// seeds and folders stay.
void ClearProjectContent(ProjectModel &model);

// Turns the model into that of a new project: one menu "Principal" with one
// screen "Tela 1" of id 0. Keeps the object seed, screen size and device options.
void ResetProjectModel(ProjectModel &model);
