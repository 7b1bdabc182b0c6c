#pragma once

#include "platform/types/TColor.h"

class QWidget;

// The framework's colour dialog, starting from colour; the choice goes into
// colour. False, with colour unchanged, when the user cancels.
bool ChooseColour(TColor &colour, QWidget *parent);
