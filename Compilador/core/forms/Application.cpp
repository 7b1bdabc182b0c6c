/*
 * Creates the application, shows a bare main window, and runs its loop.
 */
#include "core/forms/Application.h"

#include <QApplication>
#include <QMainWindow>

int RunZentScreen(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
