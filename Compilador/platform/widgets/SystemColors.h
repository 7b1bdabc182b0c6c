#pragma once

#include "platform/types/TColor.h"

#include <QColor>

// Colour values as the project keeps them: 0x00BBGGRR for a plain colour, or a
// system colour (high byte 0x80, low byte the system colour index) that takes
// its shade from the running desktop.

constexpr TColor SystemColor(int index) { return TColor(0x80000000u | quint32(index)); }

constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);

constexpr TColor clRed = 0x000000FF;
constexpr TColor clGray = 0x00808080;
constexpr TColor clMaroon = 0x00000080;

constexpr bool IsSystemColor(TColor color) { return (quint32(color) & 0xFF000000u) == 0x80000000u; }

// The on-screen colour: system colours come from the application palette.
QColor ToQColor(TColor color);

// The stored value of a plain colour (alpha is dropped).
TColor FromQColor(const QColor &color);
