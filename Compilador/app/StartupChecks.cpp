#include "app/StartupChecks.h"

#include "platform/registry/RegistryFile.h"

#include <QDir>

bool SettingsFileReadable(QString *message, const QString &path)
{
    const RegistryFile file(path.isEmpty() ? RegistryFile::defaultPath() : path);
    QString error;
    if (file.load(&error))
        return true;
    if (message) {
        *message = QStringLiteral("Não foi possível ler o arquivo de configurações\n%1\n(%2).\n\n"
                                  "O programa continua com as configurações padrão, mas nenhuma "
                                  "alteração de configuração será gravada enquanto o arquivo não for "
                                  "corrigido. Para resolver, feche o programa e corrija o arquivo, ou "
                                  "renomeie-o ou apague-o para que um novo seja criado na próxima "
                                  "execução.")
                       .arg(QDir::toNativeSeparators(file.path()), error);
    }
    return false;
}
