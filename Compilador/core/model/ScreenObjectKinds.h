#pragma once

#include "core/model/Types_Zent.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// The kinds of object a screen holds, one row each, as the model, its files,
// the palette and the simulator know them. The control classes that show
// each kind are bound to these rows in controls/widgets/ControlKinds.

// The screen's arrays of objects, one per kind, in the order of the rows of
// ScreenObjectKinds(). Code that does the same for every kind goes through
// them here (ForEachObjectArray and the routines below) instead of naming
// each array, so that a new kind is one more entry here and one more row.
inline constexpr std::tuple ScreenObjectArrays{&TJanelas::botoes,  &TJanelas::botoesfb, &TJanelas::trackbars,
                                               &TJanelas::cameras, &TJanelas::webs,     &TJanelas::clocks,
                                               &TJanelas::batteries, &TJanelas::signals_};
using ScreenObjectArrayList = std::remove_const_t<decltype(ScreenObjectArrays)>;
inline constexpr std::size_t ScreenObjectKindCount = std::tuple_size_v<ScreenObjectArrayList>;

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
    // The palette's picture of the kind: the icon theme's picture of this
    // name or, without it, a sample of the usual size with this caption.
    QString paletteIcon;
    // A new object's size in device pixels, either way the user draws it
    // with a click or too short a drag.
    QSize usualSize{64, 48};
    QString paletteSampleCaption{};
    // The simulator builds a screen kind by kind, lowest rank first.
    int simulatorRank = 0;
    // The number that stands for the kind in the compile's problem list.
    int problemKind = 0;
};

// One kind: its names and its array in a screen record.
struct ScreenObjectKind : ScreenObjectKindData {
    // Its position among ScreenObjectKinds() and ScreenObjectArrays.
    qsizetype index = 0;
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
// The kind stored under a project file element; null for any other name.
const ScreenObjectKind *ScreenObjectKindOfElement(QStringView element);

// ---------------------------------------------------------------- every kind's array

// Calls visit(records) with the array of every kind of owner, in the order
// of arrays (a tuple of member pointers). owner may be const.
template <class Arrays, class Owner, class Visit>
void ForEachArrayOf(const Arrays &arrays, Owner &owner, Visit &&visit)
{
    std::apply([&](auto... array) { (visit(owner.*array), ...); }, arrays);
}

// Calls visit(records) with each array of the screen, kind by kind.
template <class Screen, class Visit>
void ForEachObjectArray(Screen &screen, Visit &&visit)
{
    ForEachArrayOf(ScreenObjectArrays, screen, visit);
}

// Calls visit(records) with the screen's array of one kind only.
template <class Screen, class Visit>
void VisitObjectArray(Screen &screen, const ScreenObjectKind &kind, Visit &&visit)
{
    qsizetype index = 0;
    ForEachObjectArray(screen, [&](auto &records) {
        if (index++ == kind.index)
            visit(records);
    });
}

// Calls visit(record) for every object of the screen, kind by kind.
template <class Screen, class Visit>
void ForEachScreenObject(Screen &screen, Visit &&visit)
{
    ForEachObjectArray(screen, [&](auto &records) {
        for (auto &record : records)
            visit(record);
    });
}

// The record type of an array a visitor is given (records may be const).
template <class Records>
using RecordOf = typename std::remove_cvref_t<Records>::value_type;

// How many objects the screen holds, of all kinds.
qsizetype ScreenObjectCount(const TJanelas &screen);

// ---------------------------------------------------------------- kinds by record type

// The position of the kind whose records are of type R.
template <class R, std::size_t I = 0>
constexpr qsizetype ScreenObjectIndexOf()
{
    using Array = std::tuple_element_t<I, ScreenObjectArrayList>;
    if constexpr (std::is_same_v<Array, QList<R> TJanelas::*>)
        return qsizetype(I);
    else
        return ScreenObjectIndexOf<R, I + 1>();
}

// The row of the kind whose records are of type R.
template <class R>
const ScreenObjectKind &ScreenObjectKindOfRecord()
{
    return ScreenObjectKinds()[ScreenObjectIndexOf<R>()];
}

// The rows of the kinds of the given records, in the given order, then
// those of the other kinds in the rows' order: for code that goes through
// the kinds in an order of its own (a file's order).
template <class... Records>
QList<const ScreenObjectKind *> ScreenObjectKindsOf()
{
    QList<const ScreenObjectKind *> kinds{&ScreenObjectKindOfRecord<Records>()...};
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        if (!kinds.contains(&kind))
            kinds.append(&kind);
    }
    return kinds;
}

// A tuple of one T<Record> per kind, reached by record type with std::get:
// something each kind has its own of, such as its table in a file format.
template <template <class> class T, class Arrays>
struct PerScreenObjectKindOf;
template <template <class> class T, class... Records>
struct PerScreenObjectKindOf<T, std::tuple<QList<Records> TJanelas::*...>> {
    using type = std::tuple<T<Records>...>;
};
template <template <class> class T>
using PerScreenObjectKind = typename PerScreenObjectKindOf<T, ScreenObjectArrayList>::type;

// Calls visit(std::type_identity<R>()) with the record type R of each kind:
// for code that reaches a kind's things other than the screen's array.
template <class Visit>
void ForEachRecordType(Visit &&visit)
{
    std::apply([&](auto... type) { (visit(type), ...); }, PerScreenObjectKind<std::type_identity>());
}

// The same for one kind only.
template <class Visit>
void VisitRecordType(const ScreenObjectKind &kind, Visit &&visit)
{
    qsizetype index = 0;
    ForEachRecordType([&](auto type) {
        if (index++ == kind.index)
            visit(type);
    });
}

// ---------------------------------------------------------------- the fields every record has

// Push buttons, feedback buttons and sliders carry a list of actions.
template <class R>
concept RecordWithActions = requires(R record) { record.acoes; };

// The fields every object record has, under the names each record uses.
// R may be const: the field is then read only.
template <class R>
auto &RecordName(R &record)
{
    if constexpr (requires { record.name; })
        return record.name;
    else
        return record.nome;
}

// The height, which the battery gauge's record spells as its file does.
template <class R>
auto &RecordHeight(R &record)
{
    if constexpr (requires { record.heigth; })
        return record.heigth;
    else
        return record.height;
}

// The object's id and the id of the screen holding it. R may be const: the
// field is then read only.
template <class R>
auto &RecordObjectId(R &record)
{
    if constexpr (requires { record.numeroseed; })
        return record.numeroseed;
    else
        return record.seed;
}

template <class R>
auto &RecordScreenId(R &record)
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
    RecordObjectId(record) = objectId;
    RecordScreenId(record) = screenId;
}

// The fields of a kind's record that name a file of the project's pictures
// folder, in the order the project file holds them. A camera's picture is an
// address, not a file.
template <class R>
inline constexpr auto RecordPictures = std::array<QString R::*, 0>{};
template <>
inline constexpr auto RecordPictures<TBotoes> = std::array{&TBotoes::imagem};
template <>
inline constexpr auto RecordPictures<TBotoesFB> = std::array{&TBotoesFB::imagemon, &TBotoesFB::imagemoff};
template <>
inline constexpr auto RecordPictures<TTrackBars> = std::array{&TTrackBars::thumbimage};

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
