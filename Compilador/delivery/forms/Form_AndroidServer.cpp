#include "delivery/forms/Form_AndroidServer.h"

#include "delivery/server/DiscoveryBeacon.h"

using namespace Qt::StringLiterals;

TFormAndroidServer::TFormAndroidServer(QWidget *parent)
    : ScreenServerWindow(u"Zentavo - Servidor Screen para Android"_s,
                         PhoneInstructions(u"telefone ou tablet Android"_s, u"Importe as telas no aplicativo."_s,
                                           u"O aplicativo encontra o servidor automaticamente em até 30 "
                                           "segundos após o início."_s),
                         parent)
    , m_beacon(new DiscoveryBeacon(this))
{
    setObjectName(u"FormAndroidServer"_s);
}

void TFormAndroidServer::SetColorScheme(int code)
{
    ApplyLook(code, true);
}

void TFormAndroidServer::suiButton3Click()
{
    m_beacon->stop();
    ScreenServerWindow::suiButton3Click();
}

void TFormAndroidServer::ServerStarted()
{
    m_beacon->start();
}
