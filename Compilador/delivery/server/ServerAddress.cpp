/*
 * Turns the address mode, the PC's address, the port text and the typed host into the address the
 * phones are told, then derives from it the base, Images and Sounds URLs.
 */
#include "delivery/server/ServerAddress.h"

using namespace Qt::StringLiterals;

QString ServerAddressText(AddressMode mode, const QString &localAddress, const QString &portText,
                          const QString &hostText)
{
    if (AddressIsTyped(mode, hostText))
        return hostText;
    return localAddress + u':' + portText;
}

bool AddressIsTyped(AddressMode mode, const QString &hostText)
{
    return mode == AddressMode::HostAddress && !hostText.isEmpty();
}

ServerUrls UrlsForAddress(const QString &address)
{
    ServerUrls urls;
    urls.BaseUrl = u"http://"_s + address + u'/';
    urls.ImagesUrl = urls.BaseUrl + u"Images/"_s;
    urls.SoundsUrl = urls.BaseUrl + u"Sounds/"_s;
    return urls;
}
