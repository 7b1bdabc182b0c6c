// The main window's sound library command ("Configurações de Som").
#include "app/Form_Main.h"
#include "bindings/forms/Form_Sons.h"
#include "core/settings/RegZentavo.h"

#include <QCoreApplication>

void TForm1::dxBarLargeButton1Click()
{
    TFormSons *sons = m_peers.FormSons;
    if (!sons)
        return;
    sons->SetColorScheme(m_colorScheme);
    sons->SetMessageService(m_context.sharedMessages());
    sons->SetFileChooser(&m_context.files());
    // A new row starts with the default sounds folder as its file.
    const TRegZentavo store(ProductZentScreen, QCoreApplication::applicationFilePath());
    sons->Prepare(&m_session, store.ReadSetting(QStringLiteral("SoundsDir"), ProductDefault));
    RunModal(*sons);
}
