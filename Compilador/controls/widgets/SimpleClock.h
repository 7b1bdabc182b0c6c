#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/FontFieldsControl.h"
#include "controls/widgets/FrameworkSettings.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>

#include <functional>

enum class TClockStyle { csOpaque, csTransparent };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The text a clock shows for a moment: the date in the locale's short date
// format, the time in its long time format (without a time zone), or both
// separated by a blank.
QString ClockText(const QDateTime &moment, TDateTimeKind kind, const QLocale &locale = QLocale());

// A label showing the current date, time or both; started, it ticks every
// second.
class TSimpleClock : public TFontFieldsControl {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int FontStyle READ FontStyleBits WRITE SetFontStyleBits)
    Q_PROPERTY(QString FontType READ FontType WRITE SetFontType)
    Q_PROPERTY(TDateTimeKind DateFormat READ DateFormat WRITE SetDateFormat)
    Q_PROPERTY(TClockStyle ClockStyle READ ClockStyle WRITE SetClockStyle)
    Q_PROPERTY(bool ClockEnable READ ClockEnable WRITE SetClockEnable)
    Q_PROPERTY(bool AutoSize READ FrameworkAutoSize WRITE SetFrameworkAutoSize)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(int Layout READ Layout WRITE SetClockLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetClockWordWrap)

public:
    static constexpr int TickInterval = 1000;
    using TClockSource = std::function<QDateTime()>;

    explicit TSimpleClock(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TClocks &record, const ControlRecordContext &context);
    void StoreRecord(TClocks &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;
    QList<QByteArray> ZoomedLengths() const override { return {"FontSize"}; }

    void StartRunning(ControlRunner &runner) override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TDateTimeKind DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDateTimeKind kind);
    TClockStyle ClockStyle() const { return m_clockStyle; }
    void SetClockStyle(TClockStyle style);
    bool ClockEnable() const { return m_timer.isActive(); }
    // The label's layout and wrapping change how the text is drawn.
    void SetClockLayout(int layout)
    {
        SetLayout(layout);
        update();
    }
    void SetClockWordWrap(bool on)
    {
        SetWordWrap(on);
        update();
    }
    void SetClockEnable(bool enabled);
    int ClockInterval() const { return m_timer.interval(); }

    // Where the current date-time comes from; by default the computer's clock.
    void SetClockSource(TClockSource source);

    // The text shown, as last painted or ticked.
    QString Caption() const { return m_caption; }

    // Starts the ticks.
    void StartClock();
    // One tick: the text of the current moment, then OnTimer and OnAlarm
    // (with the moment of the tick before).
    void ClockTick();

signals:
    void OnTimer();
    void OnAlarm(quint16 year, quint16 month, quint16 day, quint16 hour, quint16 minute, quint16 second,
                 quint16 miliseconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A handler for OnTimer or OnAlarm starts the clock.
    void connectNotify(const QMetaMethod &signal) override;

private:
    QTimer m_timer;
    TClockSource m_clock;
    QDateTime m_lastTime;
    TClockStyle m_clockStyle = TClockStyle::csTransparent;
    TDateTimeKind m_dateFormat = TDateTimeKind::dkTime;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    QString m_caption;
};
