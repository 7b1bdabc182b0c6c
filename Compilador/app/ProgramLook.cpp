#include "app/ProgramLook.h"

#include "platform/widgets/DeferredIcon.h"
#include "platform/widgets/RibbonPictures.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts that its Portuguese catalogue lacks: the type the file
// chooser gives a folder or a drive (Qt 6 moved them to a context of their
// own, which the catalogue has not caught up with).
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("Pasta");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Unidade");
        return {};
    }
};

} // namespace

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
    if (installed)
        QApplication::installTranslator(new MissingQtTexts(&app));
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
    // whatever the desktop's: Qt's own dialogs, which speak it, rather than
    // the desktop's, which speak the desktop's.
    QLocale::setDefault(ProgramLocale());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    InstallQtTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    RibbonPictures::useInstalledTheme();
    QApplication::setWindowIcon(ProgramIcon());
    // Desktops that take the icon from the desktop entry find it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("zentscreen"));
}
