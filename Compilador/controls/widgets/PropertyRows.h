/*
 * Makers for the rows of published-property tables. Each fills in a TPublishedProperty's name,
 * kind, type name, initial value, stream default and value names, and leaves streamedLast false.
 * The kind and type name chosen here decide how a value is handled: colours are integers typed
 * TColor, booleans are enumerations with the shared False and True names, sets are bit masks, and
 * events carry no value at all.
 */
#pragma once

#include "controls/widgets/PublishedProperties.h"
#include "core/model/Types_Zent.h"

#include <QImage>

#include <initializer_list>
#include <optional>

// Rows of the published-property tables, one maker per kind of property.
namespace PropertyRows {

inline QStringList ValueNames(std::initializer_list<const char *> list)
{
    QStringList out;
    // Order matters, since for a set bit i stands for the i-th name.
    for (const char *name : list)
        out << QString::fromLatin1(name);
    return out;
}

inline TPublishedProperty Integer(const char *name, int initial, QVariant streamDefault = {})
{
    // An empty stream default leaves the variant invalid, which means that none is declared.
    return {name, TTypeKind::tkInteger, "Integer", initial, std::move(streamDefault), {}};
}

inline TPublishedProperty Color(const char *name, TColor initial, QVariant streamDefault = {})
{
    // The variant keeps the TColor type rather than a plain int.
    return {name, TTypeKind::tkInteger, "TColor", QVariant::fromValue(initial), std::move(streamDefault), {}};
}

inline TPublishedProperty Boolean(const char *name, bool initial, QVariant streamDefault = {})
{
    // The shared value names let IsBooleanEnumeration recognise the row.
    return {name, TTypeKind::tkEnumeration, "Boolean", initial, std::move(streamDefault), BooleanValueNames()};
}

inline TPublishedProperty Text(const char *name, const char *type = "String", const QString &initial = QString())
{
    // Texts take no stream default, and their initial value defaults to a null string.
    return {name, TTypeKind::tkLString, type, initial, {}, {}};
}

template <class Enum>
TPublishedProperty Enumeration(const char *name, const char *type, Enum initial, QStringList valueNames,
                               std::optional<Enum> streamDefault = std::nullopt)
{
    // A missing stream default becomes an invalid variant; a given one is wrapped as the Enum type
    // itself.
    return {name, TTypeKind::tkEnumeration, type, QVariant::fromValue(initial),
            streamDefault ? QVariant::fromValue(*streamDefault) : QVariant(), std::move(valueNames)};
}

// A set of font styles, held as a bit mask of fsBold, fsItalic, fsUnderline,
// fsStrikeOut.
inline TPublishedProperty FontStyles(const char *name, QVariant streamDefault = {})
{
    // The initial 0 is the empty set; bit 0 is bold, bit 1 italic, bit 2 underline and bit 3
    // strike-out, so 5 means bold and underline.
    return {name, TTypeKind::tkSet, "TFontStyles", 0, std::move(streamDefault),
            ValueNames({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})};
}

inline TPublishedProperty Event(const char *name, const char *type = "TNotifyEvent")
{
    // Events have no value, so both initial and stream default stay invalid.
    return {name, TTypeKind::tkMethod, type, {}, {}, {}};
}

// An integer of a named type (a cursor, a tab order, an unsigned period...).
inline TPublishedProperty TypedInteger(const char *name, const char *type, QVariant initial,
                                       QVariant streamDefault = {})
{
    return {name, TTypeKind::tkInteger, type, std::move(initial), std::move(streamDefault), {}};
}

inline TPublishedProperty Picture(const char *name)
{
    // The initial picture is a null image.
    return {name, TTypeKind::tkClass, "TPNGObject", QVariant::fromValue(QImage()), {}, {}};
}

inline TPublishedProperty ActionList(const char *name)
{
    // The initial action list is empty.
    return {name, TTypeKind::tkDynArray, "TGFuncoes", QVariant::fromValue(TGFuncoes()), {}, {}};
}

} // namespace PropertyRows
