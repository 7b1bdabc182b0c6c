#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The manifest "resources.xml" of a zipped project: where the project file,
// its pictures and its sounds lay when the project was packed.
struct ZippedProjectManifest {
    QString projectPath; // the project folder, with its trailing '/'
    QString projectName; // the project file's name
    QString imagesPath;  // the project folder + "Images", no trailing '/'
    QStringList images;  // bare file names
    QString soundsPath;  // the project folder + "Sounds"
    QStringList sounds;

    bool operator==(const ZippedProjectManifest &) const = default;
};

// The manifest as written into the archive: UTF-8 with a byte-order mark,
// CR LF line breaks, the comment " Interface Zentavo Zippada " before the
// root PROJECT (path, name) holding IMAGES (path) with one IMAGE (name) per
// picture and SOUNDS (path) with one SOUND (name) per sound.
QByteArray WriteZippedProjectManifest(const ZippedProjectManifest &manifest);

// Reads a manifest by element name: a later PROJECT, IMAGES or SOUNDS path
// replaces an earlier one, names accumulate. False when the text is not
// well-formed XML; what was read up to the error is kept.
bool ReadZippedProjectManifest(const QByteArray &xml, ZippedProjectManifest *manifest);
