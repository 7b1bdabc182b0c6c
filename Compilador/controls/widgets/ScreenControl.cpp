/*
 * Implements the base control's bookkeeping between project pixels and zoomed screen pixels, plus
 * the default press and the order badge. ShowProjectBounds and ShowProjectLength scale each
 * project value to the screen and record it in a KeptLength together with what the widget actually
 * took. ProjectBounds and ProjectLength read lengths back through those records, so a length left
 * untouched since comes back as given, without rounding. m_projectZoom remembers the last zoom
 * used.
 */
#include "controls/widgets/ScreenControl.h"

#include "controls/OrderBadge.h"
#include "controls/widgets/ControlRunner.h"

#include <QPainter>

TScreenControl::TScreenControl(QWidget *parent) : QWidget(parent) {}

const TPropertyTable &TScreenControl::ControlProperties()
{
    // Built once, on first use; the initials are invalid, so the framework decides them.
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
    // What the control really took: a length it refused comes from the
    // screen again.
    const QRect took = geometry();
    // Slots 0 to 3 hold left, top, width and height, the same order ProjectBounds reads them in.
    m_keptBounds[0].keep(project.x(), took.x(), zoom);
    m_keptBounds[1].keep(project.y(), took.y(), zoom);
    m_keptBounds[2].keep(project.width(), took.width(), zoom);
    m_keptBounds[3].keep(project.height(), took.height(), zoom);
    m_projectZoom = zoom;
}

QRect TScreenControl::ProjectBounds(double zoom) const
{
    const QRect shown = geometry();
    return QRect(m_keptBounds[0].project(shown.x(), zoom), m_keptBounds[1].project(shown.y(), zoom),
                 m_keptBounds[2].project(shown.width(), zoom), m_keptBounds[3].project(shown.height(), zoom));
}

void TScreenControl::ShowProjectLength(const QByteArray &name, int project, double zoom)
{
    setProperty(name.constData(), ControlRecordContext::scaleLength(project, zoom));
    // The value is read back through the property, so what is kept is what the setter accepted
    // rather than what was asked for.
    m_keptLengths[name].keep(project, property(name.constData()).toInt(), zoom);
    m_projectZoom = zoom;
}

int TScreenControl::ProjectLength(const QByteArray &name, double zoom) const
{
    const int shown = property(name.constData()).toInt();
    const auto kept = m_keptLengths.constFind(name);
    // A name never shown through ShowProjectLength has no kept entry and is simply unscaled from
    // its shown value.
    return kept == m_keptLengths.cend() ? ControlRecordContext::unscaleLength(shown, zoom)
                                        : kept->project(shown, zoom);
}

const TPropertyTable &TScreenControl::StreamedFields() const
{
    // The base class streams no extra fields.
    static const TPropertyTable none;
    return none;
}

void TScreenControl::StartRunning(ControlRunner &) {}

void TScreenControl::Press(ControlRunner &runner)
{
    // A press runs whatever list PressActions gives, which is empty unless a subclass overrides
    // it.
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
    // The badge needs both the ShowOrder flag and a class that has a badge; it uses the widget's
    // own font.
    if (m_showOrder && HasOrderBadge())
        DrawOrderBadge(painter, rect(), m_orderIndex, TBadgeCorner::TopRight, font());
}
