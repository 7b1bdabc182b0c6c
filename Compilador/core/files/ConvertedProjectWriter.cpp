#include "core/files/ConvertedProjectWriter.h"

#include "core/files/ProjectFileWriter.h"

namespace {

ProjectModel withSize(const ProjectModel &model, int newWidth, int newHeight)
{
    ProjectModel sized = model;
    sized.ScreenWidth = newWidth;
    sized.ScreenHeight = newHeight;
    return sized;
}

} // namespace

bool ConvertedProjectWriter::write(const ProjectModel &model, int newWidth, int newHeight, QIODevice *device)
{
    ProjectFileWriter writer(ProjectFileLayout::converted());
    const bool written = writer.write(withSize(model, newWidth, newHeight), device);
    m_error = writer.errorString();
    return written;
}

bool ConvertedProjectWriter::save(const ProjectModel &model, int newWidth, int newHeight, const QString &path)
{
    ProjectFileWriter writer(ProjectFileLayout::converted());
    const bool saved = writer.save(withSize(model, newWidth, newHeight), path);
    m_error = writer.errorString();
    return saved;
}
