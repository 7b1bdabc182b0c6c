#include "delivery/forms/Form_AppleServer.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const QString AppleInstructions = u"1. Conecte o iPhone ou iPod Touch à mesma rede do computador.\n"
                                  "2. Clique em \"Iniciar\".\n"
                                  "3. Escolha o arquivo screen.xml na pasta output do projeto.\n"
                                  "4. Digite o endereço mostrado no campo de endereço do servidor do "
                                  "aplicativo.\n"
                                  "5. Toque no botão de importar do aplicativo.\n"
                                  "Para substituir uma interface em uso, abra o endereço \"ivantix://\" "
                                  "no navegador do aparelho."_s;

} // namespace

TFormAppleServer::TFormAppleServer(QWidget *parent)
    : ScreenServerWindow(u"Zentavo - Servidor Screen para Apple"_s, AppleInstructions, parent)
{
    setObjectName(u"FormAppleServer"_s);
}

void TFormAppleServer::BuildMoreContent()
{
    AddStateCaption(new QLabel(u"Status do Programa:"_s));
}

void TFormAppleServer::SetColorScheme(int code)
{
    ApplyLook(code, false);
}
