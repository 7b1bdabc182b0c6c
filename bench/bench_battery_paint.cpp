// Times the repaint of a battery gauge sized far beyond any screen, as the
// inspector lets a user type it, against one of ordinary size: only the
// shown part is painted, so both take about as long. Prints one
// "name value" line per figure (milliseconds per repaint).

#include "controls/widgets/BatteryMonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

namespace {

constexpr int Repaints = 20;

double millisecondsPerRepaint(int width, int height)
{
    TBatteryMonitor gauge;
    gauge.resize(width, height);
    gauge.SetPorcentagem(80);
    QImage shown(400, 300, QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Repaints; ++i)
        gauge.render(&shown, QPoint(), QRegion(0, 0, shown.width(), shown.height()));
    return double(timer.nsecsElapsed()) / 1e6 / Repaints;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("battery_400x300_ms %.3f\n", millisecondsPerRepaint(400, 300));
    std::printf("battery_40000x30000_ms %.3f\n", millisecondsPerRepaint(40000, 30000));
    return 0;
}
