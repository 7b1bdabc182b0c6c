/*
 * Converts screen controls into component records and back, and streams them as component lists.
 * On the writing side, Record takes the class name, the name and the properties from
 * AddProperties, then recurses into the child controls that are not windows. AddProperties leaves
 * out values that match a new control of the same class, which is made once per class and kept in
 * m_references. On the reading side, ReadComponentList parses records, and BuildComponents may
 * first check every class before build makes each control, applies its properties while loading is
 * set, and recurses into its children. Fonts and pictures are streamed as nested "Base.Part"
 * entries.
 */
#include "controls/widgets/ComponentStream.h"

#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// Properties are classified by an exact, case-sensitive match on their type name.
bool isPicture(const TPublishedProperty &property)
{
    return property.typeName == "TPNGObject";
}

bool isFont(const TPublishedProperty &property)
{
    return property.typeName == "TFont";
}

bool isActionList(const TPublishedProperty &property)
{
    return property.typeName == "TGFuncoes";
}

// Linear scan with a case-insensitive name match, where the first match wins, so "caption" finds a
// property named "Caption".
const TPublishedProperty *findIn(const TPropertyTable &table, const QByteArray &name)
{
    for (const TPublishedProperty &property : table) {
        if (property.name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    }
    return nullptr;
}

// The property of a control by its streamed name (without a nested part).
const TPublishedProperty *findProperty(const TScreenControl *control, const QByteArray &name)
{
    // The shared control properties are searched first, then the published properties, then the
    // streamed fields, so a shared property hides any later one with the same name.
    if (const TPublishedProperty *p = findIn(TScreenControl::ControlProperties(), name))
        return p;
    if (const TPublishedProperty *p = findIn(control->PublishedProperties(), name))
        return p;
    return findIn(control->StreamedFields(), name);
}

// Action list items: one collection item per action, its fields by name;

constexpr TFontStyle fontStyleBits[] = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                                        TFontStyle::fsStrikeOut};
// The order of these names matches fontStyleBits, so the index of a name is also the index of its
// TFontStyle flag.
const QStringList &fontStyleNames()
{
    static const QStringList names{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return names;
}

// A font set in pixels is written as a negative Height (12 px gives Height -12), and any other
// font as a point Size. Style is always written, as an empty set when no flag is on.
std::vector<TStreamProperty> fontEntries(const QByteArray &prefix, const QFont &font)
{
    std::vector<TStreamProperty> entries;
    entries.push_back({prefix + ".Name", TStreamValue::String(font.family())});
    if (font.pixelSize() > 0)
        entries.push_back({prefix + ".Height", TStreamValue::Integer(-font.pixelSize())});
    else
        entries.push_back({prefix + ".Size", TStreamValue::Integer(font.pointSize())});
    QStringList style;
    if (font.bold())
        style << fontStyleNames().at(0);
    if (font.italic())
        style << fontStyleNames().at(1);
    if (font.underline())
        style << fontStyleNames().at(2);
    if (font.strikeOut())
        style << fontStyleNames().at(3);
    entries.push_back({prefix + ".Style", TStreamValue::Set(style)});
    return entries;
}

// Changes a copy of the control's font and sets it only on success, so a rejected entry leaves the
// font as it was.
bool applyFontEntry(TScreenControl *control, const QByteArray &nested, const TStreamValue &value)
{
    QFont font = control->font();
    int number = 0;
    QString text;
    if (nested.compare("Name", Qt::CaseInsensitive) == 0) {
        if (!StreamText(value, text))
            return false;
        font.setFamily(text);
    } else if (nested.compare("Height", Qt::CaseInsensitive) == 0) {
        if (!StreamInt(value, number) || number == 0)
            return false;
        // The sign of Height is dropped, so -12 and 12 both give 12 px, while 0 is rejected.
        font.setPixelSize(qAbs(number));
    } else if (nested.compare("Size", Qt::CaseInsensitive) == 0) {
        if (!StreamInt(value, number) || number <= 0)
            return false;
        font.setPointSize(number);
    } else if (nested.compare("Style", Qt::CaseInsensitive) == 0) {
        if (value.type != TValueType::vaSet)
            return false;
        // All four flags are set from the set, so a style that is missing from it is cleared. One
        // unknown name rejects the whole entry.
        TFontStyles styles;
        for (const QString &name : value.setNames) {
            const int bit = ValueNameIndex(fontStyleNames(), name);
            if (bit < 0)
                return false;
            styles |= fontStyleBits[bit];
        }
        font.setBold(styles.testFlag(TFontStyle::fsBold));
        font.setItalic(styles.testFlag(TFontStyle::fsItalic));
        font.setUnderline(styles.testFlag(TFontStyle::fsUnderline));
        font.setStrikeOut(styles.testFlag(TFontStyle::fsStrikeOut));
    } else {
        return false;
    }
    control->setFont(font);
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The streamed value of a plain property, or none.
bool plainValue(const TScreenControl *control, const TPublishedProperty &property, TStreamValue &out)
{
    // Reads the value through the Qt property system by name; an invalid variant (no such
    // property) gives no entry.
    const QVariant value = control->property(property.name.constData());
    if (!value.isValid())
        return false;
    switch (property.kind) {
    case TTypeKind::tkInteger:
        // TColor is an integer kind but goes through the colour encoding instead of a plain
        // integer.
        if (property.typeName == "TColor") {
            out = StreamColorValue(PropertyStorageInt(value));
            return true;
        }
        out = TStreamValue::Integer(value.toLongLong());
        return true;
    case TTypeKind::tkEnumeration: {
        if (IsBooleanEnumeration(property)) {
            out = TStreamValue::Boolean(value.toBool());
            return true;
        }
        // Enumerations are stored as an index into valueNames; an index outside that range gives
        // no entry at all.
        const int index = PropertyStorageInt(value);
        if (index < 0 || index >= property.valueNames.size())
            return false;
        out = TStreamValue::Ident(property.valueNames.at(index));
        return true;
    }
    case TTypeKind::tkSet:
        // The set is stored as a bit mask, and at most 32 bits are mapped to their member names.
        out = TStreamValue::Set(SetMemberNames(property, PropertyStorageInt(value), 32));
        return true;
    case TTypeKind::tkFloat:
        out = TStreamValue::Float(value.toDouble());
        return true;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        out = TStreamValue::String(value.toString());
        return true;
    case TTypeKind::tkDynArray:
        if (isActionList(property)) {
            out = ActionListValue(value.value<TGFuncoes>());
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Reverses plainValue: the stream value must have the form the property kind expects, and the
// result is also false when setProperty reports failure.
bool applyPlain(TScreenControl *control, const TPublishedProperty &property, const TStreamValue &value)
{
    const char *name = property.name.constData();
    switch (property.kind) {
    case TTypeKind::tkInteger: {
        if (property.typeName == "TColor") {
            TColor color = 0;
            return StreamColor(value, color) && control->setProperty(name, QVariant::fromValue(color));
        }
        int number = 0;
        return StreamInt(value, number) && control->setProperty(name, number);
    }
    case TTypeKind::tkEnumeration: {
        if (IsBooleanEnumeration(property)) {
            if (value.type != TValueType::vaFalse && value.type != TValueType::vaTrue)
                return false;
            return control->setProperty(name, value.type == TValueType::vaTrue);
        }
        if (value.type != TValueType::vaIdent)
            return false;
        // An identifier that is not among the property's value names is rejected.
        const int index = ValueNameIndex(property.valueNames, value.text);
        return index >= 0 && control->setProperty(name, index);
    }
    case TTypeKind::tkSet: {
        if (value.type != TValueType::vaSet)
            return false;
        int bits = 0;
        for (const QString &element : value.setNames) {
            const int index = ValueNameIndex(property.valueNames, element);
            // Indices of 32 or more are rejected so the shift stays inside an int; for example,
            // member index 3 sets bit 8.
            if (index < 0 || index >= 32)
                return false;
            bits |= 1 << index;
        }
        return control->setProperty(name, bits);
    }
    case TTypeKind::tkFloat: {
        double number = 0;
        return StreamFloat(value, number) && control->setProperty(name, number);
    }
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: {
        QString text;
        return StreamText(value, text) && control->setProperty(name, text);
    }
    case TTypeKind::tkDynArray: {
        TGFuncoes actions;
        return isActionList(property) && StreamActionList(value, actions)
            && control->setProperty(name, QVariant::fromValue(actions));
    }
    default:
        return false;
    }
}

// Builds one record and the records inside it; a class that is not a screen
// control builds nothing.
QWidget *build(const TComponentRecord &record, QWidget *parent, const TComponentReadHooks &hooks, bool topLevel)
{
    // Gives null for a record whose class is not a screen control, so the children of that record
    // are never built either.
    TScreenControl *control = CreateScreenControl(record.className, parent);
    if (!control)
        return nullptr;
    // The setName hook may destroy the control; the QPointer turns null in that case, and build
    // then stops and returns null.
    QPointer<TScreenControl> guard(control);
    QString name = QString::fromLatin1(record.name);
    if (hooks.setName)
        hooks.setName(control, name);
    if (!guard)
        return nullptr;
    control->setObjectName(name);
    // Properties and children are applied between SetLoading(true) and SetLoading(false).
    // Properties that do not apply are dropped without notice.
    control->SetLoading(true);
    for (const TStreamProperty &property : record.properties)
        ApplyStreamProperty(control, property);
    for (const TComponentRecord &child : record.children)
        build(child, control, hooks, false);
    control->SetLoading(false);
    // A control whose visibility was set explicitly while it loaded keeps that state; every other
    // control is shown.
    if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
        control->show();
    // Only top-level records report to componentRead, and only after all of their children are
    // built.
    if (topLevel && hooks.componentRead)
        hooks.componentRead(control);
    return guard.data();
}

// Walks the records depth first. The first class that is unknown stops the walk and writes an
// error that names it.
bool classesKnown(const std::vector<TComponentRecord> &records, QString *error)
{
    for (const TComponentRecord &record : records) {
        if (!IsScreenControlClass(record.className)) {
            if (error)
                *error = QStringLiteral("classe desconhecida: %1").arg(QString::fromLatin1(record.className));
            return false;
        }
        if (!classesKnown(record.children, error))
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- writer

TComponentWriter::TComponentWriter(QByteArray *out) : m_bytes(out) {}

TComponentWriter::~TComponentWriter() = default;

void TComponentWriter::WriteSignature()
{
    m_bytes.writeSignature();
}

void TComponentWriter::WriteListEnd()
{
    m_bytes.writeListEnd();
}

void TComponentWriter::WriteValue(const TStreamValue &value)
{
    m_bytes.writeValue(value);
}

void TComponentWriter::WriteComponent(const TScreenControl *control)
{
    // Uses the control's objectName as the record name.
    WriteComponent(control, control->objectName());
}

void TComponentWriter::WriteComponent(const TScreenControl *control, const QString &name)
{
    m_bytes.writeRecord(Record(control, name));
}

// Children are recorded in children() order, and each one is recursed through Record. Child
// controls that are windows are left out.
TComponentRecord TComponentWriter::Record(const TScreenControl *control, const QString &name)
{
    TComponentRecord record;
    record.className = ScreenControlClassName(control);
    record.name = name.toLatin1();
    AddProperties(control, record.properties);
    for (QObject *child : control->children()) {
        const auto *inner = qobject_cast<const TScreenControl *>(child);
        if (inner && !inner->isWindow())
            record.children.push_back(Record(inner, inner->objectName()));
    }
    return record;
}

// Makes one reference control per class name and caches it, with no parent. A null result from the
// factory is cached as well, and AddProperties then falls back to each property's initial value.
const TScreenControl *TComponentWriter::Reference(const TScreenControl *control)
{
    const QByteArray className = ScreenControlClassName(control);
    auto found = m_references.find(className);
    if (found == m_references.end())
        found = m_references.emplace(className, std::unique_ptr<TScreenControl>(CreateScreenControl(className))).first;
    return found->second.get();
}

// Entries come in a fixed order: shared control properties, published properties not marked
// streamedLast, those marked streamedLast, then streamed fields. Shared properties and streamed
// fields are always written.
void TComponentWriter::AddProperties(const TScreenControl *control, std::vector<TStreamProperty> &properties)
{
    const TScreenControl *reference = Reference(control);
    // When always is false, each entry is compared on its own. For example, Font.Name equal to the
    // reference's is skipped, while a different Font.Size is still written.
    auto write = [&properties, control, reference](const TPublishedProperty &property, bool always) {
        for (const TStreamProperty &entry : StreamEntries(control, property.name)) {
            if (!always) {
                bool same = false;
                if (reference) {
                    for (const TStreamProperty &initial : StreamEntries(reference, property.name)) {
                        // Compares encoded values of the reference entry with the same name. If
                        // several match, the last one decides.
                        if (initial.name == entry.name)
                            same = EncodedStreamValue(initial.value) == EncodedStreamValue(entry.value);
                    }
                } else if (property.initial.isValid()) {
                    // With no reference control, the live value is compared to the property's
                    // initial value; when there is no valid initial value, the entry is always
                    // written.
                    same = control->property(property.name.constData()) == property.initial;
                }
                if (same)
                    continue;
            }
            properties.push_back(entry);
        }
    };
    for (const TPublishedProperty &property : TScreenControl::ControlProperties())
        write(property, true);
    for (const TPublishedProperty &property : control->PublishedProperties()) {
        if (!property.streamedLast)
            write(property, false);
    }
    for (const TPublishedProperty &property : control->PublishedProperties()) {
        if (property.streamedLast)
            write(property, false);
    }
    for (const TPublishedProperty &property : control->StreamedFields())
        write(property, true);
}

// A signature comes before each record and one list end closes the stream, so an empty list gives
// only the list end.
QByteArray WriteComponentList(const QList<const TScreenControl *> &controls)
{
    QByteArray stream;
    TComponentWriter writer(&stream);
    for (const TScreenControl *control : controls) {
        writer.WriteSignature();
        writer.WriteComponent(control);
    }
    writer.WriteListEnd();
    return stream;
}

// ---------------------------------------------------------------- reader

std::vector<TStreamProperty> StreamEntries(const TScreenControl *control, const QByteArray &propertyName)
{
    const TPublishedProperty *property = findProperty(control, propertyName);
    // Events (tkMethod) and unknown names have no streamed entries.
    if (!property || property->kind == TTypeKind::tkMethod)
        return {};
    if (isFont(*property))
        return fontEntries(property->name, control->font());
    // A null image gives no entry; any other image gives one ".Data" entry that holds its PNG
    // bytes.
    if (isPicture(*property)) {
        const QImage image = control->property(property->name.constData()).value<QImage>();
        if (image.isNull())
            return {};
        return {{property->name + ".Data", TStreamValue::Binary(pngBytes(image))}};
    }
    TStreamValue value;
    if (!plainValue(control, *property, value))
        return {};
    return {{property->name, value}};
}

bool ApplyStreamProperty(TScreenControl *control, const TStreamProperty &streamed)
{
    // Splits at the first dot: "Font.Name" gives base "Font" and nested "Name", while "Caption"
    // gives an empty nested part.
    const qsizetype dot = streamed.name.indexOf('.');
    const QByteArray base = dot < 0 ? streamed.name : streamed.name.left(dot);
    const QByteArray nested = dot < 0 ? QByteArray() : streamed.name.mid(dot + 1);
    const TPublishedProperty *property = findProperty(control, base);
    if (!property || property->kind == TTypeKind::tkMethod)
        return false;
    if (isFont(*property))
        return !nested.isEmpty() && applyFontEntry(control, nested, streamed.value);
    if (isPicture(*property)) {
        // A picture accepts only a binary "Data" entry that decodes as PNG.
        if (nested.compare("Data", Qt::CaseInsensitive) != 0 || streamed.value.type != TValueType::vaBinary)
            return false;
        QImage image;
        if (!image.loadFromData(streamed.value.binary, "PNG"))
            return false;
        return control->setProperty(property->name.constData(), image);
    }
    // A nested part on a plain property does not fit it and is rejected.
    if (!nested.isEmpty())
        return false;
    return applyPlain(control, *property, streamed.value);
}

TComponentReadResult ReadComponentList(const QByteArray &stream, QWidget *parent, const TComponentReadHooks &hooks,
                                       TUnknownClasses unknown)
{
    TComponentReadResult result;
    std::vector<TComponentRecord> records;
    // A parse failure returns the result with its error and no components.
    if (!ParseComponentList(stream, records, &result.error))
        return result;
    return BuildComponents(records, parent, hooks, unknown);
}

TComponentReadResult BuildComponents(const std::vector<TComponentRecord> &records, QWidget *parent,
                                     const TComponentReadHooks &hooks, TUnknownClasses unknown)
{
    TComponentReadResult result;
    // With Refuse, the whole tree is checked before anything is built, so an unknown class
    // anywhere builds nothing. With Skip, build drops each unknown record along with its subtree.
    if (unknown == TUnknownClasses::Refuse && !classesKnown(records, &result.error))
        return result;
    for (const TComponentRecord &record : records) {
        // Records that build nothing are not added, so there can be fewer components than records.
        if (QWidget *component = build(record, parent, hooks, true))
            result.components.append(component);
    }
    return result;
}
