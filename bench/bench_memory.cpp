// What the program holds in memory, offscreen: its resident set once
// started and idle (the main window, its tool windows and the start dialog
// up, 1.5 s after the main window showed) against a minimal Qt widgets
// program showing one line of text, idle as long; and what opening the
// large project (LargeProject.h) adds to it, against the size of the
// project's file. The start programs are those of bench_designer; each
// runs a few times and the median counts. Prints one "name value" line per
// figure. Settings and documents go to a temporary folder, never the
// user's.

#include "BenchHome.h"
#include "LargeProject.h"
#include "core/files/ProjectFileWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int Runs = 3;

// The "name value" lines a start program printed.
std::map<QByteArray, double> runStart(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s did not end well", qPrintable(program));
    std::map<QByteArray, double> values;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            values[parts[0]] = parts[1].toDouble();
    }
    return values;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const BenchHome home;
    QCoreApplication app(argc, argv);

    const QString project = home.filePath(QStringLiteral("Grande/Grande.zif"));
    {
        ProjectFileWriter writer;
        QDir().mkpath(QFileInfo(project).absolutePath());
        if (!writer.save(largeproject::largeProject(), project))
            qFatal("%s", qPrintable(writer.errorString()));
    }
    const double fileMb = QFileInfo(project).size() / (1024.0 * 1024.0);

    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    std::vector<double> idle, plain, added;
    for (int i = 0; i < Runs; ++i) {
        const auto ours = runStart(dir + QStringLiteral("bench_designer_start"),
                                   {QStringLiteral("--rss"), QStringLiteral("--open"), project});
        const auto theirs = runStart(dir + QStringLiteral("bench_designer_textstart"), {QStringLiteral("--rss")});
        idle.push_back(ours.at("rss_kib") / 1024.0);
        added.push_back((ours.at("rss_open_kib") - ours.at("rss_kib")) / 1024.0);
        plain.push_back(theirs.at("rss_kib") / 1024.0);
    }
    const double idleMb = median(idle);
    const double plainMb = median(plain);
    const double addedMb = median(added);
    std::printf("idle_rss_mb %.1f\n", idleMb);
    std::printf("idle_rss_plain_mb %.1f\n", plainMb);
    std::printf("idle_rss_ratio %.2f\n", plainMb > 0 ? idleMb / plainMb : 0.0);
    std::printf("project_file_mb %.1f\n", fileMb);
    std::printf("project_rss_mb %.1f\n", addedMb);
    std::printf("project_rss_ratio %.2f\n", fileMb > 0 ? addedMb / fileMb : 0.0);
    return 0;
}
