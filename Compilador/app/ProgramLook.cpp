#include "app/ProgramLook.h"

#include "platform/widgets/DeferredIcon.h"
#include "platform/widgets/RibbonPictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QLocale ProgramLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

bool InstallQtTranslations(QApplication &app, const QString &folder)
{
    const QLocale portuguese = ProgramLocale();
    const auto install = [&](const char *catalogue) {
        auto *translator = new QTranslator(&app);
        if (translator->load(portuguese, QLatin1String(catalogue), QStringLiteral("_"), folder)) {
            QApplication::installTranslator(translator);
            return true;
        }
        delete translator;
        return false;
    };
    // qtbase holds the dialogs and buttons; "qt" is the older catalogue
    // gathering all modules, for an installation that only has that one.
    const bool installed = install("qtbase") || install("qt");
    install("qtmultimedia");
    return installed;
}

QIcon ProgramIcon()
{
    // Only the desktop asks for the window icon's pictures (offscreen no
    // one does): they are decoded then, not at every start.
    return DeferredIcon([] {
        QIcon icon;
        const QDir sizes(QStringLiteral(":/icons"), QStringLiteral("zentscreen-*.png"));
        for (const QString &file : sizes.entryList(QDir::Files))
            icon.addFile(sizes.filePath(file));
        return icon;
    });
}

void InstallProgramLook(QApplication &app)
{
    // Dates, numbers and the standard dialogs in the program's language,
    // whatever the desktop's.
    QLocale::setDefault(ProgramLocale());
    InstallQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    RibbonPictures::useInstalledTheme();
    QApplication::setWindowIcon(ProgramIcon());
    // Desktops that take the icon from the desktop entry find it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("zentscreen"));
}
