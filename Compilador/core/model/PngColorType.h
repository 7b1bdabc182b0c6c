#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// PNG colour types as a file declares them in its header.
enum PngColorTypes { PngGrey = 0, PngRgb = 2, PngPalette = 3, PngGreyAlpha = 4, PngRgba = 6 };

// The colour type the PNG data declares; -1 when it is not PNG data.
int PngColorType(const QByteArray &data);

// Loads a PNG file and records its declared colour type with the picture:
// once decoded, a grey or palette picture with transparency looks like a
// colour one, yet what the file is decides how it is rescaled.
bool LoadPngPicture(const QString &path, QImage *picture);
// The same from a PNG file's bytes.
bool LoadPngPictureData(const QByteArray &data, QImage *picture);

// The colour type recorded by LoadPngPicture; -1 when none is.
int RecordedPngColorType(const QImage &picture);
void RecordPngColorType(QImage &picture, int colorType);
