#pragma once

#include "TestFiles.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zenttest {

// The files below a folder each time the event queue is served while it
// records: what the program, killed at that moment, would leave behind. A
// loop of the program that serves the queue after each file (the clearing
// of the output folder does) is seen step by step. Only the changes are
// kept; the first snapshot is the folder as it was. With Bytes each file
// is noted with a digest of its bytes (FilesWithBytes), so a file that
// changed in place is seen too.
class FolderSnapshots : public QObject {
public:
    enum class Noted { Names, Bytes };

    explicit FolderSnapshots(QString folder, Noted noted = Noted::Names) : m_folder(std::move(folder)), m_noted(noted)
    {
        take();
    }

    // Ends the recording and takes the folder as it is now.
    const QList<QStringList> &stop()
    {
        take();
        m_recording = false;
        return m_snapshots;
    }

private:
    void take()
    {
        if (!m_recording)
            return;
        const QStringList files = m_noted == Noted::Bytes ? FilesWithBytes(m_folder) : FilesBelow(m_folder);
        if (m_snapshots.isEmpty() || m_snapshots.last() != files)
            m_snapshots.append(files);
        QMetaObject::invokeMethod(this, [this] { take(); }, Qt::QueuedConnection);
    }

    QString m_folder;
    Noted m_noted;
    bool m_recording = true;
    QList<QStringList> m_snapshots;
};

} // namespace zenttest
