/*
 * Holds the fixed list of colour property names, built once and handed out by reference.
 */
#include "designer/ColourPropertyNames.h"

const QStringList &ColourPropertyNames()
{
    // A function-local static is built on the first call, safely even under concurrent first
    // calls, and lives to program end, so callers may keep the reference.
    static const QStringList names = {
        QStringLiteral("Color"),           QStringLiteral("FontColor"),      QStringLiteral("ColorBorder"),
        QStringLiteral("ColorThumb"),      QStringLiteral("ColorCompletedBar"), QStringLiteral("ColorBar"),
        QStringLiteral("BorderColor"),     QStringLiteral("GreenColor"),     QStringLiteral("GreenColorTo"),
        QStringLiteral("MidColor"),        QStringLiteral("MidColorTo"),     QStringLiteral("LowColor"),
        QStringLiteral("LowColotTo"),      QStringLiteral("HighSignalColor"), QStringLiteral("LowSignalColor"),
        QStringLiteral("BandColor"),
    };
    return names;
}
