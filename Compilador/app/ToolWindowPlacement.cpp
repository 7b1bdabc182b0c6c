/*
 * Computes the three tool-window frames from the work-area size alone. The menu window starts one
 * pixel from the left edge, and the palette and inspector share a right-hand column.
 */
#include "app/ToolWindowPlacement.h"

ToolWindowPlacement PlaceToolWindows(const QSize &workArea, int ribbonBottom, int paletteHeight)
{
    constexpr int w = ToolWindowPlacement::ToolWidth;
    // Leaves one pixel free at the right edge: with a 1920-pixel-wide area the column starts at
    // 1920 - 270 - 1 = 1649.
    const int rightLeft = workArea.width() - w - 1;
    ToolWindowPlacement p;
    // Starts three rows below the ribbon and keeps 40 rows of the work area's height free, e.g.
    // 1080 - 100 - 40 = 940 for a ribbon ending at row 100.
    p.menuWindow = QRect(1, ribbonBottom + 3, w, workArea.height() - ribbonBottom - 40);
    p.palette = QRect(rightLeft, ribbonBottom + 6, w, paletteHeight);
    // Right under the palette, whatever its height.
    p.inspector = QRect(rightLeft, p.palette.bottom() + 1, w,
                        workArea.height() - ribbonBottom - paletteHeight - 40);
    return p;
}
