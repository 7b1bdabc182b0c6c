// Times the repaint of a battery gauge sized far beyond any screen, as the
// inspector lets a user type it, against one of ordinary size. Both repaint
// the same 200x150 part inside the level body (the striped fill, the
// costliest part of the gauge): only the shown part is painted, so both
// should take about as long. Each is timed in a few runs of many repaints
// and prints its fastest, median and slowest run (milliseconds per repaint),
// the two in turn; the ratio is that of the medians. Prints one
// "name value" line per figure.

#include "RunTimes.h"
#include "controls/widgets/BatteryMonitor.h"

#include <QApplication>
#include <QImage>

namespace {

constexpr int Repaints = 50;
constexpr int Runs = 5;
const QSize Part(200, 150);

// A gauge of that size and the part of its level body repainted.
class Gauge {
public:
    Gauge(int width, int height) : m_shown(Part, QImage::Format_RGB32)
    {
        m_gauge.resize(width, height);
        m_gauge.SetPorcentagem(80);
        const QRect body = BatteryLevelRect(m_gauge.rect(), m_gauge.Orientation(), m_gauge.BorderWidth(),
                                            m_gauge.PoloHeight(), m_gauge.Porcentagem());
        m_part = QRect(QPoint(), Part);
        m_part.moveCenter(body.center());
        if (!body.contains(m_part))
            qFatal("the level body (%dx%d) does not hold the repainted part", body.width(), body.height());
    }

    void repaint()
    {
        for (int i = 0; i < Repaints; ++i)
            m_gauge.render(&m_shown, QPoint(), QRegion(m_part));
    }

private:
    TBatteryMonitor m_gauge;
    QImage m_shown;
    QRect m_part;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Gauge ordinary(400, 300), huge(40000, 30000);
    const auto [ordinaryRuns, hugeRuns] =
        benchtiming::pairedRuns(Runs, {{}, [&] { ordinary.repaint(); }}, {{}, [&] { huge.repaint(); }});
    const benchtiming::Spread ordinaryMs = ordinaryRuns.scaled(1.0 / Repaints);
    const benchtiming::Spread hugeMs = hugeRuns.scaled(1.0 / Repaints);
    benchtiming::printSpread("battery_400x300", ordinaryMs, "ms", 3);
    benchtiming::printSpread("battery_40000x30000", hugeMs, "ms", 3);
    benchtiming::printValue("battery_ratio", benchtiming::medianRatio(hugeMs, ordinaryMs));
    return 0;
}
