#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <cstring>

// Kind of a published property, numbered as the property inspector and the
// component stream know them (strings are long strings, kind 10).
enum class TTypeKind : quint8 {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3,
    tkFloat = 4,
    tkString = 5,
    tkSet = 6,
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9,
    tkLString = 10,
    tkWString = 11,
    tkVariant = 12,
    tkDynArray = 17,
};

// One published property of a designable control. Values are read and written
// through the control's Q_PROPERTY of the same name; events (kind tkMethod) are
// signals of the control and have no Q_PROPERTY. A set (kind tkSet) is an int
// bit mask, bit i standing for valueNames[i].
struct TPublishedProperty {
    QByteArray name;
    TTypeKind kind = TTypeKind::tkUnknown;
    QByteArray typeName;      // the declared type, e.g. "TColor", "TFont", "TPNGButtonLayout"
    QVariant initial;         // what the constructor gives; invalid when the framework decides
    // The declared stream default; invalid when none is declared. The
    // component stream does not go by it: it writes every value that differs
    // from the constructor's, so that a copy equals its original.
    QVariant streamDefault;
    QStringList valueNames;   // enumeration and set: the value names in order
    // Streamed after the other published properties, because its setter reads
    // them (a text kept only for a given channel, for example).
    bool streamedLast = false;
};

// The published properties of one control class, in publishing order.
using TPropertyTable = QList<TPublishedProperty>;

inline const QStringList &BooleanValueNames()
{
    static const QStringList names{QStringLiteral("False"), QStringLiteral("True")};
    return names;
}

inline bool IsBooleanEnumeration(const TPublishedProperty &property)
{
    return property.kind == TTypeKind::tkEnumeration && property.valueNames == BooleanValueNames();
}

// Position of a name (case ignored) in a list of value or property names, or -1.
inline int ValueNameIndex(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The value names of the members of a set held as the bit mask `bits`, of its
// lowest `maxBits` bits at most.
inline QStringList SetMemberNames(const TPublishedProperty &property, int bits, int maxBits)
{
    QStringList names;
    for (int i = 0; i < property.valueNames.size() && i < maxBits; ++i) {
        if (bits & (1 << i))
            names << property.valueNames.at(i);
    }
    return names;
}

// An integer, colour, enumeration or set property's value as an integer;
// enumeration types without a conversion are read from their storage.
inline int PropertyStorageInt(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (ok)
        return number;
    int raw = 0;
    if (value.isValid() && value.metaType().sizeOf() <= qsizetype(sizeof raw))
        std::memcpy(&raw, value.constData(), size_t(value.metaType().sizeOf()));
    return raw;
}
