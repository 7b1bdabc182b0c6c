#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class TScreenControl;

// The component stream: the binary layout in which designable controls are
// cloned and carried on the clipboard. A component list holds, per control,
// the signature "TPF0" and one component record, and ends with a single zero
// byte. A record is the class name and the component name (each a length byte
// and that many ANSI characters), the properties whose values differ from a
// new control's (name, then a typed value), a zero byte, the child records and
// a zero byte.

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

    static TStreamValue Integer(qint64 value);
    static TStreamValue Boolean(bool value);
    static TStreamValue Ident(const QString &name);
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

// Writes component lists. A control's record holds its bounds, each published
// property whose value differs from that of a new control of its class (the
// properties whose setters read others last), then its streamed fields, then
// the screen controls inside it.
class TComponentWriter {
public:
    explicit TComponentWriter(QByteArray *out);
    ~TComponentWriter();
    TComponentWriter(const TComponentWriter &) = delete;
    TComponentWriter &operator=(const TComponentWriter &) = delete;

    void WriteSignature();
    // One record under the control's own name.
    void WriteComponent(const TScreenControl *control);
    // One record under the given name (a clone is written without one).
    void WriteComponent(const TScreenControl *control, const QString &name);
    void WriteListEnd();

    void WriteValue(const TStreamValue &value);

private:
    void WriteShortText(const QByteArray &text);
    void WriteProperties(const TScreenControl *control);
    const TScreenControl *Reference(const TScreenControl *control);

    QByteArray *m_out;
    // A new control per class: what the constructor gives is not written.
    std::map<QByteArray, std::unique_ptr<TScreenControl>> m_references;
};

// A whole component list: signature and record of each control in order,
// then the list end.
QByteArray WriteComponentList(const QList<const TScreenControl *> &controls);

struct TComponentReadHooks {
    // Decides the name of each component read, before its properties are set.
    std::function<void(QWidget *component, QString &name)> setName;
    // Each top-level component, once it and the controls inside it are read.
    std::function<void(QWidget *component)> componentRead;
};

enum class TUnknownClasses { Refuse, Skip };

struct TComponentReadResult {
    QList<QWidget *> components; // top-level components, in stream order
    QString error;               // empty when the list was read
    bool Ok() const { return error.isEmpty(); }
};

// Reads a component list into parent. A list that is cut short or malformed
// builds nothing; so does one naming a class that is not a screen control,
// unless such records are to be skipped. Properties a control does not have,
// and values that do not fit their property, are skipped.
TComponentReadResult ReadComponentList(const QByteArray &stream, QWidget *parent, const TComponentReadHooks &hooks,
                                       TUnknownClasses unknown = TUnknownClasses::Refuse);

// Sets one streamed property of a control; false when the control has no such
// property or the value does not fit it.
bool ApplyStreamProperty(TScreenControl *control, const TStreamProperty &property);

// The streamed entries of one property of a control: none for an event or an
// empty picture, several for a font (its nested properties).
std::vector<TStreamProperty> StreamEntries(const TScreenControl *control, const QByteArray &propertyName);
