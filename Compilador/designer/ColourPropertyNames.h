#pragma once

#include <QStringList>

// The screen controls' published properties that hold a colour, in the
// order the editing commands test them. The inspector chooses them through
// its colour swatch; "LowColotTo" is spelled as the controls spell it.
const QStringList &ColourPropertyNames();
