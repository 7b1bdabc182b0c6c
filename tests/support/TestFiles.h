#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

} // namespace zenttest
