// Times the designer against plain Qt, offscreen: a 1024x768 screen with 25
// controls of each kind and pictures, opened in the real screen editor of the
// real main window, everything selected and dragged; the same number of
// picture labels in a plain window; and the program's start against a
// minimal QMainWindow program and one showing a line of text (the start
// programs are built beside this one), up to the main window shown and up
// to the start dialog shown (which the main window opens after its
// placement delay). Opening is timed twice against the plain window, each
// pair of opens one after the other: cold, where the editor forgets the
// pictures it decoded before and the plain window decodes its pictures
// itself, each file once per window, as the editor does; and warm, where
// the editor keeps its decoded pictures between opens and the plain window
// loads them through Qt's picture cache. Prints one "name value" line per
// figure. Settings and documents go to a temporary folder, never the
// user's.

#include "BenchMainWindow.h"
#include "controls/ControlRecordContext.h"
#include "controls/widgets/ScreenControl.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnShape.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/Form_Pocket.h"
#include "SampleProjectBuilder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

constexpr int PerKind = 25;
constexpr int Moves = 300;
constexpr int Opens = 7;
constexpr int Screens = 4; // opened in turn, so each open builds another screen
constexpr int Starts = 11;

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void writePicture(const QString &path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(colour);
    painter.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Zent"));
    painter.end();
    image.save(path, "PNG");
}

// 25 controls of each kind on a grid, buttons and feedback buttons with
// pictures, on a screen with a background picture.
TJanelas benchScreen(int id)
{
    SampleScreen screen(QStringLiteral("Tela %1").arg(id), id);
    screen.image(QStringLiteral("fundo.png")).colour(0xFFFFFF);
    int seed = 1;
    int slot = 0;
    // Each object in the next place of the grid, with the next seed.
    auto place = [&](auto object, int width, int height) {
        const int left = 4 + (slot % 20) * 51;
        const int top = 4 + (slot / 20) * 76;
        ++slot;
        screen.add(object.at(left, top, width, height).ids(seed, id, seed));
        ++seed;
    };
    for (int i = 0; i < PerKind; ++i) {
        place(SampleButton().image(QStringLiteral("botao.png")).caption(QStringLiteral("B%1").arg(i)), 48, 48);
        place(SampleFeedbackButton().states(QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("on.png"),
                                            QStringLiteral("off.png")),
              48, 48);
        place(SampleSlider(), 48, 20);
        place(SampleCamera(), 48, 40);
        place(SampleWeb(), 48, 40);
        place(SampleClock(), 48, 24);
        place(SampleBattery(), 28, 48);
        place(SampleSignalMonitor(), 48, 40);
    }
    screen.seed(seed);
    return screen;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A plain window showing as many labels with the same pictures. Cold, it
// decodes each file once for all its labels; warm, every label loads its
// picture through Qt's picture cache, which keeps it between windows.
double openPlainWindow(const QString &folder, int labels, bool warm)
{
    QElapsedTimer timer;
    timer.start();
    QHash<QString, QPixmap> decoded;
    auto picture = [&](const QString &name) {
        const QString path = folder + name;
        if (warm)
            return QPixmap(path);
        auto found = decoded.constFind(path);
        if (found == decoded.cend())
            found = decoded.insert(path, QPixmap::fromImage(QImageReader(path).read()));
        return *found;
    };
    QWidget window;
    window.resize(1024, 768);
    auto *background = new QLabel(&window);
    background->setPixmap(picture(QStringLiteral("fundo.png")));
    background->setGeometry(window.rect());
    const QStringList names{QStringLiteral("botao.png"), QStringLiteral("on.png")};
    for (int i = 0; i < labels; ++i) {
        auto *label = new QLabel(&window);
        label->setPixmap(picture(names[i % names.size()]));
        label->setGeometry(4 + (i % 20) * 51, 4 + (i / 20) * 76, 48, 48);
    }
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    settle();
    return timer.nsecsElapsed() / 1e6;
}

// Runs a start program until it tells its awaited window is exposed.
double timeStart(const QString &program, const QStringList &arguments = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        if (process.canReadLine() || process.waitForReadyRead(10000)) {
            if (process.readLine().startsWith("exposed"))
                break;
        } else if (process.state() == QProcess::NotRunning) {
            break;
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(10000);
    return ms;
}

double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    BenchMainWindow bench(argc, argv);
    TForm1 &form = bench.form;
    form.Project().ScreenWidth = 1024;
    form.Project().ScreenHeight = 768;
    // The project's own folders, where the editor looks for its pictures.
    form.SetProjectFolders(bench.filePath(QStringLiteral("Bancada/Bancada.zif")));
    QString folder = form.Folders().ImagesFolder;
    if (folder.isEmpty())
        qFatal("the project has no pictures folder");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    writePicture(folder + QStringLiteral("botao.png"), {48, 48}, Qt::darkBlue);
    writePicture(folder + QStringLiteral("on.png"), {48, 48}, Qt::darkGreen);
    writePicture(folder + QStringLiteral("off.png"), {48, 48}, Qt::darkRed);
    writePicture(folder + QStringLiteral("fundo.png"), {1024, 768}, Qt::lightGray);
    TJanelas_Geral &screens = form.MenuW()[0].janelas;
    screens.clear();
    for (int i = 0; i < Screens; ++i)
        screens.append(benchScreen(i + 1));

    // Opening: the editor shown and painted with all its controls, each
    // time another screen (the last one stays open for the drag).
    int next = 0;
    TFormPocket *editor = nullptr;
    auto openEditor = [&](bool keep) {
        const int i = next++ % Screens;
        QElapsedTimer timer;
        timer.start();
        editor = form.OpenScreenEditor(0, i, screens[i].indice);
        if (!editor) {
            std::fprintf(stderr, "the screen editor did not open\n");
            std::exit(1);
        }
        (void)QTest::qWaitForWindowExposed(editor);
        settle();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!keep) {
            editor->CloseWithoutQuestion();
            settle();
        }
        return ms;
    };
    int controls = 0;
    {
        openEditor(true);
        controls = int(editor->Stage()->findChildren<TScreenControl *>().size());
        // Equal terms: the editor shows the pictures the plain window shows.
        if (editor->Stage()->ImageNormal().isNull())
            qFatal("the editor shows no background picture");
        editor->CloseWithoutQuestion();
        settle();
    }
    std::vector<double> opensCold, plainsCold, opensWarm, plainsWarm;
    for (int i = 0; i < Opens; ++i) {
        ControlRecordContext::forgetDecodedPictures();
        opensCold.push_back(openEditor(false));
        plainsCold.push_back(openPlainWindow(folder, controls, false));
    }
    (void)openPlainWindow(folder, controls, true); // fills Qt's picture cache as the first open filled the editor's
    for (int i = 0; i < Opens; ++i) {
        opensWarm.push_back(openEditor(i + 1 == Opens));
        plainsWarm.push_back(openPlainWindow(folder, controls, true));
    }

    // Dragging: everything selected, one press on a control, then moves
    // each followed by the paint it causes.
    editor->ActivateDesigner();
    editor->activateWindow();
    TDsnStage *stage = editor->Stage();
    TTargetList *list = editor->Register()->EnsureTargetList();
    list->Clear();
    const QList<TScreenControl *> all = stage->findChildren<TScreenControl *>();
    for (TScreenControl *control : all)
        list->Add(control);
    list->Update();
    settle();
    const QPoint from = all.front()->geometry().center();
    QTest::mousePress(stage, Qt::LeftButton, {}, from);
    settle();
    std::vector<double> drags;
    for (int i = 0; i < Moves; ++i) {
        const int step = i % 60;
        const QPoint to = from + QPoint(step < 30 ? step : 60 - step, (step < 30 ? step : 60 - step) / 2);
        QElapsedTimer timer;
        timer.start();
        QTest::mouseMove(stage, to);
        QCoreApplication::processEvents();
        drags.push_back(timer.nsecsElapsed() / 1e6);
    }
    const int outlines = int(stage->Overlay()->VisibleOutlines().size());
    QTest::mouseRelease(stage, Qt::LeftButton, {}, from);
    settle();

    // Start: this program's folder holds the start programs.
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    std::vector<double> starts, dialogStarts, plainStarts, textStarts;
    for (int i = 0; i < Starts; ++i) {
        starts.push_back(timeStart(dir + QStringLiteral("bench_designer_start")));
        dialogStarts.push_back(timeStart(dir + QStringLiteral("bench_designer_start"), {QStringLiteral("--dialog")}));
        plainStarts.push_back(timeStart(dir + QStringLiteral("bench_designer_plainstart")));
        textStarts.push_back(timeStart(dir + QStringLiteral("bench_designer_textstart")));
    }

    const double openCold = percentile(opensCold, 0.5);
    const double plainCold = percentile(plainsCold, 0.5);
    const double openWarm = percentile(opensWarm, 0.5);
    const double plainWarm = percentile(plainsWarm, 0.5);
    const double startMs = percentile(starts, 0.5);
    const double dialogMs = percentile(dialogStarts, 0.5);
    const double plainStartMs = percentile(plainStarts, 0.5);
    const double textStartMs = percentile(textStarts, 0.5);
    std::printf("controls %d\n", controls);
    std::printf("selected %d\n", int(editor->Register()->Selection().size()));
    std::printf("outlines %d\n", outlines);
    std::printf("drag_ms_p50 %.3f\n", percentile(drags, 0.5));
    std::printf("drag_ms_p90 %.3f\n", percentile(drags, 0.9));
    std::printf("drag_ms_max %.3f\n", percentile(drags, 1.0));
    std::printf("open_cold_ms %.3f\n", openCold);
    std::printf("open_plain_cold_ms %.3f\n", plainCold);
    std::printf("open_ratio_cold %.3f\n", ratio(openCold, plainCold));
    std::printf("open_warm_ms %.3f\n", openWarm);
    std::printf("open_plain_warm_ms %.3f\n", plainWarm);
    std::printf("open_ratio_warm %.3f\n", ratio(openWarm, plainWarm));
    std::printf("start_ms %.3f\n", startMs);
    std::printf("start_plain_ms %.3f\n", plainStartMs);
    std::printf("start_text_ms %.3f\n", textStartMs);
    std::printf("start_ratio %.3f\n", ratio(startMs, plainStartMs));
    std::printf("start_text_ratio %.3f\n", ratio(startMs, textStartMs));
    std::printf("start_dialog_ms %.3f\n", dialogMs);
    std::printf("start_dialog_text_ratio %.3f\n", ratio(dialogMs, textStartMs));
    return 0;
}
