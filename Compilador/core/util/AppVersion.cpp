/*
 * Builds the program's version from the ZENT_VERSION_* build macros, and formats any FileVersion
 * as dotted text chosen by mode.
 */
#include "core/util/AppVersion.h"

FileVersion ProgramVersion()
{
    return FileVersion{ZENT_VERSION_MAJOR, ZENT_VERSION_MINOR, ZENT_VERSION_PATCH, ZENT_VERSION_TWEAK};
}

QString FormatVersionText(const FileVersion &version, int mode, bool beta)
{
    QString text;
    switch (mode) {
    case 1:
        text = QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.release);
        break;
    case 2:
        text = QStringLiteral("%1.%2.%3.%4")
                   .arg(version.major)
                   .arg(version.minor)
                   .arg(version.release)
                   .arg(version.build);
        break;
    default:
        text = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
        break;
    }
    // No separator is added: 2.5 in mode 0 with beta gives "2.5Beta".
    if (beta)
        text += QLatin1String("Beta");
    return text;
}

QString AppVersionText(int mode, bool beta)
{
    return FormatVersionText(ProgramVersion(), mode, beta);
}
