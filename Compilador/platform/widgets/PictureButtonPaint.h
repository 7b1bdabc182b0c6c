#pragma once

#include "platform/types/ControlEnums.h"
#include "platform/types/TColor.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// Painting shared by the picture buttons: where the picture and the caption go
// for each layout, the box or transparent face with its one-pixel 3D frame,
// and the faded picture of a disabled button.

struct TButtonContentRects {
    QRect picture; // at the picture's own size
    QRect caption; // at the caption's text extent
    bool operator==(const TButtonContentRects &) const = default;
};

// Places a picture of pictureSize and a caption of captionSize (0 x 0 when
// there is no caption) in a control of clientSize. A caption adds 4 pixels to
// the picture's height in the arithmetic; the pressed look moves the content
// 4 pixels (right and down, or only down beside each other).
TButtonContentRects LayoutButtonContent(QSize clientSize, QSize pictureSize, QSize captionSize,
                                        TPNGButtonLayout layout, bool pressedLook);

struct TButtonFace {
    bool box = true;           // box style; false for transparent
    bool pressedLook = false;  // pressed and the pointer inside
    bool pressed = false;      // pressed state
    bool pointerInside = false;
    bool disabled = false;
    TColor color = 0;          // box background
};

// Fills and frames rect as the face says and returns the rectangle left for
// the content (inset by the frame when one was drawn).
QRect PaintButtonFace(QPainter &painter, const QRect &rect, const TButtonFace &face);

// A raised (or sunken) one-pixel frame around rect.
void PaintFrame3D(QPainter &painter, const QRect &rect, bool raised);

// A copy of source with an alpha channel whose every value is divided by
// three; a palette picture keeps its opacity.
QImage MakeDisabledImage(const QImage &source);
