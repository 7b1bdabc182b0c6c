#pragma once

#include "controls/widgets/PublishedProperties.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QObject;
class QWidget;

// One published property of an object as the designer shows it.
struct TMyPropInfo {
    QString Name;
    QString Value;
    quint8 Kind = 0; // TTypeKind
};

// Strings (short, long and wide).
bool IsStringKind(quint8 kind);
// Integers, characters, enumerations, real numbers and sets: the kinds whose
// texts are compared when several objects are merged.
bool IsPlainKind(quint8 kind);

// A failed property write; what() carries the message for the user.
class EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString Message() const { return QString::fromUtf8(what()); }
};

// The published properties of one object, read from its class's property
// table: the bounds first, then the class's own properties. An object that is
// not a screen control has none. Made for one use: it does not follow the
// object.
class TObjInfo {
public:
    explicit TObjInfo(const QObject *object);

    QString ClassName() const { return m_className; }
    int PropCount() const { return int(m_properties.size()); }
    // Property index; throws EPropertyError "Invalid Index" past the end.
    TMyPropInfo GetProp(int index) const;
    // Position of the property of that name, case ignored, or -1.
    int IndexOfName(const QString &name) const;
    // The property's description, or null.
    const TPublishedProperty *Property(int index) const { return m_properties.value(index); }
    const TPublishedProperty *FindProperty(const QString &name) const { return Property(IndexOfName(name)); }

private:
    const QObject *m_object;
    QString m_className;
    QList<const TPublishedProperty *> m_properties;
};

// The value of a property as text: integers in decimal, enumerations by name,
// sets as "[a,b]", strings as they are, class properties as "(TFont)",
// events empty, other kinds "Unknown".
QString PropValueText(const QObject *object, const TPublishedProperty &property);

// Writes the text to the named property of every component, in list order.
// Every component's value is converted first: when any of them refuses the
// text (a text that does not convert, a component without the property),
// EPropertyError "<text> is illegal (<name>)" is thrown and no component is
// changed. An empty name does nothing; an empty text empties string
// properties and leaves every other kind alone.
void SetPropValue(const QList<QWidget *> &components, const QString &propName, const QString &value);
