#pragma once

// A benchmark of the designer: its temporary home, the application, and
// the real main window on a new project, without the start dialog its
// placement timer would open. Made first thing in main.

#include "BenchHome.h"
#include "app/Form_Main.h"

#include <QApplication>

class BenchMainWindow {
public:
    BenchMainWindow(int &argc, char **argv) : m_app(argc, argv)
    {
        form.Timer1()->stop();
        ResetProjectModel(form.Project());
    }

    QString filePath(const QString &name) const { return m_home.filePath(name); }

private:
    // Before the application, so that it starts with the home in place.
    const BenchHome m_home;
    QApplication m_app;

public:
    TForm1 form;
};
