/*
 * Keeps the controls' OrderIndex and their widget stacking in step. RenumberOrder writes list
 * positions into OrderIndex before storing, and RestoreStoredOrder later sorts a loaded list back
 * by those indices and raises each control in turn.
 */
#include "controls/widgets/DrawingOrder.h"

#include "controls/widgets/ScreenControl.h"

#include <algorithm>

void RenumberOrder(const TScreenControlList &controls)
{
    for (int i = 0; i < controls.size(); ++i)
        controls[i]->SetOrderIndex(i);
}

void ApplyShowOrder(const TScreenControlList &controls, bool show)
{
    for (TScreenControl *control : controls) {
        if (control->HasOrderBadge())
            control->SetShowOrder(show);
        // Painted with the next frame: a paste toggles the badges twice.
        control->update();
    }
}

bool HasDistinctOrder(const TScreenControlList &controls)
{
    // An empty list or a single control has no order to restore.
    if (controls.size() < 2)
        return false;
    for (int k = 1; k < controls.size(); ++k) {
        // Only neighbours are compared, so indices 0, 1, 0 pass this check.
        if (controls[k]->OrderIndex() == controls[k - 1]->OrderIndex())
            return false;
    }
    return true;
}

int CompareOrder(const TScreenControl *a, const TScreenControl *b)
{
    if (a->OrderIndex() < b->OrderIndex())
        return -1;
    return a->OrderIndex() > b->OrderIndex() ? 1 : 0;
}

void RestoreStoredOrder(TScreenControlList &controls)
{
    if (!HasDistinctOrder(controls))
        return;
    // stable_sort keeps equal indices in their list order.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TScreenControl *a, const TScreenControl *b) { return CompareOrder(a, b) < 0; });
    // Each raise puts a control on top, so after the loop the highest OrderIndex ends uppermost.
    for (TScreenControl *control : std::as_const(controls))
        control->raise();
}
