/*
 * Maps each help-tab link to a page under one site root, and gives the updater's setup archive
 * beneath the downloads page, so every address follows from that single root.
 */
#include "core/update/MakerAddresses.h"

namespace {
const QString kSite = QStringLiteral("http://www.zentavo.com.br/");
}

QUrl MakerWebAddress(MakerWebLink link)
{
    switch (link) {
    case MakerWebLink::Site:
        return QUrl(kSite);
    case MakerWebLink::Sistema:
        return QUrl(kSite + QStringLiteral("sistema-vantix/"));
    case MakerWebLink::Downloads:
    case MakerWebLink::Tutoriais:
    case MakerWebLink::Catalogos:
        // Tutorials and catalogues are published on the downloads page.
        return QUrl(kSite + QStringLiteral("downloads/"));
    }
    // Reached only by a value outside the listed cases, such as one cast from an integer; it falls
    // back to the site root.
    return QUrl(kSite);
}

QUrl DefaultUpdaterSetupAddress()
{
    return QUrl(kSite + QStringLiteral("downloads/ZentUpdaterSetup.zip"));
}
