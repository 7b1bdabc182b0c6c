#pragma once

#include "delivery/forms/ScreenServerWindow.h"

class DiscoveryBeacon;

// "Zentavo - Servidor Screen para Android": serves the compiled project to
// the Android application and, for 30 s after each start, sends the
// discovery datagram by which the application finds the server.
class TFormAndroidServer : public ScreenServerWindow {
    Q_OBJECT
public:
    explicit TFormAndroidServer(QWidget *parent = nullptr);

    // Black and Silver recolour the window; any other code is taken as Blue.
    void SetColorScheme(int code) override;
    // "Fechar": stops the beacon too.
    void suiButton3Click() override;

    DiscoveryBeacon &TimerTrigger() const { return *m_beacon; }

protected:
    void ServerStarted() override;

private:
    DiscoveryBeacon *m_beacon;
};
