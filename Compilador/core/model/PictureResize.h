#pragma once

#include <QImage>

// Rescales a colour picture (with or without alpha) in place by a positive
// factor with bilinear weights, the way the device pictures have always been
// scaled, so a project looks the same wherever it is rescaled. Palette, grey
// (with or without alpha, going by the colour type LoadPngPicture recorded)
// and one-pixel-wide or -high pictures stay as they are; so does a picture
// that cannot be rescaled. When the new width and height both come out as 2
// or less the picture keeps its size (and is resampled to it).
void ResizePNG(QImage &picture, double factor);
