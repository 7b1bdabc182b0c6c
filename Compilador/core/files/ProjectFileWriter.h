#pragma once

#include "core/files/ProjectFileLayout.h"
#include "core/files/XmlBytesWriter.h"
#include "core/model/ProjectModel.h"

#include <QString>

class QIODevice;

// Writes the project model as a project file (*.zif): UTF-8 XML, root
// "ZENTCOMPILER" with its sections, every value an attribute, laid out as
// the layout gives (a save's twelve sections in their fixed order unless
// told otherwise).
class ProjectFileWriter {
public:
    ProjectFileWriter() = default;
    explicit ProjectFileWriter(const ProjectFileLayout &layout) : m_layout(&layout) {}

    // The module feedback table a layout with the section "MODULOS" writes.
    void setModuleFeedbackTable(const TModulosFeedBackGeral &table) { m_feedbackTable = table; }
    // Who puts the document's bytes together; the same bytes either way.
    void setXmlEngine(XmlBytesWriter::Engine engine) { m_engine = engine; }

    // Writes the document to an open device. False when the device refused
    // data; errorString() then tells why.
    bool write(const ProjectModel &model, QIODevice *device);

    // Writes the project file at path. The file is replaced only once the
    // whole document is on disk, so a failed save leaves the previous file as
    // it was and returns false with a message naming the file. Temporary
    // files that a killed save or pack of this project left beside it go
    // first.
    bool save(const ProjectModel &model, const QString &path);

    QString errorString() const { return m_error; }

private:
    const ProjectFileLayout *m_layout = &ProjectFileLayout::ordinary();
    TModulosFeedBackGeral m_feedbackTable;
    XmlBytesWriter::Engine m_engine = XmlBytesWriter::Engine::Own;
    QString m_error;
};
