#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// Keeps what a routine paints over a whole rectangle, hiding everything under
// it, so that painting it again copies pixels instead of laying out and
// shaping its texts anew. The copy is used only where it gives exactly the
// pixels the routine would: a painter on a picture of the same pixel format
// and resolution, moved by whole pixels and not scaled. Anywhere else the
// routine paints directly.
namespace OpaquePaintCache {

// What tells one kept picture from another besides the size, the target's
// format and resolution: the texts the routine draws (with a mark of its
// own) and the fonts it measures and draws them with.
struct Key {
    QString text;
    QFont font;
    QFont drawingFont;
    bool operator==(const Key &) const = default;
};

// The routine paints area (the rectangle moved to the origin when it paints
// a kept copy) and covers every pixel of it.
using Routine = std::function<void(QPainter &painter, const QRect &area)>;
void Paint(QPainter &painter, const QRect &rect, const Key &key, const Routine &routine);

// The font a painter on a widget with widgetFont draws with after
// setFont(font), made to draw the same on any device.
QFont EffectiveFont(const QFont &font, const QFont &widgetFont);

// How many pictures have been painted for keeping, and forgetting them all.
int RenderCount();
void Clear();

} // namespace OpaquePaintCache
