// Times the designer against plain Qt, offscreen: a 1024x768 screen with 25
// controls of each kind and pictures, opened in the real screen editor of the
// real main window, everything selected and dragged; the same number of
// picture labels in a plain window; and the program's start against a
// minimal QMainWindow program and one showing a line of text (the start
// programs are built beside this one), up to the main window shown and up
// to the start dialog shown (which the main window opens after its
// placement delay). Opening is timed twice against the plain window, each
// pair of opens one after the other: "decode_cold", where the editor
// forgets the pictures it decoded before and the plain window decodes its
// pictures itself, each file once per window, as the editor does; and
// "warm", where the editor keeps its decoded pictures between opens and the
// plain window loads them through Qt's picture cache. Decode-cold is not a
// first open after start: the picture files are in the system's file cache
// and Qt's own caches (fonts, styles, glyphs) are warm from the opens
// before. Each editor is closed as the user closes it (past the save
// question) and whatever its close left to delete is deleted before the
// next open, so every open
// meets as many widgets as the first; should an editor outlive its close,
// the bench deletes it and says how many it deleted
// ("editors_deleted_by_bench"). Prints one "name value" line per figure:
// for opens and starts the fastest, median and slowest run, and the ratio
// of the medians. Settings and documents go to a temporary folder, never
// the user's.

#include "BenchMainWindow.h"
#include "RunTimes.h"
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
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

using namespace benchtiming;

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

// Closes the editor as its window's close does past the save question (an
// editor counts as changed once opened), then deletes what the close left
// to be deleted. An editor that outlives its close is deleted here, so that
// no open meets the widgets of the ones before; true when it had to be.
bool closeEditor(TFormPocket *editor)
{
    QPointer<TFormPocket> closed(editor);
    closed->CloseWithoutQuestion();
    if (closed && closed->isVisible())
        qFatal("the screen editor did not close");
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!closed)
        return false;
    delete closed.data();
    return true;
}

void printComparison(const std::string &name, const std::string &peer, const Spread &ours, const Spread &theirs)
{
    printSpread(name, ours, "ms", 3);
    printSpread(peer, theirs, "ms", 3);
    printValue(name + "_ratio", medianRatio(ours, theirs), 3);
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
    int deletedByBench = 0;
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
        if (!keep)
            deletedByBench += closeEditor(editor);
        return ms;
    };
    int controls = 0;
    {
        openEditor(true);
        controls = int(editor->Stage()->findChildren<TScreenControl *>().size());
        // Equal terms: the editor shows the pictures the plain window shows.
        if (editor->Stage()->ImageNormal().isNull())
            qFatal("the editor shows no background picture");
        deletedByBench += closeEditor(editor);
    }
    const int widgetsBefore = int(QApplication::allWidgets().size());
    Spread opensCold, plainsCold, opensWarm, plainsWarm;
    for (int i = 0; i < Opens; ++i) {
        ControlRecordContext::forgetDecodedPictures();
        opensCold.add(openEditor(false));
        plainsCold.add(openPlainWindow(folder, controls, false));
    }
    (void)openPlainWindow(folder, controls, true); // fills Qt's picture cache as the first open filled the editor's
    for (int i = 0; i < Opens; ++i) {
        opensWarm.add(openEditor(i + 1 == Opens));
        plainsWarm.add(openPlainWindow(folder, controls, true));
    }
    // The last editor is still open; the others are gone with all they made.
    const int widgetsLeft = int(QApplication::allWidgets().size() - editor->findChildren<QWidget *>().size() - 1);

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
    Spread starts, dialogStarts, plainStarts, textStarts;
    for (int i = 0; i < Starts; ++i) {
        starts.add(timeStart(dir + QStringLiteral("bench_designer_start")));
        dialogStarts.add(timeStart(dir + QStringLiteral("bench_designer_start"), {QStringLiteral("--dialog")}));
        plainStarts.add(timeStart(dir + QStringLiteral("bench_designer_plainstart")));
        textStarts.add(timeStart(dir + QStringLiteral("bench_designer_textstart")));
    }

    std::printf("controls %d\n", controls);
    std::printf("selected %d\n", int(editor->Register()->Selection().size()));
    std::printf("outlines %d\n", outlines);
    std::printf("drag_ms_p50 %.3f\n", percentile(drags, 0.5));
    std::printf("drag_ms_p90 %.3f\n", percentile(drags, 0.9));
    std::printf("drag_ms_max %.3f\n", percentile(drags, 1.0));
    std::printf("editors_deleted_by_bench %d\n", deletedByBench);
    std::printf("widgets_before_opens %d\n", widgetsBefore);
    std::printf("widgets_after_opens %d\n", widgetsLeft);
    printComparison("open_decode_cold", "open_plain_decode_cold", opensCold, plainsCold);
    printComparison("open_warm", "open_plain_warm", opensWarm, plainsWarm);
    printComparison("start", "start_plain", starts, plainStarts);
    printSpread("start_text", textStarts, "ms", 3);
    printValue("start_text_ratio", medianRatio(starts, textStarts), 3);
    printSpread("start_dialog", dialogStarts, "ms", 3);
    printValue("start_dialog_text_ratio", medianRatio(dialogStarts, textStarts), 3);
    return 0;
}
