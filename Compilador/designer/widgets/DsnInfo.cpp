/*
 * Reads and writes the designer-visible properties of screen controls as text. TObjInfo gathers
 * pointers to an object's property descriptions, the shared control table first and then the
 * class's own table. GetProp pairs each description with its text from PropValueText. SetPropValue
 * looks each component's property up by name through a fresh TObjInfo and converts the text with
 * convertedValue. It writes only after every component has converted, so a refused text changes
 * none of them.
 */
#include "designer/widgets/DsnInfo.h"

#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ScreenControl.h"

#include <QLocale>
#include <QVariant>

#include <optional>

namespace {

// The value to write for the text, or none when the property is left as it
// is. Throws when the text does not fit the property.
std::optional<QVariant> convertedValue(const TPublishedProperty &property, const QString &text,
                                       const QString &propName)
{
    // Built only when needed. The message has the same form as the one SetPropValue throws for a
    // missing property, so the user sees one kind of error either way.
    const auto illegal = [&] {
        return EPropertyError(QStringLiteral("%1 is illegal (%2)").arg(text, propName).toStdString());
    };
    if (text.isEmpty()) {
        if (IsStringKind(quint8(property.kind)))
            return QVariant(QString());
        return std::nullopt;
    }
    switch (property.kind) {
    case TTypeKind::tkInteger: {
        bool ok = false;
        // Surrounding blanks are dropped, so " 12 " gives 12. Text such as "12a", or a number
        // outside the int range, leaves ok false and is refused.
        const int number = text.trimmed().toInt(&ok);
        if (!ok)
            throw illegal();
        return QVariant(number);
    }
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        // Empty text has already returned, so this always keeps exactly one character: "abc"
        // stores "a".
        return QVariant(text.left(1));
    case TTypeKind::tkEnumeration: {
        // Only the names of the type: a value outside it is never stored.
        const int index = ValueNameIndex(property.valueNames, text.trimmed());
        // A negative index means the trimmed text matched none of the value names, and that text
        // is refused.
        if (index < 0)
            throw illegal();
        // A boolean enumeration is stored as a bool: index 1 gives true and index 0 gives false.
        if (IsBooleanEnumeration(property))
            return QVariant(index == 1);
        return QVariant(index);
    }
    case TTypeKind::tkFloat: {
        bool ok = false;
        // This parses in the system locale, the same locale PropValueText formats with, so a shown
        // value reads back unchanged. In a locale with a decimal comma, "1,5" gives 1.5.
        const double number = QLocale::system().toDouble(text.trimmed(), &ok);
        if (!ok)
            throw illegal();
        return QVariant(number);
    }
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        return QVariant(text);
    // Sets, class references, events and any other kind are accepted but never written from text.
    default:
        return std::nullopt;
    }
}

} // namespace

bool IsStringKind(quint8 kind)
{
    const auto k = TTypeKind(kind);
    return k == TTypeKind::tkString || k == TTypeKind::tkLString || k == TTypeKind::tkWString;
}

bool IsPlainKind(quint8 kind)
{
    switch (TTypeKind(kind)) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkFloat:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
        return true;
    default:
        return false;
    }
}

// A null object keeps an empty class name and no properties. Any other object that is not a screen
// control gets its meta-object class name and no properties.
TObjInfo::TObjInfo(const QObject *object) : m_object(object)
{
    if (!object)
        return;
    const auto *control = qobject_cast<const TScreenControl *>(object);
    m_className = control ? QString::fromLatin1(ScreenControlClassName(control))
                          : QString::fromLatin1(object->metaObject()->className());
    if (!control)
        return;
    // This stores the addresses of the table entries, not copies of them. The shared control
    // properties come first, so their indexes are the same for every control.
    for (const TPublishedProperty &property : TScreenControl::ControlProperties())
        m_properties.append(&property);
    for (const TPublishedProperty &property : control->PublishedProperties())
        m_properties.append(&property);
}

TMyPropInfo TObjInfo::GetProp(int index) const
{
    const TPublishedProperty *property = Property(index);
    // QList::value gives null for a negative or past-the-end index, so both cases throw here.
    if (!property || !m_object)
        throw EPropertyError("Invalid Index");
    return {QString::fromLatin1(property->name), PropValueText(m_object, *property), quint8(property->kind)};
}

int TObjInfo::IndexOfName(const QString &name) const
{
    // This is a linear scan where the first match wins. When a name occurs in both tables, the
    // shared control property is found.
    for (int i = 0; i < m_properties.size(); ++i) {
        if (QString::fromLatin1(m_properties.at(i)->name).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString PropValueText(const QObject *object, const TPublishedProperty &property)
{
    // The Qt property is read by the name held in the description.
    const QVariant value = object->property(property.name.constData());
    switch (property.kind) {
    case TTypeKind::tkInteger:
        return QString::number(PropertyStorageInt(value));
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        return value.toString().left(1);
    case TTypeKind::tkEnumeration: {
        if (IsBooleanEnumeration(property))
            return BooleanValueNames().at(value.toBool() ? 1 : 0);
        // A value outside the type has no name: shown empty.
        return property.valueNames.value(PropertyStorageInt(value));
    }
    case TTypeKind::tkSet:
        // Members a and c give "[a,c]", and an empty set gives "[]".
        return QLatin1Char('[') + SetMemberNames(property, PropertyStorageInt(value), 16).join(QLatin1Char(','))
               + QLatin1Char(']');
    case TTypeKind::tkFloat:
        // This uses 15 significant digits in the system locale, so 0.1 shows as "0.1" and parses
        // back through convertedValue.
        return QLocale::system().toString(value.toDouble(), 'g', 15);
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        return value.toString();
    case TTypeKind::tkClass:
        // A referenced object is shown by its objectName, even when that name is empty. Only a
        // null reference shows the type name in parentheses.
        if (const QObject *referenced = value.value<QObject *>())
            return referenced->objectName();
        return QLatin1Char('(') + QString::fromLatin1(property.typeName) + QLatin1Char(')');
    case TTypeKind::tkMethod:
        // Events of screen controls are signals: no handler is ever named.
        return QString();
    default:
        return QStringLiteral("Unknown");
    }
}

void SetPropValue(const QList<QWidget *> &components, const QString &propName, const QString &value)
{
    if (propName.isEmpty())
        return;
    // Keeps the property name by value, so the write needs nothing from the TObjInfo that found
    // it.
    struct Write {
        QWidget *component;
        QByteArray name;
        QVariant value;
    };
    QList<Write> writes;
    for (QWidget *component : components) {
        // TObjInfo accepts null, finds no property for it, and the check below then throws for
        // that entry.
        const TObjInfo info(component);
        const TPublishedProperty *property = info.FindProperty(propName);
        if (!component || !property)
            throw EPropertyError(QStringLiteral("%1 is illegal (%2)").arg(value, propName).toStdString());
        // A conversion that yields nothing adds no write. For example, empty text on an integer
        // property leaves that property as it is.
        if (const std::optional<QVariant> converted = convertedValue(*property, value, propName))
            writes.append({component, property->name, *converted});
    }
    // This second pass runs only once every component has converted its value, and it writes in
    // list order.
    for (const Write &write : writes)
        write.component->setProperty(write.name.constData(), write.value);
}
