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

void TScreenControl::ShowProjectBounds(const QRect &project, double zoom)
{
    const auto shown = [zoom](int length) { return ControlRecordContext::scaleLength(length, zoom); };
    setGeometry(shown(project.x()), shown(project.y()), shown(project.width()), shown(project.height()));
    m_projectBounds = project;
    // What the control really took: a length it refused comes from the
    // screen again.
    m_projectShownAt = geometry();
    m_projectZoom = zoom;
}

QRect TScreenControl::ProjectBounds(double zoom) const
{
    const QRect shown = geometry();
    const bool kept = m_projectZoom > 0.0 && m_projectZoom == zoom;
    const auto length = [&](int now, int shownAt, int given) {
        return kept && now == shownAt ? given : ControlRecordContext::unscaleLength(now, zoom);
    };
    return QRect(length(shown.x(), m_projectShownAt.x(), m_projectBounds.x()),
                 length(shown.y(), m_projectShownAt.y(), m_projectBounds.y()),
                 length(shown.width(), m_projectShownAt.width(), m_projectBounds.width()),
                 length(shown.height(), m_projectShownAt.height(), m_projectBounds.height()));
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
