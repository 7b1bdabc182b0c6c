#pragma once

#include "core/model/ProjectModel.h"

#include <QSize>
#include <QString>
#include <QStringList>

// A picture name as a converted project names it: every ".png" removed (any
// letter case) and "_m.png" added.
QString ConvertedPictureName(const QString &name);

// Rescales every screen of the menus in place: lengths become Floor(value x
// factor), with the width factor for horizontal lengths and font sizes and
// the height factor for vertical ones; picture names whose file in
// imagesFolder holds more than 8 bytes take their converted name. Gives the
// original names of those pictures, once per reference, in the order found.
QStringList RescaleProject(TMenu_Geral &menus, double widthFactor, double heightFactor,
                           const QString &imagesFolder);

// Where a converted project goes: folder, file and pictures folder under the
// projects folder, named after the new project.
struct ConvertedProjectPlace {
    QString folder;         // ends with a separator
    QString file;           // folder + name + ".zif"
    QString picturesFolder; // folder + "Images"

    static ConvertedProjectPlace under(const QString &projectsFolder, const QString &name);
};

// One conversion of the open project to another screen size. It works on its
// own copy of the project taken at construction, so the open project is never
// changed, whatever happens here.
class ProjectConversion {
public:
    ProjectConversion(const ProjectModel &project, const ProjectFolders &folders);

    // Factors from the new size over the project's size. False, with the
    // notice to show, when either size is not greater than 0.
    bool SetNewSize(int newWidth, int newHeight, QString *error);
    double WidthFactor() const { return m_widthFactor; }
    double HeightFactor() const { return m_heightFactor; }

    // Writes the converted project file into a new folder under
    // projectsFolder. False with the notice to show when the name is empty,
    // the folder exists or cannot be made, or the file cannot be written; a
    // folder made here is then removed again, so nothing half made stays.
    // refused tells a refused name or folder from a failed write.
    bool WriteProject(const QString &projectsFolder, const QString &name, QString *error, bool *refused = nullptr);
    const ConvertedProjectPlace &Place() const { return m_place; }
    // The rescaled copy that was written.
    const ProjectModel &Converted() const { return m_converted; }

    // The pictures to resize, once per reference, in the order found.
    const QStringList &Pictures() const { return m_pictures; }
    QString PictureSource(int index) const;
    QString PictureTarget(int index) const;
    // Resizes one picture into the new pictures folder. A failure is counted
    // and listed, not counted as converted.
    bool ConvertPicture(int index, QSize *originalSize, QSize *newSize, QString *error);
    int ConvertedCount() const { return m_convertedCount; }
    const QStringList &Failures() const { return m_failures; }

private:
    ProjectModel m_converted;
    ProjectFolders m_folders;
    double m_widthFactor = 1.0;
    double m_heightFactor = 1.0;
    int m_newWidth = 0;
    int m_newHeight = 0;
    ConvertedProjectPlace m_place;
    QStringList m_pictures;
    int m_convertedCount = 0;
    QStringList m_failures;
};
