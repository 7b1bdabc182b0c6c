// Times the project file against the XML tokenizer on a large project:
// 100 menus x 10 screens x 40 controls of all eight kinds, two actions on
// each kind that carries actions. Prints one "name value" line per figure.

#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/model/ProjectModel.h"
#include "LargeProject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace largeproject;

namespace {

constexpr int Runs = 3;

double bestOf(const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grande.zif"));
    const ProjectModel project = largeProject();

    const double saveMs = bestOf([&] {
        ProjectFileWriter writer;
        if (!writer.save(project, path))
            qFatal("%s", qPrintable(writer.errorString()));
    });

    qint64 tokens = 0;
    const double tokenizeMs = bestOf([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
    });

    const double loadMs = bestOf([&] {
        ProjectFileReader reader;
        if (!reader.read(path, ProjectModel{}))
            qFatal("%s", qPrintable(reader.errorString()));
        if (reader.model().menus.size() != Menus)
            qFatal("the large project did not come back whole");
    });

    const double fileMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    const double peakMb = peakRssKiB() / 1024.0;
    std::printf("file_mb %.2f\n", fileMb);
    std::printf("tokenize_ms %.1f\n", tokenizeMs);
    std::printf("load_ms %.1f\n", loadMs);
    std::printf("save_ms %.1f\n", saveMs);
    std::printf("load_ratio %.2f\n", loadMs / tokenizeMs);
    std::printf("save_ratio %.2f\n", saveMs / tokenizeMs);
    std::printf("peak_rss_mb %.1f\n", peakMb);
    return 0;
}
