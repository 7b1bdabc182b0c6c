// Times the project file on a large project (100 menus x 10 screens x 40
// controls of all eight kinds, two actions on each kind that carries
// actions): the load against the XML tokenizer reading the same file, and
// the writing against the same writing through QXmlStreamWriter (the
// writer's QtStream engine: the same model walk and value formatting, the
// same bytes, checked), into memory and as a save made durable (written
// beside, synced, renamed over, its folder synced). The two run in pairs,
// the program then its peer, a few times; each prints its fastest, median
// and slowest run, and a ratio is the program's median over its peer's.
// Also prints what the loaded model costs in memory against the file's
// size. Prints one "name value" line per figure.

#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/model/ProjectModel.h"
#include "LargeProject.h"
#include "ProcessStatus.h"
#include "RunTimes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cstdio>

#include <malloc.h>

using namespace benchtiming;
using namespace largeproject;

namespace {

constexpr int Runs = 5;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Bytes the heap hands out now.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grande.zif"));
    const ProjectModel project = largeProject();

    ProjectFileWriter writer;
    ProjectFileWriter qtWriter;
    qtWriter.setXmlEngine(XmlBytesWriter::Engine::QtStream);
    auto save = [&](ProjectFileWriter &w, const QString &to) {
        if (!w.save(project, to))
            qFatal("%s", qPrintable(w.errorString()));
    };
    auto write = [&](ProjectFileWriter &w) {
        QByteArray document;
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        if (!w.write(project, &buffer))
            qFatal("%s", qPrintable(w.errorString()));
        return document;
    };

    const QString qtPath = dir.filePath(QStringLiteral("Qt.zif"));
    save(writer, path);
    save(qtWriter, qtPath);
    if (contentOf(qtPath) != contentOf(path) || write(writer) != contentOf(path) || write(qtWriter) != contentOf(path))
        qFatal("the QXmlStreamWriter document differs from the project file");
    const auto [writeMs, qtWriteMs] =
        pairedRuns(Runs, {{}, [&] { write(writer); }}, {{}, [&] { write(qtWriter); }});
    const auto [saveMs, qtSaveMs] =
        pairedRuns(Runs, {{}, [&] { save(writer, path); }}, {{}, [&] { save(qtWriter, qtPath); }});

    auto load = [&] {
        ProjectFileReader reader;
        if (!reader.read(path, ProjectModel{}))
            qFatal("%s", qPrintable(reader.errorString()));
        if (reader.model().menus.size() != Menus)
            qFatal("the large project did not come back whole");
    };
    auto tokenize = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            xml.readNext();
    };
    const auto [loadMs, tokenizeMs] = pairedRuns(Runs, {{}, load}, {{}, tokenize});

    // What the model read from the file holds in memory.
    malloc_trim(0);
    const qint64 heapBefore = heapInUse();
    qint64 modelBytes = 0;
    {
        ProjectFileReader reader;
        if (!reader.read(path, ProjectModel{}))
            qFatal("%s", qPrintable(reader.errorString()));
        const ProjectModel model = reader.takeModel();
        modelBytes = heapInUse() - heapBefore;
    }

    const qint64 fileBytes = QFileInfo(path).size();
    const double fileMb = fileBytes / (1024.0 * 1024.0);
    const double peakMb = ProcessStatusKiB("VmHWM") / 1024.0;
    std::printf("file_mb %.2f\n", fileMb);
    printSpread("tokenize", tokenizeMs);
    printSpread("load", loadMs);
    printValue("load_ratio", medianRatio(loadMs, tokenizeMs));
    printSpread("write", writeMs);
    printSpread("qt_write", qtWriteMs);
    printValue("write_ratio", medianRatio(writeMs, qtWriteMs));
    printSpread("save", saveMs);
    printSpread("qt_save", qtSaveMs);
    printValue("save_ratio", medianRatio(saveMs, qtSaveMs));
    std::printf("model_mb %.2f\n", modelBytes / (1024.0 * 1024.0));
    std::printf("model_ratio %.2f\n", double(modelBytes) / double(fileBytes));
    std::printf("peak_rss_mb %.1f\n", peakMb);
    return 0;
}
