#include "core/util/ZipArchive.h"

#include "core/util/DiskSpace.h"
#include "core/util/FileRoutines.h"
#include "core/util/PathContainment.h"
#include "core/util/TemporaryBeside.h"
#include "core/util/ZipLibrary.h"
#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <limits>
#include <memory>

#include <unistd.h>

namespace {

struct ZipCloser {
    const ZipLibrary *z;
    void operator()(zip_t *archive) const { z->discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    const ZipLibrary *z;
    void operator()(zip_file_t *file) const { z->fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

enum class ZipUse { Reading, Writing };

// The zip library's reason, in Portuguese, and the system's behind it when
// it gives one (its own texts are English). An archive being read that is
// cut short or holds a position leading nowhere is damaged, and is told so
// rather than by the library's words for it ("not a zip archive", "invalid
// argument").
QString zipErrorText(const ZipLibrary &z, const zip_error_t *error, ZipUse use = ZipUse::Writing)
{
    static const QHash<int, QString> reasons{
        {ZIP_ER_MULTIDISK, QStringLiteral("arquivos compactados em várias partes não são suportados")},
        {ZIP_ER_RENAME, QStringLiteral("o arquivo temporário não pôde ser renomeado")},
        {ZIP_ER_CLOSE, QStringLiteral("o arquivo compactado não pôde ser fechado")},
        {ZIP_ER_SEEK, QStringLiteral("erro de posicionamento")},
        {ZIP_ER_READ, QStringLiteral("erro de leitura")},
        {ZIP_ER_WRITE, QStringLiteral("erro de gravação")},
        {ZIP_ER_CRC, QStringLiteral("os dados não conferem com a verificação (CRC)")},
        {ZIP_ER_ZIPCLOSED, QStringLiteral("o arquivo compactado foi fechado")},
        {ZIP_ER_NOENT, QStringLiteral("arquivo inexistente")},
        {ZIP_ER_EXISTS, QStringLiteral("o arquivo já existe")},
        {ZIP_ER_OPEN, QStringLiteral("o arquivo não pôde ser aberto")},
        {ZIP_ER_TMPOPEN, QStringLiteral("o arquivo temporário não pôde ser criado")},
        {ZIP_ER_ZLIB, QStringLiteral("erro na compressão dos dados")},
        {ZIP_ER_MEMORY, QStringLiteral("memória insuficiente")},
        {ZIP_ER_CHANGED, QStringLiteral("a entrada foi alterada")},
        {ZIP_ER_COMPNOTSUPP, QStringLiteral("método de compressão não suportado")},
        {ZIP_ER_EOF, QStringLiteral("o arquivo termina antes do esperado")},
        {ZIP_ER_INVAL, QStringLiteral("argumento inválido")},
        {ZIP_ER_NOZIP, QStringLiteral("não é um arquivo compactado")},
        {ZIP_ER_INTERNAL, QStringLiteral("erro interno da biblioteca de compactação")},
        {ZIP_ER_INCONS, QStringLiteral("o arquivo compactado está inconsistente")},
        {ZIP_ER_REMOVE, QStringLiteral("o arquivo não pôde ser removido")},
        {ZIP_ER_DELETED, QStringLiteral("a entrada foi excluída")},
        {ZIP_ER_ENCRNOTSUPP, QStringLiteral("método de criptografia não suportado")},
        {ZIP_ER_RDONLY, QStringLiteral("o arquivo compactado só permite leitura")},
        {ZIP_ER_NOPASSWD, QStringLiteral("senha não informada")},
        {ZIP_ER_WRONGPASSWD, QStringLiteral("senha incorreta")},
        {ZIP_ER_OPNOTSUPP, QStringLiteral("operação não suportada")},
        {ZIP_ER_INUSE, QStringLiteral("recurso ainda em uso")},
        {ZIP_ER_TELL, QStringLiteral("erro ao obter a posição no arquivo")},
        {ZIP_ER_COMPRESSED_DATA, QStringLiteral("dados compactados inválidos")},
        {ZIP_ER_CANCELLED, QStringLiteral("operação cancelada")},
    };
    // Faults of the archive's own bytes: the archive is damaged, whatever
    // the detail.
    static const QList<int> damage{ZIP_ER_CRC, ZIP_ER_ZLIB, ZIP_ER_EOF, ZIP_ER_INCONS, ZIP_ER_COMPRESSED_DATA};
    static const QHash<int, QString> readingDamage{
        {ZIP_ER_NOZIP, QStringLiteral("o índice das entradas não foi encontrado; o arquivo pode ter sido cortado")},
        {ZIP_ER_INVAL, QStringLiteral("uma posição registrada nele leva para fora do arquivo")},
        {ZIP_ER_SEEK, QStringLiteral("uma posição registrada nele leva para fora do arquivo")},
    };
    const int code = z.error_code_zip(error);
    if (use == ZipUse::Reading && readingDamage.contains(code))
        return QStringLiteral("arquivo compactado danificado (%1)").arg(readingDamage.value(code));
    QString text = reasons.value(code, QStringLiteral("erro %1 da biblioteca de compactação").arg(code));
    if (damage.contains(code))
        text = QStringLiteral("arquivo compactado danificado (%1)").arg(text);
    const int system = z.error_code_system(error);
    if (z.error_system_type(error) == ZIP_ET_SYS && system != 0)
        text += QStringLiteral(" (") + SystemErrorText(system) + QLatin1Char(')');
    return text;
}

QString openErrorText(const ZipLibrary &z, int code, ZipUse use = ZipUse::Writing)
{
    zip_error_t error;
    z.error_init_with_code(&error, code);
    const QString text = zipErrorText(z, &error, use);
    z.error_fini(&error);
    return text;
}

// Archives made on Windows may use backslashes; both count as separators.
QString normalizedEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

enum FolderOutcome { FolderMade, FolderOutside, FolderNotMade };

// Makes the folder relative (segments separated by '/') below root, one
// level at a time. A level that is there already, possibly a link, must
// really lie inside root before anything is made below it: checked first,
// made after, so nothing is ever created through a link that leads out.
FolderOutcome makeFolderInside(const QString &root, const QString &relative, QString *failedFolder)
{
    QString path = root;
    for (const QString &segment : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + segment;
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink()) {
            const QString real = info.canonicalFilePath();
            // A link leading nowhere cannot be shown to stay inside either.
            if (real.isEmpty() || (real != root && !IsBelowFolder(real, root)))
                return FolderOutside;
            if (!info.isDir()) {
                *failedFolder = path;
                return FolderNotMade;
            }
            continue;
        }
        if (!QDir().mkdir(path)) {
            *failedFolder = path;
            return FolderNotMade;
        }
    }
    return FolderMade;
}

// A work copy of an existing archive under a temporary name beside it: a
// second name for the same file where the file system allows it, since the
// zip library writes the new archive as a new file and never touches the
// old one; a copy elsewhere. Empty text when neither can be made.
QString workCopyOf(const QString &archive)
{
    const QByteArray from = QFile::encodeName(archive);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString work = NewTemporaryNameFor(archive);
        if (::link(from.constData(), QFile::encodeName(work).constData()) == 0)
            return work;
        if (errno == EEXIST)
            continue;
        return QFile::copy(archive, work) ? work : QString();
    }
    return {};
}

int percentOf(double part, double whole)
{
    if (whole <= 0)
        return 100;
    return qBound(0, int(part * 100.0 / whole), 100);
}

// libzip reports the progress of writing an archive as one fraction, giving
// every entry an equal slice in index order; the slice tells the entry.
struct PackProgressState {
    QStringList names;
    ZipProgressFunction report;
};

void reportPackProgress(zip_t *, double fraction, void *data)
{
    auto *state = static_cast<PackProgressState *>(data);
    const int count = int(state->names.size());
    if (count == 0)
        return;
    const double position = qBound(0.0, fraction, 1.0) * count;
    const int index = qMin(count - 1, int(position + 1e-9));
    const int entryPercent = fraction >= 1.0 ? 100 : percentOf(position - index, 1.0);
    state->report({state->names.at(index), entryPercent, percentOf(fraction, 1.0)});
}

} // namespace

bool ZipArchive::IsSafeEntryName(const QString &name)
{
    const QString n = normalizedEntryName(name);
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')) || n.contains(QChar(0)))
        return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':'))
        return false; // drive letter
    const QStringList segments = n.split(QLatin1Char('/'));
    for (int i = 0; i < segments.size(); ++i) {
        const QString &s = segments.at(i);
        if (s == QLatin1String(".") || s == QLatin1String(".."))
            return false;
        // Only a folder entry may end in a separator.
        if (s.isEmpty() && i != segments.size() - 1)
            return false;
    }
    return true;
}

bool ZipArchive::IsBareFileName(const QString &name)
{
    return IsSafeEntryName(name) && !normalizedEntryName(name).contains(QLatin1Char('/'));
}

namespace {

// An archive opened for reading with its entries checked: every name safe
// (and bare, when asked), every declared size known.
struct OpenedArchive {
    ZipHandle zip{nullptr, ZipCloser{nullptr}};
    QList<ZipEntryInfo> entries;
};

bool openForReading(const ZipLibrary &z, const QString &archive, bool bareNamesOnly, OpenedArchive *opened,
                    QString *error)
{
    int openError = 0;
    opened->zip = ZipHandle(z.open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &openError), ZipCloser{&z});
    if (!opened->zip) {
        *error = QStringLiteral("Não foi possível abrir o arquivo compactado \"%1\": %2.")
                     .arg(archive, openErrorText(z, openError, ZipUse::Reading));
        return false;
    }
    zip_t *zip = opened->zip.get();
    const zip_int64_t count = z.get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = z.get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!ZipArchive::IsSafeEntryName(name)) {
            *error = QStringLiteral("O arquivo compactado \"%1\" contém uma entrada fora "
                                    "da pasta de destino (\"%2\") e foi recusado.")
                         .arg(archive, name);
            return false;
        }
        if (bareNamesOnly && !ZipArchive::IsBareFileName(name)) {
            *error = QStringLiteral("O arquivo compactado \"%1\" contém uma entrada em "
                                    "subpasta (\"%2\") e foi recusado.")
                         .arg(archive, name);
            return false;
        }
        // The size an entry declares bounds what it may write: one that
        // declares none cannot be bounded, and is not unpacked.
        zip_stat_t stat;
        z.stat_init(&stat);
        if (z.stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || stat.size > zip_uint64_t(std::numeric_limits<qint64>::max())) {
            *error = QStringLiteral("O arquivo compactado \"%1\" não pode ser lido: arquivo compactado danificado "
                                    "(a entrada \"%2\" não declara o seu tamanho).")
                         .arg(archive, name);
            return false;
        }
        opened->entries.append({normalizedEntryName(name), qint64(stat.size)});
    }
    return true;
}

} // namespace

bool ZipArchive::List(const QString &archive, QList<ZipEntryInfo> *entries, QString *error, bool bareNamesOnly)
{
    QString why;
    const ZipLibrary *z = ZipLibrary::load(&why);
    OpenedArchive opened;
    if (!z || !openForReading(*z, archive, bareNamesOnly, &opened, &why)) {
        if (error)
            *error = why;
        return false;
    }
    *entries = opened.entries;
    return true;
}

ZipExtractResult ZipArchive::Extract(const QString &archive, const QString &targetFolder,
                                     const ZipExtractOptions &options)
{
    ZipExtractResult result;
    const ZipLibrary *z = ZipLibrary::load(&result.error);
    if (!z)
        return result;
    OpenedArchive opened;
    if (!openForReading(*z, archive, options.bareNamesOnly, &opened, &result.error))
        return result;
    const ZipHandle &zip = opened.zip;
    const zip_int64_t count = opened.entries.size();
    QStringList names;
    QList<qint64> sizes;
    QList<bool> wanted;
    double totalBytes = 0;
    for (const ZipEntryInfo &entry : std::as_const(opened.entries)) {
        names.append(entry.name);
        sizes.append(entry.size);
        wanted.append(!options.wanted || options.wanted(entry.name));
        if (wanted.last())
            totalBytes += double(entry.size);
    }
    double doneBytes = 0;

    QDir target(targetFolder);
    if (!target.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(targetFolder);
        return result;
    }
    const QString root = QFileInfo(target.absolutePath()).canonicalFilePath();

    for (zip_int64_t i = 0; i < count; ++i) {
        if (!wanted.at(int(i)))
            continue;
        const QString &name = names.at(int(i));
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
        const qsizetype lastSeparator = name.lastIndexOf(QLatin1Char('/'), isFolder ? -2 : -1);
        const QString folder = isFolder ? name : name.left(lastSeparator < 0 ? 0 : lastSeparator);
        QString failedFolder;
        switch (makeFolderInside(root, folder, &failedFolder)) {
        case FolderMade:
            break;
        case FolderOutside:
            result.error = QStringLiteral("A entrada \"%1\" levaria para fora da pasta de destino.")
                               .arg(name);
            return result;
        case FolderNotMade:
            result.error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(failedFolder);
            return result;
        }
        if (isFolder)
            continue;

        ZipFileHandle entry(z->fopen_index(zip.get(), zip_uint64_t(i), 0), ZipFileCloser{z});
        QFile out(path);
        if (!entry) {
            result.error = QStringLiteral("Não foi possível extrair \"%1\": %2.")
                               .arg(name, zipErrorText(*z, z->get_error(zip.get()), ZipUse::Reading));
            return result;
        }
        if (QFileInfo(path).isSymLink()) {
            result.error = QStringLiteral("Não foi possível extrair \"%1\": já existe uma ligação com esse nome.")
                               .arg(name);
            return result;
        }
        // Unbuffered: each write reaches the system, which says why it fails.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            result.error = QStringLiteral("Não foi possível extrair \"%1\": %2.").arg(name, FileErrorText(out));
            return result;
        }
        const qint64 size = sizes.at(int(i));
        qint64 entryBytes = 0;
        auto report = [&] {
            if (options.progress)
                options.progress({name, percentOf(double(entryBytes), double(size)),
                                  percentOf(doneBytes + double(entryBytes), totalBytes)});
        };
        report();
        char buffer[64 * 1024];
        zip_int64_t got = 0;
        QString writeFailure;
        while ((got = z->fread(entry.get(), buffer, sizeof buffer)) > 0) {
            // Never past its declared size: an entry that would grow beyond
            // it is damaged (or made to fill the disk), and stops here.
            if (got > size - entryBytes) {
                writeFailure = QStringLiteral("arquivo compactado danificado (a entrada se expande além dos %1 "
                                              "que declara)")
                                   .arg(DiskSizeText(size));
                got = -1;
                break;
            }
            if (!WriteFully(out.handle(), buffer, got)) {
                writeFailure = SystemErrorText(errno);
                got = -1;
                break;
            }
            entryBytes += got;
            report();
        }
        if (got < 0) {
            // A read that fails says why: a damaged archive, mostly.
            if (writeFailure.isEmpty())
                writeFailure = zipErrorText(*z, z->file_get_error(entry.get()), ZipUse::Reading);
            out.close();
            out.remove();
            result.error = writeFailure.isEmpty()
                               ? QStringLiteral("Não foi possível extrair \"%1\".").arg(name)
                               : QStringLiteral("Não foi possível extrair \"%1\": %2.").arg(name, writeFailure);
            return result;
        }
        doneBytes += double(size);
        result.written.append(name);
    }
    result.ok = true;
    return result;
}

bool ZipArchive::Pack(const QString &archive, const QList<ZipPackEntry> &entries, QString *error,
                      const ZipPackOptions &options)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QString why;
    const ZipLibrary *z = ZipLibrary::load(&why);
    if (!z)
        return fail(why);
    // The archive is written under a temporary name beside it and moved
    // into place when complete; the zip library's own temporary file takes
    // that name with more behind it. So whatever a killed pack leaves is
    // known by its name, and is removed at the next save or pack.
    const bool keepEntries = options.addToExisting && QFileInfo::exists(archive);
    const QString work = keepEntries ? workCopyOf(archive) : NewTemporaryNameFor(archive);
    if (work.isEmpty())
        return fail(QStringLiteral("Não foi possível criar o arquivo compactado \"%1\".").arg(archive));
    const QByteArray path = QFile::encodeName(work);
    PackProgressState progress; // outlives the handle that reports to it
    int openError = 0;
    ZipHandle zip(nullptr, ZipCloser{z});
    if (keepEntries)
        zip.reset(z->open(path.constData(), ZIP_CREATE, &openError));
    // A file of that name that is no readable archive is written anew.
    if (!zip)
        zip.reset(z->open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    // Leaves the archive as it was: the work copy goes.
    auto failWith = [&](const QString &text) {
        zip.reset();
        QFile::remove(work);
        return fail(text);
    };
    if (!zip)
        return failWith(QStringLiteral("Não foi possível criar o arquivo compactado \"%1\": %2")
                            .arg(archive, openErrorText(*z, openError)));

    for (const ZipPackEntry &entry : entries) {
        zip_source_t *source =
            entry.sourceFile.isEmpty()
                ? z->source_buffer(zip.get(), entry.data.constData(), zip_uint64_t(entry.data.size()), 0)
                : z->source_file(zip.get(), QFile::encodeName(entry.sourceFile).constData(), 0, -1);
        if (!source)
            return failWith(QStringLiteral("Não foi possível ler \"%1\".")
                                .arg(entry.sourceFile.isEmpty() ? entry.name : entry.sourceFile));
        const zip_int64_t index = z->file_add(zip.get(), entry.name.toUtf8().constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            z->source_free(source);
            return failWith(QStringLiteral("Não foi possível incluir \"%1\": %2")
                                .arg(entry.name, zipErrorText(*z, z->get_error(zip.get()))));
        }
        z->set_file_compression(zip.get(), zip_uint64_t(index),
                                 entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }

    if (options.progress) {
        progress.report = options.progress;
        const zip_int64_t count = z->get_num_entries(zip.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i)
            progress.names.append(QString::fromUtf8(z->get_name(zip.get(), zip_uint64_t(i), 0)));
        z->register_progress_callback_with_state(zip.get(), 0.001, reportPackProgress, nullptr,
                                                  &progress);
    }
    // Closing writes the work copy anew into a temporary file of the zip
    // library and renames that over the work copy only when everything was
    // written; on failure that temporary file is removed. On success the
    // handle is gone.
    if (z->close(zip.get()) != 0)
        return failWith(QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\": %2")
                            .arg(archive, zipErrorText(*z, z->get_error(zip.get()))));
    zip.release();
    // An archive left without entries is no file at all.
    if (!QFileInfo::exists(work))
        return !QFileInfo::exists(archive) || QFile::remove(archive);
    if (::rename(path.constData(), QFile::encodeName(archive).constData()) != 0) {
        const QString reason = SystemErrorText(errno);
        QFile::remove(work);
        return fail(QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\": %2").arg(archive, reason));
    }
    return true;
}
