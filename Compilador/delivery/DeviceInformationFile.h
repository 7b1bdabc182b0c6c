#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

class QIODevice;

// "ZentDevice.ini": the registry of a handheld mounted as a folder and what
// it tells about itself, written the Windows way, where "\" separates the
// levels of a registry key and of a path. Sections name a registry root or
// "Dispositivo", and may name a key path below their root
// ("[HKEY_LOCAL_MACHINE\Software\Zentavo]"); so may names
// ("Software\Zentavo\zentdir="). Names are compared without regard to case,
// quotes around a name or value are dropped, and in a value a doubled "\"
// stands for one (what a program that escapes writes). Lines starting with
// ";" or "#" are comments, and one may follow a section header; a line that
// is not UTF-8 is Windows-1252. A line starting with "[" that is no header
// (its "]" missing) makes the file unreadable: its keys could belong to any
// section.
//
// The file is read in one pass, a piece at a time, so its size costs time
// in step with a plain scan, and memory only for the names it gives. It is read whole or not at
// all: a line longer than MaxLineLength bytes, a file larger than
// MaxFileBytes, more than MaxValues names, or a file that is not text
// (UTF-16, binary) make it unreadable, never a file without the values it
// may hold (an install folder that reads as absent sends the export to the
// device's root).
class DeviceInformationFile {
public:
    static constexpr qsizetype MaxLineLength = 4096;
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    static constexpr qsizetype MaxValues = 10000;

    // Reads the file anew. A file that is not there is a device that tells
    // nothing: true, every value absent. False, with errorString() naming
    // the file and why, when it could not be read whole; no value is kept
    // then.
    bool read(const QString &path);
    QString errorString() const { return m_error; }

    // The value of a key path (levels split by "\" or "/") below a section;
    // null when the file does not have it.
    QString value(const QString &section, const QString &key) const;

private:
    bool readLines(QIODevice &file);
    // One line without its end, free of control characters, and whether it
    // holds bytes past ASCII; false when it makes the file unreadable.
    bool takeLine(QByteArrayView line, bool high);
    bool takeText(QByteArrayView text);
    // Both false, every value dropped, the reason kept.
    bool notWhole(const QString &why);
    bool notText();

    // The names given, as normalised key paths one after another, and the
    // values as written, found through an open-addressed index of their
    // hashes: a repeated name is found without a walk through scattered
    // nodes, and costs no allocation.
    struct Name {
        quint64 hash;
        qsizetype start; // in m_names
        qsizetype size;
    };
    qsizetype find(const std::string &path, quint64 hash) const; // -1 when not given
    void clearValues();
    std::string m_names;
    std::vector<Name> m_nameList;
    std::vector<std::string> m_values;
    std::vector<qint32> m_index; // a name's place in m_nameList, -1 for a free slot
    QString m_path;
    QString m_error;
    qint64 m_lineNumber = 0;
    std::string m_section;  // the current section's normalised key path
    std::string m_key;      // reused for each line, so a repeated name costs no allocation
    std::string m_decoded;  // a line of Windows-1252 as UTF-8
};
