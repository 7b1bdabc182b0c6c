#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/FontFieldsControl.h"
#include "controls/widgets/FrameworkSettings.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"
#include "platform/power/PowerStatus.h"

#include <QImage>
#include <QPointer>

class QTimer;

enum class TBatteryFlag { bfHigh, bfLow, bfCritical, bfCharging, bfNoBattery, bfUnknown };

// The battery state in a power status flag byte. Bits may come together:
// no battery and unknown win, then charging, critical, low and high; a
// battery that is neither high nor low reads as high.
TBatteryFlag BatteryFlagOf(quint8 flagByte);
// The level a gauge shows: the battery life percent, capped at 100, for a
// battery; 100 without a battery; 0 when the state is unknown.
int BatteryLevelOf(TBatteryFlag flag, quint8 lifePercent);

enum class TBatteryBand { High, Middle, Low };
// Above MidLevel the high band, above LowLevel the middle one, else the low.
TBatteryBand BatteryBandOf(int percent, int midLevel, int lowLevel);

// Geometry of the drawing inside the client rectangle; right and bottom edges
// are exclusive, divisions round down.
QRect BatteryOutlineRect(const QRect &client, TBatteryOrientation orientation, int poloHeight);
QRect BatteryTerminalRect(const QRect &client, TBatteryOrientation orientation, int poloHeight, int edge);
QRect BatteryLevelRect(const QRect &client, TBatteryOrientation orientation, int borderWidth, int poloHeight,
                       int percent);
// Where the percentage text goes: centred across, its top a quarter
// (horizontal) or half (vertical) of the height down.
QRect BatteryTextRect(const QRect &client, TBatteryOrientation orientation);

// The level body: one-pixel stripes along the fill direction, the from
// colour at both edges and the to colour in the middle. Null when the body
// is less than two pixels thick.
QImage BatteryLevelImage(QSize size, TBatteryOrientation orientation, TColor from, TColor to);
// The part of that body inside `part` (body coordinates, from its top-left
// corner): a gauge sized far beyond the screen paints only what shows.
QImage BatteryLevelImage(QSize size, TBatteryOrientation orientation, TColor from, TColor to, const QRect &part);

// The battery gauge: a battery outline with an optional terminal, a level
// bar coloured by band and optionally the level in percent. Started, it shows
// this computer's battery level, read now and every minute.
class TBatteryMonitor : public TFontFieldsControl {
    Q_OBJECT
    Q_PROPERTY(TShowPerc ShowPercentage READ ShowPercentage WRITE SetShowPercentage)
    Q_PROPERTY(int Porcentagem READ Porcentagem WRITE SetPorcentagem)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int PoloHeight READ PoloHeight WRITE SetPoloHeight)
    Q_PROPERTY(int Edge READ Edge WRITE SetEdge)
    Q_PROPERTY(int MidLevel READ MidLevel WRITE SetMidLevel)
    Q_PROPERTY(int LowLevel READ LowLevel WRITE SetLowLevel)
    Q_PROPERTY(TBatteryOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(TColor GreenColor READ GreenColor WRITE SetGreenColor)
    Q_PROPERTY(TColor GreenColorTo READ GreenColorTo WRITE SetGreenColorTo)
    Q_PROPERTY(TColor MidColor READ MidColor WRITE SetMidColor)
    Q_PROPERTY(TColor MidColorTo READ MidColorTo WRITE SetMidColorTo)
    Q_PROPERTY(TColor LowColor READ LowColor WRITE SetLowColor)
    Q_PROPERTY(TColor LowColotTo READ LowColotTo WRITE SetLowColotTo)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int FontStyle READ FontStyleBits WRITE SetFontStyleBits)
    Q_PROPERTY(QString FontType READ FontType WRITE SetFontType)
    Q_PROPERTY(int MonitorInterval READ MonitorInterval WRITE SetMonitorInterval)
    Q_PROPERTY(bool MonitorEnable READ MonitorEnable WRITE SetMonitorEnable)
    Q_PROPERTY(bool AutoSize READ FrameworkAutoSize WRITE SetFrameworkAutoSize)

public:
    static constexpr int StatusInterval = 60000;

    explicit TBatteryMonitor(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TBatteryMetter &record, const ControlRecordContext &context);
    void StoreRecord(TBatteryMetter &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;
    QList<QByteArray> ZoomedLengths() const override { return {"BorderWidth", "PoloHeight", "Edge", "FontSize"}; }

    void StartRunning(ControlRunner &runner) override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }

    TShowPerc ShowPercentage() const { return m_showPercentage; }
    void SetShowPercentage(TShowPerc show);
    int Porcentagem() const { return m_porcentagem; }
    void SetPorcentagem(int percent);
    int Max() const { return m_max; }
    void SetMax(int value);
    int Min() const { return m_min; }
    void SetMin(int value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    int PoloHeight() const { return m_poloHeight; }
    void SetPoloHeight(int height);
    int Edge() const { return m_edge; }
    void SetEdge(int edge);
    int MidLevel() const { return m_midLevel; }
    void SetMidLevel(int level);
    int LowLevel() const { return m_lowLevel; }
    void SetLowLevel(int level);
    TBatteryOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TBatteryOrientation orientation);
    TColor GreenColor() const { return m_greenColor; }
    void SetGreenColor(TColor color);
    TColor GreenColorTo() const { return m_greenColorTo; }
    void SetGreenColorTo(TColor color);
    TColor MidColor() const { return m_midColor; }
    void SetMidColor(TColor color);
    TColor MidColorTo() const { return m_midColorTo; }
    void SetMidColorTo(TColor color);
    TColor LowColor() const { return m_lowColor; }
    void SetLowColor(TColor color);
    TColor LowColotTo() const { return m_lowColotTo; }
    void SetLowColotTo(TColor color);
    // The status timer's state; False and 0 until the gauge is started, and
    // writing them changes nothing before that.
    bool MonitorEnable() const;
    void SetMonitorEnable(bool enabled);
    int MonitorInterval() const;
    // Stops the timer, then takes the period (MonitorEnable starts it again).
    void SetMonitorInterval(int ms);

    // Where the power status comes from; by default this computer's.
    void SetPowerStatusSource(TPowerStatusSource source);

    // Reads the level now, then every minute.
    void StartMonitor();
    // Reads the power status and shows its level.
    void UpdatePercentage();
    // The timer's tick: the level, then OnBatteryLevel.
    void StatusTick();

signals:
    void OnBatteryLevel(TBatteryFlag flag, uint value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TSystemPowerStatus ReadPowerStatus() const;

    QPointer<QTimer> m_statusTimer;
    TPowerStatusSource m_powerStatus;
    TColor m_greenColor = 0xFFFFFF;
    TColor m_greenColorTo = 0x800000;
    TColor m_midColor = 0xFFFFFF;
    TColor m_midColorTo = 0x38BDF5;
    TColor m_lowColor = 0xFFFFFF;
    TColor m_lowColotTo = 0x84;
    int m_porcentagem = 50;
    int m_midLevel = 50;
    int m_lowLevel = 20;
    int m_max = 100;
    int m_min = 0;
    TBatteryOrientation m_orientation = TBatteryOrientation::Vertical;
    int m_borderWidth = 2;
    TColor m_borderColor = 0x800000;
    int m_poloHeight = 0;
    int m_edge = 0;
    TShowPerc m_showPercentage = TShowPerc::spHide;
};
