/*
 * Turns the registry layer's report that the settings are kept only in memory into a yes/no answer
 * and, when asked, a message for the user.
 */
#include "app/StartupChecks.h"

#include "platform/registry/RegistryRoutines.h"

#include <QDir>

bool SettingsFileReadable(QString *message)
{
    QString path;
    QString problem;
    // RegistryKeptInMemory returning false means the file was read normally, so path and problem
    // go unused.
    if (!RegistryKeptInMemory(&path, &problem))
        return true;
    // message may be null when the caller wants only the answer. The path is shown with native
    // separators and the problem in brackets after it.
    if (message) {
        *message = QStringLiteral("Não foi possível ler o arquivo de configurações\n%1\n(%2).\n\n"
                                  "O programa continua com as configurações padrão de uma primeira "
                                  "execução. As alterações de configuração feitas agora valem até o "
                                  "programa ser fechado e não são gravadas: o arquivo fica como está. "
                                  "Para guardar as configurações, feche o programa e corrija o arquivo, "
                                  "ou renomeie-o ou apague-o para que um novo seja criado na próxima "
                                  "execução.")
                       .arg(QDir::toNativeSeparators(path), problem);
    }
    return false;
}
