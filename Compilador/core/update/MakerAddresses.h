#pragma once

#include <QUrl>

// Pages of the maker's web site behind the "Links" of the help tab, and the
// updater's setup archive. They belong to the deployment, so they sit here
// together and nowhere else.
enum class MakerWebLink {
    Site,       // "Site Zentavo"
    Sistema,    // "Sistema Vantix"
    Downloads,  // "Downloads Zentavo"
    Tutoriais,  // "Tutoriais Zentavo"
    Catalogos,  // "Catálogos Zentavo"
};

QUrl MakerWebAddress(MakerWebLink link);

// Default address of the updater's setup archive.
QUrl DefaultUpdaterSetupAddress();
