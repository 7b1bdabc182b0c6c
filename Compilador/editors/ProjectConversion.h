#pragma once

#include "core/model/ProjectModel.h"
#include "core/util/WorkingFolder.h"

#include <QObject>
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
    // The project of that name in the folder itself.
    static ConvertedProjectPlace in(const QString &folder, const QString &name);
};

// One conversion of the open project to another screen size. It works on its
// own copy of the project taken at construction, so the open project is never
// changed, whatever happens here. A name whose folder exists, whatever it
// holds, is refused: that folder is someone's. The new project is built in a
// folder of the conversion's own beside its place (".zentscreen-convert-" and
// six letters or digits, a WorkingFolder recorded in the program's own
// temporary folder) and moved into its place as the last step, so a
// conversion killed midway leaves only that folder, which the next
// conversion in that projects folder removes, and never a folder of the
// project's name.
class ProjectConversion : public QObject {
    Q_OBJECT
public:
    // No resized picture is larger than this on either side: well above any
    // device screen, and the memory a picture takes stays bounded.
    static constexpr int MaxPictureSide = 8192;

    ProjectConversion(const ProjectModel &project, const ProjectFolders &folders, QObject *parent = nullptr);
    // A conversion not moved into its place leaves nothing behind.
    ~ProjectConversion() override;

    // Factors from the new size over the project's size. False, with the
    // notice to show, when either size is not greater than 0.
    bool setNewSize(int newWidth, int newHeight, QString *error);
    double widthFactor() const { return m_widthFactor; }
    double heightFactor() const { return m_heightFactor; }

    // Checks the new project's name and the project's picture names, removes
    // what conversions killed midway left under projectsFolder, makes the
    // staging folder with its "Images" and "Sounds", and rescales the copy,
    // listing the pictures to resize. False with the notice to show, and
    // nothing written, when the name is empty, would not stay a folder of
    // its own under projectsFolder or is one only a staging folder takes,
    // anything of that name is there (a folder, a file, a link), a link
    // leads the new folder out of projectsFolder, a picture name reaches
    // outside the pictures folder, or the folders cannot be made.
    bool prepare(const QString &projectsFolder, const QString &name, QString *error);
    // Copies the sounds and writes the project file into the staging folder.
    bool write(QString *error);
    // Moves the new project into its place: the last step. False, with the
    // notice to show, when something of that name came meanwhile or the move
    // failed; nothing stays behind then.
    bool commit(QString *error);
    // Write, then Commit. False with the notice to show; nothing of a failed
    // conversion stays behind.
    bool finish(QString *error);
    // A conversion without pictures: Prepare, then Finish. refused tells a
    // refusal of Prepare from a failure of Finish.
    bool writeProject(const QString &projectsFolder, const QString &name, QString *error, bool *refused = nullptr);
    // Where the new project goes.
    const ConvertedProjectPlace &place() const { return m_place; }
    // Where it is built until Commit.
    const ConvertedProjectPlace &staged() const { return m_staged; }
    // The rescaled copy that was written.
    const ProjectModel &converted() const { return m_converted; }

    // Where the records of the staging folders go: the user's application
    // data + "temp/" unless set.
    void setRecordsFolder(const QString &folder) { m_recordsFolder = folder; }

    // Whether a name is one of the staging folders of conversions.
    static bool isStagingFolderName(const QString &name);
    // Removes the staging folders that conversions killed midway left in
    // the projects folder: those the records name and that hold their mark.
    static void removeLeftovers(const QString &recordsFolder, const QString &projectsFolder);

    // The pictures to resize, once per reference, in the order found.
    const QStringList &pictures() const { return m_pictures; }
    QString pictureSource(int index) const;
    // Where the resized picture is written: in the staging folder.
    QString pictureTarget(int index) const;
    // Resizes one picture into the new pictures folder (between Prepare and
    // Write). A failure, a picture that would come out larger than
    // MaxPictureSide on a side among them (refused before it is decoded) or
    // one whose target a link leads out of the pictures folder, is
    // counted and listed, not counted as converted; error names the file.
    bool convertPicture(int index, QSize *originalSize, QSize *newSize, QString *error);
    int convertedCount() const { return m_convertedCount; }
    const QStringList &failures() const { return m_failures; }
    // Why each of failures() failed, in the same order.
    const QStringList &failureReasons() const { return m_failureReasons; }

signals:
    // After every change on disk: a folder made, a
    // picture resized, the sounds copied, the project file written, the
    // staging folder removed.
    void stepDone();

private:
    bool fail(const QString &picture, const QString &reason, QString *error);
    bool makeStagingFolder(const QString &projectsFolder, const QString &name);
    void removeStaging();

    ProjectModel m_converted;
    ProjectFolders m_folders;
    double m_widthFactor = 1.0;
    double m_heightFactor = 1.0;
    QSize m_newSize;
    ConvertedProjectPlace m_place;
    ConvertedProjectPlace m_staged;
    bool m_committed = false;
    QString m_recordsFolder;
    WorkingFolder m_work;
    QStringList m_pictures;
    int m_convertedCount = 0;
    QStringList m_failures;
    QStringList m_failureReasons;
};
