// The program's own start, up to the main window exposed (see
// bench_designer). The module port is taken on the loopback address.

#include "ExposedNotice.h"
#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/ProgramLook.h"

#include <QApplication>
#include <QHostAddress>

int main(int argc, char *argv[])
{
    const int colorScheme = ReadStartupColorScheme(QString::fromLocal8Bit(argv[0]));
    QApplication app(argc, argv);
    ExposedNotice notice;
    app.installEventFilter(&notice);
    InstallProgramLook(app);
    ApplicationWindows windows(colorScheme);
    if (!windows.start(0, QHostAddress(QHostAddress::LocalHost)))
        return 1;
    return app.exec();
}
