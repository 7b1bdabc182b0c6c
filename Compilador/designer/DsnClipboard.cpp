/*
 * Puts the designer's copied component streams on the system clipboard under a private MIME format
 * and reads them back. Each stream is wrapped in a block with a four-byte little-endian length, so
 * a reader can check it arrived whole. MakeClipboardBlock and StreamOfClipboardBlock are inverses.
 */
#include "designer/DsnClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString DsnClipboardFormat()
{
    return QStringLiteral("Dsn_ClipboardFormat");
}

bool TSystemClipboard::HasFormat(const QString &format) const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(format);
}

QByteArray TSystemClipboard::Data(const QString &format) const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(format) : QByteArray();
}

void TSystemClipboard::SetData(const QString &format, const QByteArray &data)
{
    // QClipboard takes ownership of the QMimeData, so it is not deleted here; setting it replaces
    // every format the clipboard held.
    auto *mime = new QMimeData;
    mime->setData(format, data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

QByteArray MakeClipboardBlock(const QByteArray &stream)
{
    QByteArray block;
    block.reserve(stream.size() + 4);
    const quint32 length = quint32(stream.size());
    // Lowest byte first: a 300-byte stream gives the header bytes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        block.append(char((length >> (8 * i)) & 0xFF));
    block.append(stream);
    return block;
}

bool StreamOfClipboardBlock(const QByteArray &block, QByteArray &stream, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (block.size() < 4)
        return fail(QStringLiteral("bloco da área de transferência sem cabeçalho"));
    quint32 raw = 0;
    for (int i = 0; i < 4; ++i)
        raw |= quint32(quint8(block.at(i))) << (8 * i);
    // Read as signed, so a header with its top bit set is refused as negative rather than taken as
    // a length of over two billion.
    const qint32 length = qint32(raw);
    if (length < 0)
        return fail(QStringLiteral("bloco da área de transferência com comprimento negativo"));
    if (qint64(length) > qint64(block.size()) - 4)
        return fail(QStringLiteral("bloco da área de transferência incompleto"));
    stream = block.mid(4, length);
    return true;
}
