#include "platform/widgets/ShellLauncher.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopShellLauncher::open(const QString &target)
{
    // Addresses with a scheme go as they are; anything else is a local path.
    const QUrl url(target);
    const bool isAddress = url.isValid() && url.scheme().size() > 1;
    return QDesktopServices::openUrl(isAddress ? url : QUrl::fromLocalFile(target));
}
