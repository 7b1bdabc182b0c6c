#pragma once

#include "core/model/Types_Zent.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// The three colour schemes of the user interface. A scheme is known by one
// integer code, which read as a colour (0x00BBGGRR) is also its own shade.
constexpr int SchemeBlue = 15647140;
constexpr int SchemeBlack = 6908265;
constexpr int SchemeSilver = 11906734;

struct ColorSchemeEntry {
    int code;
    const char *ribbonScheme; // the ribbon's skin name
    const char *listEntry;    // entry of the "Esquema Cores" list
    int listIndex;
    int largePicture;         // picture the list shows for the scheme
    TColor accent;            // text and border colour on the scheme's panels
};

// The known schemes, in list order.
const std::array<ColorSchemeEntry, 3> &ColorSchemes();

// The entry of a code, or none for a code that is not one of the three.
const ColorSchemeEntry *FindColorScheme(int code);

// The code that the list entry at index selects; none outside the list.
std::optional<int> ColorSchemeForListIndex(int index);

// A plain colour value (0x00BBGGRR) as a colour to paint with.
QColor ColorFromCode(qint32 value);

// What a window needs to take on a scheme.
struct ColorSchemeLook {
    int code = 0;
    QString ribbonScheme;
    QColor background; // the code read as a colour
    QColor accent;
};

// The look of a known code; none for any other, so each window decides
// whether it keeps its own look or falls back to another scheme.
std::optional<ColorSchemeLook> LookForScheme(int code);
