// A minimal QMainWindow program, up to its window exposed (see
// bench_designer).

#include "ExposedNotice.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ExposedNotice notice;
    app.installEventFilter(&notice);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
