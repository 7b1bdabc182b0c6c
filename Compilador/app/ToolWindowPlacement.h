#pragma once

#include <QRect>
#include <QSize>

// Where the tool windows go below the main window's ribbon: the menu tree at
// the left, the component palette at the right with the property inspector
// under it, each 270 pixels wide. The palette keeps its own height.
// Rectangles are frames (title bars included) in work-area coordinates;
// `ribbonBottom` is the row below the ribbon and `paletteHeight` the
// palette's frame height, so no window covers the ribbon or another.
struct ToolWindowPlacement {
    static constexpr int ToolWidth = 270;

    QRect menuWindow;
    QRect palette;
    QRect inspector;

    bool operator==(const ToolWindowPlacement &) const = default;
};

ToolWindowPlacement PlaceToolWindows(const QSize &workArea, int ribbonBottom, int paletteHeight);
