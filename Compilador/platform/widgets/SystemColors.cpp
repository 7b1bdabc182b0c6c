/*
 * Converts stored colour values to on-screen colours and back: a system colour is looked up by its
 * low byte in the application palette, a plain one is unpacked from 0x00BBGGRR.
 */
#include "platform/widgets/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor paletteColor(int index)
{
    // The palette is read on each call, so a palette change shows at the next conversion.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Active, QPalette::Base);
    case 7: // menu text
    case 8: // window text
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 13:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Active, QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Active, QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Active, QPalette::Light);
    case 21: // dark 3D shadow
        return palette.color(QPalette::Active, QPalette::Shadow);
    case 22: // 3D light
        return palette.color(QPalette::Active, QPalette::Midlight);
    case 23:
        return palette.color(QPalette::Active, QPalette::ToolTipText);
    case 24:
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    // Any index without its own case takes the palette's window colour.
    default:
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

QColor ToQColor(TColor color)
{
    const quint32 value = quint32(color);
    if (IsSystemColor(color))
        return paletteColor(int(value & 0xFFu));
    // Red is the low byte: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

TColor FromQColor(const QColor &color)
{
    // The high byte stays zero, so the packed value never reads as a system colour.
    return TColor(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}
