#pragma once

class TDsnInspector;

// Gives the main window's inspector its settings: the standard rows with
// their Portuguese captions, the controls' own rows, the properties edited
// through "..." and shown as colours or in device pixels, and its window's
// caption, grid and first bounds. The main window binds OnBtnClick itself.
void SetUpMainInspector(TDsnInspector &inspector);
