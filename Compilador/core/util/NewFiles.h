#pragma once

#include <QSet>
#include <QString>

class QImage;

// Files the program adds to a folder the user keeps (a project's "Images"):
// each takes a name nothing there has yet and is written whole or not at
// all. A picture another screen, another version of the project file or a
// backup names lies in that folder under its name; writing a new picture
// into such a name would change what they show, so an existing name is
// never written again, and the old file stays as it is.

// The names a new file of one folder may not take: every entry the folder
// holds (files, folders, links, also links that lead nowhere) and the names
// given to reserve(), all compared without regard to letter case, as a
// project made on Windows names its files.
class FreeFileNames {
public:
    explicit FreeFileNames(const QString &folder);

    // A name something names although no file of it may exist (a picture a
    // screen names that is missing): taking it would show the new file there.
    void reserve(const QString &name);
    void reserve(const QSet<QString> &names);
    bool isFree(const QString &name) const;
    // Counts a name as taken once a new file has it.
    void take(const QString &name) { reserve(name); }

private:
    QSet<QString> m_taken; // in lower case
};

// Writes the picture as PNG into a new file at path, whole or not at all:
// into a temporary file beside it, which takes the name only when complete.
// Something at path (a file, a link) is never written into or through; when
// a name was taken meanwhile the write fails. False with the reason, in
// Portuguese, when the picture could not be written; nothing is then left.
// The temporary file is named as TemporaryBeside.h names them, so one that a
// killed write left is removed by the next write of that name.
bool WriteNewPicture(const QImage &picture, const QString &path, QString *error);

// The same for a copy of the file source, byte for byte.
bool CopyToNewFile(const QString &source, const QString &path, QString *error);
