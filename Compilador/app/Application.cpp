#include "app/Application.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "app/ProgramLook.h"
#include "core/settings/RegZentavo.h"
#include "core/util/SpecialFolders.h"
#include "core/util/XmlAttributes.h"
#include "platform/registry/RegistryRoutines.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>

namespace {

// The running program's file. The settings tree is made before the GUI
// exists, so this cannot ask the application object.
QString programFilePath(const char *argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return self.canonicalFilePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
}

} // namespace

int ReadStartupColorScheme(const QString &programPath)
{
    // The documents folder holds the data folders. A desktop account may not
    // have one yet, where the settings tree would otherwise get no defaults.
    const QString documents = CommonDocumentsFolder();
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    // A settings file that cannot be read is left as it is: this run then
    // keeps in memory the settings a first start makes, so every command
    // finds its folders (the start-up message tells the user).
    RegistryOpenForRun();
    const TRegZentavo store(ProductZentScreen, programPath);
    store.InitProductKeys(ProductZentScreen);
    const QString colorScheme = QStringLiteral("Color_Scheme");
    store.EnsureSetting(colorScheme, QString::number(DefaultColorScheme), ProductDefault);
    bool ok = false;
    const int code = TextToInt(store.ReadSetting(colorScheme, ProductDefault), &ok);
    // A hand-edited value must not keep the program from starting.
    return ok ? code : DefaultColorScheme;
}

int RunZentScreen(int argc, char *argv[])
{
    const int colorScheme = ReadStartupColorScheme(programFilePath(argc > 0 ? argv[0] : ""));
    QApplication app(argc, argv);
    InstallProgramLook(app);
    try {
        ApplicationWindows windows(colorScheme);
        if (!windows.start())
            return 1;
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("ZentVantix Screen"),
                              QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
