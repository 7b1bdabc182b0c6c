#pragma once

#include "delivery/forms/ScreenServerWindow.h"

// "Zentavo - Servidor Screen para Apple": serves the compiled project to
// the iPhone and iPod Touch application.
class TFormAppleServer : public ScreenServerWindow {
    Q_OBJECT
public:
    explicit TFormAppleServer(QWidget *parent = nullptr);

    // A code other than the three known ones is kept and changes no colour.
    void SetColorScheme(int code) override;

protected:
    void BuildMoreContent() override;
};
