#pragma once

#include <QPointer>

class TAutoInstaller;
class TFormSobre;

// The windows that the main window's commands show. They are created after
// the main window, in the program's window order, and handed to it once
// they all exist.
struct MainWindowPeers {
    QPointer<TAutoInstaller> AutoInstaller;
    QPointer<TFormSobre> FormSobre;
};
