#include "controls/widgets/ScreenControl.h"

#include "controls/OrderBadge.h"
#include "controls/widgets/ControlRunner.h"

#include <QPainter>

TScreenControl::TScreenControl(QWidget *parent) : QWidget(parent) {}

const TPropertyTable &TScreenControl::ControlProperties()
{
    static const TPropertyTable table{
        {"Left", TTypeKind::tkInteger, "Integer", {}, {}, {}},
        {"Top", TTypeKind::tkInteger, "Integer", {}, {}, {}},
        {"Width", TTypeKind::tkInteger, "Integer", {}, {}, {}},
        {"Height", TTypeKind::tkInteger, "Integer", {}, {}, {}},
    };
    return table;
}

const TPropertyTable &TScreenControl::StreamedFields() const
{
    static const TPropertyTable none;
    return none;
}

void TScreenControl::StartRunning(ControlRunner &) {}

void TScreenControl::Press(ControlRunner &runner)
{
    runner.runActionList(PressActions());
}

void TScreenControl::SetShowOrder(bool show)
{
    if (m_showOrder != show)
        m_showOrder = show;
    update();
}

void TScreenControl::PaintOrderBadge(QPainter &painter) const
{
    if (m_showOrder && HasOrderBadge())
        DrawOrderBadge(painter, rect(), m_orderIndex, TBadgeCorner::TopRight, font());
}
