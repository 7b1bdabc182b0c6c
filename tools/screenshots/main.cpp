// Opens the program's windows as a user first sees them, in each colour
// scheme, and saves each to a PNG file: the start layout (the main window with
// its tool windows and the start dialog), the main window with a screen editor
// holding controls, the start dialog and the about box.
// Runs on any Qt platform; scripts/screenshots uses the offscreen one.

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "app/Form_Sobre.h"
#include "app/ProgramLook.h"
#include "core/model/ProjectModel.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/AppVersion.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonBar.h"
#include "SampleProjectBuilder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool save(const QPixmap &picture, const QString &file)
{
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// A screen with one control of the common kinds, as a user would lay it out.
void dressFirstScreen(ProjectModel &project)
{
    project.ProjectName = QStringLiteral("Casa de Praia");
    TJanelas &screen = project.menus[0].janelas[0];
    screen.cor = 0x00F0E0D0;
    int seed = screen.seed;
    const auto button = [&](const QString &caption, int left, int top) {
        const int id = seed++;
        screen.botoes.append(SampleButton()
                                 .caption(caption)
                                 .at(left, top, 100, 50)
                                 .look(0, 0, 12895428)
                                 .font(QStringLiteral("Arial"), 10)
                                 .binding({.funcao = -1, .subfuncao = -1, .pntcena = -1})
                                 .ids(id, screen.indice, screen.botoes.size(), QStringLiteral("Botao_%1").arg(id)));
    };
    button(QStringLiteral("Sala"), 10, 40);
    button(QStringLiteral("Cozinha"), 125, 40);
    button(QStringLiteral("Varanda"), 10, 110);
    button(QStringLiteral("Jardim"), 125, 110);

    const int clock = seed++;
    screen.clocks.append(SampleClock()
                             .at(10, 8, 120, 24)
                             .font(QStringLiteral("Arial"), 12)
                             .ids(clock, screen.indice, 4, QStringLiteral("Relogio_%1").arg(clock)));
    screen.batteries.append(SampleBattery()
                                .at(190, 6, 36, 24)
                                .cell(2, 0, 0)
                                .levelColours(0x800000, 0xFFFFFF, 0x800000, 0xFFFFFF, 0x38BDF5, 0xFFFFFF, 0x84)
                                .levels(50, 20, 0, 0)
                                .font(QString(), 8, 0x800000)
                                .ids(seed++, screen.indice, 5));
    screen.seed = seed;
}

// The windows as the screen shows them, back to front, each in its frame.
QPixmap desktop(const QList<QWidget *> &windows, const QSize &size)
{
    QPixmap canvas(size);
    canvas.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&canvas);
    for (QWidget *window : windows) {
        if (!window || !window->isVisible())
            continue;
        painter.fillRect(window->frameGeometry(), QColor(0x44, 0x44, 0x44));
        painter.drawPixmap(window->geometry().topLeft(), window->grab());
    }
    return canvas;
}

// The program's windows on the screen but the main window and `last`, which
// comes on top of them.
QList<QWidget *> shownWindows(QWidget *main, QWidget *last)
{
    QList<QWidget *> shown{main};
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != main && window != last && window->isVisible())
            shown << window;
    }
    shown << last;
    return shown;
}

bool shootScheme(int code, const QString &prefix)
{
    bool ok = true;
    ApplicationWindows windows(code);
    TForm1 &form = windows.form1();
    form.Timer1()->stop();
    QPixmap startDialog;
    QPixmap startLayout;
    const QScreen *display = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    form.SetModalRunner([&](QDialog &dialog) {
        dialog.show();
        settle();
        startDialog = dialog.grab();
        startLayout = desktop(shownWindows(&form, &dialog), display->geometry().size());
        dialog.hide();
        return int(QDialog::Rejected);
    });
    form.show();
    settle();
    form.Timer1Timer(); // places the tool windows and shows the start dialog
    ok &= save(startDialog, prefix + QStringLiteral("start-dialog.png"));
    // What the user first sees: the ribbon, its captions clear of the tool
    // windows, and the start dialog above them all.
    ok &= save(startLayout, prefix + QStringLiteral("start.png"));

    dressFirstScreen(form.Project());
    form.ShowProjectName();
    const TJanelas &screen = form.MenuR()[0].janelas[0];
    TFormPocket *editor = form.OpenScreenEditor(0, 0, screen.indice);
    settle();
    if (editor) {
        editor->activateWindow();
        settle();
        ok &= save(editor->grab(), prefix + QStringLiteral("editor.png"));
    }

    const QList<QWidget *> shown = shownWindows(&form, editor);
    for (QWidget *window : std::as_const(shown)) {
        if (window && window != &form && window != editor)
            ok &= save(window->grab(), prefix + window->objectName() + QStringLiteral(".png"));
    }
    // Every tab of the main window's ribbon, as wide as the window.
    RibbonBar *ribbon = form.Ribbon();
    for (RibbonTab *tab : ribbon->tabs()) {
        ribbon->setCurrentTab(tab);
        settle();
        ok &= save(ribbon->grab(), prefix + QStringLiteral("ribbon-") + tab->objectName().section(u'_', 1)
                                       + QStringLiteral(".png"));
    }
    ribbon->setCurrentTab(ribbon->tabs().constFirst());
    settle();

    ok &= save(desktop(shown, display->geometry().size()), prefix + QStringLiteral("main.png"));

    if (TFormSobre *about = form.Peers().FormSobre) {
        about->Prepare(AppVersionText(2, false), code);
        about->show();
        settle();
        ok &= save(about->grab(), prefix + QStringLiteral("about.png"));
        about->hide();
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // A throw-away user: the real user's settings and documents stay untouched.
    QTemporaryDir home;
    if (!home.isValid() || !QDir().mkpath(output))
        return 1;
    for (const char *sub : {"config", "data", "cache", "runtime", "Documents"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("ZENTSCREEN_REGISTRY", home.filePath(QStringLiteral("config/registry.reg")).toLocal8Bit());

    const int firstScheme = ReadStartupColorScheme(QString::fromLocal8Bit(argv[0]));
    Q_UNUSED(firstScheme);
    QApplication app(argc, argv);
    InstallProgramLook(app);

    bool ok = true;
    for (const ColorSchemeEntry &scheme : ColorSchemes()) {
        const QString name = QString::fromLatin1(scheme.listEntry).toLower();
        ok &= shootScheme(scheme.code, output + QLatin1Char('/') + name + QLatin1Char('-'));
    }
    return ok ? 0 : 1;
}
