#pragma once

#include "SampleProjects.h"
#include "TestFiles.h"
#include "core/model/ProjectModel.h"
#include "core/util/FileRoutines.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Files and folders for the compile tests. The sample project itself is
// CompileSampleProject() of the shared samples.
namespace deliverysamples {

using namespace Qt::StringLiterals;

// The shared file helpers under the names these tests use.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    zenttest::WriteFile(path, bytes);
}

inline QByteArray pictureBytes(const QString &name)
{
    return "picture " + name.toUtf8();
}

// The pictures and the sound the compile sample uses, all but "F_on.png".
inline void placeFiles(const ProjectFolders &folders)
{
    for (const QString &name : {u"T_0.png"_s, u"B_0_1_1.png"_s, u"F_off.png"_s, u"TB_0_4_1.png"_s})
        writeFile(folders.ImagesFolder + name, pictureBytes(name));
    writeFile(folders.ImagesFolder + u"T_2.png"_s, "12345678");
    writeFile(folders.SoundsFolder + u"Sound_1.wav"_s, "RIFF....WAVEfmt campainha");
}

inline QByteArray readAll(const QString &path)
{
    return zenttest::FileBytes(path);
}

// Files below a folder, relative to it.
inline QStringList filesBelow(const QString &folder)
{
    QStringList out;
    const QDir base(folder);
    for (const QString &path : ListFilesRecursive(folder))
        out.append(base.relativeFilePath(path));
    out.sort();
    return out;
}

// Menu "M" holding the given screens, for the writer tests.
inline TMenu_Geral oneMenu(const TJanelas_Geral &screens)
{
    SampleProjectBuilder project;
    project.menu(u"M"_s);
    for (const TJanelas &screen : screens)
        project.screen(screen);
    return project.menus();
}

// A project folder "Casa" in a temporary folder, with its subfolders.
struct TempProject {
    QTemporaryDir dir;
    ProjectFolders folders = ProjectFolders::forProjectFile(dir.path() + u"/Casa/Casa.zif"_s);
    TempProject()
    {
        for (const QString &f : {folders.ImagesFolder, folders.SoundsFolder, folders.OutputImagesFolder,
                                 folders.OutputSoundsFolder})
            QDir().mkpath(f);
    }
};

} // namespace deliverysamples
