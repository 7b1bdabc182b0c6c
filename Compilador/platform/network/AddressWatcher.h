#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Watches the computer's local network address. Each poll reads the address
// as text; when it differs from the last one read, addressChanged reports it.
// The first poll always reports, so a listener learns the address once.
class AddressWatcher : public QObject {
    Q_OBJECT
public:
    using AddressSource = std::function<QString()>;

    static constexpr int DefaultIntervalMs = 1000;
    static inline const QString NoAddress = QStringLiteral("0.0.0.0");

    explicit AddressWatcher(QObject *parent = nullptr);

    // Where the address comes from; by default the first IPv4 address of a
    // running interface that is not a loopback, NoAddress when there is none.
    void setAddressSource(AddressSource source);
    static QString localAddress();

    void setInterval(int ms) { m_timer.setInterval(ms); }
    int interval() const { return m_timer.interval(); }
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }

    // The address of the last poll; empty before the first one.
    QString currentAddress() const { return m_current; }

    // One poll, now.
    void checkNow();

signals:
    void addressChanged(const QString &address);

private:
    QTimer m_timer;
    AddressSource m_source;
    QString m_current;
    bool m_polled = false;
};
