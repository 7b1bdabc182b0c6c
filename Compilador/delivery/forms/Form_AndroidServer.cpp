#include "delivery/forms/Form_AndroidServer.h"

#include "delivery/server/DiscoveryBeacon.h"

using namespace Qt::StringLiterals;

namespace {

const QString AndroidInstructions = u"1. Conecte o telefone ou tablet Android à mesma rede do computador.\n"
                                    "2. Clique em \"Iniciar\".\n"
                                    "3. Escolha o arquivo screen.xml na pasta output do projeto.\n"
                                    "4. Digite o endereço mostrado no campo de endereço do servidor do "
                                    "aplicativo.\n"
                                    "5. Importe as telas no aplicativo.\n"
                                    "O aplicativo encontra o servidor automaticamente em até 30 segundos "
                                    "após o início."_s;

} // namespace

TFormAndroidServer::TFormAndroidServer(QWidget *parent)
    : ScreenServerWindow(u"Zentavo - Servidor Screen para Android"_s, AndroidInstructions, parent)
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
