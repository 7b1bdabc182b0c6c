#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/FontFieldsControl.h"
#include "controls/widgets/FrameworkSettings.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"
#include "platform/network/WirelessSignal.h"

#include <QPointer>
#include <QPolygon>

class QTimer;

// The level, 0 to 100, that one query of the adapters gives: with a
// connected wireless adapter 2 x dBm + 185, capped (-50 dBm gives 85), 0
// without a reading; with wireless adapters but none connected 0; without any
// wireless adapter 100 or 0 as IP runs on the last adapter listed or not.
int SignalLevelOf(const TWirelessStatus &status);

// Bands lit for a level: level / 100 x sections, rounded half to even.
int SignalLitBands(int level, int sections);
// Thickness of a band and of the gaps between bands.
int SignalBandThickness(QSize clientSize);
// The point the bands open from: the middle of the bottom edge.
QPoint SignalCentre(const QRect &client);
// Band i (0 innermost) as the 32 corners of a ring sector from 45 to 135
// degrees, inner radius 2i x thickness, outer (2i + 1) x thickness.
QPolygon SignalBandPolygon(int band, int thickness, QPoint centre);
// The colour shared by all lit bands: from the low colour one step per lit
// band beyond the first towards the high one, each component wrapping at 256.
// The low colour when sections is 0.
TColor SignalLitColour(TColor low, TColor high, int sections, int litBands);
// The percentage text's box in the bottom-left corner, two pixels narrower
// than the text.
QRect SignalTextRect(const QRect &client, QSize textSize);

// The Wi-Fi signal gauge: concentric bands opening upwards from the middle
// of its bottom edge, lit by the signal level, and optionally the level in
// percent. Started, it reads this computer's signal every second. Its font
// properties are published as zFontColor, zFontSize, zFontStyle, zFontType.
class TWebMonitor : public TFontFieldsControl {
    Q_OBJECT
    Q_PROPERTY(TColor BandColor READ BandColor WRITE SetBandColor)
    Q_PROPERTY(TColor zFontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int zFontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int zFontStyle READ FontStyleBits WRITE SetFontStyleBits)
    Q_PROPERTY(QString zFontType READ FontType WRITE SetFontType)
    Q_PROPERTY(TColor HighSignalColor READ HighSignalColor WRITE SetHighSignalColor)
    Q_PROPERTY(TColor LowSignalColor READ LowSignalColor WRITE SetLowSignalColor)
    Q_PROPERTY(int SectionNumbers READ SectionNumbers WRITE SetSectionNumbers)
    Q_PROPERTY(TShowSignal ShowSignal READ ShowSignal WRITE SetShowSignal)
    Q_PROPERTY(bool AutoSize READ FrameworkAutoSize WRITE SetFrameworkAutoSize)

public:
    static constexpr int PollInterval = 1000;

    explicit TWebMonitor(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TWebSignalMonitor &record, const ControlRecordContext &context);
    void StoreRecord(TWebSignalMonitor &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;

    void StartRunning(ControlRunner &runner) override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }

    TColor BandColor() const { return m_bandColor; }
    void SetBandColor(TColor color);
    TColor LowSignalColor() const { return m_lowSignalColor; }
    void SetLowSignalColor(TColor color);
    TColor HighSignalColor() const { return m_highSignalColor; }
    void SetHighSignalColor(TColor color);
    int SectionNumbers() const { return m_sectionNumbers; }
    void SetSectionNumbers(int count);
    TShowSignal ShowSignal() const { return m_showSignal; }
    // Also forgets the level text last drawn.
    void SetShowSignal(TShowSignal show);

    // The level shown, percent.
    int Level() const { return m_level; }
    void SetLevel(int level);
    // The level text as last drawn; empty before.
    QString LevelText() const { return m_levelText; }

    // Where the adapters are read from; by default this computer's.
    void SetWirelessSource(TWirelessSource source);

    // Reads the signal every second from now on.
    void StartMonitor();
    // One reading. The level shown changes only when it crosses 33, 66 or
    // 99; a failed query leaves it as it was.
    void PollSignal();
    // The poll timer; null until the gauge is started.
    const QTimer *PollTimer() const { return m_signalTimer; }

signals:
    void OnSignalTimer();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QTimer> m_signalTimer;
    TWirelessSource m_wireless;
    QString m_levelText;
    TColor m_bandColor = 0x808080;
    TColor m_lowSignalColor = 0;
    TColor m_highSignalColor = 0;
    int m_sectionNumbers = 3;
    int m_level = 50;
    TShowSignal m_showSignal = TShowSignal::sHide;
};
