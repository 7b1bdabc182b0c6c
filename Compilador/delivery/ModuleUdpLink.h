#pragma once

#include "core/model/Types_Zent.h"
#include "delivery/ModuleUdpProtocol.h"
#include "platform/network/PortInUse.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>

// The simulator's UDP link to the automation modules: sends scene, command
// and status-request datagrams to the modules' address and keeps the module
// feedback table up to date from their status replies. The replies are read
// on the GUI thread as they arrive, so the table needs no lock.
class TModuleUdpLink : public QObject {
    Q_OBJECT
public:
    explicit TModuleUdpLink(QObject *parent = nullptr);

    // Where datagrams go: the local broadcast, port 8760, unless changed.
    QHostAddress ModuleAddress() const { return m_moduleAddress; }
    void SetModuleAddress(const QHostAddress &address) { m_moduleAddress = address; }
    quint16 ModulePort() const { return m_modulePort; }
    void SetModulePort(quint16 port) { m_modulePort = port; }

    // The table status replies write into; not owned, may be null.
    void SetFeedbackTable(TModulosFeedBackGeral *table) { m_table = table; }
    TModulosFeedBackGeral *FeedbackTable() const { return m_table; }

    // Binds the listener to port on address (8760 on every IPv4 address by
    // default), never sharing it. False with PortInUseMessage in error when
    // a fixed port is taken, or the socket's own text for a free port.
    bool Listen(QString *error, quint16 port = ModuleUdpPort,
                const QHostAddress &address = QHostAddress(QHostAddress::AnyIPv4));
    bool IsListening() const;
    quint16 ListenPort() const;

    // Each returns whether a datagram went out; nothing goes out for a
    // datagram the protocol refuses (scene 254, a name not 8 characters).
    bool SendSceneCommand(int number);
    bool SendStatusRequest();
    bool SendModuleCommand(const QString &module, int function, int value);
    bool SendIrCommand(const QString &module, int function);

    // Why the last send failed.
    QString errorString() const { return m_error; }

signals:
    // A datagram the system refused to send, told once per run of failures:
    // the next one is told only after a send has gone out again.
    void sendFailed(const QString &error);
    // A status reply replaced the values of the table's entry `index`.
    void moduleStatusReceived(int index);

private:
    bool send(const QByteArray &datagram);
    void readPending();

    QUdpSocket m_listener;
    QUdpSocket m_sender;
    QHostAddress m_moduleAddress{QHostAddress::Broadcast};
    quint16 m_modulePort = ModuleUdpPort;
    TModulosFeedBackGeral *m_table = nullptr;
    QString m_error;
    bool m_failing = false;
};
