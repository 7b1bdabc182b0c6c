#include "app/ToolWindowPlacement.h"

ToolWindowPlacement PlaceToolWindows(const QSize &workArea, int ribbonHeight, int paletteHeight)
{
    constexpr int w = ToolWindowPlacement::ToolWidth;
    const int rightLeft = workArea.width() - w - 1;
    ToolWindowPlacement p;
    p.menuWindow = QRect(1, ribbonHeight + 3, w, workArea.height() - ribbonHeight - 40);
    p.palette = QRect(rightLeft, ribbonHeight + 6, w, paletteHeight);
    p.inspector = QRect(rightLeft, ribbonHeight + 134, w,
                        workArea.height() - ribbonHeight - paletteHeight - 40);
    return p;
}
