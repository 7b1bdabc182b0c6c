#pragma once

#include <QPointer>

class TAutoInstaller;
class TFormBackupList;
class TFormCompactar;
class TFormComponentConfig;
class TFormComponents;
class TFormInicial;
class TFormInsertMenu;
class TFormInsertTela;
class TFormMenu;
class TFormProjeto;
class TFormPropriedades;
class TFormSobre;
class TFormAppleServer;
class TFormAndroidServer;
class TLogErros;
class TFormSimulando;
class TFormFuncaoVariavel;
class TFormSons;
class TFormPda;

// The windows that the main window's commands show. They are created after
// the main window, in the program's window order, and handed to it once
// they all exist.
struct MainWindowPeers {
    QPointer<TFormComponentConfig> FormComponentConfig;
    QPointer<TFormCompactar> FormCompactar;
    QPointer<TFormBackupList> FormBackupList;
    QPointer<TFormMenu> FormMenu;
    QPointer<TFormInsertMenu> FormInsertMenu;
    QPointer<TFormInsertTela> FormInsertTela;
    QPointer<TFormProjeto> FormProjeto;
    QPointer<TFormPropriedades> FormPropriedades;
    QPointer<TFormComponents> FormComponents;
    QPointer<TFormInicial> FormInicial;
    QPointer<TAutoInstaller> AutoInstaller;
    QPointer<TFormSimulando> FormSimulando;
    QPointer<TFormPda> FormPda;
    QPointer<TFormAppleServer> FormAppleServer;
    QPointer<TFormSobre> FormSobre;
    QPointer<TLogErros> LogErros;
    QPointer<TFormAndroidServer> FormAndroidServer;
    QPointer<TFormFuncaoVariavel> FormFuncaoVariavel;
    QPointer<TFormSons> FormSons;
};
