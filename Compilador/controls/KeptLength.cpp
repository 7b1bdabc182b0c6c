#include "controls/KeptLength.h"

#include "controls/ControlRecordContext.h"

int KeptLength::project(int shownNow, double zoom) const
{
    if (m_zoom > 0.0 && m_zoom == zoom && shownNow == m_shownAs)
        return m_project;
    return ControlRecordContext::unscaleLength(shownNow, zoom);
}
