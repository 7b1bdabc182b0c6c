// Times the repaint of a battery gauge sized far beyond any screen, as the
// inspector lets a user type it, against one of ordinary size. Both repaint
// the same 200x150 part inside the level body (the striped fill, the
// costliest part of the gauge): only the shown part is painted, so both
// should take about as long. Prints one "name value" line per figure
// (milliseconds per repaint).

#include "controls/widgets/BatteryMonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Repaints = 50;
constexpr int Runs = 5;
const QSize Part(200, 150);

double millisecondsPerRepaint(int width, int height)
{
    TBatteryMonitor gauge;
    gauge.resize(width, height);
    gauge.SetPorcentagem(80);
    const QRect body = BatteryLevelRect(gauge.rect(), gauge.Orientation(), gauge.BorderWidth(), gauge.PoloHeight(),
                                        gauge.Porcentagem());
    QRect part(QPoint(), Part);
    part.moveCenter(body.center());
    if (!body.contains(part))
        qFatal("the level body (%dx%d) does not hold the repainted part", body.width(), body.height());
    QImage shown(Part, QImage::Format_RGB32);
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Repaints; ++i)
            gauge.render(&shown, QPoint(), QRegion(part));
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6 / Repaints);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double ordinary = millisecondsPerRepaint(400, 300);
    const double huge = millisecondsPerRepaint(40000, 30000);
    std::printf("battery_400x300_ms %.3f\n", ordinary);
    std::printf("battery_40000x30000_ms %.3f\n", huge);
    std::printf("battery_ratio %.2f\n", ordinary > 0 ? huge / ordinary : 0.0);
    return 0;
}
