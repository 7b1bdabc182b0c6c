// Times what "Detectar Dispositivo" reads of a device folder whose
// "ZentDevice.ini" is as large as the reader takes (64 MiB) against a peer
// doing the least work any reader must: a plain scan of the same file line
// by line (QFile::readLine into a buffer, nothing done with a line).
//
// Ours is a whole detection's reading through the folder link: connect,
// the device information and the install folder ("zentdir"), which comes
// last in the file. Three files, each read whole:
//   "short_lines": a name given over and over, short lines ("Bateria=90");
//   "names": nearly as many names as the reader keeps (9,980), given over
//            and over in turn;
//   "long_lines": comments and values of about 4,000 bytes.
// Ours and the peer run in pairs, ours first, on the file in the page cache.
//
// Prints one "name value" line per figure: for each side the fastest,
// median and slowest of a few runs, and the ratio of the medians, ours over
// the peer's.

#include "RunTimes.h"
#include "delivery/DeviceInformationFile.h"
#include "delivery/FolderDeviceLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>

using namespace benchtiming;

namespace {

constexpr int Runs = 7;
const QByteArray Device = "[Dispositivo]\r\nVersaoMaior=5\r\nVersaoMenor=2\r\nProcessador=2577\r\nBateria=90\r\n"
                          "ResolucaoVertical=320\r\nResolucaoHorizontal=240\r\nBitsPorPixel=16\r\nRede=Sim\r\n";
const QByteArray Registry = "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\r\nzentdir=\\Program Files\\ZentData\r\n";

// Writes Device, then the lines line(i) gives until the file is 64 MiB less
// room for Registry, padded by a comment, then Registry.
bool writeDeviceFile(const QString &path, const std::function<QByteArray(qint64)> &line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 body = DeviceInformationFile::MaxFileBytes - Registry.size();
    QByteArray piece = Device;
    qint64 written = 0;
    for (qint64 i = 0;; ++i) {
        const QByteArray next = line(i);
        if (written + piece.size() + next.size() + 3 > body)
            break;
        piece += next;
        if (piece.size() > 1024 * 1024) {
            written += file.write(piece);
            piece.clear();
        }
    }
    const qint64 pad = body - written - piece.size(); // 3 or more
    piece += ";" + QByteArray(pad - 3, 'x') + "\r\n" + Registry;
    written += file.write(piece);
    return written == DeviceInformationFile::MaxFileBytes;
}

// A detection's reading; false when it did not read the file whole.
bool detectionReads(const QString &root)
{
    FolderDeviceLink link(root);
    DeviceInformation information;
    QString installFolder;
    QString error;
    const bool read = link.connect(0, &error) && link.readDeviceInformation(&information, &error)
                      && link.readRegistryString(QStringLiteral("\\Software\\Zentavo"), QStringLiteral("zentdir"),
                                                 &installFolder, &error);
    if (!read)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return read && information.processorType == 2577 && installFolder == QStringLiteral("\\Program Files\\ZentData");
}

qint64 scannedLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    char line[DeviceInformationFile::MaxLineLength + 2];
    qint64 count = 0;
    while (file.readLine(line, sizeof line) > 0)
        ++count;
    return count;
}

void measure(const std::string &name, const QString &root, const std::function<QByteArray(qint64)> &line)
{
    const QString path = QDir(root).filePath(FolderDeviceLink::InformationFileName);
    QDir().mkpath(root);
    if (!writeDeviceFile(path, line) || !detectionReads(root)) {
        std::fprintf(stderr, "%s: the device file was not written or not read whole\n", name.c_str());
        return;
    }
    bool whole = true;
    qint64 lines = 0;
    const auto [ours, peer] = pairedRuns(Runs, {{}, [&] { whole = detectionReads(root) && whole; }},
                                         {{}, [&] { lines = scannedLines(path); }});
    if (!whole)
        std::fprintf(stderr, "%s: a read failed\n", name.c_str());
    printValue(name + "_lines", double(lines), 0);
    printSpread(name, ours);
    printSpread(name + "_peer", peer);
    printValue(name + "_ratio", medianRatio(ours, peer));
    QFile::remove(path);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    measure("short_lines", dir.filePath(QStringLiteral("short")), [](qint64) { return QByteArray("Bateria=90\r\n"); });
    measure("names", dir.filePath(QStringLiteral("names")), [](qint64 i) {
        // The first pass gives each name, the others give them again.
        const QByteArray section = i == 0 ? QByteArray("[Valores]\r\n") : QByteArray();
        return section + "Valor" + QByteArray::number(i % (DeviceInformationFile::MaxValues - 20)) + "="
               + QByteArray::number(i) + "\r\n";
    });
    measure("long_lines", dir.filePath(QStringLiteral("long")), [](qint64 i) {
        return i % 2 ? "; " + QByteArray(4000, 'c') + "\r\n" : "[Dispositivo]\r\nObs=" + QByteArray(4000, 'v') + "\r\n";
    });
    return 0;
}
