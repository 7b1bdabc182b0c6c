#pragma once

#include "core/model/Types_Zent.h"

#include <QList>
#include <QSet>
#include <QString>

// One row of the sound library as the window edits it: a sound's values and
// the row's mark. Rows are known by an id that stays while the row lives, so
// a window can follow its rows while others are deleted.
struct SoundRow {
    int id = 0;
    QString nome;
    int indice = 0;
    QString arquivo;
    int seed = 0;
    bool marked = false;
    // Seeds read from the project are what the project's sound actions point
    // to: such a row's seed is never changed.
    bool fromProject = false;
    bool operator==(const SoundRow &) const = default;
};

// What the sound library window works on: the rows copied from the project
// when it opens, ending in a blank trailing row; typing into the trailing row
// (or giving it a file) appends a new blank trailing row. Every row is
// stored back, the blank one included; the project's list changes only then.
class SoundLibraryRows {
public:
    // Rows from the project, the last one as the trailing row; a single
    // blank trailing row when there are none. newRowFile is the file a new
    // row starts with (the default sounds folder).
    void load(const TSom_Geral &sounds, const QString &newRowFile);

    int count() const { return int(m_rows.size()); }
    const QList<SoundRow> &rows() const { return m_rows; }
    const SoundRow &at(int position) const { return m_rows.at(position); }
    // Position of the row with that id, -1 when it is gone.
    int positionOf(int id) const;
    // Id of the trailing row, -1 when there is none.
    int trailingId() const { return m_trailingId; }

    // Appends a blank row (not the trailing row) with a seed no other sound
    // holds; its id.
    int addRow();
    // The row's name or file as the user changed it. True when this appended
    // a new trailing row (the row was the trailing one).
    bool setName(int id, const QString &name);
    bool setFile(int id, const QString &file);
    void setMarked(int id, bool marked);

    // The row's copied file: file and name become the copy's, and a row made
    // in this window takes the copy's number as seed when no other sound
    // holds it (else a fresh seed). True when a new trailing row was appended.
    bool takeCopy(int id, const QString &copiedFile, int number);

    // Takes the marked rows out; their files, for the caller to delete. The
    // rows left are numbered again by position. When the trailing row went,
    // the last row left takes its place (a blank one when none is left).
    QStringList removeMarked();

    // Index = position for every row.
    void reindex();
    // The rows as the project's sound list, numbered by position.
    TSom_Geral store();

    // A seed that no row holds and no sound of the project held at Load.
    int freshSeed() const;

private:
    int appendRow();
    bool setText(int id, QString SoundRow::*field, const QString &text);
    bool changed(int id);

    QList<SoundRow> m_rows;
    QSet<int> m_projectSeeds;
    QString m_newRowFile;
    int m_trailingId = -1;
    int m_nextId = 1;
};

// The name of the n-th copy in a sounds folder: "Sound_" + n + ".wav".
QString SoundCopyName(int number);

// Copies source into the sounds folder as "Sound_" + n + ".wav", n the
// smallest number from 0 for which no such file exists; never overwrites.
// The bytes are kept whatever the file's type. On failure nothing is left
// behind and error says why.
bool CopySoundIntoFolder(const QString &source, const QString &soundsFolder, QString *copiedFile,
                         int *number, QString *error = nullptr);

// Deletes a sound file only when it lies inside the sounds folder; a path
// that leaves it (or names the folder itself) is refused. True when there is
// no such file afterwards or it was refused harmlessly (refused tells which).
bool DeleteSoundFile(const QString &file, const QString &soundsFolder, bool *refused = nullptr,
                     QString *error = nullptr);
