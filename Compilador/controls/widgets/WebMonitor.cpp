#include "controls/widgets/WebMonitor.h"

#include "controls/widgets/ControlRunner.h"
#include "controls/widgets/PropertyRows.h"
#include "core/model/ModelHelpers.h"
#include "platform/widgets/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <exception>
#include <numbers>

int SignalLevelOf(const TWirelessStatus &status)
{
    if (!status.wirelessAdapterFound)
        return !status.adaptersIpEnabled.isEmpty() && status.adaptersIpEnabled.last() ? 100 : 0;
    if (!status.connected || !status.signalDbm)
        return 0;
    return qBound(0, 2 * *status.signalDbm + 185, 100);
}

int SignalLitBands(int level, int sections)
{
    return int(RoundToInt(level / 100.0 * sections));
}

int SignalBandThickness(QSize clientSize)
{
    const int m = qMin(clientSize.height() / 2, clientSize.width() / 2);
    return qMax(int(RoundToInt(std::numbers::sqrt2 * m)) / 5, 1);
}

QPoint SignalCentre(const QRect &client)
{
    return QPoint(int(std::floor(client.width() / 2.0 + client.left())), client.top() + client.height());
}

QPolygon SignalBandPolygon(int band, int thickness, QPoint centre)
{
    const double inner = 2.0 * band * thickness;
    const double outer = (2.0 * band + 1) * thickness;
    auto point = [centre](double radius, int j, int side) {
        const double a = std::numbers::pi / 4 + (std::numbers::pi / 4) * j / 7;
        return QPoint(int(RoundToInt(centre.x() + side * std::cos(a) * radius)),
                      int(RoundToInt(centre.y() - std::sin(a) * radius)));
    };
    QPolygon polygon;
    for (int j = 0; j <= 7; ++j)
        polygon << point(inner, j, 1);
    for (int j = 7; j >= 0; --j)
        polygon << point(inner, j, -1);
    for (int j = 0; j <= 7; ++j)
        polygon << point(outer, j, -1);
    for (int j = 7; j >= 0; --j)
        polygon << point(outer, j, 1);
    return polygon;
}

TColor SignalLitColour(TColor low, TColor high, int sections, int litBands)
{
    if (sections == 0)
        return low;
    const QColor from = ToQColor(low);
    const QColor to = ToQColor(high);
    // Steps truncated to bytes; the sums wrap at 256.
    const int steps = litBands - 1;
    const int dR = qint8((to.red() - from.red()) / sections);
    const int dG = qint8((to.green() - from.green()) / sections);
    const int dB = qint8((to.blue() - from.blue()) / sections);
    const int r = (from.red() + steps * dR) & 0xFF;
    const int g = (from.green() + steps * dG) & 0xFF;
    const int b = (from.blue() + steps * dB) & 0xFF;
    return TColor(r | (g << 8) | (b << 16));
}

QRect SignalTextRect(const QRect &client, QSize textSize)
{
    const int bottom = client.top() + client.height();
    return QRect(client.left(), bottom - textSize.height(), textSize.width() - 2, textSize.height());
}

const TPropertyTable &TWebMonitor::PropertyTable()
{
    using namespace PropertyRows;
    // Several declared defaults differ from what the constructor gives.
    static const TPropertyTable table{
        Color("BandColor", 0x808080, 8421504),
        Color("zFontColor", 0, 8388608),
        Integer("zFontSize", 8, 8),
        FontStyles("zFontStyle"),
        Text("zFontType", "TFontName", QStringLiteral("Arial")),
        Color("HighSignalColor", 0, 32768),
        Color("LowSignalColor", 0, 255),
        Integer("SectionNumbers", 3, 5),
        Enumeration("ShowSignal", "TShowSignal", TShowSignal::sHide, ValueNames({"sShow", "sHide"}),
                    std::optional(TShowSignal::sShow)),
        FrameworkRows::Align(),
        FrameworkRows::Anchors(),
        FrameworkRows::AutoSize(),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragMode(),
        FrameworkRows::Enabled(),
        FrameworkRows::ParentShowHint(),
        FrameworkRows::ShowHint(),
        FrameworkRows::Visible(),
        Event("OnSignalTimer"),
    };
    return table;
}

TWebMonitor::TWebMonitor(QWidget *parent) : TFontFieldsControl(0, parent), m_wireless(DefaultWirelessSource()) {}

void TWebMonitor::SetBandColor(TColor color) { StoreAndRepaint(this, m_bandColor, color); }
void TWebMonitor::SetLowSignalColor(TColor color) { StoreAndRepaint(this, m_lowSignalColor, color); }
void TWebMonitor::SetHighSignalColor(TColor color) { StoreAndRepaint(this, m_highSignalColor, color); }
void TWebMonitor::SetSectionNumbers(int count) { StoreAndRepaint(this, m_sectionNumbers, count); }
void TWebMonitor::SetLevel(int level) { StoreAndRepaint(this, m_level, level); }

void TWebMonitor::SetShowSignal(TShowSignal show)
{
    m_levelText.clear();
    StoreAndRepaint(this, m_showSignal, show);
}

void TWebMonitor::SetWirelessSource(TWirelessSource source)
{
    m_wireless = source ? std::move(source) : DefaultWirelessSource();
}

void TWebMonitor::StartMonitor()
{
    if (m_signalTimer)
        return;
    m_signalTimer = new QTimer(this);
    m_signalTimer->setInterval(PollInterval);
    connect(m_signalTimer, &QTimer::timeout, this, &TWebMonitor::PollSignal);
    m_signalTimer->start();
}

void TWebMonitor::PollSignal()
{
    std::optional<TWirelessStatus> status;
    try {
        status = m_wireless();
    } catch (const std::exception &) {
        status.reset();
    }
    // A query that failed tells nothing about the signal.
    if (!status)
        return;
    const int level = SignalLevelOf(*status);
    if (level / 33 != m_level / 33)
        SetLevel(level);
    emit OnSignalTimer();
}

void TWebMonitor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect();
    if (m_showSignal == TShowSignal::sShow) {
        m_levelText = QString::number(m_level) + QLatin1Char('%');
        const QFont font = TextFont();
        const QFontMetrics metrics(font, this);
        const QRect box =
            SignalTextRect(client, QSize(metrics.horizontalAdvance(m_levelText), metrics.height()));
        painter.save();
        painter.setFont(font);
        painter.setPen(ToQColor(FontColor()));
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_levelText);
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    const int thickness = SignalBandThickness(client.size());
    const QPoint centre = SignalCentre(client);
    const int lit = SignalLitBands(m_level, m_sectionNumbers);
    const QColor litColour = ToQColor(SignalLitColour(m_lowSignalColor, m_highSignalColor, m_sectionNumbers, lit));
    const QColor bandColour = ToQColor(m_bandColor);
    for (int band = 0; band < m_sectionNumbers; ++band) {
        painter.setBrush(band < lit ? litColour : bandColour);
        painter.drawPolygon(SignalBandPolygon(band, thickness, centre));
    }
    PaintOrderBadge(painter);
}

void TWebMonitor::LoadRecord(const TWebSignalMonitor &record, const ControlRecordContext &context)
{
    ShowRecordBounds(record, context);
    SetSectionNumbers(record.sectors);
    SetBandColor(record.bandcolor);
    SetHighSignalColor(record.highcolor);
    SetLowSignalColor(record.lowcolor);
    SetShowSignal(FromStoredCode<TShowSignal>(record.style));
}

void TWebMonitor::StoreRecord(TWebSignalMonitor &record, const ControlRecordContext &context) const
{
    // The font fields are not kept.
    StoreRecordBounds(record, context);
    record.sectors = SectionNumbers();
    record.bandcolor = BandColor();
    record.highcolor = HighSignalColor();
    record.lowcolor = LowSignalColor();
    record.style = StoredCode(ShowSignal());
}

void TWebMonitor::StartRunning(ControlRunner &)
{
    StartMonitor();
}

void TWebMonitor::ApplyPrototypeSettings()
{
    setGeometry(0, 8, 17, 42);
    SetFontColor(clBlack);
    SetFontStyleBits(0);
    SetFontType(QStringLiteral("Arial"));
    SetHighSignalColor(clBlack);
    SetLowSignalColor(clBlack);
    SetSectionNumbers(3);
    SetShowSignal(TShowSignal::sHide);
}
