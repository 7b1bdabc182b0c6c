#pragma once

// A zipped project as it comes from another computer: packed there, so its
// manifest names folders of that computer, which here may be missing or
// belong to another project. Needs zentcore.

#include "core/files/ZippedProjectManifest.h"
#include "core/util/ZipArchive.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>

namespace zenttest {

struct ReceivedArchive {
    QString recordedFolder;  // the project folder the manifest names, with its trailing '/'
    QString projectName;     // the project file's name, "Casa.zif"
    QByteArray projectFile;  // its content; the archive leaves it out when empty
    QList<QPair<QString, QByteArray>> pictures; // name, content
    QList<QPair<QString, QByteArray>> sounds = {};
    QStringList listedOnly = {}; // pictures the manifest names that the archive leaves out

    // Writes the archive at path, its folder made.
    void write(const QString &path) const
    {
        ZippedProjectManifest manifest;
        manifest.projectPath = recordedFolder;
        manifest.projectName = projectName;
        manifest.imagesPath = recordedFolder + QStringLiteral("Images");
        manifest.soundsPath = recordedFolder + QStringLiteral("Sounds");
        QList<ZipPackEntry> entries;
        if (!projectFile.isEmpty())
            entries.append({projectName, {}, projectFile});
        for (const auto &[name, content] : pictures) {
            manifest.images.append(name);
            entries.append({name, {}, content, true});
        }
        for (const auto &[name, content] : sounds) {
            manifest.sounds.append(name);
            entries.append({name, {}, content, true});
        }
        manifest.images.append(listedOnly);
        entries.append({QStringLiteral("resources.xml"), {}, WriteZippedProjectManifest(manifest)});
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        QVERIFY2(ZipArchive::Pack(path, entries, &error), qPrintable(error));
    }
};

} // namespace zenttest
