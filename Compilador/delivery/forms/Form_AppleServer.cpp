#include "delivery/forms/Form_AppleServer.h"

#include <QLabel>

using namespace Qt::StringLiterals;

TFormAppleServer::TFormAppleServer(QWidget *parent)
    : ScreenServerWindow(u"Zentavo - Servidor Screen para Apple"_s,
                         PhoneInstructions(u"iPhone ou iPod Touch"_s, u"Toque no botão de importar do aplicativo."_s,
                                           u"Para substituir uma interface em uso, abra o endereço "
                                           "\"ivantix://\" no navegador do aparelho."_s),
                         parent)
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
