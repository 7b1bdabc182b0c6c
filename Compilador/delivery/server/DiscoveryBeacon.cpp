#include "delivery/server/DiscoveryBeacon.h"

QByteArray DiscoveryBeacon::payload()
{
    return QByteArray::fromHex("C8010002FF");
}

DiscoveryBeacon::DiscoveryBeacon(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DefaultIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DiscoveryBeacon::tick);
}

void DiscoveryBeacon::setDestination(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = port;
}

void DiscoveryBeacon::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

void DiscoveryBeacon::start()
{
    m_elapsed = 0;
    m_sent = 0;
    m_timer.start();
}

void DiscoveryBeacon::stop()
{
    m_timer.stop();
    m_socket.close();
    m_elapsed = 0;
}

void DiscoveryBeacon::tick()
{
    const QByteArray datagram = payload();
    if (m_socket.writeDatagram(datagram, m_address, m_port) == datagram.size())
        ++m_sent;
    else
        emit sendFailed(m_socket.errorString());
    m_socket.close();
    m_elapsed += m_timer.interval();
    if (m_elapsed <= m_duration)
        m_timer.start();
}
