#pragma once

#include "core/scheme/Colorir.h"
#include "delivery/ModuleUdpProtocol.h"

#include <QHostAddress>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class DialogOwnership;
class DialogPlacement;
class TForm1;

// The program's windows. They are created once, in a fixed order, when the
// program starts, and live until it ends; each but the component
// configuration window receives the colour-scheme code right after it is
// created. The main window comes first.
class ApplicationWindows {
public:
    explicit ApplicationWindows(int colorScheme);
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows &) = delete;
    ApplicationWindows &operator=(const ApplicationWindows &) = delete;

    TForm1 &form1() const { return *m_form1; }
    TColorir &colorir() { return m_colorir; }

    // Binds the module link's fixed port; a second running copy of the
    // program (or any program on that port) makes this fail.
    bool startModuleListener(QString *error, quint16 port = ModuleUdpPort,
                             const QHostAddress &address = QHostAddress(QHostAddress::AnyIPv4));

    // Start-up once the windows exist: binds the module port, tells of a
    // settings file that cannot be read, and shows the main window (whose
    // placement timer then opens the start dialog). False when the program
    // must end: the user was told why, and no other window opened over it.
    bool start(quint16 port = ModuleUdpPort,
               const QHostAddress &address = QHostAddress(QHostAddress::AnyIPv4));

    // What ends the program when the main window has closed, whatever other
    // windows are still open. Tests put in their own.
    void setQuit(std::function<void()> quit);

    // Class names of the windows in the order they were created.
    QStringList creationOrder() const { return m_order; }

private:
    template <typename Window>
    Window *create(int colorScheme);
    template <typename Window>
    Window *createWithoutScheme();

    TColorir m_colorir;
    // Declared before the windows, so they outlive them.
    std::unique_ptr<DialogPlacement> m_dialogPlacement;
    std::unique_ptr<DialogOwnership> m_dialogOwnership;
    std::vector<std::unique_ptr<QWidget>> m_windows; // in creation order
    QStringList m_order;
    TForm1 *m_form1 = nullptr;
    std::function<void()> m_quit;
};
