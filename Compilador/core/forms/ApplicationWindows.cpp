/*
 * Builds and owns the program's windows. Each window is created in a fixed order, its class name
 * is appended to m_order and its colour scheme is set. All are kept until this object is
 * destroyed, when they go newest first. The main window gets the others as peers, the project and
 * initial windows get their links, three windows register with m_colorir, and a scheme the main
 * window reports is applied through m_colorir.
 */
#include "core/forms/ApplicationWindows.h"

#include "core/forms/AutoInstaller.h"
#include "core/forms/Form_BackupList.h"
#include "core/forms/Form_Compactar.h"
#include "core/forms/Form_Inicial.h"
#include "core/forms/Form_Main.h"
#include "core/forms/Form_Projeto.h"
#include "core/forms/Form_Sobre.h"

template <typename Window>
Window *ApplicationWindows::createWithoutScheme()
{
    // The unique_ptr in m_windows owns the window; the raw pointer handed back stays valid until
    // the destructor pops it.
    auto window = std::make_unique<Window>();
    Window *created = window.get();
    m_windows.push_back(std::move(window));
    m_order.append(QString::fromLatin1(Window::staticMetaObject.className()));
    return created;
}

template <typename Window>
Window *ApplicationWindows::create(int colorScheme)
{
    Window *created = createWithoutScheme<Window>();
    created->SetColorScheme(colorScheme);
    return created;
}

ApplicationWindows::ApplicationWindows(int colorScheme)
{
    // Each window joins this sequence in its place as it is built.
    m_form1 = create<TForm1>(colorScheme);
    MainWindowPeers peers;
    peers.FormCompactar = create<TFormCompactar>(colorScheme);
    peers.FormBackupList = create<TFormBackupList>(colorScheme);
    peers.FormProjeto = create<TFormProjeto>(colorScheme);
    peers.FormInicial = create<TFormInicial>(colorScheme);
    peers.AutoInstaller = create<TAutoInstaller>(colorScheme);
    peers.FormSobre = create<TFormSobre>(colorScheme);

    // The links are set only once every peer exists, since FormInicial needs FormProjeto as well
    // as the main window.
    peers.FormProjeto->SetMainForm(m_form1);
    peers.FormInicial->SetMainForm(m_form1);
    peers.FormInicial->SetFormProjeto(peers.FormProjeto);

    m_colorir.Register(peers.FormInicial.data());
    m_colorir.Register(peers.FormProjeto.data());
    m_colorir.Register(peers.AutoInstaller.data());
    m_form1->SetPeers(peers);
    QObject::connect(m_form1, &TForm1::ColorSchemeChosen, m_form1,
                     [this](int code) { m_colorir.ApplyScheme(code); });
}

ApplicationWindows::~ApplicationWindows()
{
    // Later windows may refer to earlier ones, so they go first.
    while (!m_windows.empty())
        m_windows.pop_back();
}
