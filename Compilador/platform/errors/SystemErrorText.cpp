#include "platform/errors/SystemErrorText.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QHash>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const QHash<int, QString> &systemReasons()
{
    static const QHash<int, QString> reasons{
        {EPERM, QStringLiteral("operação não permitida")},
        {ENOENT, QStringLiteral("arquivo ou pasta inexistente")},
        {EINTR, QStringLiteral("operação interrompida")},
        {EIO, QStringLiteral("erro de entrada e saída no disco")},
        {ENXIO, QStringLiteral("dispositivo inexistente ou desconectado")},
        {EBADF, QStringLiteral("arquivo não aberto")},
        {EAGAIN, QStringLiteral("recurso temporariamente indisponível")},
        {ENOMEM, QStringLiteral("memória insuficiente")},
        {EACCES, QStringLiteral("permissão negada")},
        {EBUSY, QStringLiteral("arquivo ou dispositivo em uso")},
        {EEXIST, QStringLiteral("o arquivo já existe")},
        {EXDEV, QStringLiteral("não é possível mover entre discos diferentes")},
        {ENODEV, QStringLiteral("dispositivo inexistente")},
        {ENOTDIR, QStringLiteral("parte do caminho não é uma pasta")},
        {EISDIR, QStringLiteral("o caminho é uma pasta")},
        {EINVAL, QStringLiteral("argumento inválido")},
        {ENFILE, QStringLiteral("arquivos abertos demais no sistema")},
        {EMFILE, QStringLiteral("arquivos abertos demais")},
        {ETXTBSY, QStringLiteral("arquivo em uso por um programa")},
        {EFBIG, QStringLiteral("arquivo grande demais")},
        {ENOSPC, QStringLiteral("não há espaço livre no disco")},
        {ESPIPE, QStringLiteral("posicionamento inválido")},
        {EROFS, QStringLiteral("o disco só permite leitura")},
        {EMLINK, QStringLiteral("ligações demais")},
        {EPIPE, QStringLiteral("a conexão foi interrompida")},
        {ENAMETOOLONG, QStringLiteral("nome de arquivo longo demais")},
        {ENOTEMPTY, QStringLiteral("a pasta não está vazia")},
        {ELOOP, QStringLiteral("ligações simbólicas demais no caminho")},
        {EDQUOT, QStringLiteral("a cota de disco foi excedida")},
        {ESTALE, QStringLiteral("o arquivo na rede não está mais disponível")},
        {EOPNOTSUPP, QStringLiteral("operação não suportada")},
        {ENOSYS, QStringLiteral("função não implementada no sistema")},
        {ECANCELED, QStringLiteral("operação cancelada")},
        {ETIMEDOUT, QStringLiteral("o tempo de espera se esgotou")},
        {EADDRINUSE, QStringLiteral("endereço já em uso")},
        {EADDRNOTAVAIL, QStringLiteral("endereço indisponível")},
        {ECONNREFUSED, QStringLiteral("conexão recusada")},
        {ECONNRESET, QStringLiteral("conexão reiniciada pelo outro lado")},
        {ENETUNREACH, QStringLiteral("rede inacessível")},
        {EHOSTUNREACH, QStringLiteral("destino inacessível")},
    };
    return reasons;
}

// Qt's own texts for failures of its file devices, in the words Qt writes
// them, and the reason each stands for.
struct QtFileText {
    QRegularExpression pattern;
    int errorNumber; // 0: the text below
    QString reason;
};

const QList<QtFileText> &qtFileTexts()
{
    const auto whole = [](const char *text) {
        return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(QLatin1String(text))
                                  + QStringLiteral("$"));
    };
    static const QList<QtFileText> texts{
        {whole("file to open is a directory"), EISDIR, {}},
        {whole("Filename refers to a directory"), EISDIR, {}},
        {QRegularExpression(QStringLiteral("^Existing file .* is not writable$")), EACCES, {}},
        {whole("Partial write. Partition full?"), ENOSPC, {}},
        {whole("Writing canceled by application"), 0, QStringLiteral("gravação cancelada")},
        {whole("Destination file exists"), EEXIST, {}},
        {whole("Source file does not exist."), ENOENT, {}},
        {whole("No file engine available or engine does not support UnMapExtension"), 0,
         QStringLiteral("operação não suportada para este arquivo")},
    };
    return texts;
}

QString fileErrorKindText(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::ReadError:
        return QStringLiteral("erro de leitura");
    case QFileDevice::WriteError:
        return QStringLiteral("erro de gravação");
    case QFileDevice::FatalError:
        return QStringLiteral("erro grave no arquivo");
    case QFileDevice::ResourceError:
        return QStringLiteral("faltam recursos do sistema (espaço em disco ou memória)");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::AbortError:
        return QStringLiteral("operação interrompida");
    case QFileDevice::TimeOutError:
        return QStringLiteral("o tempo de espera se esgotou");
    case QFileDevice::RemoveError:
        return QStringLiteral("o arquivo não pôde ser removido");
    case QFileDevice::RenameError:
        return QStringLiteral("o arquivo não pôde ser renomeado");
    case QFileDevice::PositionError:
        return QStringLiteral("posicionamento inválido no arquivo");
    case QFileDevice::ResizeError:
        return QStringLiteral("o tamanho do arquivo não pôde ser alterado");
    case QFileDevice::PermissionsError:
        return QStringLiteral("as permissões do arquivo não puderam ser alteradas");
    case QFileDevice::CopyError:
        return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("erro desconhecido");
}

} // namespace

QString SystemErrorText(int errorNumber)
{
    const QString reason = systemReasons().value(errorNumber);
    return reason.isEmpty() ? QStringLiteral("erro %1 do sistema").arg(errorNumber) : reason;
}

int SystemErrorNumberOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Qt words these four itself, translated when its catalogue is installed.
    static const std::pair<int, const char *> qtWorded[] = {
        {EACCES, "Permission denied"},
        {EMFILE, "Too many open files"},
        {ENOENT, "No such file or directory"},
        {ENOSPC, "No space left on device"},
    };
    for (const auto &[number, source] : qtWorded) {
        if (text == QCoreApplication::translate("QIODevice", source))
            return number;
    }
    // The numbers the C library knows lie well below this.
    constexpr int HighestErrorNumber = 200;
    for (int number = 1; number <= HighestErrorNumber; ++number) {
        if (text == QString::fromLocal8Bit(std::strerror(number)))
            return number;
    }
    return 0;
}

QString FileErrorText(const QIODevice &device)
{
    const QString text = device.errorString();
    if (const int number = SystemErrorNumberOf(text))
        return SystemErrorText(number);
    for (const QtFileText &known : qtFileTexts()) {
        if (known.pattern.match(text).hasMatch())
            return known.errorNumber != 0 ? SystemErrorText(known.errorNumber) : known.reason;
    }
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return fileErrorKindText(file ? file->error() : QFileDevice::UnspecifiedError);
}
