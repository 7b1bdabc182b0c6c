// Times the compile of the large project (LargeProject.h) with real picture
// and sound files against what it cannot do without: copying the same files
// (cp -r) and reading the project file (the XML tokenizer over it). Two
// cases: every picture use names a file of its own ("distinct", 16,000
// pictures and 1,000 sounds), and the whole project shares a few pictures
// and sounds ("shared"). Each compile writes into an empty output folder, as
// cp -r does: compile_ratio = compile / (copy + tokenize). "recompile" is the
// same compile with the last one's output still there to clear, against
// clearing it with rm -r as well: recompile_ratio = recompile / (clear + copy
// + tokenize). The shared case also times the device file writer against
// itself writing through QXmlStreamWriter (its QtStream engine: the same
// document, the same bytes, checked): "device_file" in the output folder,
// synced to disk as the compile does, and "device_xml" on a memory file
// system, where the XML is what costs; ratio = own / QXmlStreamWriter.
// Prints one "name value" line per figure, each the best of a few runs.

#include "BenchMedia.h"
#include "BestOf.h"
#include "LargeProject.h"
#include "core/files/ProjectFileWriter.h"
#include "delivery/CompileProject.h"
#include "delivery/ScreenXmlWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace largeproject;
using namespace benchmedia;

namespace {

constexpr int Runs = 3;
constexpr int SharedBackgrounds = 4;
constexpr int SharedSounds = 4;

QString soundName(int seed)
{
    return QStringLiteral("Sound_%1.wav").arg(seed);
}

// Gives every push button a sound action: one sound per screen, or a few
// for the whole project.
void addSounds(ProjectModel &model, bool shared)
{
    const int count = shared ? SharedSounds : Menus * ScreensPerMenu;
    for (int i = 0; i < count; ++i)
        model.sounds.append(TSom{soundName(i + 1), i, soundName(i + 1), i + 1});
    int screenIndex = 0;
    for (TMyMenu &menu : model.menus) {
        for (TJanelas &screen : menu.janelas) {
            const int seed = 1 + (shared ? screenIndex % SharedSounds : screenIndex);
            for (TBotoes &button : screen.botoes)
                button.acoes.append(TFuncoes{0, 0, seed, QString(), soundName(seed), 0, 0, 6});
            ++screenIndex;
        }
    }
}

// Points every picture use at one of a few pictures.
void sharePictures(ProjectModel &model)
{
    int screenIndex = 0;
    for (TMyMenu &menu : model.menus) {
        for (TJanelas &screen : menu.janelas) {
            screen.imagem = QStringLiteral("Fundo_%1.png").arg(screenIndex++ % SharedBackgrounds);
            for (qsizetype k = 0; k < screen.botoes.size(); ++k)
                screen.botoes[k].imagem = QStringLiteral("Botao_%1.png").arg(k);
            for (qsizetype k = 0; k < screen.botoesfb.size(); ++k) {
                screen.botoesfb[k].imagemon = QStringLiteral("Liga_%1.png").arg(k);
                screen.botoesfb[k].imagemoff = QStringLiteral("Desliga_%1.png").arg(k);
            }
        }
    }
}

// Each run starts with nothing of the bench's own waiting to be written:
// the compile makes its output durable, and must not pay for files the
// bench wrote before it.
double bestOf(const std::function<void()> &prepare, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        ::sync();
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void removeFolder(const QString &path)
{
    QDir(path).removeRecursively();
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The last compile's device file written again by each engine, on the disk
// and on a memory file system. The first write puts the few pictures and
// sounds in place, so the timed ones copy nothing.
void measureDeviceWriters(const ProjectModel &model, const ProjectFolders &folders, const CompileResult &compiled)
{
    constexpr int WriterRuns = 5;
    auto writeWith = [&](XmlBytesWriter::Engine engine, const QString &path) {
        ScreenXmlWriter writer(folders, nullptr);
        writer.setXmlEngine(engine);
        if (!writer.write(compiled.menus, {}, model.ScreenWidth, model.ScreenHeight, path))
            qFatal("%s", qPrintable(writer.errorString()));
    };
    writeWith(XmlBytesWriter::Engine::Own, folders.ScreenXmlFile);
    QTemporaryDir memory(QStringLiteral("/dev/shm/bench_compile-XXXXXX"));
    const QList<std::pair<QByteArray, QString>> places{
        {"device_file", folders.OutputFolder},
        {"device_xml", memory.isValid() ? memory.path() + u'/' : QString()},
    };
    for (const auto &[name, folder] : places) {
        if (folder.isEmpty())
            continue;
        const QString own = folder + QStringLiteral("own.xml");
        const QString qt = folder + QStringLiteral("qt.xml");
        const auto [ownMs, qtMs] = benchtiming::bestOfPair(
            WriterRuns, [] { ::sync(); }, [&] { writeWith(XmlBytesWriter::Engine::Own, own); },
            [&] { writeWith(XmlBytesWriter::Engine::QtStream, qt); });
        if (contentOf(own) != contentOf(qt) || contentOf(own) != contentOf(folders.ScreenXmlFile))
            qFatal("the device files differ");
        std::printf("%s_ms %.1f\n", name.constData(), ownMs);
        std::printf("%s_qt_ms %.1f\n", name.constData(), qtMs);
        std::printf("%s_ratio %.2f\n", name.constData(), ownMs / qtMs);
        QFile::remove(own);
        QFile::remove(qt);
    }
}

void measure(const QString &caseName, bool shared, const QString &base)
{
    const ProjectFolders folders = ProjectFolders::forProjectFile(base + QStringLiteral("/Grande/Grande.zif"));
    QDir().mkpath(folders.ImagesFolder);
    QDir().mkpath(folders.SoundsFolder);
    ProjectModel model = largeProject();
    if (shared)
        sharePictures(model);
    addSounds(model, shared);
    const int files = writeMedia(model, folders);
    ProjectFileWriter writer;
    if (!writer.save(model, folders.ProjectFile))
        qFatal("%s", qPrintable(writer.errorString()));

    const double tokenizeMs = bestOf([] {}, [&] {
        QFile file(folders.ProjectFile);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            xml.readNext();
    });

    const QString copy = base + QStringLiteral("/copia");
    const double copyMs = bestOf([&] { removeFolder(copy); QDir().mkpath(copy); }, [&] {
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QDir::cleanPath(folders.ImagesFolder),
                                                     QDir::cleanPath(folders.SoundsFolder), copy})
            != 0)
            qFatal("cp failed");
    });
    removeFolder(copy);

    CompileResult compiled;
    auto compile = [&] {
        compiled = CompileProject(model, folders, {}, CompileOptions{}, nullptr);
        if (!compiled.ok)
            qFatal("%s", qPrintable(compiled.error));
    };
    const double compileMs = bestOf([&] { removeFolder(folders.OutputFolder); }, compile);
    const double recompileMs = bestOf([] {}, compile);
    // What emptying the last compile's output costs by itself: rm -r of its
    // files (the folders stay), with the output made again for each run.
    const double clearMs = bestOf([&] { compile(); }, [&] {
        QStringList files;
        for (const QString &entry : QDir(folders.OutputFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files.append(folders.OutputFolder + entry);
        if (QProcess::execute(QStringLiteral("rm"), QStringList{QStringLiteral("-r")} + files) != 0)
            qFatal("rm failed");
    });

    const QByteArray prefix = caseName.toLatin1();
    std::printf("%s_files %d\n", prefix.constData(), files);
    std::printf("%s_uses %lld\n", prefix.constData(), static_cast<long long>(compiled.compiledImageNames.size()));
    std::printf("%s_tokenize_ms %.1f\n", prefix.constData(), tokenizeMs);
    std::printf("%s_copy_ms %.1f\n", prefix.constData(), copyMs);
    std::printf("%s_compile_ms %.1f\n", prefix.constData(), compileMs);
    std::printf("%s_recompile_ms %.1f\n", prefix.constData(), recompileMs);
    std::printf("%s_compile_ratio %.2f\n", prefix.constData(), compileMs / (copyMs + tokenizeMs));
    std::printf("%s_clear_ms %.1f\n", prefix.constData(), clearMs);
    std::printf("%s_recompile_ratio %.2f\n", prefix.constData(), recompileMs / (clearMs + copyMs + tokenizeMs));
    if (shared)
        measureDeviceWriters(model, folders, compiled);
    std::fflush(stdout);
    removeFolder(base + QStringLiteral("/Grande"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    measure(QStringLiteral("distinct"), false, dir.filePath(QStringLiteral("distinct")));
    measure(QStringLiteral("shared"), true, dir.filePath(QStringLiteral("shared")));
    return 0;
}
