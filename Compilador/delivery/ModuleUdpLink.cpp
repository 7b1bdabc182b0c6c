#include "delivery/ModuleUdpLink.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>

#include <utility>

TModuleUdpLink::TModuleUdpLink(QObject *parent)
    : QObject(parent)
{
    connect(&m_listener, &QUdpSocket::readyRead, this, &TModuleUdpLink::readPending);
    // The modules are on the local network: never through a proxy, and no
    // asking the desktop for one (that starts a resolver thread at start).
    m_listener.setProxy(QNetworkProxy::NoProxy);
    m_sender.setProxy(QNetworkProxy::NoProxy);
}

bool TModuleUdpLink::Listen(QString *error, quint16 port, const QHostAddress &address)
{
    m_listener.close();
    // Not shared: a second copy must fail here instead of silently
    // splitting the modules' replies with the first.
    if (m_listener.bind(address, port, QAbstractSocket::DontShareAddress))
        return true;
    if (error)
        *error = port != 0 ? PortInUseMessage : m_listener.errorString();
    return false;
}

bool TModuleUdpLink::IsListening() const
{
    return m_listener.state() == QAbstractSocket::BoundState;
}

quint16 TModuleUdpLink::ListenPort() const
{
    return m_listener.localPort();
}

bool TModuleUdpLink::SendSceneCommand(int number)
{
    return send(SceneDatagram(number));
}

bool TModuleUdpLink::SendStatusRequest()
{
    return send(StatusRequestDatagram());
}

bool TModuleUdpLink::SendModuleCommand(const QString &module, int function, int value)
{
    return send(ModuleCommandDatagram(module, function, value));
}

bool TModuleUdpLink::SendIrCommand(const QString &module, int function)
{
    return send(IrCommandDatagram(module, function));
}

bool TModuleUdpLink::send(const QByteArray &datagram)
{
    if (datagram.isEmpty())
        return false;
    if (m_sender.writeDatagram(datagram, m_moduleAddress, m_modulePort) == datagram.size()) {
        m_error.clear();
        m_failing = false;
        return true;
    }
    m_error = m_sender.errorString();
    if (!std::exchange(m_failing, true))
        emit sendFailed(m_error);
    return false;
}

void TModuleUdpLink::readPending()
{
    while (m_listener.hasPendingDatagrams()) {
        // Oversized datagrams are taken off the socket but never looked at.
        const bool oversized = m_listener.pendingDatagramSize() > MaximumModuleDatagram;
        const QNetworkDatagram datagram = m_listener.receiveDatagram(oversized ? 0 : MaximumModuleDatagram);
        if (oversized || !m_table)
            continue;
        const int index = ApplyModuleStatus(*m_table, datagram.data());
        if (index >= 0)
            emit moduleStatusReceived(index);
    }
}
