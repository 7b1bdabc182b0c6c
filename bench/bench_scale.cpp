// How the project's steps grow with its size: the large project
// (LargeProject.h) built with 100, 1,000 and 5,000 screens, every picture
// use a file of its own, and for each size the time to load it, save it,
// verify it (over the output of an earlier compile, as the verification
// window does), compile it into an empty output folder, start the phone
// server on its output (the server window's "Iniciar" with the device file
// preset, on 127.0.0.1) and open it as the last project from the start
// dialog of the real main window. Then the open time of the variable
// functions window ("Configurar Funções Variáveis") with 20, 200 and 1,000
// command classes of 10 items each. Prints one "name value" line per
// figure, each the best of a few runs, and for each step its growth
// exponent between the two largest sizes: log(t_large / t_small) /
// log(large / small), 1 for linear growth. Settings and documents go to a
// temporary folder, never the user's.

#include "BenchHome.h"
#include "BenchMedia.h"
#include "LargeProject.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessageService.h"
#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "bindings/forms/Form_FuncaoVariavel.h"
#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectController.h"
#include "delivery/CompileProject.h"
#include "delivery/ProjectVerification.h"
#include "delivery/forms/Form_AppleServer.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/AddressWatcher.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include <unistd.h>

using namespace largeproject;
using namespace benchmedia;

namespace {

const std::vector<int> Sizes{100, 1000, 5000}; // screens
const std::vector<int> ClassCounts{20, 200, 1000};
constexpr int ItemsPerClass = 10;

constexpr int Runs = 3;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// The best of runs; prepare runs untimed before each, and nothing of the
// bench's own writing is left waiting for the disk when a run starts.
double bestOf(int runs, const std::function<void()> &prepare, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        ::sync();
        best = std::min(best, timed(run));
    }
    return best;
}

quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

double exponent(double small, double large, double ratio)
{
    if (small <= 0 || large <= 0)
        return 0;
    return std::log(large / small) / std::log(ratio);
}

// The times of each step by size.
using Figures = std::map<QString, std::map<int, double>>;

void print(const QString &step, int size, double ms)
{
    std::printf("%s_%d_ms %.1f\n", qPrintable(step), size, ms);
    std::fflush(stdout);
}

// The window the start dialog belongs to, wired as a start leaves it but
// not yet shown, with its start dialog and messages answered here.
struct MainWindow {
    ApplicationWindows windows;
    std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();

    explicit MainWindow(int colorScheme) : windows(colorScheme)
    {
        windows.form1().Timer1()->stop();
        windows.form1().SetMessageService(messages);
        if (TFormInicial *start = windows.form1().Peers().FormInicial)
            start->SetMessageService(messages);
    }

    // "Abrir Último Projeto" of the start dialog.
    void openLast(const QString &projectFile)
    {
        ProjectController::recordLastProject(projectFile);
        TFormInicial *start = windows.form1().Peers().FormInicial;
        start->AbrirUltimoProjetoClick();
        settle();
        if (windows.form1().Folders().ProjectFile != projectFile)
            qFatal("the last project did not open: %s",
                   qPrintable(messages->shown.isEmpty() ? QString() : messages->shown.last().text));
    }
};

void measureSize(int screens, const QString &base, MainWindow &main, Figures &figures)
{
    const int runs = Runs;
    const ProjectFolders folders =
        ProjectFolders::forProjectFile(base + QStringLiteral("/Casa%1/Casa%1.zif").arg(screens));
    QDir().mkpath(folders.ImagesFolder);
    QDir().mkpath(folders.SoundsFolder);
    const ProjectModel model = largeProject(screens / ScreensPerMenu);
    writeMedia(model, folders, {64, 48}, {24, 24});

    auto record = [&](const QString &step, double ms) {
        figures[step][screens] = ms;
        print(step, screens, ms);
    };

    record(QStringLiteral("save"), bestOf(runs, {}, [&] {
        ProjectFileWriter writer;
        if (!writer.save(model, folders.ProjectFile))
            qFatal("%s", qPrintable(writer.errorString()));
    }));
    record(QStringLiteral("load"), bestOf(runs, {}, [&] {
        ProjectFileReader reader;
        if (!reader.read(folders.ProjectFile, ProjectModel{}))
            qFatal("%s", qPrintable(reader.errorString()));
    }));
    auto compile = [&] {
        const CompileResult compiled = CompileProject(model, folders, {}, CompileOptions{}, nullptr);
        if (!compiled.ok)
            qFatal("%s", qPrintable(compiled.error));
    };
    record(QStringLiteral("compile"),
           bestOf(runs, [&] { QDir(folders.OutputFolder).removeRecursively(); }, compile));
    const TMenu_Geral expanded = ExpandedProjectMenus(model);
    const DeviceModelWriter writeDevice = [&](const TMenu_Geral &menus, ProblemSink *sink) {
        return WriteDeviceModel(model, menus, folders, {}, CompileOptions{}, sink);
    };
    record(QStringLiteral("verify"), bestOf(runs, {}, [&] {
        const CompileResult verified = RunVerification(writeDevice, expanded, nullptr);
        if (!verified.ok)
            qFatal("%s", qPrintable(verified.error));
    }));

    // The server window as the Apple delivery command leaves it, on the
    // loopback address only.
    auto messages = std::make_shared<ScriptedMessageService>();
    record(QStringLiteral("server_start"), bestOf(runs, {}, [&] {
        TFormAppleServer window;
        window.SetMessageService(messages);
        window.SetFileChooser(std::make_shared<ScriptedFileChooser>());
        window.SetCloseDelay(0);
        window.IdIPWatch1().setAddressSource([] { return QStringLiteral("127.0.0.1"); });
        window.IdIPWatch1().checkNow();
        window.IdHTTPServer1().setListenAddress(QHostAddress::LocalHost);
        window.EditPort()->setText(QString::number(freeLoopbackPort()));
        window.PresetDeviceFile(folders.ScreenXmlFile);
        if (!window.suiButton2Click())
            qFatal("the server did not start: %s", qPrintable(window.LastError()));
        window.suiButton3Click();
    }));

    record(QStringLiteral("open_last"), bestOf(runs, {}, [&] { main.openLast(folders.ProjectFile); }));
    QDir(base + QStringLiteral("/Casa%1").arg(screens)).removeRecursively();
}

ProjectModel withCommandClasses(int classes)
{
    ProjectModel model = largeProject(1);
    for (int c = 0; c < classes; ++c) {
        TRClassComando group;
        group.indice = c;
        group.nome = QStringLiteral("Classe %1").arg(c);
        for (int i = 0; i < ItemsPerClass; ++i) {
            TRComando item;
            item.indice = i;
            item.nome = QStringLiteral("Comando %1").arg(i);
            item.modulo = QStringLiteral("Relé Sala %1").arg(c % 40);
            item.cena = QStringLiteral("Cena %1").arg(i);
            item.descricao = QStringLiteral("Relé Sala | Luz Teto | Liga");
            item.canal = QString::number(i % 8);
            item.cmdtipo = i % 3;
            item.tipo = 103;
            item.funcao = i % 12;
            item.subfuncao = 1;
            item.acao = 2;
            group.itens.append(item);
        }
        model.commandClasses.append(group);
    }
    return model;
}

// A window made, given the project, prepared and shown, as the ribbon
// command does.
double openVariableFunctions(ProjectModel &model)
{
    return timed([&] {
        TFormFuncaoVariavel window;
        window.SetMessageService(std::make_shared<ScriptedMessageService>());
        window.SetProject(&model, [] {});
        window.Prepare();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        settle();
        window.hide();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchHome home;
    // As the program starts: the settings tree with its defaults first.
    const int colorScheme = ReadStartupColorScheme(QString::fromLocal8Bit(argv[0]));
    QApplication app(argc, argv);

    QTemporaryDir work;
    Figures figures;
    {
        MainWindow main(colorScheme);
        for (int screens : Sizes)
            measureSize(screens, work.path(), main, figures);
    }
    const int small = Sizes[Sizes.size() - 2];
    const int large = Sizes.back();
    for (const auto &[step, times] : figures)
        std::printf("%s_exponent %.2f\n", qPrintable(step),
                    exponent(times.at(small), times.at(large), double(large) / small));

    std::map<int, double> windowTimes;
    for (int classes : ClassCounts) {
        ProjectModel model = withCommandClasses(classes);
        double best = 1e300;
        for (int i = 0; i < Runs; ++i)
            best = std::min(best, openVariableFunctions(model));
        windowTimes[classes] = best;
        std::printf("variable_functions_%d_ms %.1f\n", classes, best);
        std::fflush(stdout);
    }
    const int fewer = ClassCounts[ClassCounts.size() - 2];
    const int most = ClassCounts.back();
    std::printf("variable_functions_exponent %.2f\n",
                exponent(windowTimes[fewer], windowTimes[most], double(most) / fewer));
    return 0;
}
