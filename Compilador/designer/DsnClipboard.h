#pragma once

#include <QByteArray>
#include <QString>

// The designer's private clipboard format and the clipboard it is put on.
// A block of the format is the 32-bit little-endian length N of the component
// stream that follows, then the N bytes of the stream.

QString DsnClipboardFormat();

// Where a register puts copied controls and finds them again.
class TDsnClipboard {
public:
    virtual ~TDsnClipboard() = default;
    virtual bool HasFormat(const QString &format) const = 0;
    // The data of the format; empty when there is none.
    virtual QByteArray Data(const QString &format) const = 0;
    // Replaces the clipboard's whole contents by data of the format.
    virtual void SetData(const QString &format, const QByteArray &data) = 0;
};

// The application's clipboard.
class TSystemClipboard : public TDsnClipboard {
public:
    bool HasFormat(const QString &format) const override;
    QByteArray Data(const QString &format) const override;
    void SetData(const QString &format, const QByteArray &data) override;
};

QByteArray MakeClipboardBlock(const QByteArray &stream);
// The stream of a block. A block shorter than its length header, with a
// negative length, or shorter than the length it states gives false and the
// reason; bytes after the stated length are ignored.
bool StreamOfClipboardBlock(const QByteArray &block, QByteArray &stream, QString *error);
