#pragma once

#include <QtGlobal>

// 32-bit colour value, red in the low byte (0x00BBGGRR); a system colour has
// its high byte set, so the value is kept signed as the project file writes it.
using TColor = qint32;

constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBlack = 0x00000000;
