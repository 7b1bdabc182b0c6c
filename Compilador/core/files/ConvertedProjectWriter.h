#pragma once

#include "core/model/ProjectModel.h"

#include <QString>

class QIODevice;

// Writes a project converted to another screen size, laid out as
// ProjectFileLayout::converted() gives: the sections in the converter's
// order ("PROJETO", "MENUS", "SEED", "SIZE", "CENAS", "COMANDOS",
// "MONITORAMENTOS", "PROPRIEDADES", "MODULOSNOMES", "MODULOSIR",
// "MODULOSRTC", "SONS"), without the serial slots of the IR modules.
class ConvertedProjectWriter {
public:
    // "SIZE" holds newWidth and newHeight; everything else comes from model.
    bool write(const ProjectModel &model, int newWidth, int newHeight, QIODevice *device);
    // Creates or replaces the file at path only once the whole document is
    // written; false with errorString() naming the file otherwise.
    bool save(const ProjectModel &model, int newWidth, int newHeight, const QString &path);

    QString errorString() const { return m_error; }

private:
    QString m_error;
};
