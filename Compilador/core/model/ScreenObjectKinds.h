#pragma once

#include "core/model/Types_Zent.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

// The kinds of object a screen holds, one row each, as the model, its files,
// the palette and the simulator know them. The control classes that show
// each kind are bound to these rows in controls/widgets/ControlKinds.

// Names and settings of one kind.
struct ScreenObjectKindData {
    const char *className = nullptr; // the control class on a designed screen
    QString prefix;                  // component names: prefix and a number
    QString element;                 // its element in the project file
    // Hint of a loaded control: this label and its name; shown or not.
    QString hintLabel;
    bool hintShown = false;
    // The palette button that creates it: DsnButton<slot>, with its hint.
    int paletteSlot = 0;
    QString paletteHint;
    // The palette's picture of the kind: a sample of this size and caption.
    QSize paletteSampleSize{64, 48};
    QString paletteSampleCaption{};
    // The simulator builds a screen kind by kind, lowest rank first.
    int simulatorRank = 0;
};

// One kind: its names and its array in a screen record.
struct ScreenObjectKind : ScreenObjectKindData {
    qsizetype (*count)(const TJanelas &screen) = nullptr;
    QString (*nameAt)(const TJanelas &screen, qsizetype index) = nullptr;
    void (*setNameAt)(TJanelas &screen, qsizetype index, const QString &name) = nullptr;
    // The stored drawing position of a record.
    int (*handleAt)(const TJanelas &screen, qsizetype index) = nullptr;
    int (*objectIdAt)(const TJanelas &screen, qsizetype index) = nullptr;
    int (*screenIdAt)(const TJanelas &screen, qsizetype index) = nullptr;
};

// The kinds in the order the screen editor builds a screen.
const QList<ScreenObjectKind> &ScreenObjectKinds();
// The kind shown by a control class; null for any other class.
const ScreenObjectKind *ScreenObjectKindOf(const QByteArray &className);

// The fields every object record has, under the names each record uses.
template <class R>
const QString &RecordName(const R &record)
{
    if constexpr (requires { record.name; })
        return record.name;
    else
        return record.nome;
}

template <class R>
QString &RecordName(R &record)
{
    if constexpr (requires { record.name; })
        return record.name;
    else
        return record.nome;
}

// The object's id and the id of the screen holding it.
template <class R>
int RecordObjectId(const R &record)
{
    if constexpr (requires { record.numeroseed; })
        return record.numeroseed;
    else
        return record.seed;
}

template <class R>
int RecordScreenId(const R &record)
{
    if constexpr (requires { record.numeroseed; })
        return record.seedjanela;
    else if constexpr (requires { record.janela; })
        return record.janela;
    else
        return record.wseed;
}

template <class R>
void SetRecordIds(R &record, int objectId, int screenId)
{
    if constexpr (requires { record.numeroseed; }) {
        record.numeroseed = objectId;
        record.seedjanela = screenId;
    } else if constexpr (requires { record.janela; }) {
        record.seed = objectId;
        record.janela = screenId;
    } else {
        record.seed = objectId;
        record.wseed = screenId;
    }
}

// A row for the kind whose records are the screen's member Records.
template <auto Records>
ScreenObjectKind MakeScreenObjectKind(ScreenObjectKindData data)
{
    ScreenObjectKind kind;
    static_cast<ScreenObjectKindData &>(kind) = std::move(data);
    kind.count = [](const TJanelas &screen) { return (screen.*Records).size(); };
    kind.nameAt = [](const TJanelas &screen, qsizetype i) { return RecordName((screen.*Records).at(i)); };
    kind.setNameAt = [](TJanelas &screen, qsizetype i, const QString &name) {
        RecordName((screen.*Records)[i]) = name;
    };
    kind.handleAt = [](const TJanelas &screen, qsizetype i) { return (screen.*Records).at(i).handle; };
    kind.objectIdAt = [](const TJanelas &screen, qsizetype i) { return RecordObjectId((screen.*Records).at(i)); };
    kind.screenIdAt = [](const TJanelas &screen, qsizetype i) { return RecordScreenId((screen.*Records).at(i)); };
    return kind;
}
