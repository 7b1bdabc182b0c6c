#include "core/project/ProjectArchiver.h"

#include "core/files/ZippedProject.h"

ProjectArchiver ZippedProjectArchiver(const QString &tempBase)
{
    ProjectArchiver archiver;
    archiver.pack = [](const QString &projectFile, QString *error) {
        ZippedProject zip;
        const ZippedProjectResult result = zip.Pack(projectFile);
        if (!result.ok && error)
            *error = QStringLiteral("O projeto não foi compactado: ") + result.error;
        return result.ok;
    };
    archiver.unpack = [tempBase](const QString &archive, QString *error) {
        ZippedProject zip;
        zip.SetTempBase(tempBase);
        const ZippedProjectResult result = zip.Unpack(archive);
        // A restore is whole or not done at all.
        if (!result.ok && error)
            *error = result.error.isEmpty()
                         ? QStringLiteral("O arquivo de projeto não foi restaurado de \"%1\".").arg(archive)
                         : QStringLiteral("O arquivo compactado \"%1\" não foi descompactado: %2")
                               .arg(archive, result.error);
        return result.projectFile;
    };
    return archiver;
}
