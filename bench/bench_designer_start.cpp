// The program's own start, up to the main window exposed, or with
// "--dialog" up to the start dialog exposed (see bench_designer); the
// options of StartOptions.h apply. The module port is taken on the
// loopback address.

#include "StartOptions.h"
#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "app/ProgramLook.h"

#include <QApplication>
#include <QHostAddress>

int main(int argc, char *argv[])
{
    const int colorScheme = ReadStartupColorScheme(QString::fromLocal8Bit(argv[0]));
    QApplication app(argc, argv);
    ExposedNotice notice(ExposedNotice::awaitedClass(argc, argv));
    app.installEventFilter(&notice);
    InstallProgramLook(app);
    ApplicationWindows windows(colorScheme);
    startoptions::apply(notice, argc, argv, [&windows](const QString &file) {
        return windows.form1().OpenProject(file);
    });
    if (!windows.start(0, QHostAddress(QHostAddress::LocalHost)))
        return 1;
    return app.exec();
}
