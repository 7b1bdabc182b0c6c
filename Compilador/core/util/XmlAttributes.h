#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <stdexcept>

// Raised when a stored number or Boolean cannot be converted; the message
// names the attribute and the text found.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The attribute readers that every XML reader of the program uses: an absent
// or empty attribute reads as empty text, 0 or false.
QString ReadAttrString(const QXmlStreamAttributes &attrs, const QString &name);
int ReadAttrInt(const QXmlStreamAttributes &attrs, const QString &name);
bool ReadAttrBool(const QXmlStreamAttributes &attrs, const QString &name);

// The same from a value already found; name is the attribute's, for the
// message.
int AttrValueToInt(QStringView value, const QString &name);
bool AttrValueToBool(QStringView value, const QString &name);

// Conversions behind the readers, shared with the settings texts.
int TextToInt(const QString &text, bool *ok);
bool TextToBool(const QString &text, bool *ok);
