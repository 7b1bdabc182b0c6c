// Times the project file on a large project (100 menus x 10 screens x 40
// controls of all eight kinds, two actions on each kind that carries
// actions): the load against the XML tokenizer reading the same file, the
// save against a bare QXmlStreamWriter replaying the same elements and
// attributes into a file made durable the same way (written beside, synced,
// renamed over, its folder synced). Each pair runs one after the other and
// the best of a few runs counts. Also prints what the loaded model costs in
// memory against the file's size. Prints one "name value" line per figure.

#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/model/ProjectModel.h"
#include "core/util/TemporaryBeside.h"
#include "LargeProject.h"
#include "ProcessStatus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <malloc.h>

using namespace largeproject;

namespace {

constexpr int Runs = 5;

double timed(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// Runs the two in turn, Runs times; the best time of each.
std::pair<double, double> bestOfPair(const std::function<void()> &first, const std::function<void()> &second)
{
    double a = 1e300, b = 1e300;
    for (int i = 0; i < Runs; ++i) {
        a = std::min(a, timed(first));
        b = std::min(b, timed(second));
    }
    return {a, b};
}

// One element of a document as the bare writer replays it: its name and
// its attributes' names and values, each name held once for the document.
struct Token {
    bool start = true; // else an end
    QString name;
    QList<std::pair<QString, QString>> attributes;
};

std::vector<Token> recordElements(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QSet<QString> names;
    auto shared = [&names](QStringView name) { return *names.insert(name.toString()); };
    std::vector<Token> tokens;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Token token{true, shared(xml.qualifiedName()), {}};
            for (const QXmlStreamAttribute &a : xml.attributes())
                token.attributes.append({shared(a.qualifiedName()), a.value().toString()});
            tokens.push_back(std::move(token));
            break;
        }
        case QXmlStreamReader::EndElement:
            tokens.push_back({false, {}, {}});
            break;
        default:
            break;
        }
    }
    return tokens;
}

void replayElements(const std::vector<Token> &tokens, const QString &path)
{
    FileReplacement file(path);
    if (!file.open())
        qFatal("%s", qPrintable(file.errorString()));
    QXmlStreamWriter xml(file.device());
    xml.writeStartDocument(QStringLiteral("1.0"));
    for (const Token &token : tokens) {
        if (token.start) {
            xml.writeStartElement(token.name);
            for (const auto &[name, value] : token.attributes)
                xml.writeAttribute(name, value);
        } else {
            xml.writeEndElement();
        }
    }
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit())
        qFatal("the bare writer failed: %s", qPrintable(file.errorString()));
}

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

    const QString barePath = dir.filePath(QStringLiteral("Bare.zif"));
    ProjectFileWriter writer;
    if (!writer.save(project, path))
        qFatal("%s", qPrintable(writer.errorString()));
    const std::vector<Token> tokens = recordElements(path);
    replayElements(tokens, barePath);
    if (contentOf(barePath) != contentOf(path))
        qFatal("the bare writer's file differs from the project file");

    const auto [saveMs, bareSaveMs] = bestOfPair(
        [&] {
            if (!writer.save(project, path))
                qFatal("%s", qPrintable(writer.errorString()));
        },
        [&] { replayElements(tokens, barePath); });

    const auto [loadMs, tokenizeMs] = bestOfPair(
        [&] {
            ProjectFileReader reader;
            if (!reader.read(path, ProjectModel{}))
                qFatal("%s", qPrintable(reader.errorString()));
            if (reader.model().menus.size() != Menus)
                qFatal("the large project did not come back whole");
        },
        [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            QXmlStreamReader xml(&file);
            while (!xml.atEnd())
                xml.readNext();
        });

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
    std::printf("tokenize_ms %.1f\n", tokenizeMs);
    std::printf("load_ms %.1f\n", loadMs);
    std::printf("load_ratio %.2f\n", loadMs / tokenizeMs);
    std::printf("save_ms %.1f\n", saveMs);
    std::printf("bare_save_ms %.1f\n", bareSaveMs);
    std::printf("save_ratio %.2f\n", saveMs / bareSaveMs);
    std::printf("model_mb %.2f\n", modelBytes / (1024.0 * 1024.0));
    std::printf("model_ratio %.2f\n", double(modelBytes) / double(fileBytes));
    std::printf("peak_rss_mb %.1f\n", peakMb);
    return 0;
}
