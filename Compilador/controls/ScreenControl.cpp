/*
 * Base widget for screen controls, which can draw its drawing-order badge in the top-right corner
 * while showing order is on and the control has a badge.
 */
#include "controls/ScreenControl.h"

#include "controls/OrderBadge.h"

#include <QPainter>

TScreenControl::TScreenControl(QWidget *parent) : QWidget(parent) {}

void TScreenControl::SetShowOrder(bool show)
{
    if (m_showOrder != show)
        m_showOrder = show;
    // Schedules a repaint every time, even when the value is unchanged.
    update();
}

void TScreenControl::PaintOrderBadge(QPainter &painter) const
{
    if (m_showOrder && HasOrderBadge())
        DrawOrderBadge(painter, rect(), m_orderIndex, TBadgeCorner::TopRight);
}
