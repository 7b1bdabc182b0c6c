// Times the compile of the large project (LargeProject.h) with real picture
// and sound files against a peer doing the work it cannot do without, under
// the same conditions: copying the same files as durably and reading the
// project file. Two cases: every picture use names a file of its own
// ("distinct", 16,000 pictures and 1,000 sounds), and the whole project
// shares a few pictures and sounds ("shared").
//
// The compile writes its copies on copyThreadCount() threads, syncs each
// with up to syncThreadCount() syncs waiting together and syncs the folders
// it wrote in. The peer ("peer_") does the same with plain tools: it lists
// the project's "Images" and "Sounds" folders, copies every file with
// std::filesystem::copy_file on as many threads, fsyncs every copy on as
// many threads and fsyncs the folders; then the XML tokenizer reads the
// project file. The compile also starts each copy's writing to disk as soon
// as it is copied; the peer leaves that to its fsyncs. "compile" writes into an empty output folder and the peer
// into an empty folder of its own; "recompile" finds the last one's files
// there and clears them first (the peer unlinks its own, folders kept, as
// the compile does). Ours and the peer run in pairs, ours first, each run
// after a sync of the whole disk, so a slow moment of the shared disk falls
// on one pair, not on one side.
//
// The shared case also times the device file writer against itself writing
// through QXmlStreamWriter (its QtStream engine: the same document, the same
// bytes, checked): "device_file" in the output folder, synced to disk as the
// compile does, and "device_xml" on a memory file system, where the XML is
// what costs.
//
// Prints one "name value" line per figure: for each side the fastest,
// median and slowest of a few runs, and the ratio of the medians, ours over
// the peer's.

#include "BenchMedia.h"
#include "LargeProject.h"
#include "RunTimes.h"
#include "core/files/ProjectFileWriter.h"
#include "delivery/CompileProject.h"
#include "delivery/ScreenXmlWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace benchmedia;
using namespace benchtiming;
using namespace largeproject;

namespace {

constexpr int Runs = 5;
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

// Runs job(0) ... job(count - 1) on that many threads.
void onThreads(int threads, size_t count, const std::function<void(size_t)> &job)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                job(i);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
}

void fsyncPath(const std::filesystem::path &path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        qFatal("cannot sync %s", path.c_str());
    ::close(fd);
}

// The peer of the compile's copies: the files of the project's folders
// copied into a folder of its own, as durably and on as many threads.
class DurableCopy {
public:
    DurableCopy(const ProjectFolders &project, const QString &target) : m_target(target.toStdString())
    {
        m_folders = {{QDir::cleanPath(project.ImagesFolder).toStdString(), m_target / "Images"},
                     {QDir::cleanPath(project.SoundsFolder).toStdString(), m_target / "Sounds"}};
    }

    // Unlinks the files of the last copy; the folders stay.
    void clear() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto &[from, to] : m_folders) {
            std::error_code error;
            for (const auto &entry : std::filesystem::directory_iterator(to, error))
                files.push_back(entry.path());
        }
        for (const std::filesystem::path &file : files) {
            if (::unlink(file.c_str()) != 0)
                qFatal("cannot delete %s", file.c_str());
        }
    }

    // Copies every file, then syncs the copies and the folders that hold
    // them; returns how many files.
    size_t run() const
    {
        std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
        for (const auto &[from, to] : m_folders) {
            std::filesystem::create_directories(to);
            for (const auto &entry : std::filesystem::directory_iterator(from))
                files.emplace_back(entry.path(), to / entry.path().filename());
        }
        onThreads(ScreenXmlWriter::copyThreadCount(), files.size(), [&](size_t i) {
            std::error_code error;
            if (!std::filesystem::copy_file(files[i].first, files[i].second,
                                            std::filesystem::copy_options::overwrite_existing, error))
                qFatal("cannot copy %s: %s", files[i].first.c_str(), error.message().c_str());
        });
        onThreads(ScreenXmlWriter::syncThreadCount(qsizetype(files.size())), files.size(),
                  [&](size_t i) { fsyncPath(files[i].second, O_RDONLY); });
        for (const auto &[from, to] : m_folders)
            fsyncPath(to, O_RDONLY | O_DIRECTORY);
        fsyncPath(m_target, O_RDONLY | O_DIRECTORY);
        return files.size();
    }

private:
    std::filesystem::path m_target;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> m_folders;
};

void tokenize(const QString &projectFile)
{
    QFile file(projectFile);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(projectFile));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        xml.readNext();
}

// Nothing of an earlier run is left waiting to be written when a run
// starts: each side makes its own writing durable and pays for it alone.
void syncDisk()
{
    ::sync();
}

void printComparison(const std::string &name, const Spread &ours, const Spread &peer)
{
    printSpread(name, ours);
    printSpread(name + "_peer", peer);
    printValue(name + "_ratio", medianRatio(ours, peer));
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
    const QList<std::pair<std::string, QString>> places{
        {"device_file", folders.OutputFolder},
        {"device_xml", memory.isValid() ? memory.path() + u'/' : QString()},
    };
    for (const auto &[name, folder] : places) {
        if (folder.isEmpty())
            continue;
        const QString own = folder + QStringLiteral("own.xml");
        const QString qt = folder + QStringLiteral("qt.xml");
        const auto [ownMs, qtMs] =
            pairedRuns(WriterRuns, {syncDisk, [&] { writeWith(XmlBytesWriter::Engine::Own, own); }},
                       {syncDisk, [&] { writeWith(XmlBytesWriter::Engine::QtStream, qt); }});
        if (contentOf(own) != contentOf(qt) || contentOf(own) != contentOf(folders.ScreenXmlFile))
            qFatal("the device files differ");
        printSpread(name, ownMs);
        printSpread(name + "_qt", qtMs);
        printValue(name + "_ratio", medianRatio(ownMs, qtMs));
        QFile::remove(own);
        QFile::remove(qt);
    }
}

void measure(const std::string &caseName, bool shared, const QString &base)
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

    CompileResult compiled;
    auto compile = [&] {
        compiled = CompileProject(model, folders, {}, CompileOptions{}, nullptr);
        if (!compiled.ok)
            qFatal("%s", qPrintable(compiled.error));
    };
    const QString copyFolder = base + QStringLiteral("/copia");
    const DurableCopy copy(folders, copyFolder);
    size_t copied = 0;
    // The peer's parts, timed within its runs.
    Spread peerClear, peerCopy, peerTokenize;
    auto peer = [&](bool clearFirst) {
        if (clearFirst)
            peerClear.add(timed([&] { copy.clear(); }));
        peerCopy.add(timed([&] { copied = copy.run(); }));
        peerTokenize.add(timed([&] { tokenize(folders.ProjectFile); }));
    };

    const auto [compileMs, peerMs] = pairedRuns(Runs, {[&] { removeFolder(folders.OutputFolder); syncDisk(); }, compile},
                                                {[&] { removeFolder(copyFolder); syncDisk(); }, [&] { peer(false); }});
    const Spread peerCopyFresh = peerCopy, peerTokenizeFresh = peerTokenize;
    peerCopy = {};
    peerTokenize = {};
    const auto [recompileMs, peerAgainMs] =
        pairedRuns(Runs, {syncDisk, compile}, {syncDisk, [&] { peer(true); }});
    if (int(copied) != files)
        qFatal("the peer copied %d files of %d", int(copied), files);

    const std::string prefix = caseName + "_";
    std::printf("%sfiles %d\n", prefix.c_str(), files);
    std::printf("%suses %lld\n", prefix.c_str(), static_cast<long long>(compiled.compiledImageNames.size()));
    std::printf("%ssync_threads %d\n", prefix.c_str(), ScreenXmlWriter::syncThreadCount(files));
    printComparison(prefix + "compile", compileMs, peerMs);
    printValue(prefix + "compile_peer_copy_median_ms", peerCopyFresh.median(), 1);
    printValue(prefix + "compile_peer_tokenize_median_ms", peerTokenizeFresh.median(), 1);
    printComparison(prefix + "recompile", recompileMs, peerAgainMs);
    printValue(prefix + "recompile_peer_clear_median_ms", peerClear.median(), 1);
    printValue(prefix + "recompile_peer_copy_median_ms", peerCopy.median(), 1);
    printValue(prefix + "recompile_peer_tokenize_median_ms", peerTokenize.median(), 1);
    if (shared)
        measureDeviceWriters(model, folders, compiled);
    removeFolder(copyFolder);
    removeFolder(base + QStringLiteral("/Grande"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("copy_threads %d\n", ScreenXmlWriter::copyThreadCount());
    measure("distinct", false, dir.filePath(QStringLiteral("distinct")));
    measure("shared", true, dir.filePath(QStringLiteral("shared")));
    return 0;
}
