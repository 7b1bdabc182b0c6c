#pragma once

#include <QString>

// How a server window names its own address to the phones.
enum class AddressMode {
    PcAddress = 0,  // "Usar endereço padrão": the PC's address and the port
    HostAddress = 1 // "Definir endereço do servidor": a host typed by the user
};

// The address the phones are told: in host mode the host text as typed (it
// may carry its own port) when it is not empty; otherwise the PC's local
// address, ":" and the port text.
QString ServerAddressText(AddressMode mode, const QString &localAddress, const QString &portText,
                          const QString &hostText);
// Whether the address is the host text as typed rather than the PC's.
bool AddressIsTyped(AddressMode mode, const QString &hostText);

// The addresses of the served files, each ending in "/".
struct ServerUrls {
    QString BaseUrl;
    QString ImagesUrl;
    QString SoundsUrl;
};

ServerUrls UrlsForAddress(const QString &address);
