#include "delivery/server/ServerAddress.h"

using namespace Qt::StringLiterals;

QString ServerAddressText(AddressMode mode, const QString &localAddress, const QString &portText,
                          const QString &hostText)
{
    if (mode == AddressMode::HostAddress && !hostText.isEmpty())
        return hostText;
    return localAddress + u':' + portText;
}

ServerUrls UrlsForAddress(const QString &address)
{
    ServerUrls urls;
    urls.BaseUrl = u"http://"_s + address + u'/';
    urls.ImagesUrl = urls.BaseUrl + u"Images/"_s;
    urls.SoundsUrl = urls.BaseUrl + u"Sounds/"_s;
    return urls;
}
