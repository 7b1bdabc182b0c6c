#include "core/util/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

struct ZipCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Archives made on Windows may use backslashes; both count as separators.
QString normalizedEntryName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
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

ZipExtractResult ZipArchive::Extract(const QString &archive, const QString &targetFolder)
{
    ZipExtractResult result;
    int openError = 0;
    ZipHandle zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &openError));
    if (!zip) {
        result.error = QStringLiteral("Não foi possível abrir o arquivo compactado \"%1\": %2")
                           .arg(archive, openErrorText(openError));
        return result;
    }

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!IsSafeEntryName(name)) {
            result.error = QStringLiteral("O arquivo compactado \"%1\" contém uma entrada fora "
                                          "da pasta de destino (\"%2\") e foi recusado.")
                               .arg(archive, name);
            return result;
        }
        names.append(normalizedEntryName(name));
    }

    QDir target(targetFolder);
    if (!target.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(targetFolder);
        return result;
    }
    const QString root = QFileInfo(target.absolutePath()).canonicalFilePath();

    for (zip_int64_t i = 0; i < count; ++i) {
        const QString &name = names.at(int(i));
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
        const QString parent = isFolder ? path : QFileInfo(path).path();
        if (!QDir().mkpath(parent)) {
            result.error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(parent);
            return result;
        }
        // A link already lying in the folder must not carry a write elsewhere.
        const QString realParent = QFileInfo(parent).canonicalFilePath();
        if (realParent != root && !isInside(realParent, root)) {
            result.error = QStringLiteral("A entrada \"%1\" levaria para fora da pasta de destino.")
                               .arg(name);
            return result;
        }
        if (isFolder)
            continue;

        ZipFileHandle entry(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        QFile out(path);
        if (!entry || QFileInfo(path).isSymLink() || !out.open(QIODevice::WriteOnly)) {
            result.error = QStringLiteral("Não foi possível extrair \"%1\".").arg(name);
            return result;
        }
        char buffer[64 * 1024];
        zip_int64_t got = 0;
        while ((got = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, got) != got) {
                got = -1;
                break;
            }
        }
        if (got < 0) {
            out.close();
            out.remove();
            result.error = QStringLiteral("Não foi possível extrair \"%1\".").arg(name);
            return result;
        }
        result.written.append(name);
    }
    result.ok = true;
    return result;
}

bool ZipArchive::Pack(const QString &archive, const QList<ZipPackEntry> &entries, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    int openError = 0;
    ZipHandle zip(zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE,
                           &openError));
    if (!zip)
        return fail(QStringLiteral("Não foi possível criar o arquivo compactado \"%1\": %2")
                        .arg(archive, openErrorText(openError)));

    for (const ZipPackEntry &entry : entries) {
        zip_source_t *source =
            zip_source_file(zip.get(), QFile::encodeName(entry.sourceFile).constData(), 0, -1);
        if (!source)
            return fail(QStringLiteral("Não foi possível ler \"%1\".").arg(entry.sourceFile));
        if (zip_file_add(zip.get(), entry.name.toUtf8().constData(), source,
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
            < 0) {
            zip_source_free(source);
            return fail(QStringLiteral("Não foi possível incluir \"%1\": %2")
                            .arg(entry.name, QString::fromUtf8(zip_strerror(zip.get()))));
        }
    }
    // Closing writes the archive; on success the handle is gone.
    if (zip_close(zip.get()) != 0)
        return fail(QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\": %2")
                        .arg(archive, QString::fromUtf8(zip_strerror(zip.get()))));
    zip.release();
    return true;
}
