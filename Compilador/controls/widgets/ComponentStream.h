#pragma once

#include "controls/ComponentStreamFormat.h"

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

// The component stream's widget binding: controls into plain component
// records and back, through their published property tables. The byte layout
// itself is in controls/ComponentStreamFormat.h.

// Writes controls as component lists. A control's record holds its bounds,
// each published property whose value differs from that of a new control of
// its class (the properties whose setters read others last), then its
// streamed fields, then the screen controls inside it.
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

    // The control's record under the given name, as WriteComponent writes it.
    TComponentRecord Record(const TScreenControl *control, const QString &name);

private:
    void AddProperties(const TScreenControl *control, std::vector<TStreamProperty> &properties);
    const TScreenControl *Reference(const TScreenControl *control);

    ComponentStreamWriter m_bytes;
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
// The same for records already read.
TComponentReadResult BuildComponents(const std::vector<TComponentRecord> &records, QWidget *parent,
                                     const TComponentReadHooks &hooks,
                                     TUnknownClasses unknown = TUnknownClasses::Refuse);

// Sets one streamed property of a control; false when the control has no such
// property or the value does not fit it.
bool ApplyStreamProperty(TScreenControl *control, const TStreamProperty &property);

// The streamed entries of one property of a control: none for an event or an
// empty picture, several for a font (its nested properties).
std::vector<TStreamProperty> StreamEntries(const TScreenControl *control, const QByteArray &propertyName);
