#pragma once

#include "core/util/FolderNameCheck.h" // IsPlainFileName

#include "core/files/XmlBytesWriter.h"
#include "core/model/ProjectModel.h"
#include "delivery/CompileProblems.h"

#include <QString>
#include <QStringList>

// Writes the device file "screen.xml" from the device model (the menus after
// the compile passes) and copies every picture and sound it names from the
// project's "Images" and "Sounds" folders into the output folder's, each
// file once however many controls use it. A missing or unusable picture or
// sound is reported to the problem sink and left out; the write goes on. A
// picture or sound name that is not a plain file name is reported the same
// way and never used as a path.
class ScreenXmlWriter {
public:
    ScreenXmlWriter(const ProjectFolders &folders, ProblemSink *sink);

    // Writes the device file at path (replaced only when the whole document
    // and every copy succeeded, and only once the copies are on disk: each
    // file written and its folder synced). A copy whose target already
    // holds the same bytes is not written again. False
    // with errorString() when the output folders are refused, a copy fails
    // or the file cannot be written; files copied before the failure stay.
    bool write(const TMenu_Geral &menus, const TModulosFeedBackGeral &modules, int screenWidth, int screenHeight,
               const QString &path);

    // Bare names of every picture and sound copied by the last write, in
    // writing order; a name copied twice is listed twice.
    const QStringList &compiledImageNames() const { return m_names; }
    QString errorString() const { return m_error; }

    // Who puts the document's bytes together; the same bytes either way.
    void setXmlEngine(XmlBytesWriter::Engine engine) { m_engine = engine; }
    // Tells the next write that the output folders were emptied just before
    // it (PrepareOutputFolder): no picture or sound is compared with a copy
    // that cannot be there, and anything found there all the same is
    // replaced.
    void setOutputEmptied(bool emptied) { m_outputEmptied = emptied; }

    // How many files a write copies at once, and how many of the syncs of
    // that many copies wait together (1: one after the other).
    static int copyThreadCount();
    static int syncThreadCount(qsizetype files);

private:
    ProjectFolders m_folders;
    ProblemSink *m_sink;
    XmlBytesWriter::Engine m_engine = XmlBytesWriter::Engine::Own;
    bool m_outputEmptied = false;
    QStringList m_names;
    QString m_error;
};

// Copies source to target, taking away whatever was at target first (a
// link there is removed, not followed). The copy is not synced: the device
// file writer syncs each of its copies once all are written. False with a message
// naming the file on failure, and then no partial copy is left.
bool CopyFileByStream(const QString &source, const QString &target, QString *error = nullptr);

// The file-name part of a sound action's module text: what follows its last
// "\", "/" or ":".
QString SoundFileName(const QString &module);
