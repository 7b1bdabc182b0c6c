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
// A name that would reach outside imagesFolder is neither looked at nor
// renamed; it goes to outsideNames (once each) when that is given.
QStringList RescaleProject(TMenu_Geral &menus, double widthFactor, double heightFactor,
                           const QString &imagesFolder, QStringList *outsideNames = nullptr);

// Where a converted project goes: folder, file and pictures folder under the
// projects folder, named after the new project.
struct ConvertedProjectPlace {
    QString folder;         // ends with a separator
    QString file;           // folder + name + ".zif"
    QString picturesFolder; // folder + "Images"
    QString soundsFolder;   // folder + "Sounds/"

    static ConvertedProjectPlace under(const QString &projectsFolder, const QString &name);
};

// One conversion of the open project to another screen size. It works on its
// own copy of the project taken at construction, so the open project is never
// changed, whatever happens here. The new project's pictures and sounds are
// written first and its project file last, so a project file means a whole
// conversion; a folder a conversion left without a project file (one that
// was killed) is taken again by the next one.
class ProjectConversion {
public:
    // No resized picture is larger than this on either side: well above any
    // device screen, and the memory a picture takes stays bounded.
    static constexpr int MaxPictureSide = 8192;

    ProjectConversion(const ProjectModel &project, const ProjectFolders &folders);

    // Factors from the new size over the project's size. False, with the
    // notice to show, when either size is not greater than 0.
    bool setNewSize(int newWidth, int newHeight, QString *error);
    double widthFactor() const { return m_widthFactor; }
    double heightFactor() const { return m_heightFactor; }

    // Checks the new project's name and the project's picture names, makes
    // the new project's folder under projectsFolder with its "Images" and
    // "Sounds", and rescales the copy, listing the pictures to resize. False
    // with the notice to show, and nothing made, when the name is empty or
    // would not stay a folder of its own under projectsFolder, a project of
    // that name is there, a link leads the new folder (or, in a folder a
    // killed conversion left, its "Images", "Sounds" or an entry below it)
    // out of where it belongs, a picture name reaches outside the pictures
    // folder, or the folders cannot be made.
    bool prepare(const QString &projectsFolder, const QString &name, QString *error);
    // Copies the sounds into the new project and writes its project file:
    // the last step. False with the notice to show when a copy or the file
    // failed; a folder this conversion made is then removed again.
    bool finish(QString *error);
    // A conversion without pictures: Prepare, then Finish. refused tells a
    // refusal of Prepare from a failure of Finish.
    bool writeProject(const QString &projectsFolder, const QString &name, QString *error, bool *refused = nullptr);
    const ConvertedProjectPlace &place() const { return m_place; }
    // The rescaled copy that was written.
    const ProjectModel &converted() const { return m_converted; }

    // The pictures to resize, once per reference, in the order found.
    const QStringList &pictures() const { return m_pictures; }
    QString pictureSource(int index) const;
    QString pictureTarget(int index) const;
    // Resizes one picture into the new pictures folder (between Prepare and
    // Finish). A failure, a picture that would come out larger than
    // MaxPictureSide on a side among them (refused before it is decoded) or
    // one whose target a link leads out of the pictures folder, is
    // counted and listed, not counted as converted; error names the file.
    bool convertPicture(int index, QSize *originalSize, QSize *newSize, QString *error);
    int convertedCount() const { return m_convertedCount; }
    const QStringList &failures() const { return m_failures; }
    // Why each of failures() failed, in the same order.
    const QStringList &failureReasons() const { return m_failureReasons; }

private:
    bool fail(const QString &picture, const QString &reason, QString *error);

    ProjectModel m_converted;
    ProjectFolders m_folders;
    double m_widthFactor = 1.0;
    double m_heightFactor = 1.0;
    QSize m_newSize;
    ConvertedProjectPlace m_place;
    bool m_madeFolder = false;
    QStringList m_pictures;
    int m_convertedCount = 0;
    QStringList m_failures;
    QStringList m_failureReasons;
};
