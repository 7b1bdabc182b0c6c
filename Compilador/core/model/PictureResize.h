#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Rescales a colour picture (with or without alpha) in place by a positive
// factor with bilinear weights, the way the device pictures have always been
// scaled, so a project looks the same wherever it is rescaled. Palette, grey
// (with or without alpha, going by the colour type LoadPngPicture recorded)
// and one-pixel-wide or -high pictures stay as they are; so does a picture
// that cannot be rescaled. When the new width and height both come out as 2
// or less the picture keeps its size (and is resampled to it).
void ResizePNG(QImage &picture, double factor);

// Resamples a picture to an explicit size with the same bilinear weights.
// Pictures of every colour type are taken; grey and palette ones come out
// as colour pictures. A size below 1 x 1 leaves the picture as it is.
void ResizePngToSize(QImage &picture, int width, int height);

// Reads the PNG file source and writes it to target (created or replaced)
// rescaled by the two factors: the new size is the ceiling of each product,
// and when either comes out as 2 or less the picture keeps its own size.
// newSize gets the computed size in either case. False, with the reason,
// when the source is not a readable PNG, a factor is not positive or the
// target cannot be written; the target is then left as it was.
bool ResizePngFile(const QString &source, const QString &target, double widthFactor, double heightFactor,
                   QSize *newSize, QString *error = nullptr);
