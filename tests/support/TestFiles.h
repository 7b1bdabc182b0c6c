#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

// Small file helpers for tests that look at what was written to disk.
namespace zenttest {

// The whole file; empty when it cannot be read.
inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes written as the whole file, its folders made; a file that cannot
// be written fails the test.
inline void WriteFile(const QString &path, const QByteArray &bytes = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

// Every file below a folder, relative to it, sorted.
inline QStringList FilesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Every file below a folder as FilesBelow names it, each followed by a
// digest of its bytes: two such lists are equal when the files are, byte
// for byte.
inline QStringList FilesWithBytes(const QString &folder)
{
    QStringList files = FilesBelow(folder);
    for (QString &file : files) {
        const QByteArray digest = QCryptographicHash::hash(FileBytes(QDir(folder).filePath(file)),
                                                           QCryptographicHash::Sha1);
        file += u' ' + QString::fromLatin1(digest.toHex());
    }
    return files;
}

// Writes each file of the map (a path relative to folder, its bytes).
inline void WriteFiles(const QString &folder, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        WriteFile(QDir(folder).filePath(it.key()), it.value());
}

// Whether each file of the map is there, a file (not a link) of those bytes.
inline bool HoldsFiles(const QString &folder, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QFileInfo info(QDir(folder).filePath(it.key()));
        if (!info.isFile() || info.isSymLink() || FileBytes(info.filePath()) != it.value())
            return false;
    }
    return true;
}

// Everything below a folder, relative to it, as it is on disk: each file
// with its bytes, each folder and each link (never followed, with where it
// leads) marked as such; to tell that a folder was left byte for byte, its
// links and empty folders included (FilesWithBytes reads through links).
inline QMap<QString, QByteArray> ContentBelow(const QString &folder)
{
    QMap<QString, QByteArray> content;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink())
            content.insert(name, "link to " + QFile::encodeName(info.symLinkTarget()));
        else if (info.isDir())
            content.insert(name, "folder");
        else
            content.insert(name, FileBytes(info.filePath()));
    }
    return content;
}

} // namespace zenttest
