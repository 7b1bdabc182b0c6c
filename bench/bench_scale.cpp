// How the project's steps grow with its size: the large project
// (LargeProject.h) built with 100, 1,000 and 5,000 screens, every picture
// use a file of its own, and for each size the time to load it, save it,
// verify it (over the output of an earlier compile, as the verification
// window does), compile it into an empty output folder, start the phone
// server on its output (the server window's "Iniciar" with the device file
// preset, on 127.0.0.1) and open it as the last project from the start
// dialog, shown over the real main window as the program starts them.
// Then the open time of the variable functions window ("Configurar Funções
// Variáveis") with 20, 200 and 1,000 command classes of 10 items each.
// Prints one "name value" line per figure: each step's fastest, median and
// slowest of a few runs at each size, and its growth exponents from each
// size to the next (100 -> 1,000 and 1,000 -> 5,000) on the medians:
// log(t_large / t_small) / log(large / small), 1 for linear growth.
// Settings and documents go to a temporary folder, never the user's.

#include "BenchHome.h"
#include "BenchMedia.h"
#include "LargeProject.h"
#include "RunTimes.h"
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
#include <QHostAddress>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace benchmedia;
using namespace benchtiming;
using namespace largeproject;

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

// The times of a few runs; prepare runs untimed before each, and nothing
// of the bench's own writing is left waiting for the disk when a run
// starts.
Spread runsOf(const std::function<void()> &prepare, const std::function<void()> &run)
{
    return timedRuns(Runs, {[&] {
                                if (prepare)
                                    prepare();
                                ::sync();
                            },
                            run});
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

// The median time of each step by size.
using Figures = std::map<std::string, std::map<int, double>>;

// The program's windows as a start leaves them: the main window shown, its
// tool windows placed and the start dialog open over it, its messages
// answered here. The start dialog shows without an event loop of its own,
// so the bench goes on while it is open; no other dialog is expected.
struct MainWindow {
    ApplicationWindows windows;
    std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();

    explicit MainWindow(int colorScheme) : windows(colorScheme)
    {
        TForm1 &form = windows.form1();
        form.Timer1()->stop();
        form.SetMessageService(messages);
        start()->SetMessageService(messages);
        form.SetModalRunner([this](QDialog &dialog) {
            if (&dialog != start())
                qFatal("a dialog opened: %s", dialog.metaObject()->className());
            showStart();
            return int(QDialog::Accepted);
        });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the main window did not show");
        form.Timer1Timer(); // what the placement delay does at start
        settle();
    }

    TFormInicial *start() const { return windows.form1().Peers().FormInicial; }

    void showStart()
    {
        start()->show();
        if (!QTest::qWaitForWindowExposed(start()))
            qFatal("the start dialog did not show");
        settle();
    }

    // The start dialog open, offering the project as the last one.
    void offerLast(const QString &projectFile)
    {
        ProjectController::recordLastProject(projectFile);
        if (!start()->isVisible())
            showStart();
    }

    // "Abrir Último Projeto" of the start dialog, up to the main window
    // painted with the project.
    void openLast(const QString &projectFile)
    {
        start()->AbrirUltimoProjetoClick();
        settle();
        if (windows.form1().Folders().ProjectFile != projectFile)
            qFatal("the last project did not open: %s",
                   qPrintable(messages->shown.isEmpty() ? QString() : messages->shown.last().text));
    }
};

void measureSize(int screens, const QString &base, MainWindow &main, Figures &figures)
{
    const ProjectFolders folders =
        ProjectFolders::forProjectFile(base + QStringLiteral("/Casa%1/Casa%1.zif").arg(screens));
    QDir().mkpath(folders.ImagesFolder);
    QDir().mkpath(folders.SoundsFolder);
    const ProjectModel model = largeProject(screens / ScreensPerMenu);
    writeMedia(model, folders, {64, 48}, {24, 24});

    auto record = [&](const std::string &step, const Spread &ms) {
        figures[step][screens] = ms.median();
        printSpread(step + "_" + std::to_string(screens), ms);
    };

    record("save", runsOf({}, [&] {
        ProjectFileWriter writer;
        if (!writer.save(model, folders.ProjectFile))
            qFatal("%s", qPrintable(writer.errorString()));
    }));
    record("load", runsOf({}, [&] {
        ProjectFileReader reader;
        if (!reader.read(folders.ProjectFile, ProjectModel{}))
            qFatal("%s", qPrintable(reader.errorString()));
    }));
    auto compile = [&] {
        const CompileResult compiled = CompileProject(model, folders, {}, CompileOptions{}, nullptr);
        if (!compiled.ok)
            qFatal("%s", qPrintable(compiled.error));
    };
    record("compile", runsOf([&] { QDir(folders.OutputFolder).removeRecursively(); }, compile));
    const TMenu_Geral expanded = ExpandedProjectMenus(model);
    const DeviceModelWriter writeDevice = [&](const TMenu_Geral &menus, ProblemSink *sink) {
        return WriteDeviceModel(model, menus, folders, {}, CompileOptions{}, sink);
    };
    record("verify", runsOf({}, [&] {
        const CompileResult verified = RunVerification(writeDevice, expanded, nullptr);
        if (!verified.ok)
            qFatal("%s", qPrintable(verified.error));
    }));

    // The server window as the Apple delivery command leaves it, on the
    // loopback address only.
    auto messages = std::make_shared<ScriptedMessageService>();
    record("server_start", runsOf({}, [&] {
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

    record("open_last", runsOf([&] { main.offerLast(folders.ProjectFile); }, [&] { main.openLast(folders.ProjectFile); }));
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
void openVariableFunctions(ProjectModel &model)
{
    TFormFuncaoVariavel window;
    window.SetMessageService(std::make_shared<ScriptedMessageService>());
    window.SetProject(&model, [] {});
    window.Prepare();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    settle();
    window.hide();
}

// The growth exponents of each step from each size to the next, on the
// medians: "<step>_exponent_<small>_<large>".
void printExponents(const Figures &figures, const std::vector<int> &sizes)
{
    for (const auto &[step, times] : figures) {
        for (size_t i = 1; i < sizes.size(); ++i) {
            const int small = sizes[i - 1];
            const int large = sizes[i];
            printValue(step + "_exponent_" + std::to_string(small) + "_" + std::to_string(large),
                       exponent(times.at(small), times.at(large), double(large) / small));
        }
    }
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
    printExponents(figures, Sizes);

    Figures windowTimes;
    for (int classes : ClassCounts) {
        ProjectModel model = withCommandClasses(classes);
        const Spread ms = timedRuns(Runs, {{}, [&] { openVariableFunctions(model); }});
        windowTimes["variable_functions"][classes] = ms.median();
        printSpread("variable_functions_" + std::to_string(classes), ms);
    }
    printExponents(windowTimes, ClassCounts);
    return 0;
}
