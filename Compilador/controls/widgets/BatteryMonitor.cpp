/*
 * Draws a battery gauge and keeps it fed from the machine's power status. A power-status flag byte
 * becomes a TBatteryFlag, which gives the level to show. Free geometry functions split the client
 * rectangle into outline, terminal, level body and text area. BatteryLevelImage builds the striped
 * fill for the exposed part of the body. The control creates its status timer only in
 * StartMonitor, so the timer-backed properties are inert until then. Each paint picks the colour
 * pair by band from the stored percentage.
 */
#include "controls/widgets/BatteryMonitor.h"

#include "controls/widgets/ControlRunner.h"
#include "core/model/ModelHelpers.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

// Unknown is matched against the whole byte, while the other states are bit tests in a fixed
// order. So a byte with both the charging and the low bit set reads as charging, and one with
// neither reads as high.
TBatteryFlag BatteryFlagOf(quint8 flagByte)
{
    if (flagByte == BatteryStatusUnknown)
        return TBatteryFlag::bfUnknown;
    if (flagByte & BatteryFlagNoBattery)
        return TBatteryFlag::bfNoBattery;
    if (flagByte & BatteryFlagCharging)
        return TBatteryFlag::bfCharging;
    if (flagByte & BatteryFlagCritical)
        return TBatteryFlag::bfCritical;
    if (flagByte & BatteryFlagLow)
        return TBatteryFlag::bfLow;
    return TBatteryFlag::bfHigh;
}

// Only the two states without a readable battery ignore the percent. Any other state passes it
// through, capped, so a byte of 150 shows 100.
int BatteryLevelOf(TBatteryFlag flag, quint8 lifePercent)
{
    switch (flag) {
    case TBatteryFlag::bfNoBattery:
        return 100;
    case TBatteryFlag::bfUnknown:
        return 0;
    default:
        return qMin<int>(lifePercent, 100);
    }
}

// Both tests are strict. With midLevel 50 and lowLevel 20, 51 is High, 50 is Middle, 21 is Middle
// and 20 is Low. If lowLevel is at or above midLevel, no percent ever lands in Middle.
TBatteryBand BatteryBandOf(int percent, int midLevel, int lowLevel)
{
    if (percent > midLevel)
        return TBatteryBand::High;
    if (percent > lowLevel)
        return TBatteryBand::Middle;
    return TBatteryBand::Low;
}

namespace {

// Takes exclusive right and bottom edges and turns them into a width and height.
QRect edges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// a * b / 100 rounded down, also below zero.
int percentOf(int percent, int length)
{
    // The product is formed in 64 bits, so a large length times a percentage cannot overflow int
    // before the division.
    const qint64 product = qint64(percent) * length;
    qint64 quotient = product / 100;
    // C++ division truncates toward zero, so a negative inexact quotient is stepped down once. For
    // example, -150 / 100 gives -1 and becomes -2, the floor of -1.5.
    if (product % 100 != 0 && product < 0)
        --quotient;
    return int(quotient);
}

struct TRgb {
    int r, g, b;
};

TRgb componentsOf(TColor color)
{
    const QColor c = ToQColor(color);
    return {c.red(), c.green(), c.blue()};
}

// Each component is masked to its low byte, so a stepped value outside 0..255 wraps instead of
// clamping: 256 becomes 0 and -1 becomes 255.
QRgb wrapped(int r, int g, int b)
{
    return qRgb(r & 0xFF, g & 0xFF, b & 0xFF);
}

} // namespace

// The terminal's strip is taken off the right side (horizontal) or the top (vertical). With a
// client of 40x100, vertical and poloHeight 10, the outline is (0,10) sized 40x90.
QRect BatteryOutlineRect(const QRect &client, TBatteryOrientation orientation, int poloHeight)
{
    const int l = client.left(), t = client.top(), r = l + client.width(), b = t + client.height();
    if (orientation == TBatteryOrientation::Horizontal)
        return edges(l, t, r - poloHeight, b);
    return edges(l, t + poloHeight, r, b);
}

// The terminal fills that strip, inset by edge across it. With the same 40x100 client, poloHeight
// 10 and edge 5, it runs from x 5 to 35 and y 0 to 10.
QRect BatteryTerminalRect(const QRect &client, TBatteryOrientation orientation, int poloHeight, int edge)
{
    const int l = client.left(), t = client.top(), r = l + client.width(), b = t + client.height();
    if (orientation == TBatteryOrientation::Horizontal)
        return edges(r - poloHeight, t + edge, r, b - edge);
    return edges(l + edge, t, r - edge, t + poloHeight);
}

// The fill starts one pixel inside the border and grows away from the terminal. Vertical example:
// 40x100, borderWidth 2, poloHeight 10, 50 percent. The inset is 3, the bottom is 97, the length
// is 97-11 = 86 and half of it is 43. That gives y 57..97 and x 3..37.
QRect BatteryLevelRect(const QRect &client, TBatteryOrientation orientation, int borderWidth, int poloHeight,
                       int percent)
{
    const int l = client.left(), t = client.top(), r = l + client.width(), b = t + client.height();
    const int inset = borderWidth + 1;
    if (orientation == TBatteryOrientation::Horizontal) {
        const int left = l + inset;
        // Horizontal example: 100x40, same settings. left is 3, the length is 100-10-1-3 = 86, and
        // the right edge is l+43, so the body is 40 wide.
        const int length = r - poloHeight - 1 - left;
        return edges(left, t + inset, l + percentOf(percent, length), b - inset);
    }
    const int bottom = b - inset;
    const int length = bottom - (poloHeight + t + 1);
    return edges(l + inset, b - percentOf(percent, length), r - inset, bottom);
}

// For a horizontal client 40 high, down is 10, so the text area starts 10 down and is 30 high.
// Vertical, it starts 20 down.
QRect BatteryTextRect(const QRect &client, TBatteryOrientation orientation)
{
    const int height = client.height();
    const int down = orientation == TBatteryOrientation::Horizontal ? height / 4 : height / 2;
    return QRect(client.left(), client.top() + down, client.width(), height - down);
}

QImage BatteryLevelImage(QSize size, TBatteryOrientation orientation, TColor from, TColor to)
{
    return BatteryLevelImage(size, orientation, from, to, QRect(QPoint(0, 0), size));
}

// The from colour steps toward the to colour over h stripes, one step per stripe. Steps are
// truncated: from 255 to 0 with h 4 gives a step of -63, so the stripes read 255,192,129,66. The
// middle stripe is exactly the to colour, and the colours climb back after it.
QImage BatteryLevelImage(QSize size, TBatteryOrientation orientation, TColor from, TColor to, const QRect &part)
{
    const bool rows = orientation == TBatteryOrientation::Horizontal;
    const int thickness = rows ? size.height() : size.width();
    const int h = thickness / 2;
    // Stripe indices come from the shown rectangle's position in body coordinates, so a partial
    // image carries the same colours as the matching slice of the full one.
    const QRect shown = part.intersected(QRect(QPoint(0, 0), size));
    // h below 1 means the body is under two pixels thick; that, an empty size or no overlap all
    // give a null image.
    if (h < 1 || size.isEmpty() || shown.isEmpty())
        return QImage();
    const TRgb c1 = componentsOf(from);
    const TRgb c2 = componentsOf(to);
    const int dR = (c2.r - c1.r) / h, dG = (c2.g - c1.g) / h, dB = (c2.b - c1.b) / h;
    // Stripe a: the from colour stepping towards the to colour up to the
    // middle, then back again.
    const auto stripe = [&](int a) {
        if (a < h)
            return wrapped(c1.r + a * dR, c1.g + a * dG, c1.b + a * dB);
        const int back = a - h;
        return wrapped(c2.r - back * dR, c2.g - back * dG, c2.b - back * dB);
    };

    QImage image(shown.size(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Horizontal bodies fill lengthwise, so their stripes vary down the rows and each scanline
        // is one colour. Vertical bodies vary along each row instead.
        if (rows) {
            const int a = shown.top() + y;
            std::fill(line, line + shown.width(), a <= 2 * h ? stripe(a) : QRgb(0));
        } else {
            for (int x = 0; x < shown.width(); ++x) {
                const int a = shown.left() + x;
                line[x] = a <= 2 * h ? stripe(a) : QRgb(0);
            }
        }
    }
    return image;
}

const TPropertyTable &TBatteryMonitor::PropertyTable()
{
    using namespace PropertyRows;
    // The table is built once, on the first call, and then shared by every gauge through
    // PublishedProperties.
    static const TPropertyTable table{
        Enumeration("ShowPercentage", "TShowPerc", TShowPerc::spHide, ValueNames({"spShow", "spHide"}),
                    std::optional(TShowPerc::spHide)),
        Integer("Porcentagem", 50, 50),
        Integer("Max", 100, 100),
        Integer("Min", 0, 0),
        Integer("BorderWidth", 2, 2),
        Color("BorderColor", 0x800000, 8388608),
        Integer("PoloHeight", 0, 0),
        Integer("Edge", 0, 0),
        Integer("MidLevel", 50, 50),
        Integer("LowLevel", 20, 20),
        Enumeration("Orientation", "TBatteryOrientation", TBatteryOrientation::Vertical,
                    ValueNames({"Horizontal", "Vertical"}),
                    std::optional(TBatteryOrientation::Vertical)),
        Color("GreenColor", 0xFFFFFF, 16777215),
        Color("GreenColorTo", 0x800000, 8388608),
        Color("MidColor", 0xFFFFFF, 16777215),
        Color("MidColorTo", 0x38BDF5, 3718645),
        Color("LowColor", 0xFFFFFF, 16777215),
        // The declared default differs from what the constructor gives.
        Color("LowColotTo", 0x84, 136),
        Color("FontColor", 0x800000, 8388608),
        Integer("FontSize", 8, 8),
        FontStyles("FontStyle", 0),
        Text("FontType", "String", QStringLiteral("Arial")),
        Integer("MonitorInterval", 0),
        Boolean("MonitorEnable", false),
        Event("OnBatteryLevel", "TBatteryLevelEvent"),
        FrameworkRows::AutoSize(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragMode(),
        FrameworkRows::ParentShowHint(),
        FrameworkRows::Align(),
        FrameworkRows::Anchors(),
        FrameworkRows::ShowHint(),
        FrameworkRows::Visible(),
    };
    return table;
}

// The power status source starts as the default one. No timer exists yet, so MonitorEnable reads
// false and MonitorInterval reads 0.
TBatteryMonitor::TBatteryMonitor(QWidget *parent)
    : TFontFieldsControl(0x800000, parent), m_powerStatus(DefaultPowerStatusSource())
{
}

void TBatteryMonitor::SetShowPercentage(TShowPerc show) { StoreAndRepaint(this, m_showPercentage, show); }
void TBatteryMonitor::SetPorcentagem(int percent) { StoreAndRepaint(this, m_porcentagem, percent); }
void TBatteryMonitor::SetMax(int value) { StoreAndRepaint(this, m_max, value); }
void TBatteryMonitor::SetMin(int value) { StoreAndRepaint(this, m_min, value); }
void TBatteryMonitor::SetBorderWidth(int width) { StoreAndRepaint(this, m_borderWidth, width); }
void TBatteryMonitor::SetBorderColor(TColor color) { StoreAndRepaint(this, m_borderColor, color); }
void TBatteryMonitor::SetPoloHeight(int height) { StoreAndRepaint(this, m_poloHeight, height); }
void TBatteryMonitor::SetEdge(int edge) { StoreAndRepaint(this, m_edge, edge); }
void TBatteryMonitor::SetMidLevel(int level) { StoreAndRepaint(this, m_midLevel, level); }
void TBatteryMonitor::SetLowLevel(int level) { StoreAndRepaint(this, m_lowLevel, level); }
void TBatteryMonitor::SetOrientation(TBatteryOrientation value) { StoreAndRepaint(this, m_orientation, value); }
void TBatteryMonitor::SetGreenColor(TColor color) { StoreAndRepaint(this, m_greenColor, color); }
void TBatteryMonitor::SetGreenColorTo(TColor color) { StoreAndRepaint(this, m_greenColorTo, color); }
void TBatteryMonitor::SetMidColor(TColor color) { StoreAndRepaint(this, m_midColor, color); }
void TBatteryMonitor::SetMidColorTo(TColor color) { StoreAndRepaint(this, m_midColorTo, color); }
void TBatteryMonitor::SetLowColor(TColor color) { StoreAndRepaint(this, m_lowColor, color); }
void TBatteryMonitor::SetLowColotTo(TColor color) { StoreAndRepaint(this, m_lowColotTo, color); }

bool TBatteryMonitor::MonitorEnable() const
{
    return m_statusTimer && m_statusTimer->isActive();
}

void TBatteryMonitor::SetMonitorEnable(bool enabled)
{
    // Asking for the state the timer is already in returns at once.
    if (!m_statusTimer || m_statusTimer->isActive() == enabled)
        return;
    if (enabled)
        m_statusTimer->start();
    else
        m_statusTimer->stop();
}

int TBatteryMonitor::MonitorInterval() const
{
    return m_statusTimer ? m_statusTimer->interval() : 0;
}

void TBatteryMonitor::SetMonitorInterval(int ms)
{
    if (!m_statusTimer)
        return;
    // The timer is stopped even when the interval is unchanged, so a running monitor halts here
    // until it is enabled again.
    m_statusTimer->stop();
    if (m_statusTimer->interval() != ms)
        m_statusTimer->setInterval(ms);
}

void TBatteryMonitor::SetPowerStatusSource(TPowerStatusSource source)
{
    // An empty function falls back to the default, so ReadPowerStatus always has a callable
    // source.
    m_powerStatus = source ? std::move(source) : DefaultPowerStatusSource();
}

TSystemPowerStatus TBatteryMonitor::ReadPowerStatus() const
{
    return m_powerStatus();
}

void TBatteryMonitor::StartMonitor()
{
    // The level is read before the guard, so a second call only rereads it. The timer is created
    // once, as a child of the gauge; QPointer turns null if it is destroyed.
    UpdatePercentage();
    if (m_statusTimer)
        return;
    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &TBatteryMonitor::StatusTick);
    m_statusTimer->setInterval(StatusInterval);
    m_statusTimer->start();
}

void TBatteryMonitor::UpdatePercentage()
{
    const TSystemPowerStatus status = ReadPowerStatus();
    // Unlike StatusTick, this reads the level without emitting OnBatteryLevel.
    SetPorcentagem(BatteryLevelOf(BatteryFlagOf(status.batteryFlag), status.batteryLifePercent));
}

void TBatteryMonitor::StatusTick()
{
    const TSystemPowerStatus status = ReadPowerStatus();
    const TBatteryFlag flag = BatteryFlagOf(status.batteryFlag);
    SetPorcentagem(BatteryLevelOf(flag, status.batteryLifePercent));
    // The value emitted is the stored percentage just written by SetPorcentagem.
    emit OnBatteryLevel(flag, uint(m_porcentagem));
}

void TBatteryMonitor::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect client = rect();
    // A client of 11 pixels or less in either direction draws nothing but the order badge.
    if (width() > 11 && height() > 11) {
        const QColor border = ToQColor(m_borderColor);
        QPen pen(border, m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRect outline = BatteryOutlineRect(client, m_orientation, m_poloHeight);
        // The outline has exclusive edges, so it is pulled in by half a pixel on each side to keep
        // the border inside it.
        painter.drawRect(QRectF(outline).adjusted(0.5, 0.5, -0.5, -0.5));
        if (m_poloHeight != 0) {
            painter.setBrush(border);
            const QRect terminal = BatteryTerminalRect(client, m_orientation, m_poloHeight, m_edge);
            painter.drawRect(QRectF(terminal).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // At zero percent no fill is drawn. Below, the low colours stand unless the band is Middle
        // or High.
        if (m_porcentagem != 0) {
            const QRect body = BatteryLevelRect(client, m_orientation, m_borderWidth, m_poloHeight, m_porcentagem);
            TColor from = m_lowColor, to = m_lowColotTo;
            switch (BatteryBandOf(m_porcentagem, m_midLevel, m_lowLevel)) {
            case TBatteryBand::High:
                from = m_greenColor, to = m_greenColorTo;
                break;
            case TBatteryBand::Middle:
                from = m_midColor, to = m_midColorTo;
                break;
            case TBatteryBand::Low:
                break;
            }
            if (body.width() > 0 && body.height() > 0) {
                // Only the exposed part: a huge gauge must not build a huge picture.
                const QRect part = body.intersected(event->rect()).translated(-body.topLeft());
                const QImage stripes = BatteryLevelImage(body.size(), m_orientation, from, to, part);
                if (!stripes.isNull())
                    painter.drawImage(body.topLeft() + part.topLeft(), stripes);
            }
        }
        if (m_showPercentage == TShowPerc::spShow) {
            painter.setFont(TextFont());
            painter.setPen(ToQColor(FontColor()));
            painter.drawText(BatteryTextRect(client, m_orientation), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             QString::number(m_porcentagem) + QLatin1Char('%'));
        }
    }
    // The badge is painted at every size, after everything else.
    PaintOrderBadge(painter);
}

void TBatteryMonitor::LoadRecord(const TBatteryMetter &record, const ControlRecordContext &context)
{
    // The three lengths are passed by property name, the same names that ZoomedLengths lists along
    // with FontSize.
    ShowRecordBounds(record, context);
    ShowRecordLength("BorderWidth", record.borderwidth, context);
    ShowRecordLength("PoloHeight", record.poloheight, context);
    ShowRecordLength("Edge", record.edge, context);
    LoadFontFields(record, context);
    SetBorderColor(record.bordercolor);
    SetGreenColor(record.greencolor);
    SetGreenColorTo(record.greencolorto);
    SetMidColor(record.midcolor);
    SetMidColorTo(record.midcolorto);
    SetLowColor(record.lowcolor);
    SetLowColotTo(record.lowcolorto);
    SetMidLevel(record.midlevel);
    SetLowLevel(record.lowlevel);
    // Before StartMonitor there is no timer, so the interval and enable calls here change nothing.
    // Percentage, Max and Min are not stored in the record and come back at their defaults.
    SetMonitorInterval(TBatteryMonitor::StatusInterval);
    SetShowPercentage(FromStoredCode<TShowPerc>(record.show));
    SetOrientation(FromStoredCode<TBatteryOrientation>(record.orientation));
    SetPorcentagem(50);
    SetMax(100);
    SetMin(0);
    SetMonitorEnable(false);
}

void TBatteryMonitor::StoreRecord(TBatteryMetter &record, const ControlRecordContext &context) const
{
    StoreRecordBounds(record, context);
    record.borderwidth = RecordLength("BorderWidth", context);
    record.poloheight = RecordLength("PoloHeight", context);
    record.edge = RecordLength("Edge", context);
    record.bordercolor = BorderColor();
    record.greencolor = GreenColor();
    record.greencolorto = GreenColorTo();
    record.midcolor = MidColor();
    record.midcolorto = MidColorTo();
    record.lowcolor = LowColor();
    record.lowcolorto = LowColotTo();
    record.midlevel = MidLevel();
    record.lowlevel = LowLevel();
    // A gauge that was never started has no status timer to ask; it reads
    // its level every minute once started.
    record.interval = MonitorInterval() > 0 ? MonitorInterval() : TBatteryMonitor::StatusInterval;
    record.show = StoredCode(ShowPercentage());
    record.orientation = StoredCode(Orientation());
    StoreFontFields(record, context);
}

void TBatteryMonitor::StartRunning(ControlRunner &)
{
    // Running a screen reads the battery at once and starts the periodic reading.
    StartMonitor();
}

void TBatteryMonitor::ApplyPrototypeSettings()
{
    // 12 by 12 is the smallest size at which paint draws more than the badge.
    resize(12, 12);
    SetLowColotTo(132);
    SetFontType(QStringLiteral("Arial"));
    SetMonitorInterval(0);
    SetMonitorEnable(false);
}
