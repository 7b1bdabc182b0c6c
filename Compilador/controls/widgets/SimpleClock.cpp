#include "controls/widgets/SimpleClock.h"

#include "controls/ControlFont.h"
#include "controls/widgets/ControlRunner.h"
#include "core/model/ModelHelpers.h"
#include "controls/widgets/PropertyRows.h"
#include "platform/widgets/SystemColors.h"

#include <QMetaMethod>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The long time format may name the time zone; a clock shows none. Every
// clock paints its text at each repaint, so the format is cleaned once per
// locale.
QString ClockTimeFormat(const QLocale &locale)
{
    static const QRegularExpression zone(QStringLiteral("(^|\\s+)t{1,4}(?=\\s|$)"));
    static QLocale lastLocale = QLocale::c();
    static QString lastFormat;
    static bool known = false;
    if (!known || locale != lastLocale) {
        lastFormat = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
        lastLocale = locale;
        known = true;
    }
    return lastFormat;
}

} // namespace

QString ClockText(const QDateTime &moment, TDateTimeKind kind, const QLocale &locale)
{
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    const QString time = locale.toString(moment.time(), ClockTimeFormat(locale));
    switch (kind) {
    case TDateTimeKind::dkDate:
        return date;
    case TDateTimeKind::dkTime:
        return time;
    case TDateTimeKind::dkDateTime:
        return date + QLatin1Char(' ') + time;
    }
    return time;
}

const TPropertyTable &TSimpleClock::PropertyTable()
{
    using namespace PropertyRows;
    static const TPropertyTable table{
        FrameworkRows::Align(),
        // The declared default differs from what the constructor gives.
        Enumeration("Alignment", "TAlignment", TAlignment::taLeftJustify,
                    ValueNames({"taLeftJustify", "taRightJustify", "taCenter"}), std::optional(TAlignment::taCenter)),
        FrameworkRows::Anchors(),
        FrameworkRows::AutoSize(),
        Integer("FontSize", 8, 8),
        Color("FontColor", 0, 0),
        FontStyles("FontStyle", 0),
        Text("FontType", "String", QStringLiteral("Arial")),
        Enumeration("DateFormat", "TDateTimeKind", TDateTimeKind::dkTime,
                    ValueNames({"dkDate", "dkTime", "dkDateTime"}), std::optional(TDateTimeKind::dkTime)),
        Enumeration("ClockStyle", "TClockStyle", TClockStyle::csTransparent,
                    ValueNames({"csOpaque", "csTransparent"}), std::optional(TClockStyle::csTransparent)),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragMode(),
        FrameworkRows::Enabled(),
        FrameworkRows::ParentShowHint(),
        FrameworkRows::ShowAccelChar(),
        FrameworkRows::ShowHint(),
        FrameworkRows::Layout(),
        FrameworkRows::Visible(),
        FrameworkRows::WordWrap(),
        Boolean("ClockEnable", false, false),
        Event("OnTimer"),
        Event("OnAlarm", "TAlarmEvent"),
    };
    return table;
}

TSimpleClock::TSimpleClock(QWidget *parent)
    : TFontFieldsControl(0, parent), m_clock(&QDateTime::currentDateTime), m_lastTime(QDateTime::currentDateTime())
{
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, &TSimpleClock::ClockTick);
}

void TSimpleClock::SetAlignment(TAlignment alignment) { StoreAndRepaint(this, m_alignment, alignment); }
void TSimpleClock::SetDateFormat(TDateTimeKind kind) { StoreAndRepaint(this, m_dateFormat, kind); }
void TSimpleClock::SetClockStyle(TClockStyle style) { StoreAndRepaint(this, m_clockStyle, style); }

void TSimpleClock::SetClockEnable(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void TSimpleClock::SetClockSource(TClockSource source)
{
    m_clock = source ? std::move(source) : TClockSource(&QDateTime::currentDateTime);
}

void TSimpleClock::StartClock()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void TSimpleClock::ClockTick()
{
    const QDateTime now = m_clock();
    m_caption = ClockText(now, m_dateFormat);
    update();
    emit OnTimer();
    const QDate day = m_lastTime.date();
    const QTime time = m_lastTime.time();
    emit OnAlarm(quint16(day.year()), quint16(day.month()), quint16(day.day()), quint16(time.hour()),
                 quint16(time.minute()), quint16(time.second()), quint16(time.msec()));
    m_lastTime = now;
}

void TSimpleClock::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&TSimpleClock::OnTimer)
        || signal == QMetaMethod::fromSignal(&TSimpleClock::OnAlarm))
        m_timer.start();
    TScreenControl::connectNotify(signal);
}

void TSimpleClock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_clockStyle == TClockStyle::csOpaque)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    m_caption = ClockText(m_clock(), m_dateFormat);
    PaintOrderBadge(painter);
    int horizontal = Qt::AlignLeft;
    if (m_alignment == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    else if (m_alignment == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    painter.setFont(TextFont());
    painter.setPen(ToQColor(FontColor()));
    int vertical = Qt::AlignTop;
    if (Layout() == 1)
        vertical = Qt::AlignVCenter;
    else if (Layout() == 2)
        vertical = Qt::AlignBottom;
    painter.drawText(rect(), horizontal | vertical | (WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine),
                     m_caption);
}

void TSimpleClock::LoadRecord(const TClocks &record, const ControlRecordContext &context)
{
    ShowRecordBounds(record, context);
    LoadFontFields(record, context);
    SetDateFormat(FromStoredCode<TDateTimeKind>(record.style));
}

void TSimpleClock::StoreRecord(TClocks &record, const ControlRecordContext &context) const
{
    StoreRecordBounds(record, context);
    StoreFontFields(record, context);
    record.style = StoredCode(DateFormat());
}

void TSimpleClock::StartRunning(ControlRunner &)
{
    StartClock();
}

void TSimpleClock::ApplyPrototypeSettings()
{
    resize(12, 12);
    SetAlignment(TAlignment::taLeftJustify);
    SetFontType(QStringLiteral("Arial"));
    setFont(PrototypeFont());
}
