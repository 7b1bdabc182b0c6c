#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// A text's width, and its font's height and ascent, as QFontMetrics gives
// them for the font on the device. Measuring lays the text out, and controls
// measure the same captions on every paint, so each is measured once.
struct MeasuredText {
    int advance = 0;
    int height = 0;
    int ascent = 0;
};
MeasuredText MeasureText(const QFont &font, const QPaintDevice *device, const QString &text);
