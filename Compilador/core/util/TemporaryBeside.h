#pragma once

#include <QFile>
#include <QString>

// Temporary files beside the file they are to become. A save writes the
// whole project file into one and a pack the whole archive, and only a
// complete one takes the file's place. Their names tell whose they are:
// "." + the file's name + ".zent-tmp-" + random characters (and whatever
// the zip library adds behind that), so the ones a save or pack that was
// killed left behind are known for what they are and removed at the next
// save or pack of that file.

// count random letters and digits, for the names of the program's own
// temporary files and folders.
QString RandomNameCharacters(int count);

// The start of the names of file's temporary files, folder included.
QString TemporaryPrefixFor(const QString &file);

// A name for a new temporary file of file that nothing holds yet.
QString NewTemporaryNameFor(const QString &file);

// Removes the temporary files of file that earlier saves or packs left
// behind; links and folders of such names are left alone. Returns how many
// went.
int RemoveLeftoverTemporaries(const QString &file);

// Writes a file whole or not at all, as QSaveFile does: the bytes go into
// a temporary file beside it, which is synced and then renamed over the
// file; a link is written where it leads (or, with Links::Replace, is itself
// replaced by the new file, so nothing is written outside its folder), and
// the old file's permissions are kept. It adds what QSaveFile lacks: the
// temporary file has a name from NewTemporaryNameFor, so one that a killed
// save left is removed by the next save or pack (QSaveFile's has no name or
// one like the user's own files);
// a failed sync fails the save (QSaveFile's commit renames all the same);
// and the folder is synced after the rename, so the new name lasts too.
class FileReplacement {
public:
    enum class Links {
        Follow,  // a link of that name is followed: the file it leads to is replaced
        Replace, // a link of that name is replaced, and what it leads to left alone
    };

    explicit FileReplacement(const QString &path, Links links = Links::Follow);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Makes the temporary file; false with errorString() when it cannot.
    bool open();
    QIODevice *device() { return &m_file; }
    // Puts the written file in place; false with errorString() when it
    // could not be done, the old file then being as it was.
    bool commit();
    QString errorString() const { return m_error; }

private:
    QString m_target;
    bool m_replacesLink = false; // m_target is a link the rename replaces
    QFile m_file; // named only while there is a temporary file to remove
    QString m_error;
};
