#pragma once

#include <QByteArray>
#include <QtEndian>

// PNG files of the colour types Qt does not write (grey with alpha), made
// byte by byte: 4 x 4 pixels of 8-bit samples, each row the same bytes.
namespace zenttest {

inline quint32 PngCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray PngChunk(const char *name, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(name) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(PngCrc32(body), crc.data());
    return out + body + crc;
}

inline QByteArray HandMadePng(int colorType, const QByteArray &row)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(4, header.data());
    qToBigEndian<quint32>(4, header.data() + 4);
    header[8] = 8;
    header[9] = char(colorType);
    QByteArray raw;
    for (int y = 0; y < 4; ++y)
        raw += '\0' + row; // filter "none"
    const QByteArray zlib = qCompress(raw).mid(4); // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", zlib)
           + PngChunk("IEND", {});
}

// A grey picture with alpha: grey 0x40, 0x80, 0xC0, 0xFF at alpha 255, 128, 0, 255.
inline QByteArray GreyAlphaPng()
{
    return HandMadePng(4, QByteArray("\x40\xff\x80\x80\xc0\x00\xff\xff", 8));
}

} // namespace zenttest
