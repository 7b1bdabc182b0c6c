#pragma once

#include <QPointer>

class TAutoInstaller;
class TFormBackupList;
class TFormCompactar;
class TFormInicial;
class TFormProjeto;
class TFormSobre;

// The windows that the main window's commands show. They are created after
// the main window, in the program's window order, and handed to it once
// they all exist.
struct MainWindowPeers {
    QPointer<TFormCompactar> FormCompactar;
    QPointer<TFormBackupList> FormBackupList;
    QPointer<TFormProjeto> FormProjeto;
    QPointer<TFormInicial> FormInicial;
    QPointer<TAutoInstaller> AutoInstaller;
    QPointer<TFormSobre> FormSobre;
};
