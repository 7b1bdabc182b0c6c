#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One device-screen preset of the new-project dialog.
struct TRsList {
    int height = 0;
    int width = 0;
    bool accell = false;
    quint8 style = 0; // icon shown on the card, 0 to 3
    quint8 os = 0;    // platform, 0 to 7 (see PresetPlatform)
    bool operator==(const TRsList &) const = default;
};
using TRsListArray = QList<TRsList>;

// The dialog's platform modes and the platform bytes each one shows.
enum PresetPlatform {
    PlatformWindowsMobile = 1, // os 0 and 1
    PlatformApple = 3,         // os 2 and 3
    PlatformAndroid = 4,       // os 4 and 5
    PlatformCustom = 6,        // free size, no presets
};

// Name of the presets file shipped with the program.
QString ResolutionPresetsFileName();

// Reads the presets file: every "RESOL" inside a "FORMAT", in document
// order. A style outside 0..2 is kept as 3 and an os outside 0..6 as 7.
// A missing or unreadable file gives an empty list and, in *error, a
// message saying what went wrong (empty text when the file was read).
TRsListArray ReadResolutionPresets(const QString &file, QString *error = nullptr);

// The presets a platform button shows, in list order.
TRsListArray PresetsForPlatform(const TRsListArray &presets, int platformMode);
