#include "platform/network/AddressWatcher.h"

#include <QHostAddress>
#include <QNetworkInterface>

AddressWatcher::AddressWatcher(QObject *parent)
    : QObject(parent)
    , m_source(&AddressWatcher::localAddress)
{
    m_timer.setInterval(DefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AddressWatcher::checkNow);
}

void AddressWatcher::setAddressSource(AddressSource source)
{
    m_source = source ? std::move(source) : AddressSource(&AddressWatcher::localAddress);
}

QString AddressWatcher::localAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                return ip.toString();
        }
    }
    return NoAddress;
}

void AddressWatcher::start()
{
    m_timer.start();
}

void AddressWatcher::stop()
{
    m_timer.stop();
}

void AddressWatcher::checkNow()
{
    const QString address = m_source();
    if (m_polled && address == m_current)
        return;
    m_polled = true;
    m_current = address;
    emit addressChanged(address);
}
