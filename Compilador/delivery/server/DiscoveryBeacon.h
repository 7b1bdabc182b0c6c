#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

// The datagram by which the Android application finds the server: sent over
// and over for a while after the server starts. Each tick sends one
// datagram from a socket opened for it and closed again, then adds the
// interval to the elapsed time and ticks again while that is within the
// duration (so 50 ms for 30 s sends 601 datagrams).
class DiscoveryBeacon : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 8780;
    static constexpr int DefaultIntervalMs = 50;
    static constexpr int DefaultDurationMs = 30000;
    static QByteArray payload();

    explicit DiscoveryBeacon(QObject *parent = nullptr);

    // Where the datagrams go; the local network's broadcast address and
    // DefaultPort unless set.
    void setDestination(const QHostAddress &address, quint16 port);
    QHostAddress destinationAddress() const { return m_address; }
    quint16 destinationPort() const { return m_port; }

    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void setDuration(int ms) { m_duration = ms; }
    int duration() const { return m_duration; }

    // Starts (or starts again) from an elapsed time of 0; the first
    // datagram leaves one interval later.
    void start();
    // Stops sending and lets go of the socket.
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int elapsed() const { return m_elapsed; }
    int sentCount() const { return m_sent; }

signals:
    // A datagram could not be sent; the beacon goes on.
    void sendFailed(const QString &reason);

private:
    void tick();

    QTimer m_timer;
    QUdpSocket m_socket;
    QHostAddress m_address = QHostAddress::Broadcast;
    quint16 m_port = DefaultPort;
    int m_duration = DefaultDurationMs;
    int m_elapsed = 0;
    int m_sent = 0;
};
