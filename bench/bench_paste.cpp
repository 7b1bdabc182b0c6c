// Times repeated pastes on a screen editor of the real main window, offscreen:
// one push button copied, then pasted 100 times, each paste shifted and
// completed by the dispatcher. Prints one "name value" line per figure.
// Settings and documents go to a temporary folder, never the user's.

#include "BenchMainWindow.h"
#include "controls/widgets/PNGButton.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/Form_Pocket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Pastes = 100;

void pressCtrl(QWidget *target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchMainWindow bench(argc, argv);
    TForm1 &form = bench.form;
    TJanelas &screen = form.MenuW()[0].janelas[0];
    TBotoes button;
    button.left = 20;
    button.top = 20;
    button.width = 60;
    button.height = 40;
    screen.botoes = {button};
    TFormPocket *editor = form.OpenScreenEditor(0, 0, screen.indice);
    editor->ActivateDesigner();
    TDsnStage *stage = editor->Stage();
    editor->Register()->SelectOnly(stage->findChildren<TPNGButton *>().value(0));
    pressCtrl(stage, Qt::Key_C);

    QElapsedTimer total;
    total.start();
    qint64 slowest = 0;
    for (int i = 0; i < Pastes; ++i) {
        QElapsedTimer one;
        one.start();
        pressCtrl(stage, Qt::Key_V);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, one.nsecsElapsed());
    }
    const double totalMs = total.nsecsElapsed() / 1e6;
    std::printf("pastes %d\n", Pastes);
    std::printf("controls %lld\n", static_cast<long long>(stage->findChildren<TPNGButton *>().size()));
    std::printf("paste_mean_ms %.3f\n", totalMs / Pastes);
    std::printf("paste_slowest_ms %.3f\n", slowest / 1e6);
    return 0;
}
