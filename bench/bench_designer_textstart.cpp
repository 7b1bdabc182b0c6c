// A minimal QMainWindow program that shows one line of text, up to its
// window exposed (see bench_designer): the part of a start that any window
// with text pays, loading the font database first of all. Takes "--rss"
// (StartOptions.h) as the minimal widgets program of bench_memory.

#include "StartOptions.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ExposedNotice notice;
    startoptions::apply(notice, argc, argv);
    app.installEventFilter(&notice);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("ZentVantix Screen"), &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
