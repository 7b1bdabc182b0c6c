/*
 * Inline builders of TPublishedProperty rows for the controls' property tables. Each fills, in
 * order, the name, type kind, type name, initial value, stream default and value names, and leaves
 * unneeded slots empty.
 */
#pragma once

#include "controls/PublishedProperties.h"
#include "core/model/Types_Zent.h"

#include <QImage>

#include <initializer_list>

// Builders of the rows of the controls' property tables.

inline QStringList ValueNames(std::initializer_list<const char *> list)
{
    // Each name is read as Latin-1 and kept in the order given.
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

inline TPublishedProperty BooleanRow(const char *name, QVariant initial, QVariant streamDefault = {})
{
    // A boolean row is an enumeration whose value names are the shared boolean names.
    return {name, TTypeKind::tkEnumeration, "Boolean", initial, streamDefault, BooleanValueNames()};
}

inline TPublishedProperty EventRow(const char *name, const char *type)
{
    return {name, TTypeKind::tkMethod, type, {}, {}, {}};
}

inline TPublishedProperty TextRow(const char *name, const char *type, const QString &initial = QString())
{
    return {name, TTypeKind::tkLString, type, initial, {}, {}};
}

inline TPublishedProperty IntegerRow(const char *name, const char *type, QVariant initial,
                                     QVariant streamDefault = {})
{
    return {name, TTypeKind::tkInteger, type, initial, streamDefault, {}};
}

inline TPublishedProperty ColorRow(const char *name, TColor initial, QVariant streamDefault = {})
{
    // A colour row is an integer-kind row that carries the TColor inside its QVariant.
    return {name, TTypeKind::tkInteger, "TColor", QVariant::fromValue(initial), streamDefault, {}};
}

inline TPublishedProperty PictureRow(const char *name)
{
    // Picture rows start with an empty QImage, and action-list rows start with a
    // default-constructed TGFuncoes.
    return {name, TTypeKind::tkClass, "TPNGObject", QVariant::fromValue(QImage()), {}, {}};
}

inline TPublishedProperty ActionListRow(const char *name)
{
    return {name, TTypeKind::tkDynArray, "TGFuncoes", QVariant::fromValue(TGFuncoes()), {}, {}};
}
