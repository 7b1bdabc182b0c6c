#include "controls/DrawingOrder.h"

#include "controls/ScreenControl.h"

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
        control->repaint();
    }
}

bool HasDistinctOrder(const TScreenControlList &controls)
{
    if (controls.size() < 2)
        return false;
    for (int k = 1; k < controls.size(); ++k) {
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
