// Opens and closes one screen's editor again and again through the real
// main window, offscreen, on a screen of the large project (forty controls
// of all eight kinds, with their pictures), and prints what the program
// holds after the first cycle and after the last: its widgets, its resident
// memory and the time an open takes (the median of the first ten opens and
// of the last ten). A closed editor is freed, so the figures stay flat
// however many cycles run. The number of cycles may be given (200 when
// not, never fewer). Prints one "name value" line per figure. Settings and
// documents go to a temporary folder, never the user's.

#include "BenchMainWindow.h"
#include "BenchMedia.h"
#include "LargeProject.h"
#include "ProcessStatus.h"
#include "editors/forms/Form_Pocket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int DefaultCycles = 200;
constexpr int Sample = 10; // opens in each of the first and last medians

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    BenchMainWindow bench(argc, argv);
    const int cycles = std::max(DefaultCycles, argc > 1 ? std::atoi(argv[1]) : 0);
    TForm1 &form = bench.form;
    form.SetProjectFolders(bench.filePath(QStringLiteral("Ciclos/Ciclos.zif")));
    form.Session().replaceModel(largeproject::largeProject(1));
    benchmedia::writeMedia(form.Project(), form.Folders());
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    settle();
    const int screenId = form.MenuR()[0].janelas[0].indice;

    std::vector<double> opens;
    int controls = 0;
    qsizetype widgetsStart = 0;
    long long residentStart = 0;
    for (int i = 0; i < cycles; ++i) {
        QElapsedTimer timer;
        timer.start();
        TFormPocket *editor = form.OpenScreenEditor(0, 0, screenId);
        if (!editor) {
            std::fprintf(stderr, "the screen editor did not open\n");
            return 1;
        }
        (void)QTest::qWaitForWindowExposed(editor);
        settle();
        opens.push_back(timer.nsecsElapsed() / 1e6);
        controls = int(editor->OrderList().size());
        editor->CloseWithoutQuestion();
        settle();
        if (i == 0) {
            widgetsStart = QApplication::allWidgets().size();
            residentStart = ProcessStatusKiB("VmRSS");
        }
    }
    const qsizetype widgetsEnd = QApplication::allWidgets().size();
    const long long residentEnd = ProcessStatusKiB("VmRSS");
    const int sample = std::min<int>(Sample, int(opens.size()));
    const std::vector<double> first(opens.begin(), opens.begin() + sample);
    const std::vector<double> last(opens.end() - sample, opens.end());

    std::printf("cycles %d\n", cycles);
    std::printf("controls %d\n", controls);
    std::printf("editors_left %d\n", int(form.findChildren<TFormPocket *>().size()));
    std::printf("widgets_start %lld\n", static_cast<long long>(widgetsStart));
    std::printf("widgets_end %lld\n", static_cast<long long>(widgetsEnd));
    std::printf("rss_start_kib %lld\n", residentStart);
    std::printf("rss_end_kib %lld\n", residentEnd);
    std::printf("open_first_ms %.3f\n", median(first));
    std::printf("open_last_ms %.3f\n", median(last));
    return 0;
}
