#pragma once

#include "platform/types/ControlEnums.h"

#include <QFont>
#include <QString>

// The font a control draws its text with, rebuilt from its font properties:
// a positive size is in points, a negative one a pixel height, 0 keeps the
// base's; an empty family keeps the base's.
QFont ControlFont(const QFont &base, const QString &family, int size, TFontStyles styles = {});

// Arial at 11 pixels: the font the palette's prototypes start with.
QFont PrototypeFont();
