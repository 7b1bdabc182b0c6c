#include "delivery/FolderDeviceLink.h"

#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>

const QString FolderDeviceLink::InformationFileName = QStringLiteral("ZentDevice.ini");

namespace {

const QString NoDevice = QStringLiteral("Não foi localizado nenhum dispositivo conectado ao computador.");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

const QRegularExpression &separators()
{
    static const QRegularExpression both(QStringLiteral("[\\\\/]"));
    return both;
}

// The lines of a text file, read a piece at a time. A line is kept up to
// FolderDeviceLink::MaxLineLength bytes and the rest of a longer one is
// skipped, and reading stops after MaxInformationFileBytes: a file of one
// huge line costs no more memory than a short one. A line that lost bytes
// either way is marked cut. Lines end with CR LF, LF or CR.
class BoundedLines {
public:
    explicit BoundedLines(QIODevice &device) : m_device(device) {}

    // The next line (without its end) and whether it was cut; false at the
    // end of the file.
    bool next(QByteArray *line, bool *cut)
    {
        line->clear();
        *cut = false;
        bool any = false;
        for (;;) {
            if (m_pos >= m_chunk.size() && !refill()) {
                // Stopped at the bound with more of the line to come: the
                // line in hand is not whole.
                if (any && m_read >= FolderDeviceLink::MaxInformationFileBytes && !m_device.atEnd()) {
                    const QByteArray following = m_device.peek(1);
                    *cut = *cut || !(following.startsWith('\n') || following.startsWith('\r'));
                }
                return any;
            }
            any = true;
            if (m_afterCr) {
                // The LF of a CR LF ends the line the CR ended.
                m_afterCr = false;
                if (m_chunk.at(m_pos) == '\n') {
                    ++m_pos;
                    continue;
                }
            }
            const char *begin = m_chunk.constData() + m_pos;
            const char *end = m_chunk.constData() + m_chunk.size();
            const char *stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
            const qsizetype room = std::max<qsizetype>(FolderDeviceLink::MaxLineLength - line->size(), 0);
            if (stop - begin > room)
                *cut = true;
            line->append(begin, std::min<qsizetype>(stop - begin, room));
            m_pos += stop - begin;
            if (stop != end) {
                m_afterCr = *stop == '\r';
                ++m_pos;
                return true;
            }
        }
    }

    // Whether what was read is no text of one byte a character or UTF-8: it
    // starts as UTF-16 (or UTF-32) does, or holds a NUL byte.
    bool notText() const { return m_notText; }

private:
    bool refill()
    {
        constexpr qint64 ChunkBytes = 64 * 1024;
        m_pos = 0;
        m_chunk.clear();
        if (m_read >= FolderDeviceLink::MaxInformationFileBytes)
            return false;
        m_chunk = m_device.read(std::min(ChunkBytes, FolderDeviceLink::MaxInformationFileBytes - m_read));
        if (m_read == 0 && (m_chunk.startsWith("\xFF\xFE") || m_chunk.startsWith("\xFE\xFF")))
            m_notText = true;
        if (m_chunk.contains('\0'))
            m_notText = true;
        m_read += m_chunk.size();
        return !m_chunk.isEmpty();
    }

    QIODevice &m_device;
    QByteArray m_chunk;
    qsizetype m_pos = 0;
    qint64 m_read = 0;
    bool m_afterCr = false;
    bool m_notText = false;
};

// A line as text: UTF-8, or, when it is not, the Windows code page of the
// western languages (Latin-1 for the letters a device's paths use).
QString decodedLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// "ZentDevice.ini" as it is written on Windows, where "\" separates the
// levels of a registry key and of a path: nothing in it is an escape but a
// doubled "\" (what a program that escapes writes). Sections may name a key
// path below their root ("[HKEY_LOCAL_MACHINE\Software\Zentavo]"), and so
// may keys ("Software\Zentavo\zentdir="). Read line by line with bounded
// lines, and at most MaxValues names kept, so whatever the file holds the
// memory it takes stays small. What had to be cut is never read as whole:
// a cut line is not used, and a cut or broken section header ends the
// section before it, its keys then belonging to no section.
class DeviceIni {
public:
    static constexpr qsizetype MaxValues = 10000;

    explicit DeviceIni(const QString &path)
    {
        QFile file(path);
        if (!file.exists())
            return; // a device that tells nothing: every value absent
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
            return;
        }
        BoundedLines lines(file);
        QString section;
        bool inSection = true;
        QByteArray bytes;
        bool cut = false;
        while (lines.next(&bytes, &cut) && !lines.notText()) {
            QString line = decodedLine(bytes).trimmed();
            if (line.startsWith(QChar(0xFEFF)))
                line = line.mid(1).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                inSection = !cut && line.endsWith(QLatin1Char(']'));
                section = inSection ? line.mid(1, line.size() - 2).trimmed() : QString();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (cut || !inSection || equals <= 0)
                continue;
            const QString key = keyOf(section, unquoted(line.left(equals)));
            if (m_values.size() < MaxValues || m_values.contains(key))
                m_values.insert(key, valueOf(line.mid(equals + 1)));
        }
        if (lines.notText()) {
            // Read as anything else, it would pass for a device without an
            // install folder, and the export would go to the device's root.
            m_values.clear();
            m_error = QStringLiteral("O arquivo \"%1\" não pôde ser decodificado: não é um texto em UTF-8 ou ANSI "
                                     "(UTF-16 e arquivos binários não são lidos). Grave-o de novo como texto.")
                          .arg(QDir::toNativeSeparators(path));
        }
    }

    // Why the file could not be read; empty when it was, or is not there.
    QString errorString() const { return m_error; }

    // The value of a key path (levels split by "\" or "/") of a section; null
    // when the file does not have it.
    QString value(const QString &section, const QString &key) const { return m_values.value(keyOf(section, key)); }

private:
    static QString unquoted(QString text)
    {
        text = text.trimmed();
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        return text;
    }
    static QString valueOf(const QString &text)
    {
        QString value = unquoted(text);
        return value.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    static QString keyOf(const QString &section, const QString &key)
    {
        QStringList levels = section.split(separators(), Qt::SkipEmptyParts);
        levels += key.split(separators(), Qt::SkipEmptyParts);
        for (QString &level : levels)
            level = level.trimmed().toCaseFolded();
        return levels.join(QLatin1Char('\\'));
    }

    QHash<QString, QString> m_values;
    QString m_error;
};

// The message for a device path that a link leads out of the device folder.
QString leadsOutside(const QString &devicePath, const QString &local, const QString &root)
{
    const QString real = ResolvedPath(local);
    return QStringLiteral("O caminho \"%1\" leva para fora da pasta do dispositivo \"%2\" (por um link, para "
                          "\"%3\"). Nada foi gravado ali.")
        .arg(devicePath, QDir::toNativeSeparators(root),
             real.isEmpty() ? QStringLiteral("um lugar que não existe") : QDir::toNativeSeparators(real));
}

// Copies a file of this computer to a new file (never through a link: one
// left in its place makes the copy fail) and makes its bytes durable. False
// with the reason, the partial file removed, when it failed.
bool copyDurably(const QString &localFile, const QString &target, const QString &devicePath, QString *error)
{
    QFile input(localFile);
    if (!input.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(localFile)));
        return false;
    }
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        setError(error, QStringLiteral("Não foi possível criar \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    constexpr qint64 ChunkBytes = 1 << 16;
    bool written = true;
    while (written && !input.atEnd()) {
        const QByteArray chunk = input.read(ChunkBytes);
        if (chunk.isEmpty()) {
            setError(error, QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(localFile)));
            written = false;
        } else if (output.write(chunk) != chunk.size()) {
            setError(error, QStringLiteral("Não foi possível gravar \"%1\" no dispositivo: falta espaço nele ou ele "
                                           "recusou a gravação.")
                                .arg(devicePath));
            written = false;
        }
    }
    output.close();
    if (written && !SyncFile(target)) {
        setError(error, QStringLiteral("Não foi possível concluir a gravação de \"%1\" no dispositivo.").arg(devicePath));
        written = false;
    }
    if (!written)
        QFile::remove(target);
    return written;
}

} // namespace

FolderDeviceLink::FolderDeviceLink(QString root) : m_root(std::move(root)) {}

bool FolderDeviceLink::connect(int, QString *error)
{
    // A folder is there or not: nothing to wait for.
    if (m_root.isEmpty()) {
        setError(error, NoDevice);
        return false;
    }
    if (!QFileInfo(m_root).isDir()) {
        setError(error, QStringLiteral("A pasta do dispositivo não foi encontrada: %1").arg(QDir::toNativeSeparators(m_root)));
        return false;
    }
    m_connected = true;
    return true;
}

bool FolderDeviceLink::readDeviceInformation(DeviceInformation *information, QString *error)
{
    if (!m_connected) {
        setError(error, NoDevice);
        return false;
    }
    const DeviceIni ini(QDir(m_root).filePath(InformationFileName));
    if (!ini.errorString().isEmpty()) {
        setError(error, ini.errorString());
        return false;
    }
    const auto number = [&ini](const char *key) {
        return ini.value(QStringLiteral("Dispositivo"), QLatin1String(key)).toInt();
    };
    DeviceInformation info;
    info.majorVersion = number("VersaoMaior");
    info.minorVersion = number("VersaoMenor");
    info.processorType = number("Processador");
    info.batteryLife = number("Bateria");
    info.backupBatteryLife = number("BateriaReserva");
    info.verticalResolution = number("ResolucaoVertical");
    info.horizontalResolution = number("ResolucaoHorizontal");
    info.bitsPerPixel = number("BitsPorPixel");
    const QString network = ini.value(QStringLiteral("Dispositivo"), QStringLiteral("Rede")).toCaseFolded();
    info.networkPresent = network == QStringLiteral("true") || network == QStringLiteral("sim")
                          || network == QStringLiteral("1");
    const QStorageInfo disk(m_root);
    if (disk.isValid() && disk.bytesTotal() > 0) {
        info.totalPhysicalMemory = disk.bytesTotal();
        info.availablePhysicalMemory = disk.bytesAvailable();
        info.memoryLoad = int(100 - (disk.bytesAvailable() * 100) / disk.bytesTotal());
    }
    *information = info;
    return true;
}

bool FolderDeviceLink::readRegistryString(const QString &key, const QString &name, QString *value, QString *error)
{
    value->clear();
    if (!m_connected) {
        setError(error, NoDevice);
        return false;
    }
    if (!SplitDevicePath(key, nullptr))
        return true; // no such key
    const DeviceIni ini(QDir(m_root).filePath(InformationFileName));
    if (!ini.errorString().isEmpty()) {
        setError(error, ini.errorString());
        return false;
    }
    *value = ini.value(QStringLiteral("HKEY_LOCAL_MACHINE"), key + QLatin1Char('\\') + name);
    return true;
}

QString FolderDeviceLink::localPath(const QString &devicePath) const
{
    QStringList parts;
    if (m_root.isEmpty() || !SplitDevicePath(devicePath, &parts))
        return {};
    return QDir(m_root).filePath(parts.join(QLatin1Char('/')));
}

bool FolderDeviceLink::checkDeviceFolder(const QString &devicePath, QString *error)
{
    const QString local = localPath(devicePath);
    if (local.isEmpty()) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return false;
    }
    if (!IsFolderOrInside(local, m_root)) {
        setError(error, leadsOutside(devicePath, local, m_root));
        return false;
    }
    if (!QFileInfo(local).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(devicePath));
        return false;
    }
    return true;
}

QString FolderDeviceLink::entryOnDevice(const QString &devicePath, QString *error) const
{
    const QString local = localPath(devicePath);
    if (!m_connected || local.isEmpty() || QFileInfo(local) == QFileInfo(m_root)) {
        setError(error, QStringLiteral("Caminho recusado no dispositivo: %1").arg(devicePath));
        return {};
    }
    if (!IsFolderOrInside(QFileInfo(local).path(), m_root)) {
        setError(error, leadsOutside(DeviceFolderOf(devicePath), QFileInfo(local).path(), m_root));
        return {};
    }
    return local;
}

bool FolderDeviceLink::copyFileToDevice(const QString &localFile, const QString &devicePath, QString *error)
{
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        setError(error, QStringLiteral("A pasta \"%1\" não existe no dispositivo.").arg(DeviceFolderOf(devicePath)));
        return false;
    }
    // Whatever is there goes first, a link included: the copy is a new file
    // of the device folder, never written where a link leads.
    QFile::remove(target);
    return copyDurably(localFile, target, devicePath, error);
}

bool FolderDeviceLink::renameFile(const QString &fromDevicePath, const QString &toDevicePath, QString *error)
{
    const QString from = entryOnDevice(fromDevicePath, error);
    const QString to = from.isEmpty() ? QString() : entryOnDevice(toDevicePath, error);
    if (to.isEmpty())
        return false;
    // One step: the old file is there until the new one takes its place.
    if (!ReplaceFile(from, to)) {
        setError(error, QStringLiteral("Não foi possível renomear \"%1\" para \"%2\" no dispositivo.")
                            .arg(fromDevicePath, toDevicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::syncFolder(const QString &devicePath, QString *error)
{
    const QString local = localPath(devicePath);
    if (!m_connected || local.isEmpty() || !IsFolderOrInside(local, m_root) || !SyncFolder(local)) {
        setError(error, QStringLiteral("Não foi possível concluir a gravação na pasta \"%1\" do dispositivo.")
                            .arg(devicePath));
        return false;
    }
    return true;
}

QStringList FolderDeviceLink::fileNames(const QString &deviceFolder)
{
    const QString local = localPath(deviceFolder);
    if (!m_connected || local.isEmpty() || !IsFolderOrInside(local, m_root))
        return {};
    QStringList names;
    const QDir::Filters entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(local).entryInfoList(entries, QDir::Name)) {
        if (entry.isSymLink() || !entry.isDir())
            names << entry.fileName();
    }
    return names;
}

bool FolderDeviceLink::matchesLocalFile(const QString &localFile, const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    return !target.isEmpty() && SameFileContent(localFile, target);
}

bool FolderDeviceLink::readFile(const QString &devicePath, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    bytes->clear();
    const QString target = entryOnDevice(devicePath, error);
    if (target.isEmpty())
        return false;
    QFile file(target);
    if (QFileInfo(target).isSymLink() || !file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Não foi possível ler \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    *bytes = file.read(maxBytes + 1);
    if (bytes->size() > maxBytes || file.error() != QFileDevice::NoError) {
        bytes->clear();
        setError(error, QStringLiteral("Não foi possível ler \"%1\" no dispositivo.").arg(devicePath));
        return false;
    }
    return true;
}

bool FolderDeviceLink::isFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    const QFileInfo info(target);
    return !target.isEmpty() && info.isDir() && !info.isSymLink();
}

bool FolderDeviceLink::removeFile(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    return !target.isEmpty() && DeleteFileIfExists(target);
}

bool FolderDeviceLink::createFolder(const QString &devicePath)
{
    const QString target = entryOnDevice(devicePath, nullptr);
    if (target.isEmpty() || QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    return QDir().mkdir(target);
}
