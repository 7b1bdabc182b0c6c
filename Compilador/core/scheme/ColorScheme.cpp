/*
 * Looks schemes up in one fixed table of three entries, either by code or by list position. A code
 * or index that matches no entry gets no entry, no code and no look.
 */
#include "core/scheme/ColorScheme.h"

const std::array<ColorSchemeEntry, 3> &ColorSchemes()
{
    static constexpr std::array<ColorSchemeEntry, 3> table{{
        {SchemeBlue, "Blue", "Azul", 0, 12, 0x400000},
        {SchemeBlack, "Black", "Preto", 1, 13, 14211288},
        {SchemeSilver, "Silver", "Prata", 2, 14, 4210752},
    }};
    return table;
}

const ColorSchemeEntry *FindColorScheme(int code)
{
    for (const ColorSchemeEntry &entry : ColorSchemes()) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

std::optional<int> ColorSchemeForListIndex(int index)
{
    for (const ColorSchemeEntry &entry : ColorSchemes()) {
        if (entry.listIndex == index)
            return entry.code;
    }
    return std::nullopt;
}

QColor ColorFromCode(qint32 value)
{
    const quint32 v = quint32(value);
    // The low byte is red: 0x00102030 gives red 0x30, green 0x20 and blue 0x10, and the top byte
    // is dropped.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

std::optional<ColorSchemeLook> LookForScheme(int code)
{
    const ColorSchemeEntry *entry = FindColorScheme(code);
    if (!entry)
        return std::nullopt;
    // The background is taken from the code itself, while the accent comes from the entry's own
    // colour value.
    return ColorSchemeLook{code, QString::fromLatin1(entry->ribbonScheme), ColorFromCode(code),
                           ColorFromCode(entry->accent)};
}
