#pragma once

#include "core/model/Types_Zent.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The component stream as bytes: the binary layout in which designable
// controls are cloned and carried on the clipboard, read into and written
// from plain records. A component list holds, per control, the signature
// "TPF0" and one component record, and ends with a single zero byte. A record
// is the class name and the component name (each a length byte and that many
// ANSI characters), its properties (name, then a typed value), a zero byte,
// the child records and a zero byte. Which properties a control writes, and
// how a record becomes a control, is the widget binding's business.

inline constexpr char ComponentSignature[] = "TPF0";

// Type byte of a streamed value.
enum class TValueType : quint8 {
    vaNull = 0,       // end of a list
    vaList = 1,       // values up to a vaNull
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,   // 10-byte extended float
    vaString = 6,     // length byte and ANSI characters
    vaIdent = 7,      // enumeration value, colour or method name
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,    // 32-bit length and the bytes
    vaSet = 11,       // element names up to an empty name
    vaLString = 12,   // 32-bit length and ANSI characters
    vaNil = 13,
    vaCollection = 14, // items of properties, each and the whole ended by a zero byte
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,   // 32-bit character count and UTF-16 characters
    vaInt64 = 19,
    vaUTF8String = 20 // 32-bit byte length and UTF-8 bytes
};

struct TStreamProperty;

// One value as it stands in a stream.
struct TStreamValue {
    TValueType type = TValueType::vaNull;
    qint64 integer = 0;  // integer types; currency in ten-thousandths
    double number = 0;   // extended, single and date
    QString text;        // strings and identifiers
    QByteArray binary;
    QStringList setNames;
    std::vector<TStreamValue> list;
    std::vector<std::vector<TStreamProperty>> items; // collection items

    // The smallest integer type that holds the value.
    static TStreamValue Integer(qint64 value);
    static TStreamValue Boolean(bool value);
    static TStreamValue Ident(const QString &name);
    // A short or long ANSI string, or UTF-8 for text that is not plain ASCII.
    static TStreamValue String(const QString &text);
    static TStreamValue Binary(const QByteArray &bytes);
    static TStreamValue Float(double value);
    static TStreamValue Set(const QStringList &names);
};

struct TStreamProperty {
    QByteArray name; // nested properties as dotted paths ("Font.Name")
    TStreamValue value;
};

struct TComponentRecord {
    QByteArray className;
    QByteArray name;
    std::vector<TStreamProperty> properties;
    std::vector<TComponentRecord> children;
};

// Reads the records of a component list. A stream that is cut short or
// malformed gives false and the reason in error; nothing is read past the
// end of the data, whatever its contents.
bool ParseComponentList(const QByteArray &stream, std::vector<TComponentRecord> &records, QString *error);

// Writes component lists, value by value or record by record, onto a byte
// array it does not own.
class ComponentStreamWriter {
public:
    explicit ComponentStreamWriter(QByteArray *out) : m_out(out) {}

    void writeSignature();
    // The record and the records inside it; names longer than 255 bytes are cut.
    void writeRecord(const TComponentRecord &record);
    void writeListEnd();
    void writeValue(const TStreamValue &value);
    void writeShortText(const QByteArray &text);

private:
    // Name and value of each, then the end of the list.
    void writeProperties(const std::vector<TStreamProperty> &properties);
    // A 32-bit count, then the bytes.
    void writeCounted(qsizetype count, const QByteArray &bytes);

    QByteArray *m_out;
};

// A whole component list: signature and record of each in order, then the
// list end.
QByteArray WriteComponentRecords(const std::vector<TComponentRecord> &records);

// The bytes of one value, as written in a stream.
QByteArray EncodedStreamValue(const TStreamValue &value);

// Plain readings of a value; false when the value is of another type (or an
// integer does not fit an int).
bool StreamInteger(const TStreamValue &value, qint64 &out);
bool StreamInt(const TStreamValue &value, int &out);
bool StreamText(const TStreamValue &value, QString &out);
// Floats, currency and integers.
bool StreamFloat(const TStreamValue &value, double &out);

// Colours: the named colours ("clRed", "clBtnFace") are written by name, the
// others as integers.
const char *StreamColorName(TColor color);
TStreamValue StreamColorValue(TColor color);
// A colour from its name (case ignored) or its integer; false for anything else.
bool StreamColor(const TStreamValue &value, TColor &out);

// An action list as a collection: one item per action with its fields by
// name, fields left blank not written.
TStreamValue ActionListValue(const TGFuncoes &actions);
// The actions of a collection; fields an item does not have stay blank,
// unknown fields and values that do not fit are skipped. False for a value
// that is no collection.
bool StreamActionList(const TStreamValue &value, TGFuncoes &out);
