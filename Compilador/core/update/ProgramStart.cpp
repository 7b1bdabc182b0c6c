/*
 * Starts programs detached in their own folder, and guesses without any network traffic whether an
 * address can be reached, by checking the host name and the local interfaces.
 */
#include "core/update/ProgramStart.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>

bool StartProgramDetached(const QString &program)
{
    if (program.isEmpty())
        return false;
    // The working folder is the program's own folder, so a program that opens files beside itself
    // finds them.
    return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

bool ConnectionLooksAvailable(const QUrl &address)
{
    const QString host = address.host();
    // A host name that is not an IP address makes a null QHostAddress, which is not loopback, so
    // only "localhost" or a loopback IP skips the interface scan.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || QHostAddress(host).isLoopback())
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !nic.addressEntries().isEmpty())
            return true;
    }
    return false;
}
