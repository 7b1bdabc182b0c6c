#include "IsolatedUserFolders.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace zenttest {

IsolatedUserFolders::IsolatedUserFolders()
{
    if (!m_dir.isValid())
        std::abort();
    const QString root = m_dir.path();
    for (const char *sub : {"config", "data", "cache", "runtime", "Documents"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Documents location from the user-dirs file, as a desktop session has it.
    QFile dirs(root + QStringLiteral("/config/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");

    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("ZENTSCREEN_REGISTRY", registryFile().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What a desktop session tells Qt programs about its screens and looks:
    // left out, every test sees the offscreen screen at 96 dots per inch and
    // Qt's own style, whoever runs it.
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
                             "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
}

IsolatedUserFolders::~IsolatedUserFolders() = default;

QString IsolatedUserFolders::documents() const
{
    return m_dir.path() + QStringLiteral("/Documents");
}

QString IsolatedUserFolders::registryFile() const
{
    return m_dir.path() + QStringLiteral("/config/Zentavo/registry.reg");
}

} // namespace zenttest
