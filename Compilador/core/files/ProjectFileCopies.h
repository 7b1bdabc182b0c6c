#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The copies of a project file the program sets aside in the project's
// "backup" folder, and what to tell a user whose project file is missing.

// One copy of a project file.
struct ProjectFileCopy {
    QString file;
    QDateTime when;     // when it was set aside, as its name says
    QString keptFolder; // a copy a restore kept: its folder, with the pictures and sounds the restore replaced
};

// Every copy of projectFile, newest first: its dated backups
// ("Casa_20240305_140709.zif") and the copies restores kept in folders of
// their own ("Casa_20240305_140709/Casa.zif", or with "_2", "_3"...).
QList<ProjectFileCopy> ProjectFileCopiesOf(const QString &projectFile);

// A restore of a zipped project into a project file's folder that was
// killed before it was done: its kept folder still names its archive.
struct UnfinishedRestore {
    QString archive;
    QString keptFolder;  // with its trailing '/'
    QString projectFile; // the project file it kept there; empty when it kept none
    QDateTime when;
};

// The unfinished restores of projectFile's folder, newest first. A note
// found stale (its restore was to take the project file out and never did)
// is removed on the way.
QList<UnfinishedRestore> UnfinishedRestoresOf(const QString &projectFile);

// With projectFile in its folder, the restores there whose note is still
// there are done with: each one that kept a project file gets the dated
// backup of it ("Casa_20240305_140809.zif", dated as its kept folder) that
// "Reverter Backup" offers, then its note goes. A restore killed after its
// project file came in is settled so by the next open. Gives the kept
// folders settled.
QStringList SettleFinishedRestores(const QString &projectFile);

// The newest copy of a missing project file that a restore kept in the
// project's backup folder; empty when the file is there or no copy was kept.
QString KeptProjectFileFor(const QString &projectFile);

// For a project file that is missing: the newest copy of it among the dated
// backups and the copies restores kept, with its date, and where the
// pictures and sounds of that version are when a restore replaced them
// since; after a restore killed midway, first that opening its archive again
// finishes it. Empty when there is nothing to tell.
QString MissingProjectFileNote(const QString &projectFile);
