/*
 * Starts the updater through the settings store. When the updater's product key is missing, it
 * asks the download question and may hand over to the installer. It then checks the key again, and
 * when the key exists it records the colour scheme and starts the program at the folder and name
 * the store holds.
 */
#include "core/update/UpdaterLauncher.h"

#include "core/settings/RegZentavo.h"
#include "core/update/MakerAddresses.h"

const QString UpdaterLauncher::DownloadQuestionCaption = QStringLiteral("Download Updater");
const QString UpdaterLauncher::DownloadQuestionText = QStringLiteral(
    "Agora você pode utilizar o Zentavo Updater, um sistema que auxilia na instalação e "
    "atualização dos programas Zentavo. Só que você ainda não possui o software instalado! "
    "Se desejar o sistema pode baixá-lo e instalá-lo para você. Você deseja fazer isso agora?");

UpdaterLauncher::UpdaterLauncher(const QString &programPath, DownloadQuestion question,
                                 Installer installer, ProgramStarter starter,
                                 const QUrl &setupAddress)
    : m_programPath(programPath)
    , m_question(std::move(question))
    , m_installer(std::move(installer))
    , m_starter(std::move(starter))
    , m_setupAddress(setupAddress.isEmpty() ? DefaultUpdaterSetupAddress() : setupAddress)
{
}

void UpdaterLauncher::dxBarLargeButtonAtualizaClick(int colorScheme)
{
    // The default product given here is never used, because every call below names
    // ProductZentUpdater.
    const TRegZentavo store(ProductZentScreen, m_programPath);
    if (!store.ProductKeyExists(ProductZentUpdater)) {
        // With no question callback the answer is 0, so nothing is installed; 6 means "Sim".
        const int answer = m_question ? m_question(DownloadQuestionCaption, DownloadQuestionText) : 0;
        if (answer == 6 && m_installer)
            m_installer(colorScheme, m_setupAddress);
    }
    // The installer only starts an installation, so while the key is still absent the click ends
    // here.
    if (!store.ProductKeyExists(ProductZentUpdater))
        return;

    const QString colorSchemeName = QStringLiteral("Color_Scheme");
    store.EnsureSetting(colorSchemeName, QString::number(colorScheme), ProductZentUpdater);
    const QString name = store.ReadSetting(QStringLiteral("ApplicationName"), ProductZentUpdater);
    const QString folder = store.ReadSetting(QStringLiteral("CurrentDir"), ProductZentUpdater);
    // The location is used as the updater recorded it; a wrong one only
    // makes the start fail.
    if (m_starter)
        m_starter(folder + name);
}
