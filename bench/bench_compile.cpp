// Times the compile of the large project (LargeProject.h) with real picture
// and sound files against what it cannot do without: copying the same files
// (cp -r) and reading the project file (the XML tokenizer over it). Two
// cases: every picture use names a file of its own ("distinct", 16,000
// pictures and 1,000 sounds), and the whole project shares a few pictures
// and sounds ("shared"). Each compile writes into an empty output folder, as
// cp -r does: compile_ratio = compile / (copy + tokenize). "recompile" is the
// same compile with the last one's output still there to clear, against
// clearing it with rm -r as well: recompile_ratio = recompile / (clear + copy
// + tokenize). Prints one "name value" line per figure, each the best of a
// few runs.

#include "LargeProject.h"
#include "core/files/ProjectFileWriter.h"
#include "delivery/CompileProject.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace largeproject;

namespace {

constexpr int Runs = 3;
constexpr int SharedBackgrounds = 4;
constexpr int SharedSounds = 4;

// A picture as a designer draws one: a gradient with some texture, so that
// it compresses like a real one.
QByteArray pictureBytes(int width, int height, int variant)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv((variant * 37) % 360, 180, 230));
    gradient.setColorAt(1, QColor::fromHsv((variant * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random{quint32(variant)};
    for (int i = 0; i < width * height / 40; ++i)
        painter.fillRect(random.bounded(width), random.bounded(height), 2, 2, QColor(random.generate()));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A quarter of a second of a tone, as an 8 kHz mono WAV file.
QByteArray soundBytes(int variant)
{
    const int samples = 2000;
    QByteArray data(samples, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        data[i] = char(128 + ((i * (variant + 3)) % 64) - 32);
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    return "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000)
           + le16(1) + le16(8) + "data" + le32(samples) + data;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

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

// Writes every picture and sound the project names; returns how many.
int writeMedia(const ProjectModel &model, const ProjectFolders &folders)
{
    QList<QByteArray> backgrounds, icons;
    for (int v = 0; v < 4; ++v)
        backgrounds.append(pictureBytes(320, 240, v));
    for (int v = 0; v < 8; ++v)
        icons.append(pictureBytes(64, 64, 10 + v));
    QSet<QString> written;
    auto put = [&](const QString &name, const QList<QByteArray> &kinds) {
        if (name.isEmpty() || written.contains(name))
            return;
        written.insert(name);
        writeFile(folders.ImagesFolder + name, kinds.at(int(qHash(name) % uint(kinds.size()))));
    };
    for (const TMyMenu &menu : model.menus) {
        for (const TJanelas &screen : menu.janelas) {
            put(screen.imagem, backgrounds);
            for (const TBotoes &b : screen.botoes)
                put(b.imagem, icons);
            for (const TBotoesFB &f : screen.botoesfb) {
                put(f.imagemon, icons);
                put(f.imagemoff, icons);
            }
        }
    }
    for (const TSom &sound : model.sounds)
        writeFile(folders.SoundsFolder + sound.nome, soundBytes(sound.seed));
    return int(written.size() + model.sounds.size());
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
