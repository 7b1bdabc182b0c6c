#pragma once

#include <QList>

class TScreenControl;

// Keeps the controls' OrderIndex in step with their position in a screen's
// drawing order (0 at the bottom).

using TScreenControlList = QList<TScreenControl *>;

// Each control's OrderIndex becomes its position in the list.
void RenumberOrder(const TScreenControlList &controls);

// Sets ShowOrder on every control that can show the badge and repaints all.
void ApplyShowOrder(const TScreenControlList &controls, bool show);

// True when the list holds two or more controls and no two neighbours share an
// OrderIndex: the stored order can then be restored by sorting.
bool HasDistinctOrder(const TScreenControlList &controls);

// -1, 0 or 1 as a's OrderIndex is below, equal to or above b's.
int CompareOrder(const TScreenControl *a, const TScreenControl *b);

// When the list passes HasDistinctOrder: sorts it by OrderIndex and raises
// every control in that order, so a loaded screen stacks as it was stored.
void RestoreStoredOrder(TScreenControlList &controls);
