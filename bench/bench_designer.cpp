// Times the designer against plain Qt, offscreen: a 1024x768 screen with 25
// controls of each kind and pictures, opened in the real screen editor of the
// real main window, everything selected and dragged; the same number of
// picture labels in a plain window; and the program's start against a
// minimal QMainWindow program, and, for reference, one showing a line of
// text (the start programs are built beside this one). Prints one "name value" line per figure. Settings and documents go
// to a temporary folder, never the user's.

#include "app/Form_Main.h"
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
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int PerKind = 25;
constexpr int Moves = 300;
constexpr int Opens = 5;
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
    auto nextPlace = [&slot](int &left, int &top) {
        left = 4 + (slot % 20) * 51;
        top = 4 + (slot / 20) * 76;
        ++slot;
    };
    for (int i = 0; i < PerKind; ++i) {
        int left = 0, top = 0;
        nextPlace(left, top);
        screen.add(SampleButton().at(left, top, 48, 48).ids(seed, id, seed).image(QStringLiteral("botao.png"))
                       .caption(QStringLiteral("B%1").arg(i)));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleFeedbackButton().at(left, top, 48, 48).ids(seed, id, seed)
                       .states(QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("on.png"),
                               QStringLiteral("off.png")));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleSlider().at(left, top, 48, 20).ids(seed, id, seed));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleCamera().at(left, top, 48, 40).ids(seed, id, seed));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleWeb().at(left, top, 48, 40).ids(seed, id, seed));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleClock().at(left, top, 48, 24).ids(seed, id, seed));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleBattery().at(left, top, 28, 48).ids(seed, id, seed));
        ++seed;
        nextPlace(left, top);
        screen.add(SampleSignalMonitor().at(left, top, 48, 40).ids(seed, id, seed));
        ++seed;
    }
    screen.seed(seed);
    return screen;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A plain window showing as many labels with the same pictures, each label
// reading its picture itself.
double openPlainWindow(const QString &folder, int labels)
{
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(1024, 768);
    auto *background = new QLabel(&window);
    background->setPixmap(QPixmap(folder + QStringLiteral("fundo.png")));
    background->setGeometry(window.rect());
    const QStringList names{QStringLiteral("botao.png"), QStringLiteral("on.png")};
    for (int i = 0; i < labels; ++i) {
        auto *label = new QLabel(&window);
        label->setPixmap(QPixmap(folder + names[i % names.size()]));
        label->setGeometry(4 + (i % 20) * 51, 4 + (i / 20) * 76, 48, 48);
    }
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    settle();
    return timer.nsecsElapsed() / 1e6;
}

// Runs a start program until it tells its main window is exposed.
double timeStart(const QString &program)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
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

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("ZENTSCREEN_REGISTRY", home.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TForm1 form;
    form.Timer1()->stop();
    ResetProjectModel(form.Project());
    form.Project().ScreenWidth = 1024;
    form.Project().ScreenHeight = 768;
    QString folder = form.Folders().ImagesFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    writePicture(folder + QStringLiteral("botao.png"), {48, 48}, Qt::darkBlue);
    writePicture(folder + QStringLiteral("on.png"), {48, 48}, Qt::darkGreen);
    writePicture(folder + QStringLiteral("off.png"), {48, 48}, Qt::darkRed);
    writePicture(folder + QStringLiteral("fundo.png"), {1024, 768}, Qt::lightGray);
    TJanelas_Geral &screens = form.MenuW()[0].janelas;
    screens.clear();
    for (int i = 0; i < Opens; ++i)
        screens.append(benchScreen(i + 1));

    // Opening: the editor shown and painted with all its controls.
    std::vector<double> opens;
    TFormPocket *editor = nullptr;
    for (int i = 0; i < Opens; ++i) {
        QElapsedTimer timer;
        timer.start();
        editor = form.OpenScreenEditor(0, i, screens[i].indice);
        if (!editor)
            break;
        (void)QTest::qWaitForWindowExposed(editor);
        settle();
        opens.push_back(timer.nsecsElapsed() / 1e6);
        if (i + 1 < Opens)
            editor->hide();
    }
    if (!editor) {
        std::fprintf(stderr, "the screen editor did not open\n");
        return 1;
    }
    const int controls = int(editor->Stage()->findChildren<TScreenControl *>().size());
    std::vector<double> plains;
    for (int i = 0; i < Opens; ++i)
        plains.push_back(openPlainWindow(folder, controls));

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

    // Start: this program's folder holds the two start programs.
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    std::vector<double> starts;
    std::vector<double> plainStarts;
    std::vector<double> textStarts;
    for (int i = 0; i < Starts; ++i) {
        starts.push_back(timeStart(dir + QStringLiteral("bench_designer_start")));
        plainStarts.push_back(timeStart(dir + QStringLiteral("bench_designer_plainstart")));
        textStarts.push_back(timeStart(dir + QStringLiteral("bench_designer_textstart")));
    }

    const double openMs = percentile(opens, 0.5);
    const double plainMs = percentile(plains, 0.5);
    const double startMs = percentile(starts, 0.5);
    const double plainStartMs = percentile(plainStarts, 0.5);
    std::printf("controls %d\n", controls);
    std::printf("selected %d\n", int(editor->Register()->Selection().size()));
    std::printf("outlines %d\n", outlines);
    std::printf("drag_ms_p50 %.3f\n", percentile(drags, 0.5));
    std::printf("drag_ms_p90 %.3f\n", percentile(drags, 0.9));
    std::printf("drag_ms_max %.3f\n", percentile(drags, 1.0));
    std::printf("open_ms %.3f\n", openMs);
    std::printf("open_plain_ms %.3f\n", plainMs);
    std::printf("open_ratio %.3f\n", plainMs > 0 ? openMs / plainMs : 0.0);
    std::printf("start_ms %.3f\n", startMs);
    std::printf("start_plain_ms %.3f\n", plainStartMs);
    std::printf("start_ratio %.3f\n", plainStartMs > 0 ? startMs / plainStartMs : 0.0);
    std::printf("start_text_ms %.3f\n", percentile(textStarts, 0.5));
    return 0;
}
